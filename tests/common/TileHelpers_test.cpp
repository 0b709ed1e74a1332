/*
 * Tests the tile helpers against fakes that record what would be drawn. FakeImage keeps the last
 * resource number it was given and its visibility. RecordingSource logs every load with its target
 * and whether that target was visible, and paints only GIF loads whose number is not in failing.
 * TileFixture fills the pool with fake images and numbers picture index i as resource 201 + i, so
 * paints() can turn the log back into (image, picture index) pairs. Hand tests fill a seat with
 * setHand, call SortAndShowHand or ShowTileImage, then compare codes and the order of loads; the
 * bit, seat, name and picture helpers are checked from tables.
 */
#include "common/TileHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class FakeImage final : public PictureControl {
public:
    // The pixmap is ignored; tests compare the resource number, 201 + picture index, instead.
    void setPicture(const QPixmap&, int resourceNumber) override { shown = resourceNumber; }
    void setVisible(bool v) override { visible = v; }
    bool isVisible() const override { return visible; }
    int shown = 0;
    bool visible = true;
};

// Records every load with whether its image was hidden at that moment.
class RecordingSource final : public PictureSource {
public:
    struct Load {
        int number;
        const PictureTarget* target;
        // Taken before the load paints anything, and false for any target that is not a FakeImage,
        // so a test can tell that an image was hidden while it loaded.
        bool targetVisible;
    };
    // Every call is logged before success is decided, so failed loads appear in loads too; only a
    // successful one reaches setPicture, passing the number through unchanged.
    bool LoadResPicture(int number, const QString& type, PictureTarget& target) override
    {
        auto* image = dynamic_cast<FakeImage*>(&target);
        loads.push_back({number, &target, image != nullptr && image->visible});
        if (type != QStringLiteral("GIF") || failing.count(number) != 0)
            return false;
        target.setPicture(QPixmap(), number);
        return true;
    }
    std::vector<Load> loads;
    std::set<int> failing;
};

// Picture index 0 is resource 201; paints() subtracts this to get the index back.
constexpr int kFirstTileResource = 201;

struct TileFixture : ::testing::Test {
    std::array<FakeImage, TILE_IMAGES> images;
    TileImages pool {};
    TilePictureNumbers numbers {};
    RecordingSource source;
    TableState state;
    // Declared last because members are built in declaration order, so pool, source and numbers
    // already exist when the canvas is built from them.
    TileCanvas canvas {pool, source, numbers};

    // Each pool entry points at its own fake image, and picture i maps to 201 + i, e.g. picture
    // 171 to resource 372.
    TileFixture()
    {
        for (int i = 0; i < TILE_IMAGES; ++i)
            pool[i] = &images[i];
        for (int i = 0; i < TILE_PICTURES; ++i)
            numbers[i] = kFirstTileResource + i;
    }

    // Slot s of position side is shown by image 18 * side + s.
    static int imageOf(int side, int slot) { return SEAT_SLOTS * side + slot; }

    // Every slot of the seat shows the image of its own slot, and codes go into the slots from
    // start onward: setHand(POS_OWN, 4, {0x23, 0x15}) puts 0x23 in slot 4 and 0x15 in slot 5, and
    // sets HandCount to 2. Slots outside that range keep the codes the state already held.
    void setHand(int side, int start, const std::vector<int>& codes)
    {
        CustomInfo& seat = state.custom[side];
        seat.HandStart = static_cast<std::int16_t>(start);
        seat.HandCount = static_cast<std::int16_t>(codes.size());
        for (int slot = 0; slot < SEAT_SLOTS; ++slot)
            seat.Pai[slot].Img = static_cast<std::int16_t>(imageOf(side, slot));
        for (std::size_t j = 0; j < codes.size(); ++j)
            seat.Pai[start + j].Code = static_cast<std::int16_t>(codes[j]);
    }

    // Reads count codes from HandStart whatever HandCount is, so a test can also check a slot past
    // the sorted part.
    std::vector<int> handCodes(int side, int count)
    {
        const CustomInfo& seat = state.custom[side];
        std::vector<int> codes;
        for (int j = 0; j < count; ++j)
            codes.push_back(seat.Pai[seat.HandStart + j].Code);
        return codes;
    }

