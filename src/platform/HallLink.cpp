/*
 * Builds the per-user socket folder and socket paths, encodes and decodes 12-byte records, and
 * posts them. A poster turns the title into a path, connects, sends every record through one write
 * loop and closes. The listener side reuses socketPathForTitle and takeRecords. An empty path from
 * the helpers means failure, and the callers here check for it.
 */
#include "platform/HallLink.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// 80 hex digits after "w-": the longest name that still leaves room for a
// deep runtime folder in the 107 bytes of a socket path.
constexpr qsizetype kLongestPlainTitle = 40;
// Hex digits kept of a long title's hash, i.e. 128 of its 256 bits.
constexpr qsizetype kHashDigits = 32;
// sun_path less its closing NUL.
constexpr qsizetype kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
}

namespace halllink {

QString runtimeDir()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    QString base = (xdg != nullptr && *xdg != '\0')
        ? QString::fromLocal8Bit(xdg) + QStringLiteral("/mohe")
        : QStringLiteral("/tmp/mohe-%1").arg(::getuid());
    QByteArray path = QFile::encodeName(base);
    // EEXIST is accepted, so an existing folder goes through the same checks as a new one.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    // lstat does not follow links, so a symlink in place of the folder fails S_ISDIR. A folder
    // owned by another uid, or with any group or other permission bit, is refused.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0)
        return {};
    return base;
}

QString socketName(const QString& title)
{
    const QByteArray bytes = title.toUtf8();
    // "ab" gives "w-6162"; a 40-byte title gives 80 hex digits.
    if (bytes.size() <= kLongestPlainTitle)
        return QStringLiteral("w-") + QString::fromLatin1(bytes.toHex());
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("h-") + QString::fromLatin1(digest.left(kHashDigits));
}

QString socketPathForTitle(const QString& title)
{
    QString dir = runtimeDir();
    if (dir.isEmpty())
        return {};
    QString path = dir + QLatin1Char('/') + socketName(title);
    const QByteArray encoded = QFile::encodeName(path);
    // Measured on the encoded bytes that go into the socket address, not on the QString length.
    if (encoded.size() > kLongestSocketPath) {
        std::fprintf(stderr,
            "mohe-table: the hall-link socket path %s is %lld bytes, longer than the %lld a socket path holds; "
            "set XDG_RUNTIME_DIR to a shorter folder\n",
            encoded.constData(), static_cast<long long>(encoded.size()), static_cast<long long>(kLongestSocketPath));
        return {};
    }
    return path;
}

QByteArray encode(const HallMessage& m)
{
    QByteArray out(kHallRecordSize, '\0');
    // Little-endian: 0x0112 is written as bytes 12 01 00 00.
    auto put = [&out](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, m.msg);
    put(4, m.wParam);
    put(8, m.lParam);
    return out;
}

std::vector<HallMessage> takeRecords(QByteArray& bytes)
{
    auto get = [&bytes](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return v;
    };
    std::vector<HallMessage> out;
    int at = 0;
    // 30 bytes give two records and leave 6 bytes in the buffer.
    for (; at + kHallRecordSize <= bytes.size(); at += kHallRecordSize)
        out.push_back({get(at), get(at + 4), get(at + 8)});
    bytes.remove(0, at);
    return out;
}

}

namespace {

// A connected socket to the window's listener, or -1.
int connectTo(const QString& title)
{
    QByteArray path = QFile::encodeName(halllink::socketPathForTitle(title));
    sockaddr_un addr {};
    // The path must be strictly shorter than sun_path, so the zeroed address keeps a closing NUL.
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(addr.sun_path))
        return -1;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // MSG_NOSIGNAL turns a vanished peer into an error return rather than SIGPIPE. EINTR
        // retries, and zero bytes sent counts as failure.
        ssize_t n = ::send(fd, p, static_cast<size_t>(left), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

}

bool SocketHallPoster::windowExists(const QString& title)
{
    // Connects and closes without writing, so the listener sees a connection that carries no
    // records.
    int fd = connectTo(title);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool SocketHallPoster::post(const QString& title, const std::vector<HallMessage>& messages)
{
    int fd = connectTo(title);
    if (fd < 0)
        return false;
    QByteArray bytes;
    // All records go in one buffer over one connection, so the listener gets them in order.
    for (const HallMessage& m : messages)
        bytes += halllink::encode(m);
    bool ok = writeAll(fd, bytes);
    ::close(fd);
    return ok;
}
