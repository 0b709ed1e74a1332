/*
 * Checks PictureResources against the bundled artwork. LoadResPicture hands a numbered picture to
 * a PictureTarget, picture and design look pictures up directly, and InitResID fills the
 * resource-number tables for a given scale. The test keeps its own list of the numbered pictures
 * and their expected sizes, with tile pictures from 201 sized by view. From that list it checks
 * that every listed number loads, that nothing unlisted sits under :/art, that bad numbers and
 * types fail without touching the target, and that table entries name real pictures.
 */
#include "common/Constants.h"
#include "common/PictureResources.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>
#include <set>
#include <vector>

namespace {

// Keeps every number it was called with, but only the last picture's size and image.
class RecordingTarget final : public PictureTarget {
public:
    void setPicture(const QPixmap& picture, int resourceNumber) override
    {
        calls.push_back(resourceNumber);
        size = picture.size();
        image = picture.toImage();
    }
    std::vector<int> calls;
    QSize size;
    QImage image;
};

// An inclusive range of picture numbers that all share one size.
struct NumberRange {
    int first;
    int last;
    QSize size;
};

// Every numbered picture outside the tiles, with its size. 146, 149, 152 and
// 155 are deliberately missing: those claim buttons have no picture.
const NumberRange pictureSizes[] = {
    {101, 102, {48, 30}}, {103, 120, {55, 31}},   // main buttons
    {381, 398, {43, 24}},                          // the same, small screen
    {126, 129, {77, 77}},                          // compass
    {130, 133, {70, 29}}, {134, 137, {64, 26}},   // dialog buttons
    {141, 143, {50, 71}}, {144, 145, {50, 69}}, {147, 148, {50, 69}},
    {150, 151, {50, 69}}, {153, 154, {50, 69}}, {156, 158, {70, 28}},  // claim buttons
    {161, 166, {50, 56}},                          // dice faces
    {184, 184, {56, 56}}, {185, 185, {58, 58}}, {186, 186, {78, 38}}, {187, 187, {84, 27}},
    {188, 188, {83, 27}}, {189, 189, {78, 38}}, {190, 190, {43, 32}},  // action words
    {191, 200, {85, 90}}, {401, 410, {85, 90}},   // portraits
    {500, 503, {57, 13}},                          // quick-phrase buttons
    {600, 605, {24, 24}},                          // small dice
    {850, 859, {16, 14}}, {860, 862, {17, 16}}, {863, 864, {16, 14}},  // video icons
    {870, 870, {175, 138}}, {871, 871, {276, 215}}, {872, 872, {434, 341}},
    {873, 873, {137, 108}}, {874, 874, {216, 168}}, {875, 875, {339, 266}},  // video frames
};

// The rolling die's frames vary within these bounds.
constexpr int rollingFirst = 167;
// The rolling die frames are checked only against bounds, since their sizes differ from frame to
// frame.
constexpr int rollingLast = 176;
const QSize rollingMin {45, 44};
const QSize rollingMax {58, 56};

struct TileView {
    QSize face;
    QSize standingBack;
    QSize lyingBack;
};
// One entry per block of 36 tile pictures. In each block, the standing and the lying back have
// their own sizes, and every other index shows a face.
const TileView tileViews[] = {
    {{50, 58}, {50, 77}, {38, 56}},
    {{59, 46}, {33, 66}, {50, 44}},
    {{34, 37}, {34, 50}, {33, 37}},
    {{59, 46}, {34, 66}, {50, 44}},
    {{50, 77}, {50, 77}, {38, 56}},
};

QSize tileSize(int index)
{
    // Index 40, for example, falls in view 1 at position 4 of its block.
    const TileView& view = tileViews[index / 36];
    switch (index % 36) {
    case PIC_BACK_STANDING:
        return view.standingBack;
    case PIC_BACK_LYING:
        return view.lyingBack;
    default:
        return view.face;
    }
}

// The union of the sized ranges, the rolling die frames, and tile numbers 201 to 200 +
// TILE_PICTURES.
std::set<int> listedNumbers()
{
    std::set<int> numbers;
    for (const NumberRange& range : pictureSizes) {
        for (int n = range.first; n <= range.last; ++n)
            numbers.insert(n);
    }
    for (int n = rollingFirst; n <= rollingLast; ++n)
        numbers.insert(n);
    for (int i = 0; i < TILE_PICTURES; ++i)
        numbers.insert(201 + i);
    return numbers;
}

struct PictureResourcesTest : ::testing::Test {
    PictureResources resources;

