// The video relay. Usage: videorelay [--listen ADDRESS] [--port PORT]
// [--secret-file FILE] (defaults: every address, port 8888, open to every
// client). With a secret file (its first line is the secret, without the
// blanks around it) only clients with the same secret in their settings log
// in. It prints "listening PORT" once ready, so scripts can wait for it.
#include "EpollDispatcher.h"
#include "OpenFileLimit.h"
#include "RelayHub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Far more than any secret a person types or a tool generates; a larger file
// is not taken for a secret file.
constexpr qint64 kMaxSecretFileBytes = 4096;

struct SecretFile {
    QByteArray secret;
    // Why the file is refused, or empty.
    QString problem;
};

// The first line byte for byte, as the client takes its relaysecret value:
// without the blanks around it.
QByteArray firstLine(const QByteArray& content)
{
    return content.left(content.indexOf('\n')).trimmed();
}

// A shared secret that other users of the machine can read keeps nobody
// out, and one they can change lets them in. The checks look at the file
// that was opened, not at the path again. The secret is never printed.
SecretFile readSecret(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Not blocking on a FIFO: it is refused below as not a plain file.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {{}, QStringLiteral("cannot open %1").arg(path)};
    struct stat st {};
    SecretFile out;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.problem = QStringLiteral("%1 is not a plain file").arg(path);
    } else if (st.st_uid != ::geteuid()) {
        out.problem = QStringLiteral("%1 belongs to user %2, not to the user the relay runs as (%3); chown it to "
                                     "that user")
                          .arg(path)
                          .arg(st.st_uid)
                          .arg(::geteuid());
    } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        out.problem = QStringLiteral("%1 may be changed by other users; make it writable by its owner only "
                                     "(chmod 600)")
                          .arg(path);
    } else if ((st.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        out.problem = QStringLiteral("%1 may be read by other users; make it readable by its owner only "
                                     "(chmod 600)")
                          .arg(path);
    } else {
        QFile file;
        QByteArray content;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            content = file.read(kMaxSecretFileBytes + 1);
        out.secret = firstLine(content);
        if (content.size() > kMaxSecretFileBytes || out.secret.isEmpty()
            || out.secret.size() > relay::kMaxSecretBytes) {
            out.secret.clear();
            out.problem = QStringLiteral("no secret in %1 (unreadable, empty, over %2 bytes, or a first line over "
                                         "%3 bytes)")
                              .arg(path)
                              .arg(kMaxSecretFileBytes)
                              .arg(relay::kMaxSecretBytes);
        }
        content.fill('\0');
    }
    ::close(fd);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    // The relay holds thousands of sockets: its event loop asks the system
    // only about those that are ready.
    QCoreApplication::setEventDispatcher(new EpollDispatcher);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"listen", "Address to listen on.", "address", "0.0.0.0"});
    parser.addOption({"port", "Port to listen on (0 picks a free one).", "port", "8888"});
    parser.addOption({"secret-file",
        QStringLiteral("Only clients that know the secret on the first line of this file log in: the line without "
                       "the blanks around it, byte for byte, at most %1 bytes. Each client's vidiosetting.ini "
                       "holds the same bytes as relaysecret, so write both files in the same encoding. The file "
                       "must belong to the user the relay runs as and be readable and writable by that user alone "
                       "(chmod 600).")
            .arg(relay::kMaxSecretBytes),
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
        SecretFile file = readSecret(parser.value("secret-file"));
        if (!file.problem.isEmpty()) {
            std::fprintf(stderr, "videorelay: %s\n", qPrintable(file.problem));
            return 2;
        }
        secret = std::move(file.secret);
    }
    const OpenFileBudget files = FitOpenFiles(RelayLimits {});
    if (!files.said.isEmpty())
        std::fprintf(stderr, "videorelay: %s\n", qPrintable(files.said));
    if (files.unusable)
        return 1;
    RelayHub hub(files.limits, secret);
    if (!hub.listen(address, static_cast<quint16>(port))) {
        std::fprintf(stderr, "videorelay: cannot listen on %s:%u\n", qPrintable(address.toString()), port);
        return 1;
    }
    std::printf("listening %u\n", hub.port());
    std::fflush(stdout);
    return app.exec();
}
