#include "ScriptServer.h"

#include <QCoreApplication>

#include <cstdio>

// gameserver SCRIPT [PORT [ADDRESS]]: listens on 127.0.0.1 or ADDRESS, a
// loopback address (port 0: any free port),
// prints "port N", plays the script (printing "say TEXT" as each say step is
// reached), prints every received frame header and "PASS" or "FAIL: why";
// exits 0 on PASS.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gameserver SCRIPT [PORT [ADDRESS]]\n");
        return 2;
    }
    ScriptServer server;
    if (!server.loadFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 2;
    }
    quint16 port = argc > 2 ? static_cast<quint16>(QString::fromLocal8Bit(argv[2]).toUInt()) : 0;
    // Another loopback address gives a run its own ports, the well-known
    // video relay port among them, beside other runs on the same machine.
    const QHostAddress address = argc > 3 ? QHostAddress(QString::fromLocal8Bit(argv[3])) : QHostAddress(QHostAddress::LocalHost);
    if (!address.isLoopback()) {
        std::fprintf(stderr, "gameserver: %s is not a loopback address\n", argv[3]);
        return 2;
    }
    if (!server.listen(port, address)) {
        std::fprintf(stderr, "cannot listen\n");
        return 2;
    }
    std::printf("port %u\n", server.port());
    std::fflush(stdout);
    QObject::connect(&server, &ScriptServer::said, &app, [](const QString& text) {
        std::printf("say %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    QObject::connect(&server, &ScriptServer::done, &app, [&server, &app](bool passed) {
        for (const QString& l : server.log())
            std::printf("%s\n", qPrintable(l));
        if (passed)
            std::printf("PASS\n");
        else
            std::printf("FAIL: %s\n", qPrintable(server.error()));
        std::fflush(stdout);
        app.exit(passed ? 0 : 1);
    });
    server.run();
    return app.exec();
}