    // An empty QSize on failure makes the caller's comparison fail. On success the target must
    // have been called exactly once, with this number.
    QSize loadedSize(int number)
    {
        RecordingTarget target;
        if (!resources.LoadResPicture(number, QStringLiteral("GIF"), target))
            return {};
        EXPECT_EQ(target.calls, std::vector<int> {number});
        return target.size;
    }
};

TEST_F(PictureResourcesTest, EveryListedPictureLoadsAtItsSize)
{
    for (const NumberRange& range : pictureSizes) {
        for (int n = range.first; n <= range.last; ++n)
            EXPECT_EQ(loadedSize(n), range.size) << "picture " << n;
    }
    for (int n = rollingFirst; n <= rollingLast; ++n) {
        const QSize size = loadedSize(n);
        // expandedTo(min) leaving the size unchanged means it is at least rollingMin in both
        // dimensions, and boundedTo(max) leaving it unchanged means it is at most rollingMax.
        EXPECT_TRUE(size.isValid() && size.expandedTo(rollingMin) == size && size.boundedTo(rollingMax) == size)
            << "picture " << n << " is " << size.width() << " x " << size.height();
    }
}

TEST_F(PictureResourcesTest, EveryTilePictureLoadsAtItsViewsSize)
{
    // Tile picture index i has number 201 + i.
    for (int i = 0; i < TILE_PICTURES; ++i)
        EXPECT_EQ(loadedSize(201 + i), tileSize(i)) << "tile picture index " << i;
}

TEST_F(PictureResourcesTest, NoNumberedPictureBeyondTheListedOnes)
{
    const std::set<int> listed = listedNumbers();
    for (const QString& file : QDir(QStringLiteral(":/art")).entryList(QDir::Files)) {
        bool numbered = false;
        // Only names that are a number once their last four characters are dropped are checked;
        // other artwork is ignored.
        const int number = file.chopped(4).toInt(&numbered);
        if (numbered) {
            EXPECT_TRUE(listed.count(number)) << "unexpected picture " << qPrintable(file);
        }
    }
}

TEST_F(PictureResourcesTest, NumberWithoutPictureFailsAndLeavesTargetUnchanged)
{
    // The four claim buttons and 1500 have no picture, and 0 and 2000 are outside every range.
    // -201 is a negated tile number, and 65536 + 201 has the same low 16 bits as a tile number.
    for (const int number : {146, 149, 152, 155, 1500, 0, 2000, -201, 65536 + 201}) {
        RecordingTarget target;
        EXPECT_FALSE(resources.LoadResPicture(number, QStringLiteral("GIF"), target)) << number;
        EXPECT_TRUE(target.calls.empty()) << number;
        EXPECT_TRUE(resources.picture(number).isNull()) << number;
    }
}

TEST_F(PictureResourcesTest, TypeOtherThanGifFailsAndLeavesTargetUnchanged)
{
    // Only the exact string "GIF" is accepted: lower case, a trailing space and an empty type all
    // fail.
    for (const QString& type : {QStringLiteral("PNG"), QStringLiteral("gif"), QStringLiteral("GIF "), QString()}) {
        RecordingTarget target;
        EXPECT_FALSE(resources.LoadResPicture(201, type, target)) << qPrintable(type);
        EXPECT_TRUE(target.calls.empty());
    }
}

// A number shows the same picture however often and in whatever order it is
// loaded, and two tiles show different faces.
TEST_F(PictureResourcesTest, EachNumberShowsItsOwnPicture)
{
    // Loading every number in ascending order and then again in descending order must give the
    // same images, so a result never depends on what was loaded before.
    const std::set<int> numbers = listedNumbers();
    std::map<int, QImage> first;
    for (const int n : numbers) {
        RecordingTarget target;
        ASSERT_TRUE(resources.LoadResPicture(n, QStringLiteral("GIF"), target)) << n;
        first[n] = target.image;
    }
    for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
        RecordingTarget target;
        ASSERT_TRUE(resources.LoadResPicture(*n, QStringLiteral("GIF"), target)) << *n;
        EXPECT_EQ(target.image, first[*n]) << "picture " << *n;
    }
    EXPECT_NE(first[201], first[202]);
}

