/*
 * Builds the client's SOCKS5 requests and reads the proxy's replies one stage at a time. Start
 * clears the buffer and returns the method offer. Each Feed adds the new bytes to m_buffer and
 * passes them to the handler of the current wait state. That handler returns NeedMore until its
 * reply is complete, then one of three results: the next request to send (Send), the tunnel up
 * with any bytes past the last reply (Up), or a failure carrying the message of the stage that
 * failed. Handled reply bytes are removed from the buffer, so a reply split over several reads is
 * put back together there.
 */
#include "net/Socks5Handshake.h"

#include "common/Texts.h"
#include <QHostAddress>

#include <algorithm>

namespace {
constexpr char kVersion = 5;
constexpr char kAuthVersion = 1;
constexpr char kMethodNone = 0;
constexpr char kMethodUserPass = 2;
constexpr char kCommandConnect = 1;
constexpr char kAddrIPv4 = 1;
constexpr char kAddrName = 3;
constexpr char kAddrIPv6 = 4;
constexpr int kMaxField = 255;

}

QByteArray Socks5Handshake::MethodOffer()
{
    // Version 5 with two methods offered, none (0) and user/password (2); OnMethod accepts only
    // these two.
    return QByteArray("\x05\x02\x00\x02", 4);
}

QByteArray Socks5Handshake::AuthRequest(const QByteArray& user, const QByteArray& pass)
{
    // Each length goes in one byte, so at most 255 bytes of each field are sent; a 300-byte name
    // goes as its first 255 bytes.
    QByteArray u = user.left(kMaxField);
    QByteArray p = pass.left(kMaxField);
    QByteArray out;
    out.append(kAuthVersion);
    out.append(static_cast<char>(u.size()));
    out.append(u);
    out.append(static_cast<char>(p.size()));
    out.append(p);
    return out;
}

QByteArray Socks5Handshake::ConnectRequest(const QString& host, quint16 port)
{
    QByteArray out;
    out.append(kVersion);
    out.append(kCommandConnect);
    out.append('\0');
    QHostAddress ip;
    // Only a literal IPv4 address goes as address type 1; an IPv6 literal or a host name goes as a
    // name of type 3.
    if (ip.setAddress(host) && ip.protocol() == QAbstractSocket::IPv4Protocol) {
        out.append(kAddrIPv4);
        quint32 v = ip.toIPv4Address();
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(static_cast<char>((v >> shift) & 0xFF));
    } else {
        QByteArray name = host.toUtf8().left(kMaxField);
        out.append(kAddrName);
        out.append(static_cast<char>(name.size()));
        out.append(name);
    }
    // Port in network order: 8080 (0x1F90) goes as 1F 90.
    out.append(static_cast<char>(port >> 8));
    out.append(static_cast<char>(port & 0xFF));
    return out;
}

QByteArray Socks5Handshake::Start()
{
    // Leftover bytes from an earlier exchange must not be read as the method reply.
    m_buffer.clear();
    m_state = State::WaitMethod;
    return MethodOffer();
}

Socks5Handshake::Step Socks5Handshake::Feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    // Only the three wait states read bytes; in any other state Feed returns NeedMore and the
    // bytes stay buffered.
    switch (m_state) {
    case State::WaitMethod:
        return OnMethod();
    case State::WaitAuth:
        return OnAuth();
    case State::WaitConnect:
        return OnConnect();
    default:
        return {};
    }
}

QString Socks5Handshake::StageMessage() const
{
    switch (m_state) {
    case State::WaitAuth:
    case State::SendAuth:
        return QString::fromUtf8(texts::session::kAuthFailed);
    case State::WaitConnect:
    case State::SendConnect:
    case State::Up:
        return QString::fromUtf8(texts::session::kConnectFailed);
    default:
        return QString::fromUtf8(texts::session::kOfferFailed);
    }
}

Socks5Handshake::Step Socks5Handshake::Fail()
{
    Step s;
    s.kind = Step::Kind::Failed;
    // The message is taken before the state becomes Failed, because StageMessage maps Failed to
    // the offer message.
    s.message = StageMessage();
    m_state = State::Failed;
    m_buffer.clear();
    return s;
}

Socks5Handshake::Step Socks5Handshake::OnMethod()
{
    if (m_buffer.size() < 2)
        return {};
    char version = m_buffer[0];
    char method = m_buffer[1];
    // A method the offer did not include, such as 0xFF (none acceptable), ends the exchange.
    if (version != kVersion || (method != kMethodNone && method != kMethodUserPass))
        return Fail();
    m_buffer.remove(0, 2);
    Step s;
    s.kind = Step::Kind::Send;
    if (method == kMethodUserPass) {
        m_state = State::WaitAuth;
        s.send = AuthRequest(m_target.user, m_target.pass);
        return s;
    }
    m_state = State::WaitConnect;
    s.send = ConnectRequest(m_target.host, m_target.port);
    return s;
}

Socks5Handshake::Step Socks5Handshake::OnAuth()
{
    if (m_buffer.size() < 2)
        return {};
    // The second byte is the status; anything but 0 means the proxy refused the credentials.
    if (m_buffer[0] != kAuthVersion || m_buffer[1] != 0)
        return Fail();
    m_buffer.remove(0, 2);
    m_state = State::WaitConnect;
    Step s;
    s.kind = Step::Kind::Send;
    s.send = ConnectRequest(m_target.host, m_target.port);
    return s;
}

Socks5Handshake::Step Socks5Handshake::OnConnect()
{
    // VER REP RSV ATYP BND.ADDR BND.PORT; the bound address is consumed, not used.
    if (m_buffer.size() < 2)
        return {};
    // This is checked as soon as two bytes are in, so a refusal fails at once even if the rest of
    // the reply never comes.
    if (m_buffer[0] != kVersion || m_buffer[1] != 0)
        return Fail();
    // The fifth byte is needed before the length of a name address can be read.
    if (m_buffer.size() < 5)
        return {};
    int addrLen = 0;
    switch (m_buffer[3]) {
    case kAddrIPv4: addrLen = 4; break;
    case kAddrIPv6: addrLen = 16; break;
    case kAddrName: addrLen = 1 + static_cast<unsigned char>(m_buffer[4]); break;
    default: return Fail();
    }
    // Four header bytes, the address, then two port bytes: 10 in all for IPv4, 22 for IPv6, and
    // for a 3-byte name 4 + (1 + 3) + 2 = 10.
    const int total = 4 + addrLen + 2;
    if (m_buffer.size() < total)
        return {};
    Step s;
    s.kind = Step::Kind::Up;
    // Bytes past the reply are already game data, so they are handed to the caller instead of
    // being lost with the buffer.
    s.leftover = m_buffer.mid(total);
    m_buffer.clear();
    m_state = State::Up;
    return s;
}
