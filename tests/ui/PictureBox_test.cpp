#include "ui/PictureBox.h"

#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A table box larger than its picture, over a parent painted red (the window
// frame): outside the picture the box shows its own colour, never the frame.
TEST(PictureBox, OpaqueBoxHidesWhatLiesBehindItAroundItsPicture)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::red);
    parent.setPalette(palette);

    PictureBox box(&parent);
    box.setGeometry(0, 0, 200, 100);
    QPixmap picture(80, 60);
    picture.fill(Qt::green);
    box.setBoxPicture(picture, QColor(18, 70, 40), QSizeF(80, 60));
    box.setBackColor(Qt::black);

    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(150, 10), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(10, 90), QColor(Qt::black));
}

// A box that keeps the area of its last paint.
class PaintedBox final : public PictureBox {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        PictureBox::paintEvent(event);
    }
};

QPixmap filled(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::blue);
    return p;
}

// An item's change repaints where it was and where it is now, at once when
// an animation step asks for it, and nothing far from either.
TEST(PictureBox, ChangeRepaintsTheItemsOldAndNewAreaOnly)
{
    struct Case {
        const char* what;
        void (*change)(PictureBox&, TableItem&);
        QPoint repainted[2];
        QPoint untouched;
    };
    const Case cases[] = {
        {"moved", [](PictureBox&, TableItem& i) { i.setRect(QRectF(150, 60, 20, 10)); }, {{15, 15}, {160, 65}}, {100, 30}},
        {"hidden", [](PictureBox&, TableItem& i) { i.setVisible(false); }, {{15, 15}, {25, 15}}, {100, 30}},
        // A natural-size picture may reach past its rect; a larger one covers more.
        {"new picture", [](PictureBox&, TableItem& i) { i.setPicture(filled(60, 40), 7); }, {{15, 15}, {60, 45}}, {100, 70}},
        {"raised", [](PictureBox&, TableItem& i) { i.toFront(); }, {{15, 15}, {25, 15}}, {100, 30}},
        {"sent back", [](PictureBox& b, TableItem& i) { b.toBack(i); }, {{15, 15}, {25, 15}}, {100, 30}},
    };
    for (const Case& c : cases) {
        PaintedBox box;
        box.resize(200, 100);
        box.setBackColor(Qt::black);
        // The tile lies between two others, so it can go either way.
        box.addItem(QStringLiteral("below"), TableItem::Kind::NaturalPicture).setPicture(filled(5, 5), 6);
        TableItem& item = box.addItem(QStringLiteral("tile"), TableItem::Kind::NaturalPicture);
        item.setRect(QRectF(10.5, 10.5, 1, 1));
        item.setPicture(filled(20, 10), 5);
        box.addItem(QStringLiteral("above"), TableItem::Kind::NaturalPicture).setPicture(filled(5, 5), 6);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QCoreApplication::processEvents();
        box.painted = QRegion();

        c.change(box, item);
        box.paintPending();
        for (const QPoint& p : c.repainted)
            EXPECT_TRUE(box.painted.contains(p)) << c.what << " " << p.x() << "," << p.y();
        EXPECT_FALSE(box.painted.contains(c.untouched)) << c.what;
        // Nothing is left to paint once the step has painted.
        box.painted = QRegion();
        box.paintPending();
        EXPECT_TRUE(box.painted.isEmpty()) << c.what;
    }
}

// Setting what an item already shows repaints nothing; the same picture on a
// natural-size item that was resized still takes its own size back.
TEST(PictureBox, SettingWhatAnItemShowsRepaintsNothing)
{
    PaintedBox box;
    box.resize(200, 100);
    box.setBackColor(Qt::black);
    const QPixmap picture = filled(20, 10);
    TableItem& tile = box.addItem(QStringLiteral("tile"), TableItem::Kind::NaturalPicture);
    tile.setRect(QRectF(10, 10, 1, 1));
    tile.setPicture(picture, 5);
    TableItem& label = box.addItem(QStringLiteral("label"), TableItem::Kind::Label);
    label.setRect(QRectF(100, 50, 60, 20));
    label.setCaption(QStringLiteral("east"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();
    box.painted = QRegion();

    tile.setRect(tile.rect());
    tile.setPicture(picture, 5);
    tile.setVisible(true);
    label.setCaption(QStringLiteral("east"));
    label.setFont(label.font());
    label.setForeColor(label.foreColor());
    label.setAlignment(label.alignment());
    box.paintPending();
    EXPECT_TRUE(box.painted.isEmpty());

    tile.setWidth(5);
    tile.setPicture(picture, 5);
    EXPECT_EQ(tile.rect(), QRectF(10, 10, 20, 10));
    label.setCaption(QStringLiteral("west"));
    box.paintPending();
    EXPECT_TRUE(box.painted.contains(QPoint(110, 60)));
}

TEST(PictureBox, SentBackGoesUnderEveryItemAndTheRestKeepTheirOrder)
{
    PictureBox box;
    TableItem& a = box.addItem(QStringLiteral("a"), TableItem::Kind::Label);
    TableItem& b = box.addItem(QStringLiteral("b"), TableItem::Kind::Label);
    TableItem& c = box.addItem(QStringLiteral("c"), TableItem::Kind::Label);
    box.toBack(c);
    EXPECT_EQ(box.stackingOrder(), (std::vector<TableItem*> {&c, &a, &b}));
    box.toFront(c);
    box.toFront(c);
    EXPECT_EQ(box.stackingOrder(), (std::vector<TableItem*> {&a, &b, &c}));
}

}  // namespace