    // (image, picture index) of every load, in order.
    std::vector<std::pair<int, int>> paints()
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& load : source.loads) {
            // The pointer difference from images.data() is the image index, which holds because
            // every target loaded here is a pool image; resource 372 loaded into images[5] becomes
            // (5, 171).
            int image = static_cast<int>(static_cast<const FakeImage*>(load.target) - images.data());
            out.emplace_back(image, load.number - kFirstTileResource);
        }
        return out;
    }
};

// BitIndex gives the position of the highest set bit and 0 for 0; BitMask of 8 is 0, past the
// byte, and the two invert each other on single bits.
TEST(TileBits, BitIndexAndBitMask)
{
    struct Case {
        std::uint8_t v;
        std::uint8_t index;
    };
    for (Case c : std::vector<Case> {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {15, 3}, {128, 7}, {255, 7}})
        EXPECT_EQ(BitIndex(c.v), c.index) << int(c.v);

    EXPECT_EQ(BitMask(0), 1);
    EXPECT_EQ(BitMask(3), 8);
    EXPECT_EQ(BitMask(7), 128);
    EXPECT_EQ(BitMask(8), 0);
    for (std::uint8_t bit : {1, 2, 4, 8})
        EXPECT_EQ(BitMask(BitIndex(bit)), bit);
}

TEST(TileBits, SeatsAndPositions)
{
    struct Case {
        std::uint8_t own;
        std::uint8_t seat;
        int position;
    };
    // Seats are single bits; counting down from the own seat and wrapping from 1 to 8, one bit
    // below is left, two below is top and three below is right.
    const std::vector<Case> cases {
        {4, 4, POS_OWN}, {4, 2, POS_LEFT}, {4, 1, POS_TOP}, {4, 8, POS_RIGHT},
        {1, 1, POS_OWN}, {1, 8, POS_LEFT}, {1, 4, POS_TOP}, {1, 2, POS_RIGHT},
    };
    for (Case c : cases) {
        EXPECT_EQ(PositionOfSeat(c.own, c.seat), c.position) << int(c.own) << " " << int(c.seat);
        EXPECT_EQ(SeatOfPosition(c.own, c.position), c.seat) << int(c.own) << " " << c.position;
    }
}

