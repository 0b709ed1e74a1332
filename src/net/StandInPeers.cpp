/*
 * Holds the recordings that need formatted arguments; each writes one line through record, and the
 * Sysmsg calls also update the stored lines.
 */
#include "net/StandInPeers.h"

int StandInPeers::count(const QString& prefix) const
{
    int n = 0;
    for (const QString& c : calls)
        n += c.startsWith(prefix) ? 1 : 0;
    return n;
}

void StandInPeers::RevealHand(std::uint8_t seat, const std::array<std::int16_t, 4>& tiles)
{
    // The seat, then the four tiles, separated by spaces.
    record(QStringLiteral("RevealHand %1 %2 %3 %4 %5").arg(seat).arg(tiles[0]).arg(tiles[1]).arg(tiles[2]).arg(tiles[3]));
}

void StandInPeers::PropRecMsg(Frame& frame)
{
    // Only byte 3 of the frame is recorded.
    record(QStringLiteral("PropRecMsg %1").arg(frame[3]));
}

bool StandInPeers::PropStep()
{
    record(QStringLiteral("PropStep"));
    return propStepResult;
}

void StandInPeers::ClearSysmsg(int line)
{
    // The stored entries of the line are emptied as well, so SysmsgHasEntry answers false
    // afterwards.
    sysmsg.at(line & 1).clear();
    record(QStringLiteral("ClearSysmsg %1").arg(line));
}

void StandInPeers::AddSysmsg(int line, const QString& text)
{
    AppendBounded(sysmsg.at(line & 1), text);
    record(QStringLiteral("AddSysmsg %1 %2").arg(line).arg(text));
}

void StandInPeers::SetCash(int position, const QString& text)
{
    record(QStringLiteral("SetCash %1 %2").arg(position).arg(text));
}

void StandInPeers::PassOnHallMessage(const HallMessage& message)
{
    // msg is written in hex without padding: 26 gives "PassOnHallMessage 0x1a".
    record(QStringLiteral("PassOnHallMessage 0x%1").arg(message.msg, 0, 16));
}
