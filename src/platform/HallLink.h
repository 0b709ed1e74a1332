#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The hall link: window messages between the client and the game hall, carried
// over Unix-domain stream sockets in a per-user folder. Each window that takes
// messages listens on a socket named after its title (socketName). A message
// is a 12-byte record of three 32-bit little-endian integers; a poster connects,
// writes its records and closes. There is never a reply.
struct HallMessage {
    std::uint32_t msg = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
    bool operator==(const HallMessage&) const = default;
};

inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr int kHallRecordSize = 12;

namespace halllink {
// $XDG_RUNTIME_DIR/mohe, or /tmp/mohe-<uid> when that variable is unset.
// Created with mode 0700 when missing; an existing folder owned by another user
// or open to others is refused (empty result).
QString runtimeDir();
// "w-" + lowercase hex of the title's UTF-8 bytes for a title of at most 40
// bytes; a longer one gives "h-" + the first 32 lowercase hex digits of the
// SHA-256 of those bytes, so every title fits a socket path.
QString socketName(const QString& title);
// Empty when the per-user folder is unusable, or when the path is longer than
// a Unix-domain socket address holds (that case is told on stderr).
QString socketPathForTitle(const QString& title);
QByteArray encode(const HallMessage& m);
// Decodes whole records from the front of bytes; a trailing partial record is
// left in bytes for the next read.
std::vector<HallMessage> takeRecords(QByteArray& bytes);
}

// Posting to another window by its title.
class HallPoster {
public:
    virtual ~HallPoster() = default;
    // True when a window with that title exists (its socket accepts a connection).
    virtual bool windowExists(const QString& title) = 0;
    // Posts the records; false when no such window listens.
    virtual bool post(const QString& title, const std::vector<HallMessage>& messages) = 0;
};

class SocketHallPoster final : public HallPoster {
public:
    bool windowExists(const QString& title) override;
    bool post(const QString& title, const std::vector<HallMessage>& messages) override;
};