TEST_F(PictureResourcesTest, DesignNamesStayInsideTheArtwork)
{
    // Only a plain, existing name is found. A path, another case, an extension or an empty name
    // gives a null picture.
    EXPECT_EQ(resources.design(QStringLiteral("table")).size(), QSize(1024, 768));
    for (const QString& name : {QStringLiteral("no_such_picture"), QStringLiteral("../art/table"),
                                QStringLiteral("Table"), QStringLiteral("table.png"), QString()}) {
        EXPECT_TRUE(resources.design(name).isNull()) << qPrintable(name);
    }
}

TEST_F(PictureResourcesTest, FullSizeTables)
{
    resources.InitResID(1.0f);
    // At full size the tile table runs from 201 to 380. The faces jump from 200 to 401 at index
    // 10, and the first action word is 1500, which has no picture.
    EXPECT_EQ(resources.g_sResPai.front(), 201);
    EXPECT_EQ(resources.g_sResPai.back(), 380);
    EXPECT_EQ(resources.g_sResFace[9], 200);
    EXPECT_EQ(resources.g_sResFace[10], 401);
    EXPECT_EQ(resources.g_sResFace[19], 410);
    EXPECT_EQ(resources.g_sResActWord[0], 1500);
    EXPECT_EQ(resources.g_sResActWord[1], 184);
    EXPECT_EQ(resources.g_sResActWord[7], 190);
    EXPECT_EQ(resources.g_sResOperation.back(), 158);
    EXPECT_EQ(resources.g_sResDice.back(), 176);
    EXPECT_EQ(resources.g_sResDlgButton.back(), 137);
    EXPECT_EQ(resources.g_sResZhiNan.back(), 129);
    EXPECT_EQ(resources.g_sResVideoFrame.back(), 875);
    EXPECT_EQ(resources.g_sResVideoIcon.back(), 862);
    EXPECT_EQ(resources.g_sResSmallDice.back(), 605);
}

// The main buttons a player sees: the two narrow ones first, then the large
// ones on a full-size table and the small ones on a small screen.
TEST_F(PictureResourcesTest, MainButtonsFitTheTable)
{
    struct Case {
        float scale;
        QSize rest;
    };
    // The first two buttons are always the 48 × 30 ones; the other eighteen take the large or the
    // small size by scale.
    for (const Case c : {Case {1.0f, {55, 31}}, Case {SMALL_SCREEN_SCALE, {43, 24}}}) {
        resources.InitResID(c.scale);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(loadedSize(resources.g_sResButton[static_cast<std::size_t>(i)]), i < 2 ? QSize(48, 30) : c.rest)
                << "scale " << c.scale << " button " << i;
    }
}

TEST_F(PictureResourcesTest, SmallScreenTakesSmallMainButtons)
{
    resources.InitResID(SMALL_SCREEN_SCALE);
    // The small screen keeps 101 and 102 and then takes 381 to 398 in order.
    const std::array<int, 20> expected {101, 102, 381, 382, 383, 384, 385, 386, 387, 388,
                                        389, 390, 391, 392, 393, 394, 395, 396, 397, 398};
    EXPECT_EQ(resources.g_sResButton, expected);
    EXPECT_EQ(resources.g_sResFace[10], 401);
}

// Every entry of every table names a picture, except the chi word and the
// claim buttons that have none.
TEST_F(PictureResourcesTest, TableEntriesNameExistingPictures)
{
    const std::set<int> withoutPicture {146, 149, 152, 155, 1500};
    for (const float scale : {1.0f, SMALL_SCREEN_SCALE}) {
        resources.InitResID(scale);
        // Generic, so it can walk every table type the same way.
        auto check = [&](const auto& table, const char* name) {
            for (const int number : table) {
                const bool expected = withoutPicture.count(number) == 0;
                EXPECT_EQ(!resources.picture(number).isNull(), expected) << name << " " << number;
            }
        };
        check(resources.g_sResButton, "g_sResButton");
        check(resources.g_sResPai, "g_sResPai");
        check(resources.g_sResOperation, "g_sResOperation");
        check(resources.g_sResDice, "g_sResDice");
        check(resources.g_sResActWord, "g_sResActWord");
        check(resources.g_sResFace, "g_sResFace");
        check(resources.g_sResDlgButton, "g_sResDlgButton");
        check(resources.g_sResZhiNan, "g_sResZhiNan");
        check(resources.g_sResVideoFrame, "g_sResVideoFrame");
        check(resources.g_sResVideoIcon, "g_sResVideoIcon");
        check(resources.g_sResSmallDice, "g_sResSmallDice");
    }
}

}  // namespace
