#include "Socks5Stub.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// socks5stub [--port N] [--method HEX] [--auth HEX] [--connect HEX]
//            [--after HEX] [--split] [--close-on-connect] [--relay HOST:PORT]
// Prints "port N" once listening.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    // The port defaults to "0", so the system picks a free port, and the printed "port N" line
    // tells the caller which one it is.
    p.addOptions({{QStringLiteral("port"), QStringLiteral("listen port"), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("method"), QStringLiteral("method reply"), QStringLiteral("hex")},
        {QStringLiteral("auth"), QStringLiteral("auth reply"), QStringLiteral("hex")},
        {QStringLiteral("connect"), QStringLiteral("connect reply"), QStringLiteral("hex")},
        {QStringLiteral("after"), QStringLiteral("bytes after the connect reply"), QStringLiteral("hex")},
        {QStringLiteral("split"), QStringLiteral("one byte per write")},
        {QStringLiteral("close-on-connect"), QStringLiteral("close instead of answering CONNECT")},
        {QStringLiteral("relay"), QStringLiteral("relay target"), QStringLiteral("host:port")}});
    p.process(app);
    Socks5Stub::Script s;
    if (p.isSet(QStringLiteral("method")))
        s.methodReply = QByteArray::fromHex(p.value(QStringLiteral("method")).toLatin1());
    if (p.isSet(QStringLiteral("auth")))
        s.authReply = QByteArray::fromHex(p.value(QStringLiteral("auth")).toLatin1());
    if (p.isSet(QStringLiteral("connect")))
        s.connectReply = QByteArray::fromHex(p.value(QStringLiteral("connect")).toLatin1());
    // With --after unset, value() is empty and fromHex yields no extra bytes.
    s.afterConnect = QByteArray::fromHex(p.value(QStringLiteral("after")).toLatin1());
    s.split = p.isSet(QStringLiteral("split"));
    s.closeOnConnect = p.isSet(QStringLiteral("close-on-connect"));
    QString relay = p.value(QStringLiteral("relay"));
    if (!relay.isEmpty()) {
        s.relayHost = relay.section(QLatin1Char(':'), 0, 0);
        s.relayPort = static_cast<quint16>(relay.section(QLatin1Char(':'), 1, 1).toUInt());
    }
    Socks5Stub stub(s);
    // A listen failure exits with 1 before anything is printed on stdout, so the "port N" line
    // appears only on success.
    if (!stub.listen(static_cast<quint16>(p.value(QStringLiteral("port")).toUInt()))) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("port %u\n", stub.port());
    std::fflush(stdout);
    return app.exec();
}
