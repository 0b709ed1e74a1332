#include "ui/PictureBox.h"

#include <QImage>
#include <QPixmap>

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

}  // namespace
