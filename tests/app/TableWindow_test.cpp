// The whole client with its own session against the scripted game server, in
// this process: what the table window shows of the frames, and the leave
// dialogs' buttons.
#include "ScriptServer.h"

#include "app/Client.h"
#include "app/KeyCodes.h"
#include "app/KeyHandler.h"
#include "app/MainForm.h"
#include "ClientFixture.h"
#include "ScriptedClientRig.h"
#include "app/TableAssembly.h"
#include "support/HallLine.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "support/RuntimeFolder.h"
#include "support/WaitFor.h"
#include "support/TableAssemblyProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A safety limit far above what the exchanges take; nothing is timed.
constexpr int kLimitMs = 20000;

bool WaitFor(const std::function<bool()>& done)
{
    return ::WaitFor(done, kLimitMs);
}

// Logs "demo" in at seat 2 and seats the others by seat bit. Seen from seat 2
// the positions 0..3 hold seats 2, 1, 8, 4. Bob's nickname is markup, which
// must show as it is; carol is ready (byte 208).
const char* const kSeatFour = R"(ignore cmd=24
accept within=15000
expect cmd=18 seat=0 text@16=demo
send cmd=18 v3=1 b9=3
send cmd=20 seat=15 gbk@16=小墨 text@48=m3 b64=1 le64@96=5000 text@168=demo gbk@184=新手 le64@226=700
send cmd=16 v3=2 seat=2 hex@260=5aa5 hex@268=80010000
send cmd=3 seat=1 text@16=bob
send cmd=3 seat=2 text@16=demo
send cmd=3 seat=4 text@16=carol
send cmd=3 seat=8 text@16=dave
send cmd=20 seat=1 gbk@16=<b>小博</b> text@48=m1 b64=1 le64@96=3000 text@168=bob gbk@184=高手 le64@226=701
send cmd=20 seat=4 gbk@16=小卡 text@48=w1 b64=0 le64@96=4000 text@168=carol gbk@184=新手 b208=1 le64@226=702
send cmd=20 seat=8 gbk@16=小戴 text@48=m2 b64=1 le64@96=2000 text@168=dave gbk@184=新手 le64@226=703
send cmd=20 seat=2 gbk@16=小墨 text@48=m3 b64=1 le64@96=5000 text@168=demo gbk@184=新手 le64@226=700
say seated
)";

struct TableRig : ScriptedClientRig {
    explicit TableRig(const QString& script)
        : ScriptedClientRig([&](ScriptServer& server) { return server.load(script); })
    {
    }
    bool reached(const char* mark)
    {
        return WaitFor([&] { return said.contains(QLatin1String(mark)); });
    }
    TableControls& c() { return client.mainForm()->c; }
    TableDialogs& dialogs() { return TableAssemblyProbe(*client.assembly()).dialogs(); }
};

void Click(PictureBox& box, const TableItem& item)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, item.rect().center().toPoint());
}

TEST(TableWindow, SeatingShowsEachPlayerAtTheirPosition)
{
    TableRig rig(QString::fromUtf8(kSeatFour));
    ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
    ASSERT_TRUE(rig.reached("seated"));
    ASSERT_TRUE(WaitFor([&] { return !rig.c().Nid[0]->caption().isEmpty() && rig.client.state.g_iSeatFrameCount == 5; }));

    struct Seat {
        const char* nid;
        const char* cash;
        int portrait;  // g_sResFace: 191 + k for m(k+1), 391 + k for w(k-9)
        bool ready;
    };
    const Seat seats[4] = {
        {"[新手] 小墨", "5000金币", 193, false},
        {"[高手] <b>小博</b>", "3000金币", 191, false},
        {"[新手] 小戴", "2000金币", 192, false},
        {"[新手] 小卡", "4000金币", 401, true},
    };
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(rig.c().Nid[p]->caption(), QString::fromUtf8(seats[p].nid)) << p;
        EXPECT_EQ(rig.c().Nid[p]->kind(), TableItem::Kind::Label) << p;
        EXPECT_EQ(rig.c().Cash[p]->caption(), QString::fromUtf8(seats[p].cash)) << p;
        EXPECT_EQ(rig.c().Tou[p]->resourceNumber(), seats[p].portrait) << p;
        EXPECT_EQ(rig.c().OK[p]->isVisible(), seats[p].ready) << p;
    }
    // The seating completed: the compass shows the own seat's picture.
    EXPECT_EQ(rig.c().ZhiNan->resourceNumber(), rig.client.pictures.g_sResZhiNan[1]);
}

// The game is called off: the leave notice shows the server's text; its
// buttons leave the table for the hall, or stay with the game marked over.
TEST(TableWindow, LeaveNoticeButtons)
{
    struct Case {
        bool ok;
        bool seatsEmptied;
    };
    for (const Case c : {Case {true, true}, Case {false, false}}) {
        const QString script = QString::fromUtf8(kSeatFour)
            + QStringLiteral("send cmd=22 gbk@16=对局已解散\nexpect-closed within=15000\nsay closed\n");
        TableRig rig(script);
        ASSERT_TRUE(rig.ok) << rig.server.error().toStdString();
        ASSERT_TRUE(rig.reached("closed"));
        ASSERT_TRUE(WaitFor([&] { return rig.dialogs().leaveNotice() && rig.dialogs().leaveNotice()->isVisible(); }));
        LeaveNotice& notice = *rig.dialogs().leaveNotice();
        EXPECT_EQ(notice.Label1->caption(), QStringLiteral("对局已解散"));
        rig.client.state.g_bGameOver = false;

        Click(notice, c.ok ? *notice.imgOK : *notice.imgCancel);
        EXPECT_EQ(rig.dialogs().leaveNotice(), nullptr) << c.ok;
        EXPECT_EQ(rig.c().Nid[0]->caption().isEmpty(), c.seatsEmptied) << c.ok;
        EXPECT_EQ(rig.client.state.g_bGameOver, !c.ok) << c.ok;
        EXPECT_FALSE(rig.t.exit.ended) << "the hall exists";
    }
}

// Esc opens the leave dialog over the table; its Cancel unloads it.
TEST(TableWindow, EscapeOpensTheLeaveDialogAndCancelClosesIt)
{
    TableRig rig(QString::fromUtf8(kSeatFour));
    ASSERT_TRUE(rig.ok);
    ASSERT_TRUE(rig.reached("seated"));
    rig.client.keys()->Pic1_KeyDown(vbKeyEscape, 0);
    ExitDialog* dialog = rig.dialogs().exitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // No hand is in progress: no penalty warning.
    EXPECT_FALSE(dialog->Label2->isVisible());
    Click(*dialog, *dialog->pbCancel);
    EXPECT_EQ(rig.dialogs().exitDialog(), nullptr);
    EXPECT_TRUE(rig.server.log().filter(QStringLiteral("cmd=16")).isEmpty()) << "Cancel does not leave";
}

}  // namespace
