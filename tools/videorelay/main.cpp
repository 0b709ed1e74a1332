// The video relay. Usage: videorelay [--listen ADDRESS] [--port PORT]
// [--secret-file FILE] (defaults: every address, port 8888, open to every
// client). With a secret file (its first line is the secret, without the
// blanks around it) only clients with the same secret in their settings log
// in. It prints "listening PORT" once ready, so scripts can wait for it.
#include "RelayHub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// Far more than any secret a person types or a tool generates; a larger file
// is not taken for a secret file.
constexpr qint64 kMaxSecretFileBytes = 4096;

// Whether someone besides the file's owner may read it: a shared secret that
// other users of the machine can read keeps nobody out.
bool othersMayRead(const QString& path)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return (p & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0;
}

// The secret, or nothing when the file cannot be read or holds none. The
// secret is never printed.
QByteArray readSecret(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSecretFileBytes)
        return {};
    return QString::fromUtf8(file.readLine(kMaxSecretFileBytes + 1)).trimmed().toUtf8();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"listen", "Address to listen on.", "address", "0.0.0.0"});
    parser.addOption({"port", "Port to listen on (0 picks a free one).", "port", "8888"});
    parser.addOption({"secret-file",
        "Only clients that know the secret on the first line of this file log in (the clients' "
        "vidiosetting.ini holds it as relaysecret).",
        "file"});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value("port").toUInt(&ok);
    const QHostAddress address(parser.value("listen"));
    if (!ok || port > 65535 || address.isNull()) {
        std::fprintf(stderr, "videorelay: bad --listen or --port\n");
        return 2;
    }
    QByteArray secret;
    if (parser.isSet("secret-file")) {
        if (othersMayRead(parser.value("secret-file"))) {
            std::fprintf(stderr, "videorelay: %s may be read by other users; make it readable by its owner only "
                                 "(chmod 600)\n",
                qPrintable(parser.value("secret-file")));
            return 2;
        }
        secret = readSecret(parser.value("secret-file"));
        if (secret.isEmpty()) {
            std::fprintf(stderr, "videorelay: no secret in %s (unreadable, empty or over %lld bytes)\n",
                qPrintable(parser.value("secret-file")), static_cast<long long>(kMaxSecretFileBytes));
            return 2;
        }
    }
    RelayHub hub(RelayLimits {}, secret);
    if (!hub.listen(address, static_cast<quint16>(port))) {
        std::fprintf(stderr, "videorelay: cannot listen on %s:%u\n", qPrintable(address.toString()), port);
        return 1;
    }
    std::printf("listening %u\n", hub.port());
    std::fflush(stdout);
    return app.exec();
}
