#pragma once

#include <QByteArray>
#include <QIODevice>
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
//   ServerState  u8 state              relay -> client, 2 = logged in, 3..5 refused
//   PeerState    u8 channel, u8 state  relay -> client, 14 = paired, 1 = peer gone
//   Challenge    32-byte nonce         both ways, only where a secret is set
//   Proof        32-byte HMAC          both ways, the answer to a Challenge
//
// A length above kMaxMessageBytes ends the connection: neither side buffers
// more than one frame and its header for the other.
//
// A Disconnect of channel 0 closes nothing; clients send it as a keep-alive,
// which relays of every version accept once logged in.
//
// Without a shared secret a client sends Login and a relay answers it with
// ServerState 2 at once, as they always have. With one, each side proves the
// secret to the other and the secret itself never goes over the wire:
//
//   client: Login(name), Challenge(client nonce)
//   relay:  Challenge(relay nonce), Proof(RelayProof)
//   client: Proof(ClientProof), only once the relay's proof is right
//   relay:  ServerState 2, or a refusal
//
// Both proofs are HMAC-SHA256 under the secret over both nonces and the name
// the relay read from the Login, each under a label of its own direction, so
// that neither can stand in for the other. A client with a secret sends
// nothing but these (and Logout) before the relay has proved itself, and
// trusts no relay that does not: one that answers Login at once is not the
// relay the secret was set for. A relay with a secret says nothing about the
// name (in use, relay full) before the client's proof is right. Refusals
// (name in use, relay full, wrong proof) are a ServerState of 3..5 after
// which the relay closes. The link itself is plain TCP: whoever passes the
// messages on between a client and the relay as they are sent is not kept
// out, but nobody can collect a proof to log in with later.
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
    Challenge = 10,
    Proof = 11,
};

constexpr int kMaxMessageBytes = 1024 * 1024 + 16;
constexpr int kMaxNameBytes = 64;
// The longest message but a Frame, as its length counts it: a Connect, its
// type and channel byte and the longest name. Whatever a client sends before
// it is logged in fits.
constexpr int kMaxShortMessageBytes = 2 + kMaxNameBytes;
constexpr std::uint8_t kStateLoggedIn = 2;
constexpr std::uint8_t kStatePaired = 14;
constexpr std::uint8_t kStatePeerGone = 1;
constexpr std::uint8_t kStateNameInUse = 3;
constexpr std::uint8_t kStateRelayFull = 4;
constexpr std::uint8_t kStateWrongProof = 5;
constexpr std::uint8_t kKeepAliveChannel = 0;
// A SHA-256 HMAC; the nonce is as long, so that it never repeats by chance.
constexpr int kProofBytes = 32;
constexpr int kNonceBytes = 32;
// The longest shared secret either side takes, in bytes: as much as a value
// of the client's settings file holds. Both sides take the secret byte for
// byte as it stands in their file, so that any text matches in any encoding
// as long as both files use the same.
constexpr int kMaxSecretBytes = 1023;

struct Message {
    Type type = Type::Logout;
    std::uint8_t channel = 0;
    // ServerState and PeerState state, Format and Mode value.
    std::int32_t value = 0;
    QString name;
    // Frame picture, Challenge nonce, Proof HMAC.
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

// Frames and the Format and Mode that go with them: only the newest counts,
// so a side that is behind in sending drops them instead of queueing.
bool IsMedia(Type type);

// A name as the other side reads it: UTF-8 cut to kMaxNameBytes.
QString WireName(const QString& name);
// A fresh random Challenge nonce.
QByteArray NewNonce();
// The answers to the two Challenges: HMAC-SHA256 under the secret over a
// label of the direction, the relay's nonce, the client's nonce and the name
// as the relay read it from the Login (WireName), so that a proof holds for
// one connection, one name and one direction.
QByteArray ClientProof(
    const QByteArray& secret, const QByteArray& relayNonce, const QByteArray& clientNonce, const QString& wireName);
QByteArray RelayProof(
    const QByteArray& secret, const QByteArray& relayNonce, const QByteArray& clientNonce, const QString& wireName);
// Compares in a time that does not depend on where the two differ.
bool SameProof(const QByteArray& a, const QByteArray& b);

// What a link reads from its socket in one pass of the event loop, and what
// the socket may hold unread: a peer that sends faster than its messages are
// handled fills the kernel's buffers and is slowed down by TCP instead of
// being read into memory, and each pass leaves time for the program's other
// events. A frame larger than this is read over several passes.
constexpr qint64 kReadPieceBytes = 64 * 1024;

// Collects bytes from a stream and hands out whole messages. A message too
// large or malformed marks the reader failed; the caller closes the link.
class Reader {
public:
    // The next whole message from the device. It reads no further than the
    // end of that message and no more than `budget` bytes in all, and lowers
    // the budget by what it read, so that a link handles each message before
    // it reads the next. None when the device has no more, the budget is
    // spent or the stream failed.
    std::optional<Message> next(QIODevice& from, qint64& budget);
    // Appends and returns the messages now complete, for a caller that
    // takes its bytes in small pieces of its own.
    std::vector<Message> feed(const QByteArray& bytes);
    bool failed() const { return m_failed; }
    // A message longer than this (as its length counts it) fails the reader
    // from now on; kMaxMessageBytes until set.
    void limitTo(std::uint32_t messageBytes) { m_limit = messageBytes; }

private:
    // Bytes missing to the length or to the end of the message it gives;
    // 0 when a whole message is held, -1 for a length out of bounds.
    qint64 missing() const;
    std::optional<Message> decode(const QByteArray& body);

    QByteArray m_buffer;
    bool m_failed = false;
    std::uint32_t m_limit = kMaxMessageBytes;
};

}  // namespace relay
