// The video relay. Usage: videorelay [--listen ADDRESS] [--port PORT]
// (defaults: every address, port 8888). It prints "listening PORT" once
// ready, so scripts can wait for it.
#include "RelayHub.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"listen", "Address to listen on.", "address", "0.0.0.0"});
    parser.addOption({"port", "Port to listen on (0 picks a free one).", "port", "8888"});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value("port").toUInt(&ok);
    const QHostAddress address(parser.value("listen"));
    if (!ok || port > 65535 || address.isNull()) {
        std::fprintf(stderr, "videorelay: bad --listen or --port\n");
        return 2;
    }
    RelayHub hub;
    if (!hub.listen(address, static_cast<quint16>(port))) {
        std::fprintf(stderr, "videorelay: cannot listen on %s:%u\n", qPrintable(address.toString()), port);
        return 1;
    }
    std::printf("listening %u\n", hub.port());
    std::fflush(stdout);
    return app.exec();
}
