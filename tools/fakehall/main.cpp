#include "FakeHall.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// fakehall listen TITLE      listens as the hall window TITLE and prints
//                            "recv 0xMSG 0xW 0xL" for every record, flushed
// fakehall post TITLE MSG    posts MSG (decimal or 0x hex) to window TITLE;
//                            exits 1 when no such window listens
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("post")) {
        bool ok = false;
        std::uint32_t msg = args[3].toUInt(&ok, 0);
        FakeHall hall;
        return ok && hall.post(args[2], msg) ? 0 : 1;
    }
    if (args.size() < 3 || args[1] != QLatin1String("listen")) {
        std::fprintf(stderr, "usage: fakehall listen TITLE | fakehall post TITLE MSG\n");
        return 2;
    }
    FakeHall hall;
    if (!hall.listen(args[2])) {
        std::fprintf(stderr, "cannot listen as %s\n", qPrintable(args[2]));
        return 1;
    }
    QObject::connect(&hall, &FakeHall::messageReceived, &app, [](quint32 m, quint32 w, quint32 l) {
        std::printf("recv 0x%x 0x%x 0x%x\n", m, w, l);
        std::fflush(stdout);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