TEST(TileBits, TileNames)
{
    struct Case {
        int rank;
        int suit;
        QString name;
    };
    // Only ranks of the three numbered suits have names; an honour or a value that is not a suit
    // gives an empty name.
    const std::vector<Case> cases {
        {5, SUIT_TIAO, QStringLiteral("5条")},
        {1, SUIT_WAN, QStringLiteral("1万")},
        {9, SUIT_TONG, QStringLiteral("9筒")},
        {5, SUIT_HONOR, QString()},
        {3, 3, QString()},
        {3, 0, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileName(c.rank, c.suit), c.name) << c.rank << " " << c.suit;
}

TEST(TileBits, TilePictureIndexes)
{
    // The index is a view base (0, 36, 72 or 144 in these cases) plus 9 times the bit index of the
    // high nibble plus the low nibble minus 1: 0x47 on top is 72 + 18 + 6 = 96, and 0x89 in the
    // own hand is 144 + 27 + 8 = 179.
    EXPECT_EQ(TilePicture(VIEW_BOTTOM, 0x11), 0);
    EXPECT_EQ(TilePicture(VIEW_LEFT, 0x21), 45);
    EXPECT_EQ(TilePicture(VIEW_TOP, 0x47), 72 + 18 + 6);
    EXPECT_EQ(TilePicture(VIEW_OWN_HAND, 0x89), 179);
    EXPECT_EQ(TilePicture(VIEW_BOTTOM, 0x17), 6);
}

TEST(TileBits, CodesThatAreNoTileHaveNoPicture)
{
    // These cover a zero rank, suit 1 past rank 7, ranks past 9, a high nibble with no bit or two
    // bits, a code past a byte and a negative code; 0x17 is a tile but 0x18 is not.
    for (int code : {0, 0x10, 0x18, 0x1F, 0x20, 0x2A, 0x30, 0x40, 0x50, 0x8F, 0x91, 0x100, -0x11}) {
        EXPECT_FALSE(IsTileCode(code)) << code;
        EXPECT_EQ(TilePicture(VIEW_OWN_HAND, code), -1) << code;
    }
    EXPECT_EQ(TilePicture(5, 0x11), -1);
    EXPECT_EQ(TilePicture(-1, 0x11), -1);
    for (int code : {0x11, 0x15, 0x17, 0x21, 0x29, 0x41, 0x49, 0x81, 0x89})
        EXPECT_TRUE(IsTileCode(code)) << code;
}

TEST_F(TileFixture, ShowTileImageOfANonTileCodeLoadsNothing)
{
    // 0x18 has no picture, so -1 reaches ShowTileImage and nothing is loaded.
    ShowTileImage(canvas, 5, TilePicture(VIEW_OWN_HAND, 0x18));
    EXPECT_TRUE(source.loads.empty());
}

TEST_F(TileFixture, ShowTileImageLoadsWhileHiddenAndShowsAgain)
{
    ShowTileImage(canvas, 5, 171);
    ASSERT_EQ(source.loads.size(), 1u);
    EXPECT_EQ(source.loads[0].number, kFirstTileResource + 171);
    EXPECT_FALSE(source.loads[0].targetVisible);
    EXPECT_EQ(images[5].shown, kFirstTileResource + 171);
    EXPECT_TRUE(images[5].visible);

    // A failed load keeps the old face, and the image is shown again anyway.
    source.failing.insert(kFirstTileResource + 3);
    ShowTileImage(canvas, 5, 3);
    EXPECT_EQ(images[5].shown, kFirstTileResource + 171);
    EXPECT_TRUE(images[5].visible);
}

TEST_F(TileFixture, OwnHandSortsByTongWanTiaoHonoursDuringTheDeal)
{
    setHand(POS_OWN, 4, {0x23, 0x15, 0x81, 0x47, 0x21});
    // With the wild tile at -1 the tiles end ordered by high nibble from 0x8 down to 0x1 and by
    // rank within it, while each slot keeps its image and only the codes move.
    state.g_iWildTile = -1;
    SortAndShowHand(state, state, canvas, POS_OWN, 5);

    EXPECT_EQ(handCodes(POS_OWN, 5), (std::vector<int> {0x81, 0x47, 0x21, 0x23, 0x15}));
    for (int slot = 0; slot < SEAT_SLOTS; ++slot)
        EXPECT_EQ(state.custom[0].Pai[slot].Img, imageOf(0, slot));
    // Own hand pictures are the standing view: 144 + 9 * suit index + rank - 1.
    const std::vector<std::pair<int, int>> expected {{4, 171}, {5, 168}, {6, 153}, {7, 155}, {8, 148}};
    // For example, slot 4 now holds 0x81, painted as 144 + 27 = 171, and slot 8 holds 0x15,
    // painted as 144 + 4 = 148.
    EXPECT_EQ(paints(), expected);
}

TEST_F(TileFixture, OwnHandAfterTheDealRepaintsOnlyChangedSlots)
{
    struct Case {
        const char* name;
        std::vector<int> codes;
        int n;
        std::vector<int> sorted;
        std::vector<int> repaintedSlots;
    };
    // With n = 3 only slots 4 to 6 are sorted, so a fourth tile in slot 7 neither moves nor
    // repaints; in the swap case only slots 5 and 6 change code, so only images 5 and 6 load.
    const std::vector<Case> cases {
        {"already in order", {0x81, 0x47, 0x21, 0x23, 0x15}, 5, {0x81, 0x47, 0x21, 0x23, 0x15}, {}},
        {"one tile", {0x23}, 1, {0x23}, {}},
        {"two tiles swap", {0x81, 0x21, 0x47}, 3, {0x81, 0x47, 0x21}, {5, 6}},
        {"drawn tile stays last", {0x21, 0x81, 0x47, 0x11}, 3, {0x81, 0x47, 0x21, 0x11}, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.loads.clear();
        state = TableState {};
        setHand(POS_OWN, 4, c.codes);
        state.g_iWildTile = 0x15;
        SortAndShowHand(state, state, canvas, POS_OWN, c.n);
        EXPECT_EQ(handCodes(POS_OWN, static_cast<int>(c.codes.size())), c.sorted);
        std::vector<int> repainted;
        for (auto [image, picture] : paints())
            repainted.push_back(image);
        EXPECT_EQ(repainted, c.repaintedSlots);
    }
}

TEST_F(TileFixture, OneTileDuringTheDealIsRepainted)
{
    setHand(POS_OWN, 4, {0x23});
    SortAndShowHand(state, state, canvas, POS_OWN, 1);
    // In the default state a lone tile is painted, unlike the one-tile case with wild tile 0x15:
    // 0x23 standing is 144 + 9 + 2 = 155.
    EXPECT_EQ(paints(), (std::vector<std::pair<int, int>> {{4, 144 + 9 + 2}}));
}

TEST_F(TileFixture, OtherPositionsUseTheirLyingView)
{
    setHand(POS_TOP, 2, {0x13, 0x82});
    state.g_iWildTile = 0x15;
    SortAndShowHand(state, state, canvas, POS_TOP, 2);
    EXPECT_EQ(handCodes(POS_TOP, 2), (std::vector<int> {0x82, 0x13}));
    // Every slot repaints on the other positions, in view 2 (72 + ...).
    const std::vector<std::pair<int, int>> expected {{imageOf(2, 2), 72 + 27 + 1}, {imageOf(2, 3), 72 + 2}};
    // Position 2 uses images 36 onward: 0x82 lands in slot 2 as 72 + 27 + 1 = 100 and 0x13 in slot
    // 3 as 72 + 2 = 74.
    EXPECT_EQ(paints(), expected);
}

TEST_F(TileFixture, NothingHappensForNoSlots)
{
    for (int n : {0, -3}) {
        setHand(POS_OWN, 4, {0x23, 0x81});
        SortAndShowHand(state, state, canvas, POS_OWN, n);
        EXPECT_EQ(handCodes(POS_OWN, 2), (std::vector<int> {0x23, 0x81})) << n;
    }
    EXPECT_TRUE(source.loads.empty());
}

TEST_F(TileFixture, OutOfRangeCallsDoNothing)
{
    // Image 72 and picture 180 are each one past the last valid index.
    for (auto [img, picture] : std::vector<std::pair<int, int>> {{-1, 0}, {72, 0}, {0, -1}, {0, 180}})
        ShowTileImage(canvas, img, picture);
    pool[3] = nullptr;
    ShowTileImage(canvas, 3, 0);

    setHand(POS_OWN, 4, {0x23, 0x81});
    for (int side : {-1, 4})
        SortAndShowHand(state, state, canvas, side, 2);
    // HandStart + n beyond the 18 slots, and a negative HandStart.
    SortAndShowHand(state, state, canvas, POS_OWN, 15);
    state.custom[POS_LEFT].HandStart = -1;
    SortAndShowHand(state, state, canvas, POS_LEFT, 2);
    EXPECT_TRUE(source.loads.empty());
    EXPECT_EQ(handCodes(POS_OWN, 2), (std::vector<int> {0x23, 0x81}));

    // A slot with a bad image index or a code with no picture is skipped; the
    // others are painted.
    setHand(POS_OWN, 4, {0x81, 0x8F, 0x21});
    state.custom[0].Pai[6].Img = 99;
    // After sorting, the only load is image 4 holding 0x81, at 171.
    SortAndShowHand(state, state, canvas, POS_OWN, 3);
    EXPECT_EQ(paints(), (std::vector<std::pair<int, int>> {{4, 171}}));
}

TEST_F(TileFixture, HandImagesAreOnlyTheConcealedSlots)
{
    setHand(POS_OWN, 4, {0x23, 0x15, 0x23});
    // Slot 1 holds a meld tile; its image is not part of the hand.
    state.custom[0].Pai[1].Code = 0x47;
    // Hand slots here are 4 to 6, from HandStart through HandStart + HandCount - 1; slot 1 lies
    // outside, so its image is not found.
    EXPECT_EQ(FindHandSlot(state, imageOf(0, 1)), -1);
    EXPECT_FALSE(IsHandImage(state, imageOf(0, 1)));
    EXPECT_EQ(FindHandSlot(state, imageOf(0, 6)), 6);
    EXPECT_TRUE(IsHandImage(state, imageOf(0, 4)));
    // The lowest slot wins when two show the same image.
    state.custom[0].Pai[6].Img = static_cast<std::int16_t>(imageOf(0, 5));
    EXPECT_EQ(FindHandSlot(state, imageOf(0, 5)), 5);
    // A discard image shown by another position's record is not in the hand.
    EXPECT_FALSE(IsHandImage(state, imageOf(1, 4)));

    // Neither an image index outside the pool nor a hand running past the
    // slots is looked up.
    state.custom[0].Pai[4].Img = -1;
    EXPECT_EQ(FindHandSlot(state, -1), -1);
    state.custom[0].HandCount = 15;
    // 4 + 15 runs past the 18 slots, so the lookup fails even though slot 5 still shows this
    // image.
    EXPECT_EQ(FindHandSlot(state, imageOf(0, 5)), -1);
}

}  // namespace
