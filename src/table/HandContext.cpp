/*
 * Shared helpers for the hand steps over the tile scene: rounding design sizes to 16-bit table
 * pixels, setting per-position tile sizes, turning a seat bit into a screen position, playing
 * sounds, and laying, showing and sorting tile images. The waits all run through waitInGeneration,
 * which reads ctx.tableGeneration before and after the wait; a changed value means the hand ended
 * or the table was left, so the caller gives up. sortAndShowHand sorts only the codes within a
 * seat's slots and then repaints each slot's image from its new code.
 */
#include "table/HandContext.h"

#include "common/GeneralHelpers.h"
#include "common/Motion.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"

#include <utility>

namespace hand {

namespace {

// True when code belongs after other. Non-tile codes go after every tile; among tiles the higher
// suit nibble comes first and, within a suit, the lower rank nibble. Example: sortsAfter(0x13,
// 0x21) is true, since suit 1 < 2, so 0x21 is placed first.
bool sortsAfter(int code, int other)
{
    const bool tile = IsTileCode(code);
    const bool otherTile = IsTileCode(other);
    if (tile != otherTile)
        return !tile;
    const int suit = (code >> 4) & 0xF;
    const int otherSuit = (other >> 4) & 0xF;
    return suit < otherSuit || (suit == otherSuit && (code & 0xF) > (other & 0xF));
}

std::uint32_t generation(const HandContext& ctx)
{
    // Without the callback the generation is always 0, so no wait ever reports a change.
    return ctx.tableGeneration ? ctx.tableGeneration() : 0;
}

// Runs the wait; true when the table's generation is the one it started in.
template <typename Wait>
bool waitInGeneration(HandContext& ctx, Wait wait)
{
    const std::uint32_t before = generation(ctx);
    wait();
    return generation(ctx) == before;
}

}  // namespace

std::int16_t nearest(double value)
{
    // Halves go to even: 22.5 becomes 22 and 17.5 becomes 18.
    return static_cast<std::int16_t>(RoundHalfEven(value));
}

std::int16_t scaled(double design, float scale)
{
    // Example: design 45 at scale 0.5 gives 22.5, stored as 22.
    return nearest(design * static_cast<double>(scale));
}

void setTileSize(const TableState& state, HandInPlay& inPlay, int position, int width, int height)
{
    const auto p = static_cast<std::size_t>(position);
    inPlay.g_iTileWidth[p] = scaled(width, state.g_fScaleX);
    inPlay.g_iTileHeight[p] = scaled(height, state.g_fScaleY);
}

void setTileSizes(const TableState& state, HandInPlay& inPlay, const int (&sizes)[4][2])
{
    for (int p = 0; p < 4; ++p)
        setTileSize(state, inPlay, p, sizes[p][0], sizes[p][1]);
}

int positionOfSeatBit(const TableState& state, std::uint8_t seat, const char* who)
{
    // Only one-hot bits are accepted; 0, 3 or 16 are logged and give -1.
    if (seat != 1 && seat != 2 && seat != 4 && seat != 8) {
        debuglog::line(QStringLiteral("%1: seat bit %2 refused").arg(QLatin1String(who)).arg(seat));
        return -1;
    }
    // The result is relative to the own seat's seat value.
    return PositionOfSeat(state.custom[POS_OWN].Seat, seat);
}

void playSound(HandContext& ctx, int n)
{
    if (ctx.state.g_bSoundOn)
        ctx.sound.PlayWav(ctx.sound.soundFile(n), false);
}

bool waitMs(HandContext& ctx, int ms)
{
    // All three waits compare the generation around the wait itself.
    return waitInGeneration(ctx, [&] { WaitMs(ctx.clock, ms); });
}

bool waitSeconds(HandContext& ctx, float seconds)
{
    return waitInGeneration(ctx, [&] { WaitSeconds(ctx.clock, seconds); });
}

bool sleepSeconds(HandContext& ctx, float seconds)
{
    // Paints before the blocking sleep so the pause shows the scene as it stands.
    ctx.scene.paintNow();
    return waitInGeneration(ctx, [&] { SleepSeconds(ctx.clock, seconds); });
}

void layImage(HandContext& ctx, int img, double left, double top, int width, int height)
{
    ctx.scene.place(img, left, top, width, height);
}

void showTile(HandContext& ctx, int img, int picture)
{
    // An out-of-range picture is logged and the image keeps its old picture and visibility.
    if (picture < 0 || picture >= TILE_PICTURES) {
        debuglog::line(QStringLiteral("tile picture %1 for image %2 refused").arg(picture).arg(img));
        return;
    }
    ctx.scene.setPicture(img, picture);
    ctx.scene.setVisible(img, true);
}

void sortAndShowHand(HandContext& ctx, int side, int n)
{
    if (side < 0 || side > 3 || n <= 0)
        return;
    CustomInfo& seat = ctx.seats.custom[static_cast<std::size_t>(side)];
    const int first = seat.HandStart;
    if (first < 0 || first + n > SEAT_SLOTS) {
        debuglog::line(QStringLiteral("sort: slots %1+%2 of position %3 refused").arg(first).arg(n).arg(side));
        return;
    }
    auto& pai = seat.Pai;
    auto at = [](int slot) { return static_cast<std::size_t>(slot); };
    // Exchange sort: each slot is compared with every later one. Only codes are swapped, so each
    // image keeps its slot and place and gets a new face below.
    for (int s = first; s < first + n - 1; ++s) {
        for (int t = s + 1; t < first + n; ++t) {
            if (sortsAfter(pai[at(s)].Code, pai[at(t)].Code))
                std::swap(pai[at(s)].Code, pai[at(t)].Code);
        }
    }
    // The own seat uses its standing view; other sides use their position's view.
    const int view = side == POS_OWN ? VIEW_OWN_HAND : side;
    for (int s = first; s < first + n; ++s) {
        const PaiInfo& slot = pai[at(s)];
        // Slots without a tile code keep whatever picture they had.
        if (IsTileCode(slot.Code))
            showTile(ctx, slot.Img, TilePicture(view, slot.Code));
    }
}

}  // namespace hand
