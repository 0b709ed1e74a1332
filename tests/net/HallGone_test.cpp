#include "NetFixture.h"

#include "common/GeneralHelpers.h"
#include "net/HallWindow.h"
#include "support/TestServices.h"

#include <functional>
#include <string>

namespace {

const std::string kNoHallToRestore = "mohe-table: no game hall window to hand the screen back to; ending with status 0\n";
const std::string kNoHallToMinimise = "mohe-table: no game hall window to minimise; ending with status 0\n";

}  // namespace

// Handing the screen back to the hall, or minimising the hall, finds no hall
// window behind its title: the client says so in one line on the error output
// and ends at once with status 0, as nothing failed on its side. The session's
// hall window and the helpers that the keys and the table state use end alike.
TEST(HallGone, ASysCommandToAHallThatIsGoneIsNamedAndEndsWithStatus0)
{
    using Command = std::function<void(Services&, const QString&)>;
    const Command sessionRestores = [](Services& s, const QString& title) {
        HallWindow(s.hall, s.exit, title).RestoreHall();
    };
    const Command sessionMinimises = [](Services& s, const QString& title) {
        HallWindow(s.hall, s.exit, title).MinimizeHall();
    };
    const Command restores = [](Services& s, const QString& title) { RestoreHall(s, title); };
    const Command minimises = [](Services& s, const QString& title) { MinimizeHall(s, title); };
    const QString hall = QStringLiteral("游戏大厅");
    struct Case {
        const char* what;
        Command command;
        QString title;
        bool hallThere;
        // What the error output says; a line means the client ended.
        std::string says;
    };
    const Case cases[] = {
        {"the session restores a hall that is gone", sessionRestores, hall, false, kNoHallToRestore},
        {"the session minimises a hall that is gone", sessionMinimises, hall, false, kNoHallToMinimise},
        {"restoring a hall that is gone", restores, hall, false, kNoHallToRestore},
        {"minimising a hall that is gone", minimises, hall, false, kNoHallToMinimise},
        {"the session restores the hall", sessionRestores, hall, true, ""},
        {"the session minimises the hall", sessionMinimises, hall, true, ""},
        {"restoring the hall", restores, hall, true, ""},
        {"minimising the hall", minimises, hall, true, ""},
        {"the session restores a blank title", sessionRestores, QStringLiteral("  "), false, ""},
        {"minimising a blank title", minimises, QString(), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestServices t;
        if (c.hallThere)
            t.hall.windows.push_back(hall);
        testing::internal::CaptureStderr();
        c.command(t.services, c.title);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.says);
        EXPECT_EQ(t.exit.ended, !c.says.empty());
        if (t.exit.ended) {
            EXPECT_EQ(t.exit.lastCode, 0);
        }
    }
}

// A refused login hands the screen back to the hall; a hall that went away
// while the client logged in leaves the one line and status 0.
TEST_F(NetFixture, ARefusedLoginWhoseHallIsGoneSaysSoAndEndsWithStatus0)
{
    StartDirect();
    Passes(4);
    hall.hallUp = false;
    testing::internal::CaptureStderr();
    Receive({MakeFrame(CMD_LOGIN_REPLY, 0, {0, 0, 0, static_cast<std::int16_t>(LOGIN_START_FAILED)})});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoHallToRestore);
    EXPECT_TRUE(ts.exit.ended);
    EXPECT_EQ(ts.exit.lastCode, 0);
}
