#include "HandFixture.h"

#include "table/ClaimBubblePlace.h"
#include "table/TileScenePainter.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <memory>

namespace {

const std::vector<std::int16_t> kOwnTiles = {0x29, 0x11, 0x85, 0x43, 0x21, 0x81, 0x47, 0x15,
                                             0x23, 0x89, 0x41, 0x12, 0x27, 0x88};

class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The table window's controls as the client builds them: the design
// catalogue, then the 71 further tile images the layout copies from the first
// and raises one by one, the first last.
class TileScenePainterTest : public HandFixture {
protected:
    TileScenePainterTest()
    {
        form.resize(1024, 768);
        pic1 = new PictureBox(&form);
        pic1->setGeometry(0, 0, 1024, 768);
        CreateDesignControls(c, form, *pic1, [this](const QString& name) { return pictures.design(name); });
        for (int i = 1; i < TileScene::kWallImages; ++i) {
            c.MJ_Image[static_cast<std::size_t>(i)] = &c.MJ_Image[0]->copyAs(QStringLiteral("MJ_Image(%1)").arg(i));
            c.MJ_Image[static_cast<std::size_t>(i)]->toFront();
        }
        c.MJ_Image[0]->toFront();
        painter = std::make_unique<TileScenePainter>(scene, c, pictures);
    }

    // Every image of the scene against its item: place, size, picture,
    // visibility, enabling, and the order of the tile items on the surface.
    void expectSurfaceShowsScene()
    {
        std::vector<TableItem*> sceneOrder;
        for (int img = 0; img < scene.imageCount(); ++img) {
            SCOPED_TRACE(img);
            const TileImage& tile = scene.image(img);
            TableItem* item = painter->imageItem(img);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->rect(), QRectF(tile.left, tile.top, tile.width, tile.height));
            EXPECT_EQ(item->isVisible(), tile.visible);
            EXPECT_EQ(item->isEnabled(), tile.enabled);
            if (tile.picture >= 0) {
                EXPECT_EQ(item->resourceNumber(), 201 + tile.picture);
                // Drawn at the item's size, so painting never scales it.
                EXPECT_EQ(item->picture().size(), QSize(tile.width, tile.height));
            }
        }
        for (int img : scene.stacking())
            sceneOrder.push_back(painter->imageItem(img));
        std::vector<TableItem*> surfaceOrder;
        for (TableItem* item : pic1->stackingOrder()) {
            if (std::find(sceneOrder.begin(), sceneOrder.end(), item) != sceneOrder.end())
                surfaceOrder.push_back(item);
        }
        EXPECT_EQ(surfaceOrder, sceneOrder);
    }

    void ownDiscard()
    {
        CustomInfo& own = state.custom[POS_OWN];
        const int slot = own.HandStart + own.HandCount - 1;
        state.g_iLastDiscardImg = own.Pai[static_cast<std::size_t>(slot)].Img;
        state.g_yDiscarderPos = POS_OWN;
        own.HandCount = static_cast<std::int16_t>(own.HandCount - 1);
    }

    // Draws and discards round the table, `draws` deliveries after the deal.
    void playRounds(int draws)
    {
        ownDiscard();
        for (int turn = 0; turn < draws; ++turn) {
            const int p = 3 - turn % 4;
            single(p, static_cast<std::int16_t>(0x41 + turn % 9));
            if (p == POS_OWN)
                ownDiscard();
            else
                cycle.ShowDiscard(seatOf(p), static_cast<std::int16_t>(0x21 + turn % 9), 0);
        }
    }

    QWidget form;
    PictureBox* pic1 = nullptr;
    TableControls c;
    PictureResources pictures;
    std::unique_ptr<TileScenePainter> painter;
};

TEST_F(TileScenePainterTest, SurfaceFollowsTheSceneThroughAHand)
{
    // Before anything is laid out the tile items already take the scene's
    // order, though the layout left the first image on top.
    expectSurfaceShowsScene();

    startHand(POS_OWN, 10, 8);
    {
        SCOPED_TRACE("wall built");
        expectSurfaceShowsScene();
    }
    dealAll(POS_OWN, kOwnTiles);
    {
        SCOPED_TRACE("dealt");
        expectSurfaceShowsScene();
    }
    playRounds(12);
    {
        SCOPED_TRACE("discards");
        expectSurfaceShowsScene();
    }
    playRounds(110);
    {
        SCOPED_TRACE("past the wall end");
        ASSERT_GT(scene.imageCount(), TileScene::kWallImages);
        expectSurfaceShowsScene();
    }
    // The next hand reuses the grown pool.
    const int pool = scene.imageCount();
    startHand(POS_LEFT, 30, 28);
    dealAll(POS_LEFT, kOwnTiles);
    SCOPED_TRACE("second hand");
    EXPECT_EQ(scene.imageCount(), pool);
    expectSurfaceShowsScene();
}

