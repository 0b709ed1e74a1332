#include "app/Client.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    RealClock clock;
    QtMessageBoxes boxes;
    RandomSource random;
    SocketHallPoster hall;
    RealProgramExit exit;
    Client client(Services {clock, boxes, random, hall, exit, QCoreApplication::applicationDirPath()});

    QWidget window;
    window.setFixedSize(DESIGN_WIDTH, DESIGN_HEIGHT);
    window.show();
    return app.exec();
}
