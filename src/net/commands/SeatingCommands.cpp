#include "net/commands/SeatingCommands.h"

#include "net/FrameCodec.h"

#include "common/TileHelpers.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

namespace {
constexpr int kNameFramesPerSeating = 4;

bool isSeatBit(std::uint8_t seat)
{
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}
}

// Command 3 while it is read: Seat one seat bit; bytes 16..31 that seat's
// account name, one byte per character, up to the first zero byte. The name is
// appended to the seat's entry; the hand resets empty the four entries.
void SeatingCommands::SeatNameRead(const CmdRec& info, const Frame& frame)
{
    const std::uint8_t seat = info.Seat;
    const QByteArray nameBytes = framecodec::FrameReader(frame).latin1Text(16, 16);
    if (!isSeatBit(seat)) {
        debuglog::line(QStringLiteral("seat name for seat %1 ignored").arg(seat));
        return;
    }
    m_seating.g_sSeatName[BitIndex(seat)] += framecodec::SingleByteText(nameBytes);
}

void SeatingCommands::OnSeatName(const CmdRec&, const Frame&)
{
    const TableState& t = m_table;
    m_seating.g_bShuffleOn = false;
    if (!t.g_bWatchMode)
        m_session.StopKeepAlive();
    for (int p = 0; p < 4; ++p)
        m_sub.window.SetReadyMark(p, false);
    m_seating.g_bSeatingPending = true;

    if (++m_seating.g_iSeatFrameCount < kNameFramesPerSeating)
        return;
    m_seating.g_iSeatFrameCount = 0;
    m_sub.window.ShowContinueButton();
    m_seating.g_bAnNiuDown[2] = true;

    // The own seat index is the last entry holding the own account; an empty
    // account matches no seat.
    const QString& own = t.custom[0].Account;
    int ownIndex = -1;
    for (int i = 3; i >= 0 && !own.isEmpty(); --i) {
        if (t.g_sSeatName[static_cast<size_t>(i)] == own) {
            ownIndex = i;
            break;
        }
    }
    if (ownIndex >= 0) {
        for (int k = 0; k < 4; ++k) {
            const int index = (ownIndex + 4 - k) % 4;
            CustomInfo& c = m_seats.custom[static_cast<size_t>(k)];
            c.Seat = BitMask(static_cast<std::uint8_t>(index));
            c.Account = t.g_sSeatName[static_cast<size_t>(index)];
        }
    }
    if (t.g_iPropState >= 1) {
        for (int p = 1; p <= 3; ++p)
            m_sub.props.ClearUser(p);
    }
}