TEST_F(TileScenePainterTest, ControlsShowOnTheirCatalogueEntries)
{
    state.custom[POS_OWN].Seat = 4;
    cycle.ShowZhiNan();
    EXPECT_EQ(c.ZhiNan->resourceNumber(), 126 + 2);

    TileValues dice {3, 5, 0, 0};
    cycle.RollDice(POS_OWN, dice);
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        TableItem* die = painter->controlItem(SceneControlId::Sai_Image, d);
        ASSERT_NE(die, nullptr);
        EXPECT_EQ(die, pic1->find(QStringLiteral("Sai_Image(%1)").arg(d)));
        const SceneControl& shown = scene.control(SceneControlId::Sai_Image, d);
        EXPECT_EQ(die->resourceNumber(), 161 + dice[static_cast<std::size_t>(d)] - 1);
        EXPECT_EQ(die->isVisible(), shown.visible);
        EXPECT_EQ(die->rect().topLeft(), QPointF(shown.left, shown.top));
    }

    // A control first met through one edit keeps its design place: showing
    // the bank moves nothing, and hiding a label hides it.
    const QRectF bankPlace = c.Bank->rect();
    c.lblDifen->setVisible(true);
    cycle.ClearTable();
    EXPECT_TRUE(c.Bank->isVisible());
    EXPECT_EQ(c.Bank->rect(), bankPlace);
    EXPECT_EQ(pic1->stackingOrder().back(), c.Bank);
    EXPECT_FALSE(c.lblDifen->isVisible());
    EXPECT_EQ(c.lblDifen->caption(), QStringLiteral("1"));

    c.Zhuang->setCaption(QStringLiteral("x"));
    cycle.ClearHandView();
    EXPECT_EQ(c.Zhuang->caption(), QString());
    // Windows of their own are not pictures of the table.
    EXPECT_EQ(painter->controlItem(SceneControlId::huifu, 0), nullptr);
    EXPECT_EQ(pic1->find(QStringLiteral("huifu")), nullptr);
}

