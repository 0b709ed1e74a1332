/*
 * Implements the HandDisplay calls that take arguments or change state. Each call turns its
 * arguments into one text line through record. The few calls that keep state (ready marks,
 * nicknames, the main window flags and tile layouts) also update the public fields that the
 * queries answer from. A position outside 0 to 3 is still recorded but leaves the per-position
 * arrays untouched.
 */
#include "net/HandDisplayStandIn.h"

#include <algorithm>
#include <utility>

namespace {
// Writes each value in decimal, separated by single spaces. An empty span gives an empty string,
// so a line such as DealToSeat with no tiles ends in a trailing space.
QString join(std::span<const std::int16_t> values)
{
    QStringList parts;
    for (std::int16_t v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(' '));
}

// The readyMarks and nid arrays hold four entries, so only positions 0 to 3 may index them.
bool validPosition(int position)
{
    return position >= 0 && position < 4;
}
}

// Counts the recorded lines whose text starts with prefix, in one pass over calls.
int HandDisplayStandIn::count(const QString& prefix) const
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const QString& c) { return c.startsWith(prefix); }));
}

QStringList HandDisplayStandIn::with(const QString& prefix) const
{
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(prefix))
            out.append(c);
    return out;
}

// Rewrites every zero value to 1 in the caller's array before recording, so both the line and the
// caller see the changed values. For example, {0, 5} with dealer position 2 becomes {1, 5} and
// records "RollDice 2 1 5".
void HandDisplayStandIn::RollDice(int dealerPosition, TileValues& values)
{
    for (std::int16_t& v : values)
        if (v == 0)
            v = 1;
    record(QStringLiteral("RollDice %1 %2").arg(dealerPosition).arg(join(values)));
}

void HandDisplayStandIn::DealToSeat(std::uint8_t seat, int count, const TileValues& tiles)
{
    record(QStringLiteral("DealToSeat %1 %2 %3").arg(seat).arg(count).arg(join(tiles)));
}

void HandDisplayStandIn::ShowDiscard(std::uint8_t seat, std::int16_t tile, std::int16_t img)
{
    record(QStringLiteral("ShowDiscard %1 %2 %3").arg(seat).arg(tile).arg(img));
}

// Records the incoming extra value first, then overwrites it with actionExtraOut; this is how the
// caller receives an image index back.
void HandDisplayStandIn::ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra)
{
    record(QStringLiteral("ShowAction %1 %2 %3 %4").arg(action).arg(seat).arg(join(tiles)).arg(extra));
    extra = actionExtraOut;
}

void HandDisplayStandIn::SideFaPai(std::uint8_t seat, int count, const TileValues& tiles)
{
    record(QStringLiteral("SideFaPai %1 %2 %3").arg(seat).arg(count).arg(join(tiles)));
}

void HandDisplayStandIn::SideDaPai(std::uint8_t seat, std::int16_t tile, std::int16_t img)
{
    record(QStringLiteral("SideDaPai %1 %2 %3").arg(seat).arg(tile).arg(img));
}

void HandDisplayStandIn::SideShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles)
{
    record(QStringLiteral("SideShowAction %1 %2 %3").arg(action).arg(seat).arg(join(tiles)));
}

