/*
 * Turns relay messages into length-prefixed bytes and back, and computes the nonces and HMAC
 * proofs of the shared-secret handshake. Encode and Reader::decode use the same per-type layout,
 * with a channel byte only for the types hasChannel names. Reader keeps the partial bytes of one
 * message between calls and stops for good once a length or a body is out of bounds.
 */
#include "video/RelayProtocol.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace relay {
namespace {

bool hasChannel(Type t)
{
    // Only these six types carry a channel byte right after the type byte.
    return t == Type::Connect || t == Type::Disconnect || t == Type::Format || t == Type::Mode || t == Type::Frame
        || t == Type::PeerState;
}

template <typename T>
void append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

}  // namespace

QByteArray Encode(const Message& m)
{
    // The length prefix counts the type byte and everything after it: a Disconnect of channel 0
    // encodes as 00 00 00 02 04 00.
    QByteArray body;
    body.append(static_cast<char>(m.type));
    if (hasChannel(m.type))
        body.append(static_cast<char>(m.channel));
    switch (m.type) {
    case Type::Login:
    case Type::Connect:
        // The name is cut to 64 UTF-8 bytes, the most decode accepts.
        body.append(m.name.toUtf8().left(kMaxNameBytes));
        break;
    case Type::Format:
        append<std::int32_t>(body, m.value);
        break;
    case Type::Mode:
        // Only the low 16 bits of the value go out for Mode.
        append<std::int16_t>(body, static_cast<std::int16_t>(m.value));
        break;
    case Type::Frame:
    case Type::Challenge:
    case Type::Proof:
        body.append(m.data);
        break;
    case Type::ServerState:
    case Type::PeerState:
        body.append(static_cast<char>(m.value));
        break;
    case Type::Logout:
    case Type::Disconnect:
        break;
    }
    QByteArray out;
    append<std::uint32_t>(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

bool IsMedia(Type type)
{
    return type == Type::Frame || type == Type::Format || type == Type::Mode;
}

QString WireName(const QString& name)
{
    return QString::fromUtf8(name.toUtf8().left(kMaxNameBytes));
}

QByteArray NewNonce()
{
    // Eight 32-bit words from the system generator fill the 32 nonce bytes.
    std::array<quint32, kNonceBytes / sizeof(quint32)> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), kNonceBytes);
}

namespace {

// Both nonces have a fixed length, so the name that follows them cannot be
// read as part of one.
QByteArray proof(const QByteArray& label, const QByteArray& secret, const QByteArray& relayNonce,
    const QByteArray& clientNonce, const QString& wireName)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret);
    // The label comes first, so the two directions give different MACs over the same nonces and
    // name.
    mac.addData(label);
    mac.addData(relayNonce);
    mac.addData(clientNonce);
    mac.addData(wireName.toUtf8());
    return mac.result();
}

}  // namespace

QByteArray ClientProof(
    const QByteArray& secret, const QByteArray& relayNonce, const QByteArray& clientNonce, const QString& wireName)
{
    return proof(QByteArrayLiteral("videorelay client proof"), secret, relayNonce, clientNonce, wireName);
}

QByteArray RelayProof(
    const QByteArray& secret, const QByteArray& relayNonce, const QByteArray& clientNonce, const QString& wireName)
{
    return proof(QByteArrayLiteral("videorelay relay proof"), secret, relayNonce, clientNonce, wireName);
}

bool SameProof(const QByteArray& a, const QByteArray& b)
{
    // A size difference returns at once. Otherwise every byte is visited and the differences are
    // ORed together.
    if (a.size() != b.size())
        return false;
    unsigned char differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

qint64 Reader::missing() const
{
    // With fewer than four bytes, only the rest of the length prefix is wanted: three bytes held
    // give 1.
    if (m_buffer.size() < 4)
        return 4 - m_buffer.size();
    const std::uint32_t length = qFromBigEndian<std::uint32_t>(m_buffer.constData());
    // A zero length is refused because every body needs at least its type byte, which decode reads
    // without a size check of its own.
    if (length == 0 || length > m_limit)
        return -1;
    // A length of 10 with 6 bytes held gives 4 + 10 - 6 = 8 bytes still to read.
    return 4 + static_cast<qint64>(length) - m_buffer.size();
}

std::optional<Message> Reader::next(QIODevice& from, qint64& budget)
{
    while (!m_failed) {
        const qint64 want = missing();
        if (want == 0) {
            std::optional<Message> m = decode(m_buffer.sliced(4));
            m_buffer.clear();
            // A body that does not decode fails the reader just as a bad length does.
            m_failed = !m;
            return m;
        }
        if (want < 0) {
            m_failed = true;
            m_buffer.clear();
            break;
        }
        // Reading at most what this message still lacks leaves the next message's bytes in the
        // device.
        const qint64 wanted = std::min(want, budget);
        if (wanted <= 0)
            break;
        const qsizetype had = m_buffer.size();
        // The buffer grows before the read and is trimmed to what arrived, so partial bytes wait
        // for the next call when the device runs dry.
        m_buffer.resize(had + wanted);
        const qint64 got = from.read(m_buffer.data() + had, wanted);
        m_buffer.resize(had + std::max<qint64>(got, 0));
        if (got <= 0)
            break;
        budget -= got;
    }
    return std::nullopt;
}

std::vector<Message> Reader::feed(const QByteArray& bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    // The budget is the whole input, so every byte is taken; a trailing partial message waits in
    // the buffer for the next feed.
    qint64 budget = bytes.size();
    std::vector<Message> out;
    while (std::optional<Message> m = next(in, budget))
        out.push_back(std::move(*m));
    return out;
}

std::optional<Message> Reader::decode(const QByteArray& body)
{
    Message m;
    const auto type = static_cast<std::uint8_t>(body[0]);
    // Only type numbers from Login to Proof, 1 to 11, are accepted.
    if (type < static_cast<std::uint8_t>(Type::Login) || type > static_cast<std::uint8_t>(Type::Proof))
        return std::nullopt;
    m.type = static_cast<Type>(type);
    qsizetype at = 1;
    if (hasChannel(m.type)) {
        if (body.size() < 2)
            return std::nullopt;
        m.channel = static_cast<std::uint8_t>(body[1]);
        at = 2;
    }
    const QByteArray rest = body.mid(at);
    switch (m.type) {
    case Type::Login:
    case Type::Connect:
        if (rest.size() > kMaxNameBytes)
            return std::nullopt;
        m.name = QString::fromUtf8(rest);
        break;
    case Type::Format:
        if (rest.size() != 4)
            return std::nullopt;
        m.value = qFromBigEndian<std::int32_t>(rest.constData());
        break;
    case Type::Mode:
        if (rest.size() != 2)
            return std::nullopt;
        m.value = qFromBigEndian<std::int16_t>(rest.constData());
        break;
    case Type::Frame:
        // A frame body may be any length up to the reader's limit; its pixels are not checked
        // here.
        m.data = rest;
        break;
    case Type::Challenge:
    case Type::Proof:
        if (rest.size() != (m.type == Type::Challenge ? kNonceBytes : kProofBytes))
            return std::nullopt;
        m.data = rest;
        break;
    case Type::ServerState:
    case Type::PeerState:
        if (rest.size() != 1)
            return std::nullopt;
        m.value = static_cast<std::uint8_t>(rest[0]);
        break;
    case Type::Logout:
    case Type::Disconnect:
        if (!rest.isEmpty())
            return std::nullopt;
        break;
    }
    return m;
}

}  // namespace relay