TEST_F(TileScenePainterTest, PaintedSurfaceShowsTheTilePictures)
{
    form.show();
    PaintCounter counter;
    pic1->installEventFilter(&counter);
    startHand(POS_OWN, 10, 8);
    dealAll(POS_OWN, kOwnTiles);
    // The pause before a blocking wait paints at once, with no event loop.
    const int before = counter.paints;
    scene.paintNow();
    EXPECT_EQ(counter.paints, before + 1);

    const QImage shot = pic1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(1024, 768));
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 16)
        for (int x = 0; x < shot.width(); x += 16)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8u);

    // An own tile that nothing covers: its area shows its face pixel for pixel.
    const CustomInfo& own = state.custom[POS_OWN];
    const int img = own.Pai[static_cast<std::size_t>(own.HandStart + 3)].Img;
    const TileImage& tile = scene.image(img);
    ASSERT_TRUE(tile.visible);
    const QRect area(qRound(tile.left), qRound(tile.top), tile.width, tile.height);
    ASSERT_EQ(pic1->itemAt(QRectF(area).center()), painter->imageItem(img));
    const QImage face = pictures.picture(201 + tile.picture)
                            .scaled(tile.width, tile.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    int same = 0;
    int samples = 0;
    for (int y = 2; y < tile.height - 2; y += 3) {
        for (int x = 2; x < tile.width - 2; x += 3) {
            ++samples;
            same += shot.pixel(area.left() + x, area.top() + y) == face.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(samples, 20);
    EXPECT_GE(same * 10, samples * 9);
}

TEST_F(TileScenePainterTest, ClaimWordShowsOnTheTable)
{
    constexpr SceneControlId words = SceneControlId::Words;
    scene.setControlPicture(words, 0, 184);
    scene.moveControl(words, 0, 21.5, 329.5);
    scene.setControlVisible(words, 0, true);
    scene.raiseControl(words, 0);
    TableItem* item = painter->controlItem(words, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->resourceNumber(), 184);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->rect().topLeft(), QPointF(21.5, 329.5));
    EXPECT_EQ(pic1->stackingOrder().back(), item);
    scene.setControlVisible(words, 0, false);
    EXPECT_FALSE(item->isVisible());
}

// Fault mended: the widest words (红中杠, 赖子杠) ran past the table's right
// edge on the right seat's bubble, word place 936 + 0.17 x 81. A word that
// fits keeps its place; the wider one ends at the table's edge, 1024.
TEST_F(TileScenePainterTest, TheClaimWordStaysOnTheTable)
{
    struct Case {
        int picture;
        double left;
        double shownLeft;  // -1: the word's right edge at the table's
        bool movedFirst;
    };
    const double right = 936 + 0.17 * 81;
    const Case cases[] = {
        {184, right, right, true},
        {187, right, -1, true},
        {187, right, -1, false},
        {188, right, -1, true},
        {187, 8 + 0.17 * 81, 8 + 0.17 * 81, true},
    };
    constexpr SceneControlId words = SceneControlId::Words;
    for (const Case& c : cases) {
        if (c.movedFirst) {
            scene.moveControl(words, 0, c.left, 329.5);
            scene.setControlPicture(words, 0, c.picture);
        } else {
            scene.setControlPicture(words, 0, c.picture);
            scene.moveControl(words, 0, c.left, 329.5);
        }
        scene.setControlVisible(words, 0, true);
        const QRectF shown = painter->controlItem(words, 0)->rect();
        ASSERT_GT(shown.width(), 0) << c.picture;
        EXPECT_DOUBLE_EQ(shown.left(), c.shownLeft < 0 ? 1024 - shown.width() : c.shownLeft) << c.picture;
        EXPECT_DOUBLE_EQ(shown.top(), 329.5) << c.picture;
        EXPECT_LE(shown.right(), 1024) << c.picture;
    }
}

// Fault mended: on the small table (800 x 600 at scale 0.78125) the right
// seat's bubble, placed at 936 x 0.78125, ran 12 pixels past the table's
// edge. Every seat's bubble, at the top seat's place of either view (the
// player's at 108, the watcher's below the top portrait), lies on the table at
// both scales with each action word on it; a word keeps its place on its
// bubble unless it would leave the table.
TEST_F(TileScenePainterTest, ClaimBubblesStayOnTheTableWithTheirWords)
{
    struct Table {
        QSize size;
        float scale;
    };
    const Table tables[] = {{{1024, 768}, 1.0f}, {{800, 600}, 0.78125f}};
    const double topSeatTops[] = {108, 15 + 0.8 * 62};
    constexpr SceneControlId bubble = SceneControlId::Speak;
    constexpr SceneControlId word = SceneControlId::Words;
    for (const Table& t : tables) {
        pic1->setGeometry(QRect(QPoint(0, 0), t.size));
        scene.setTableSize(t.size.width(), t.size.height());
        for (const double topSeatTop : topSeatTops) {
            for (int position = 1; position <= claimbubble::kBubbles; ++position) {
                for (int picture = 184; picture <= 190; ++picture) {
                    SCOPED_TRACE(testing::Message() << t.size.width() << " position " << position << " top "
                                                    << topSeatTop << " word " << picture);
                    const double top = position == POS_TOP ? topSeatTop : claimbubble::kSideTop;
                    claimbubble::Raise(scene, position, top, t.scale, t.scale);
                    scene.setControlPicture(word, 0, picture);
                    const TableItem* b = painter->controlItem(bubble, position - 1);
                    const TableItem* w = painter->controlItem(word, 0);
                    ASSERT_TRUE(b->isVisible() && w->isVisible());
                    const QRectF shownBubble = b->rect();
                    const QRectF shownWord = w->rect();
                    ASSERT_EQ(shownBubble.size(), QSizeF(81, 81));
                    EXPECT_GE(shownBubble.left(), 0);
                    EXPECT_GE(shownBubble.top(), 0);
                    EXPECT_LE(shownBubble.right(), t.size.width());
                    EXPECT_LE(shownBubble.bottom(), t.size.height());
                    EXPECT_LE(shownWord.right(), t.size.width());
                    EXPECT_LE(shownWord.bottom(), t.size.height());
                    EXPECT_GE(shownWord.center().x(), shownBubble.left());
                    EXPECT_LE(shownWord.center().x(), shownBubble.right());
                    EXPECT_NEAR(shownWord.top() - shownBubble.top(), 0.24 * 81 * t.scale, 1e-9);
                    if (shownWord.right() < t.size.width()) {
                        EXPECT_NEAR(shownWord.left() - shownBubble.left(), 0.17 * 81 * t.scale, 1e-9);
                    }
                }
            }
        }
    }
    // The places that fit are kept: the right bubble on the full table, the
    // left one on the small table.
    pic1->setGeometry(0, 0, 1024, 768);
    scene.setTableSize(1024, 768);
    claimbubble::Raise(scene, POS_RIGHT, claimbubble::kSideTop, 1.0f, 1.0f);
    EXPECT_DOUBLE_EQ(painter->controlItem(bubble, POS_RIGHT - 1)->rect().left(), 936);
    pic1->setGeometry(0, 0, 800, 600);
    scene.setTableSize(800, 600);
    claimbubble::Raise(scene, POS_LEFT, claimbubble::kSideTop, 0.78125f, 0.78125f);
    EXPECT_DOUBLE_EQ(painter->controlItem(bubble, POS_LEFT - 1)->rect().left(), 8 * 0.78125);
}

// The ready-hand marks have no entry in the design catalogue: the surface
// makes one with its own picture and shows it over the hand's tiles.
TEST_F(TileScenePainterTest, ReadyHandMarkShowsItsPictureInFrontOfTheHand)
{
    startHand();
    dealAll(POS_OWN, kOwnTiles);
    constexpr SceneControlId mark = SceneControlId::imgTing;
    scene.setControlVisible(mark, POS_OWN, true);
    scene.raiseControl(mark, POS_OWN);
    TableItem* item = painter->controlItem(mark, POS_OWN);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(item->picture().isNull());
    EXPECT_EQ(item->rect(), QRectF(440, 550, 36, 36));
    EXPECT_EQ(pic1->stackingOrder().back(), item);
    EXPECT_FALSE(painter->controlItem(mark, POS_LEFT)->isVisible());
}

TEST_F(TileScenePainterTest, ClaimBubblesShowTheirSeatsPictureUnderTheWord)
{
    startHand();
    constexpr SceneControlId bubble = SceneControlId::Speak;
    constexpr SceneControlId word = SceneControlId::Words;
    QImage pictures[3];
    for (int i = 0; i < 3; ++i) {
        scene.moveControl(bubble, i, 100.0 + 100 * i, 200);
        scene.setControlVisible(bubble, i, true);
        scene.raiseControl(bubble, i);
        TableItem* item = painter->controlItem(bubble, i);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->picture().isNull()) << i;
        EXPECT_EQ(item->rect().size(), QSizeF(81, 81)) << i;
        pictures[i] = item->picture().toImage();
    }
    // Each seat's bubble points its own way.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    scene.setControlVisible(word, 0, true);
    scene.raiseControl(word, 0);
    EXPECT_EQ(pic1->stackingOrder().back(), painter->controlItem(word, 0));
}

}  // namespace
// Every handle reaches the control the window's catalogue holds under that
// design name; the table's own pictures are made on first use, and windows
// and controls the table surface does not show find nothing.
TEST_F(TileScenePainterTest, EveryControlHandleReachesItsCatalogueEntry)
{
    struct Case {
        SceneControlId id;
        TableItem* expected;
    };
    const Case catalogue[] = {
        {SceneControlId::Bank, c.Bank},
        {SceneControlId::Host, c.Host},
        {SceneControlId::Imgwealth, c.Imgwealth},
        {SceneControlId::Number, c.Number},
        {SceneControlId::Operation, c.Operation[0]},
        {SceneControlId::Time_Img, c.Time_Img},
        {SceneControlId::ZhiNan, c.ZhiNan},
        {SceneControlId::Zhuang, c.Zhuang},
        {SceneControlId::imgBeishu, c.imgBeishu},
        {SceneControlId::imgsezi, c.imgsezi[0]},
        {SceneControlId::lbfont, c.lbfont[0]},
        {SceneControlId::lblDifen, c.lblDifen},
        {SceneControlId::lbwealth, c.lbwealth},
        {SceneControlId::Chi, nullptr},
        {SceneControlId::Gang, nullptr},
        {SceneControlId::LbProp, nullptr},
        {SceneControlId::Talk, nullptr},
        {SceneControlId::huifu, nullptr},
    };
    for (const Case& k : catalogue) {
        SCOPED_TRACE(static_cast<int>(k.id));
        EXPECT_EQ(painter->controlItem(k.id, 0), k.expected);
    }
    struct Made {
        SceneControlId id;
        const char* name;
    };
    const Made made[] = {
        {SceneControlId::Sai_Image, "Sai_Image(1)"},
        {SceneControlId::Speak, "Speak(1)"},
        {SceneControlId::Words, "Words(1)"},
        {SceneControlId::imgTing, "imgTing(1)"},
    };
    for (const Made& k : made) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(pic1->find(QLatin1String(k.name)), nullptr);
        TableItem* item = painter->controlItem(k.id, 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(pic1->find(QLatin1String(k.name)), item);
    }
}
