#include "app/AppState.h"
#include "app/HallStart.h"
#include "common/TableState.h"
#include "net/SessionStarter.h"
#include "support/HallLine.h"
#include "support/RecordingProgramExit.h"
#include "support/ScriptedMessageBoxes.h"
#include "ui/PictureBox.h"
#include "ui/TableItem.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each start-up step the session is asked for, as one line.
class RecordingStarter final : public SessionStarter {
public:
    void ResetNetRings() override { calls << "ResetNetRings"; }
    void SetConnection(const ConnectionSettings& s) override
    {
        settings = s;
        calls << "SetConnection";
    }
    void PrepareConnect() override { calls << "PrepareConnect"; }
    void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) override
    {
        calls << QStringLiteral("BuildLoginFrame %1 %2").arg(QString::fromLatin1(account), QString::fromLatin1(loginKey));
    }
    void ConnectDirect() override { calls << "ConnectDirect"; }
    void ProxyConnect() override { calls << "ProxyConnect"; }
    bool InstallHallListener(const QString&) override { return true; }
    void RemoveHallListener() override {}
    bool InGame() const override { return false; }

    QStringList calls;
    ConnectionSettings settings;
};

struct HallStartRig {
    TableState state;
    AppState app;
    PictureBox box;
    TableItem location {box, QStringLiteral("Location"), TableItem::Kind::Label};
    RecordingStarter session;
    ScriptedMessageBoxes boxes;
    RecordingProgramExit exit;
    HallStart hall {HallStartTargets {state, state, app, location, session, boxes, exit}};

    bool read(const HallLine& line)
    {
        QByteArray text = line.text();
        return hall.readLine(text);
    }
};

// Every field the table keeps goes where its readers look: the props
// plug-in's user, switch and value, the relay's host, automatic mode's
// caption, the hall's title and the area; the session gets the connection
// fields without the key.
TEST(HallStart, FieldsReachTheirReaders)
{
    HallStartRig r;
    ASSERT_TRUE(r.read(HallLine {.account = "me", .host = "10.1.2.3", .port = 7100, .area = "east", .mode = 5,
        .proxyHost = "10.9.9.9", .proxyPort = "1080", .proxyUser = "pu", .proxyPass = "pw", .autoPlay = 1,
        .hall = "bighall", .caption = "cap", .props = 2, .propArg = 42}));

    EXPECT_EQ(r.state.custom[0].Account, "me");
    EXPECT_EQ(r.app.g_sPropUser, "me");
    EXPECT_EQ(r.state.g_iPropAllowed, 2);
    EXPECT_EQ(r.app.g_iPropInitArg, 42);
    EXPECT_EQ(r.app.g_ServerAddr, "10.1.2.3");
    EXPECT_TRUE(r.app.g_bAutoMode);
    EXPECT_EQ(r.app.g_sAutoCaption, "cap");
    EXPECT_EQ(r.state.g_sHallTitle, "bighall");
    EXPECT_FALSE(r.state.g_bWatchMode);
    EXPECT_EQ(r.location.caption(), "east");

    const ConnectionSettings& s = r.session.settings;
    EXPECT_EQ(s.account, "me");
    EXPECT_TRUE(s.loginKey.isEmpty());
    EXPECT_EQ(s.serverHost, "10.1.2.3");
    EXPECT_EQ(s.serverPort, 7100);
    EXPECT_EQ(s.connectMode, 5);
    EXPECT_EQ(s.proxyHost, "10.9.9.9");
    EXPECT_EQ(s.proxyPort, 1080);
    EXPECT_EQ(s.proxyUser, "pu");
    EXPECT_EQ(s.proxyPass, "pw");
    EXPECT_TRUE(r.boxes.shown().empty());
    EXPECT_FALSE(r.exit.ended);
}

// What the session is asked for, from reading the line to connecting: the
// login only once the tick is stopped, then the line's mode; a line the
// client refused, or none, connects nothing however start-up goes on.
TEST(HallStart, SessionStepsByLine)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> line;  // none: connect() without reading
        bool read;
        QStringList calls;
    };
    const Case cases[] = {
        {"direct", HallLine {.account = "me", .key = "k1"}.text(), true,
            {"SetConnection", "PrepareConnect", "BuildLoginFrame me k1", "ConnectDirect"}},
        {"proxy", HallLine {.account = "me", .key = "k1", .mode = 5, .proxyHost = "p", .proxyPort = "1080"}.text(), true,
            {"SetConnection", "PrepareConnect", "BuildLoginFrame me k1", "ProxyConnect"}},
        {"unknown mode", HallLine {.account = "me", .key = "k1", .mode = 7}.text(), true,
            {"SetConnection", "PrepareConnect", "BuildLoginFrame me k1"}},
        {"watching", HallLine {.account = "me", .key = "k1", .watchedUserNo = 305}.text(), true,
            {"SetConnection", "PrepareConnect", "BuildLoginFrame me k1", "ConnectDirect"}},
        {"blank line", QByteArray("  "), false, {}},
        {"no server port", QByteArray("me$k1$"), false, {}},
        {"nothing read", std::nullopt, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HallStartRig r;
        if (k.line) {
            QByteArray line = *k.line;
            EXPECT_EQ(r.hall.readLine(line), k.read);
            EXPECT_TRUE(line.isEmpty()) << "the line is left as it came";
            EXPECT_EQ(r.exit.ended, !k.read);
            EXPECT_EQ(r.boxes.shown().size(), k.read ? 0u : 1u);
        }
        r.hall.connect();
        EXPECT_EQ(r.session.calls, k.calls);
    }
}

}  // namespace
