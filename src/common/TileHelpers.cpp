/*
 * Turns tile codes and one-hot suit or seat bits into indexes, names and picture numbers, and
 * paints tile faces onto the main window's image controls. A tile code keeps a suit bit in bits
 * 4..7 and a rank in bits 0..3; IsTileCode decides which codes TilePicture maps to a picture, and
 * ShowTileImage loads that picture into an image. SortAndShowHand reorders a seat's hand codes in
 * place with the same ordering as SortsAfter, then repaints through TilePicture and ShowTileImage.
 * Nothing is kept between calls.
 */
#include "common/TileHelpers.h"

#include <cstddef>
#include <utility>

namespace {

constexpr int kPicturesPerView = 36;
constexpr int kPicturesPerSuit = 9;
// Four winds and three dragons.
constexpr int kHonourRanks = 7;

// Same truncating division and remainder as the rest of the client, so a
// negative code gives the same (invalid) suit and rank everywhere.
int suitOf(int code)
{
    // Example: code 0x23 gives 35 / 16 = 2, so suit 2, and rank 35 % 16 = 3.
    return (code / 16) % 16;
}

int rankOf(int code)
{
    return code % 16;
}

// Whether slots first .. first + count - 1 all lie inside a seat record.
bool slotsInRange(int first, int count)
{
    // Checked before any loop indexes Pai, so the slot loops below stay inside the seat record.
    return first >= 0 && count >= 0 && first + count <= SEAT_SLOTS;
}

bool sortsAfter(int code, int other)
{
    int suit = suitOf(code);
    int otherSuit = suitOf(other);
    // The higher suit value goes left, and within a suit the lower rank; code 0 has suit 0, so an
    // empty slot ends right of every tile.
    return suit < otherSuit || (suit == otherSuit && rankOf(code) > rankOf(other));
}

}  // namespace

bool SortsAfter(int code, int other)
{
    return sortsAfter(code, other);
}

std::uint8_t BitIndex(std::uint8_t v)
{
    std::uint8_t count = 0;
    // Example: 8 halves to 4, 2, 1, giving 3; both 0 and 1 give 0.
    while (v > 1) {
        v = static_cast<std::uint8_t>(v / 2);
        ++count;
    }
    return count;
}

std::uint8_t BitMask(std::uint8_t n)
{
    if (n > 7)
        return 0;
    return static_cast<std::uint8_t>(1u << n);
}

QString TileName(int rank, int suit)
{
    switch (suit) {
    case SUIT_TIAO:
        return QString::number(rank) + QStringLiteral("条");
    case SUIT_WAN:
        return QString::number(rank) + QStringLiteral("万");
    case SUIT_TONG:
        return QString::number(rank) + QStringLiteral("筒");
    default:
        return QString();
    }
}

int PositionOfSeat(std::uint8_t ownSeat, std::uint8_t seat)
{
    // Example: own bit index 0 and seat bit index 3 give (0 - 3) & 3 = 1.
    return (BitIndex(ownSeat) - BitIndex(seat)) & 3;
}

std::uint8_t SeatOfPosition(std::uint8_t ownSeat, int position)
{
    // Inverse of PositionOfSeat: own index 0 and position 1 give (0 - 1) & 3 = 3, so mask 8.
    return BitMask(static_cast<std::uint8_t>((BitIndex(ownSeat) - position) & 3));
}

bool IsTileCode(int code)
{
    if (code <= 0 || code > 0xFF)
        return false;
    const int suit = suitOf(code);
    const int rank = rankOf(code);
    if (suit == SUIT_HONOR)
        return rank >= 1 && rank <= kHonourRanks;
    if (suit != SUIT_TIAO && suit != SUIT_WAN && suit != SUIT_TONG)
        return false;
    return rank >= 1 && rank <= kPicturesPerSuit;
}

int TilePicture(int view, int code)
{
    if (view < VIEW_BOTTOM || view > VIEW_OWN_HAND || !IsTileCode(code))
        return -1;
    // Example: view 1, suit bit 4 (index 2), rank 3 gives 36 + 18 + 3 - 1 = 56.
    return kPicturesPerView * view
        + kPicturesPerSuit * BitIndex(static_cast<std::uint8_t>(suitOf(code)))
        + rankOf(code) - 1;
}

void ShowTileImage(const TileCanvas& canvas, int img, int picture)
{
    if (img < 0 || img >= TILE_IMAGES || picture < 0 || picture >= TILE_PICTURES)
        return;
    PictureControl* image = canvas.MJ_Image[static_cast<std::size_t>(img)];
    if (image == nullptr)
        return;
    // The image stays hidden while its picture is replaced.
    image->setVisible(false);
    canvas.pictures.LoadResPicture(canvas.g_sResPai[static_cast<std::size_t>(picture)],
                                   QStringLiteral("GIF"), *image);
    image->setVisible(true);
}

int FindHandSlot(const TableState& state, int img)
{
    if (img < 0 || img >= TILE_IMAGES)
        return -1;
    const CustomInfo& own = state.custom[POS_OWN];
    if (!slotsInRange(own.HandStart, own.HandCount))
        return -1;
    // Slots are searched from HandStart upward, so the first match is the lowest slot.
    for (int slot = own.HandStart; slot < own.HandStart + own.HandCount; ++slot) {
        if (own.Pai[static_cast<std::size_t>(slot)].Img == img)
            return slot;
    }
    return -1;
}

bool IsHandImage(const TableState& state, int img)
{
    return FindHandSlot(state, img) >= 0;
}

void SortAndShowHand(const TableState& state, SeatRecords& seats, const TileCanvas& canvas, int side, int n)
{
    if (side < 0 || side > 3 || n <= 0)
        return;
    CustomInfo& seat = seats.custom[static_cast<std::size_t>(side)];
    const int first = seat.HandStart;
    if (!slotsInRange(first, n))
        return;
    auto& pai = seat.Pai;
    auto at = [](int slot) { return static_cast<std::size_t>(slot); };

    // Codes before sorting, kept so the repaint can tell which slots changed.
    std::array<std::int16_t, SEAT_SLOTS> before {};
    for (int s = first; s < first + n; ++s)
        before[at(s)] = pai[at(s)].Code;

    // Only Code is swapped; each slot keeps its Img, so images stay where they are and only their
    // faces change.
    for (int s = first; s < first + n - 1; ++s) {
        for (int t = s + 1; t < first + n; ++t) {
            if (sortsAfter(pai[at(s)].Code, pai[at(t)].Code))
                std::swap(pai[at(s)].Code, pai[at(t)].Code);
        }
    }

    // Once the hand is dealt the own faces are already right where the code
    // did not move; repainting them would only flicker.
    const bool onlyChanged = side == POS_OWN && state.g_iWildTile > 0;
    // The own hand stands; the other positions show revealed tiles lying in
    // their own view.
    const int view = side == POS_OWN ? VIEW_OWN_HAND : side;
    for (int s = first; s < first + n; ++s) {
        const PaiInfo& slot = pai[at(s)];
        // Skipped slots keep the face they already show.
        if (onlyChanged && slot.Code == before[at(s)])
            continue;
        ShowTileImage(canvas, slot.Img, TilePicture(view, slot.Code));
    }
}
