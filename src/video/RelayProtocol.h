#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The relay's wire protocol, spoken by the client's transport and by the
// relay in tools/videorelay over TCP. Every message is
//
//   u32 big-endian length of what follows | u8 type | body
//
// Bodies (integers big-endian, names UTF-8 to the end of the message):
//   Login        name                  client -> relay
//   Logout       (empty)               client -> relay
//   Connect      u8 channel, name      client -> relay: carry this peer on my channel
//   Disconnect   u8 channel            client -> relay
//   Format       u8 channel, i32       both ways (the relay forwards it)
//   Mode         u8 channel, i16       both ways
//   Frame        u8 channel, bytes     both ways
//   ServerState  u8 state              relay -> client, 2 = logged in
//   PeerState    u8 channel, u8 state  relay -> client, 14 = paired, 1 = peer gone
//
// A length above kMaxMessageBytes ends the connection: neither side buffers
// more than one frame and its header for the other.
namespace relay {

enum class Type : std::uint8_t {
    Login = 1,
    Logout = 2,
    Connect = 3,
    Disconnect = 4,
    Format = 5,
    Mode = 6,
    Frame = 7,
    ServerState = 8,
    PeerState = 9,
};

constexpr int kMaxMessageBytes = 1024 * 1024 + 16;
constexpr int kMaxNameBytes = 64;
constexpr std::uint8_t kStateLoggedIn = 2;
constexpr std::uint8_t kStatePaired = 14;
constexpr std::uint8_t kStatePeerGone = 1;

struct Message {
    Type type = Type::Logout;
    std::uint8_t channel = 0;
    // ServerState and PeerState state, Format and Mode value.
    std::int32_t value = 0;
    QString name;
    QByteArray data;

    bool operator==(const Message&) const = default;
};

inline Message Of(Type type, std::uint8_t channel = 0, std::int32_t value = 0)
{
    Message m;
    m.type = type;
    m.channel = channel;
    m.value = value;
    return m;
}

QByteArray Encode(const Message& m);

// Collects bytes from a stream and hands out whole messages. A message too
// large or malformed marks the reader failed; the caller closes the link.
class Reader {
public:
    // Appends and returns the messages now complete.
    std::vector<Message> feed(const QByteArray& bytes);
    bool failed() const { return m_failed; }

private:
    std::optional<Message> decode(const QByteArray& body);

    QByteArray m_buffer;
    bool m_failed = false;
};

}  // namespace relay
