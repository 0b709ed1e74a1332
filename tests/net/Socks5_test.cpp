/*
 * Checks the SOCKS5 handshake helper two ways: the exact bytes each request builder returns, and
 * whole exchanges driven through Start and Feed with server replies cut into chunks. Play records
 * every request the handshake emits and stops at the first Up or Failed step. A case can then
 * compare the request count, the final kind, the failure message and the bytes left over after the
 * proxy's reply.
 */
#include "net/Socks5Handshake.h"

#include <gtest/gtest.h>

#include <QList>

namespace {
QByteArray Hex(const char* h)
{
    return QByteArray::fromHex(h);
}

using Kind = Socks5Handshake::Step::Kind;

// Feeds the replies one chunk at a time and returns every request sent and the last step.
struct Played {
    QList<QByteArray> sent;
    Socks5Handshake::Step last;
};
// The Start request is always counted, so a case that fails on its first reply still reports one
// request.
Played Play(Socks5Handshake::Target target, const QList<QByteArray>& chunks)
{
    Socks5Handshake hs(std::move(target));
    Played r;
    r.sent.append(hs.Start());
    for (const QByteArray& c : chunks) {
        r.last = hs.Feed(c);
        if (r.last.kind == Kind::Send)
            r.sent.append(r.last.send);
        if (r.last.kind == Kind::Up || r.last.kind == Kind::Failed)
            break;
    }
    return r;
}
}

TEST(Socks5, RequestBytes)
{
    EXPECT_EQ(Socks5Handshake::MethodOffer(), Hex("05020002"));
    EXPECT_EQ(Socks5Handshake::ConnectRequest(QStringLiteral("10.0.0.5"), 8888), Hex("050100010a00000522b8"));
    EXPECT_EQ(Socks5Handshake::ConnectRequest(QStringLiteral("game.local"), 80), Hex("050100030a") + "game.local" + Hex("0050"));
    EXPECT_EQ(Socks5Handshake::AuthRequest({}, {}), Hex("010000"));
    EXPECT_EQ(Socks5Handshake::AuthRequest("u", "pw"), Hex("010175") + Hex("02") + "pw");
}

TEST(Socks5, Exchanges)
{
    const Socks5Handshake::Target t {QStringLiteral("10.0.0.5"), 8888, "u", "pw"};
    const QByteArray up4 = Hex("05000001c0a800010050");
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        Kind kind;
        int requests;
        QString message;
        QByteArray leftover;
    };
    // The byte-by-byte case shows that replies are buffered across chunks. The leftover cases show
    // that bytes after the connect reply go back to the caller, whether the reply carries an
    // address or a name.
    const QList<Case> cases {
        {"no auth", {Hex("0500"), up4}, Kind::Up, 2, {}, {}},
        {"auth", {Hex("0502"), Hex("0100"), up4}, Kind::Up, 3, {}, {}},
        {"split byte by byte", {Hex("05"), Hex("02"), Hex("01"), Hex("00"), Hex("05"), Hex("00"), Hex("00"), Hex("01"),
                                   Hex("c0a8"), Hex("0001"), Hex("00"), Hex("50")},
            Kind::Up, 3, {}, {}},
        {"game bytes after the reply", {Hex("0500"), up4 + Hex("000012")}, Kind::Up, 2, {}, Hex("000012")},
        {"name in the reply", {Hex("0500"), Hex("0500000304") + "host" + Hex("1f90") + "G"}, Kind::Up, 2, {}, "G"},
        {"no acceptable method", {Hex("05ff")}, Kind::Failed, 1, QStringLiteral("请求代理失败！"), {}},
        {"wrong version", {Hex("0400")}, Kind::Failed, 1, QStringLiteral("请求代理失败！"), {}},
        {"bad password", {Hex("0502"), Hex("0101")}, Kind::Failed, 2, QStringLiteral("代理服务器用户验证失败！"), {}},
        {"connect refused", {Hex("0500"), Hex("0505")}, Kind::Failed, 2, QStringLiteral("通过代理连接主站失败！"), {}},
    };
    for (const Case& c : cases) {
        Played r = Play(t, c.chunks);
        EXPECT_EQ(r.last.kind, c.kind) << c.name;
        EXPECT_EQ(r.sent.size(), c.requests) << c.name;
        EXPECT_EQ(r.last.message, c.message) << c.name;
        EXPECT_EQ(r.last.leftover, c.leftover) << c.name;
    }
}
