#include "ScriptServer.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <array>

// The game server's await step against a plain socket: a player's answer is
// taken and its tile sent back; no answer, or another one, lets the script go
// on past the steps that needed it.
namespace {

constexpr int kFrameSize = 272;
constexpr int kLimitMs = 10000;

QByteArray frame(int cmd, int seat, std::array<int, 4> values)
{
    QByteArray f(kFrameSize, '\0');
    f[2] = static_cast<char>(cmd >> 8);
    f[3] = static_cast<char>(cmd & 0xFF);
    f[6] = static_cast<char>(seat);
    for (int i = 0; i < 4; ++i) {
        f[8 + 2 * i] = static_cast<char>(values[static_cast<std::size_t>(i)] >> 8);
        f[9 + 2 * i] = static_cast<char>(values[static_cast<std::size_t>(i)] & 0xFF);
    }
    return f;
}

// "cmd v3" of every frame the client received.
QStringList received(QTcpSocket& client)
{
    QStringList out;
    QByteArray bytes = client.readAll();
    for (qsizetype at = 0; at + kFrameSize <= bytes.size(); at += kFrameSize) {
        const auto u = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        out << QStringLiteral("%1 %2").arg((u(2) << 8) | u(3)).arg((u(14) << 8) | u(15), 0, 16);
    }
    return out;
}

const QString kScript = QStringLiteral(
    "accept\n"
    "await cmd=2 seat=2 within=%1 else=1\n"
    "send cmd=9 v3=1\n"
    "send cmd=2 seat=2 v3=awaited:0x29\n"
    "await cmd=7 v0=8 within=%1 else=1\n"
    "send cmd=7 v3=0x14\n"
    "send cmd=16 v3=2\n");

struct Case {
    const char* name;
    std::vector<QByteArray> answers;
    QStringList expected;
};

TEST(ScriptAwait, TakesTheAnswerOrGoesOnWithoutIt)
{
    const Case cases[] = {
        // The pass before a discard is only logged; the discard's tile comes back without its flag.
        {"discard and peng", {frame(7, 2, {1, 0, 0, 0}), frame(2, 2, {0, 1, 0, 0x4085}), frame(7, 2, {8, 0, 0, 0})},
            {"9 1", "2 85", "7 14", "16 2"}},
        {"a pass where a peng was awaited", {frame(2, 2, {0, 0, 0, 0x4023}), frame(7, 2, {1, 0, 0, 0})},
            {"9 1", "2 23", "16 2"}},
        {"no answer", {}, {"2 29", "16 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptServer server;
        const int within = c.answers.empty() ? 200 : kLimitMs;
        ASSERT_TRUE(server.load(kScript.arg(within))) << server.error().toStdString();
        ASSERT_TRUE(server.listen());
        server.run();
        QTcpSocket client;
        client.connectToHost(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }, kLimitMs));
        for (const QByteArray& answer : c.answers)
            client.write(answer);
        client.flush();
        ASSERT_TRUE(WaitFor([&] { return server.finished(); }, kLimitMs));
        EXPECT_TRUE(server.passed()) << server.error().toStdString();
        WaitFor([&] { return client.bytesAvailable() >= kFrameSize * c.expected.size(); }, kLimitMs);
        EXPECT_EQ(received(client), c.expected);
    }
}

}  // namespace