// Records only the count, and does so before sorting. The sort swaps in place whenever a later
// code should come first, which leaves the smallest remaining code at each index; equal keys may
// change order. For example, 21 (suit 1, rank 5) and 35 (suit 2, rank 3) sort as 35, 21, because
// the higher suit leads.
void HandDisplayStandIn::SortPai(std::span<std::int16_t> codes)
{
    record(QStringLiteral("SortPai %1").arg(codes.size()));
    auto before = [](std::int16_t a, std::int16_t b) {
        int suitA = (a / 16) % 16;
        int suitB = (b / 16) % 16;
        return suitA > suitB || (suitA == suitB && a % 16 < b % 16);
    };
    for (std::size_t i = 0; i + 1 < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            if (before(codes[j], codes[i]))
                std::swap(codes[i], codes[j]);
}

// Records the call before storing the mark, so an onRecord hook still sees the old readyMarks
// value.
void HandDisplayStandIn::SetReadyMark(int position, bool shown)
{
    record(QStringLiteral("SetReadyMark %1 %2").arg(position).arg(shown));
    if (validPosition(position))
        readyMarks[static_cast<std::size_t>(position)] = shown;
}

// An out-of-range position answers false; queries record nothing.
bool HandDisplayStandIn::ReadyMarkShown(int position) const
{
    return validPosition(position) && readyMarks[static_cast<std::size_t>(position)];
}

QString HandDisplayStandIn::NidCaption(int position) const
{
    return validPosition(position) ? nid[static_cast<std::size_t>(position)] : QString();
}

void HandDisplayStandIn::ShowDiceDouble(int die0, int die1)
{
    record(QStringLiteral("ShowDiceDouble %1 %2").arg(die0).arg(die1));
}

void HandDisplayStandIn::ShowWealth(const QString& caption)
{
    record(QStringLiteral("ShowWealth ") + caption);
}

void HandDisplayStandIn::ShowWealthMinimum(const QString& caption, int fontSize)
{
    record(QStringLiteral("ShowWealthMinimum %1 %2").arg(caption).arg(fontSize));
}

void HandDisplayStandIn::SetLevelTitle(int position, const QString& title)
{
    record(QStringLiteral("SetLevelTitle %1 %2").arg(position).arg(title));
}

void HandDisplayStandIn::ShowScorePortrait(int position, int faceIndex)
{
    record(QStringLiteral("ShowScorePortrait %1 %2").arg(position).arg(faceIndex));
}

void HandDisplayStandIn::SetScoreName(int position, const QString& name)
{
    record(QStringLiteral("SetScoreName %1 %2").arg(position).arg(name));
}

// Also resets the flags that MainMinimized and MainNormal return, so later queries report a normal
// window.
void HandDisplayStandIn::RestoreMainWindow()
{
    record(QStringLiteral("RestoreMainWindow"));
    mainMinimized = false;
    mainNormal = true;
}

// The two-argument arg substitutes both texts in one pass, so a "%2" inside text is not replaced
// by url.
void HandDisplayStandIn::OpenShufflePanel(const QString& text, const QString& url)
{
    record(QStringLiteral("OpenShufflePanel %1 %2").arg(text, url));
}

// Records the call, then clears the two fields the queries read back for a valid position: its
// ready mark and its nickname.
void HandDisplayStandIn::ClearSeatDisplay(int position)
{
    record(QStringLiteral("ClearSeatDisplay %1").arg(position));
    if (validPosition(position)) {
        readyMarks[static_cast<std::size_t>(position)] = false;
        nid[static_cast<std::size_t>(position)].clear();
    }
}

// Keeps tiles within kMaxRecordedLines by dropping the oldest layout first. The layout is stored
// before the line is recorded, so an onRecord hook already finds it in tiles.
void HandDisplayStandIn::LayTile(const TileLayout& tile)
{
    if (tiles.size() >= static_cast<std::size_t>(kMaxRecordedLines))
        tiles.erase(tiles.begin());
    tiles.push_back(tile);
    record(QStringLiteral("LayTile %1 %2 %3 %4 %5 %6 %7")
               .arg(tile.img).arg(tile.left).arg(tile.top).arg(tile.width).arg(tile.height).arg(tile.picture)
               .arg(static_cast<int>(tile.z)));
}

void HandDisplayStandIn::SetTileZOrder(int img, TileZ z)
{
    record(QStringLiteral("SetTileZOrder %1 %2").arg(img).arg(static_cast<int>(z)));
}

void HandDisplayStandIn::ShowTileImage(int img, int picture)
{
    record(QStringLiteral("ShowTileImage %1 %2").arg(img).arg(picture));
}
