// The client as main() builds it, started alone with no hall, against a
// game server that accepts the connection and then closes it: at once,
// after the login frame, or after the login reply. Nothing can open the
// link again, so the client ends at once, says why on the error output, and
// its status says it failed. A link the client closes itself is no lost
// link.
#include "ClientFixture.h"
#include "ScriptedClientRig.h"

#include "net/ServerSession.h"
#include "support/ServerSessionProbe.h"
#include "support/TableAssemblyProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);

// The process ends at its first call, as the program's does; later calls
// change nothing.
class FirstEnding final : public ProgramExit {
public:
    void endNow(int code) override
    {
        if (!status)
            status = code;
    }
    std::optional<int> status;
};

// The client started by a command line, with no hall window anywhere, and
// its game server a loopback peer.
struct AloneClient {
    bool start()
    {
        StartupInputs in;
        in.commandLine = HallLine {.port = server.port()}.text();
        in.screen = {1280, 1024};
        in.lockFolder = lockDir.path();
        return client.Form_Load(std::move(in));
    }
    SessionState& net() { return ServerSessionProbe(TableAssemblyProbe(*client.assembly()).session()).state(); }

    RuntimeFolder runtime;
    TestServices t;
    FirstEnding exit;
    LoopbackPeer server;
    QTemporaryDir lockDir;
    Client client {Services {t.clock, t.boxes, t.random, t.hall, exit, t.programDir.path()}, TestOutsideSources()};
};

enum class CloseAt { Accepted, LoginFrame, LoginReply };

struct LostCase {
    const char* name;
    CloseAt at;
};

TEST(LostLinkWithoutHall, TheClientEndsWithStatusOneAndSaysWhy)
{
    const LostCase cases[] = {
        {"closed as soon as it is accepted", CloseAt::Accepted},
        {"closed after the login frame", CloseAt::LoginFrame},
        {"closed after the login reply", CloseAt::LoginReply},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.name);
        AloneClient f;
        testing::internal::CaptureStderr();
        bool ready = f.start();
        if (c.at == CloseAt::Accepted)
            ready = ready && WaitFor([&] { return f.server.connections == 1; }, kClientLoopbackLimitMs);
        else
            ready = ready && f.server.arrived(kLoginFrameBytes);
        if (ready && c.at == CloseAt::LoginReply) {
            f.server.acceptLogin();
            ready = WaitFor([&] { return f.net().g_bCanRecon; }, kClientLoopbackLimitMs);
        }
        if (ready)
            f.server.close();
        const bool ended = ready && WaitFor([&] { return f.exit.status.has_value(); }, kClientLoopbackLimitMs);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ready) << err;
        ASSERT_TRUE(ended) << "the client still runs";
        EXPECT_EQ(f.exit.status, 1);
        const std::string why = QStringLiteral("mohe-table: the connection to the game server 127.0.0.1 port %1 was "
                                               "closed from the other end\n"
                                               "mohe-table: no game hall window to hand the screen back to; ending with status 1\n")
                                    .arg(f.server.port())
                                    .toStdString();
        EXPECT_NE(err.find(why), std::string::npos) << err;
    }
}

// The server puts the player out of the table: the client closes the link
// itself and ends, with status 0 and no word of a lost link, hall or no hall.
TEST(LostLinkWithoutHall, APlayerPutOutClosesTheLinkWithoutCallingItLost)
{
    // The script waits for the test's ready frame, sent once the hall has gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("put-out.script"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("include %1/seat-four.script\n"
                                "say seated\n"
                                "await cmd=16 within=60000\n"
                                "send cmd=16 seat=13 v3=1\n"
                                "expect-closed within=60000\n")
                     .arg(kScripts)
                     .toUtf8());
    script.close();
    ScriptedClientRig rig([&](ScriptServer& server) { return server.loadFile(path); });
    ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
    ASSERT_TRUE(WaitFor([&] { return rig.said.contains(QStringLiteral("seated")); }, kClientLoopbackLimitMs));
    ASSERT_TRUE(WaitFor([&] { return rig.client.state.custom[0].Seat == 2; }, kClientLoopbackLimitMs));
    rig.t.hall.windows.clear();
    testing::internal::CaptureStderr();
    CmdRec ready;
    ready.Cmd = CMD_CONTINUE;
    ready.Seat = 2;
    ready.value = {0, 0, 0, 1};
    TableAssemblyProbe(*rig.client.assembly()).session().SendCommand(ready);
    const bool ended = WaitFor([&] { return rig.t.exit.ended; }, kClientLoopbackLimitMs);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << rig.server.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rig.t.exit.lastCode, 0);
    EXPECT_EQ(err.find("closed from the other end"), std::string::npos) << err;
    EXPECT_TRUE(WaitFor([&] { return rig.server.finished(); }, kClientLoopbackLimitMs));
    EXPECT_TRUE(rig.server.passed()) << rig.server.error().toStdString();
}

}  // namespace
