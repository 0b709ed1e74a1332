#include "NetFixture.h"

namespace {

// What a socket failure shows, by error number: the four the client knows
// each have their own reason, and the client ends with a failure status;
// any other shows nothing and the client goes on.
TEST_F(NetFixture, EachKnownSocketErrorShowsItsOwnReason)
{
    struct Case {
        int number;
        const char* reason;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {10057, "可能您的机器上装有防火墙，游戏程序被阻止，\r\n请退出游戏重新设置防火墙或关闭防火墙，再登陆游戏，\r\n"},
        {10058, "连接已被关闭，请您退出游戏并重新登陆，\r\n"},
        {10061, "游戏程序可能被您的防火墙(杀毒软件)阻止，\r\n导致游戏无法成功连接，请退出游戏重新设置防火墙或关闭防火墙，\r\n"},
        {11053, "网络连接超时，请您选择相应的服务器专区，\r\n"},
        {0, nullptr},
        {10054, nullptr},
        {10060, nullptr},
        {-1, nullptr},
    };
    LogIn();
    for (const Case& c : cases) {
        const std::size_t boxesBefore = ts.boxes.shown().size();
        ts.exit.ended = false;
        hall.posts.clear();
        emit sock->failed(c.number);
        if (c.reason == nullptr) {
            EXPECT_EQ(ts.boxes.shown().size(), boxesBefore) << c.number;
            EXPECT_FALSE(ts.exit.ended) << c.number;
            EXPECT_TRUE(hall.posts.empty()) << c.number;
            continue;
        }
        ASSERT_EQ(ts.boxes.shown().size(), boxesBefore + 1) << c.number;
        EXPECT_EQ(ts.boxes.shown().back().title, QStringLiteral("墨禾麻将 - 网络连接提示")) << c.number;
        EXPECT_EQ(ts.boxes.shown().back().text,
            QStringLiteral("尊敬的用户，") + QString::fromUtf8(c.reason) + QStringLiteral("感谢您对檀木游戏中心的支持！"))
            << c.number;
        EXPECT_TRUE(ts.exit.ended) << c.number;
        EXPECT_EQ(ts.exit.lastCode, 1) << c.number;
        // The hall steps aside for the box and comes back after it.
        ASSERT_EQ(hall.posts.size(), 2u) << c.number;
        EXPECT_EQ(hall.posts[0].wParam, SC_MINIMIZE) << c.number;
        EXPECT_EQ(hall.posts[1].wParam, SC_RESTORE) << c.number;
    }
}

// A failed connection is written to the error output, box or no box. With
// the hall's window gone the client ends at once, without the box, and its
// status says it failed.
TEST_F(NetFixture, AFailedConnectionSaysWhyOnTheErrorOutputAndEndsWithStatusOne)
{
    StartDirect();
    for (const bool hallUp : {true, false}) {
        hall.hallUp = hallUp;
        hall.posts.clear();
        const std::size_t boxesBefore = ts.boxes.shown().size();
        ts.exit.ended = false;
        testing::internal::CaptureStderr();
        emit sock->failed(10061);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("no connection to the game server 127.0.0.1 port 4000: the connection was refused"),
            std::string::npos)
            << err;
        EXPECT_TRUE(ts.exit.ended) << hallUp;
        EXPECT_EQ(ts.exit.lastCode, 1) << hallUp;
        EXPECT_EQ(ts.boxes.shown().size(), boxesBefore + (hallUp ? 1 : 0)) << hallUp;
        EXPECT_EQ(err.find("no game hall window") != std::string::npos, !hallUp) << err;
    }
}

}  // namespace
