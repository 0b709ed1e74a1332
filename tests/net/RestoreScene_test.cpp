#include "HandFixture.h"
#include "ScriptServer.h"

#include "spectator/SceneSpectator.h"
#include "table/TableHandCycle.h"
#include "table/TileScene.h"

#include "support/NullSubsystems.h"
#include "support/WaitFor.h"


#include <algorithm>
#include <tuple>

// A player who reconnects in the middle of a hand (restore.script) and a
// watcher who joins the same table at the same point (watch-restore.script)
// are both shown the restored table by the product's hand cycle and watcher's
// view on a tile scene; the two tables must be the same.
namespace {

const QString kScripts = QStringLiteral(MOHE_GAMESERVER_SCRIPTS);
constexpr int kLimitMs = 30000;
// Virtual time given to each pass of the wait loop, so the session's timed
// steps run in milliseconds.
constexpr int kVirtualStepMs = 100;

SessionTimings Fast()
{
    SessionTimings t;
    t.tickMs = 10;
    t.keepAliveMs = 2000;
    t.reconnectIntervalMs = 300;
    t.leaveWaitMs = 20;
    t.leaveWaitReconnectedMs = 40;
    return t;
}

// One tile of the table as it is seen: where, how large, which face.
using SeenTile = std::tuple<double, double, int, int, int>;

struct RestoredTable {
    std::vector<SeenTile> tiles;  // every visible tile off the wall, sorted
    std::array<CustomInfo, 4> seats {};
    int indicatorCode = 0;
    std::array<std::int16_t, 4> setOutCounts {};
    std::int16_t rightPile = 0;
    std::uint8_t discarder = 0;
    std::int16_t savedX = 0;
    std::int16_t savedY = 0;
};

// A client over the product's table displays, played a script until its
// table has been restored.
class RestoredClient {
public:
    explicit RestoredClient(bool watcher)
    {
        table.g_sHallTitle = QStringLiteral("hall");
        ts.hall.windows.push_back(table.g_sHallTitle);
        table.custom[0].Account = QStringLiteral("demo");
        if (watcher) {
            table.g_bWatchMode = true;
            table.g_UserInfo[0].UserNo = 700;
            table.custom[0].Account.clear();
        }
        session = std::make_unique<ServerSession>(table, ts.services,
            Subsystems {rec.window, hand, rec.claims, rec.results, spectator, rec.video, rec.props, rec.chat, rec.sound},
            nullptr, Fast());
    }

    bool PlayUntilRestored(const QString& script)
    {
        if (!server.loadFile(kScripts + QLatin1Char('/') + script) || !server.listen())
            return false;
        server.run();
        ConnectionSettings s;
        s.account = "demo";
        s.loginKey = "Zk9key";
        s.serverHost = QStringLiteral("127.0.0.1");
        s.serverPort = server.port();
        session->start(s);
        return WaitFor([this] { return table.g_bWatchReady; }, kLimitMs, [this] { ts.clock.advance(kVirtualStepMs); });
    }

    RestoredTable Seen() const
    {
        // Where each wall image stands on a table between hands.
        TableState fresh;
        fresh.g_fScaleX = table.g_fScaleX;
        fresh.g_fScaleY = table.g_fScaleY;
        TileScene wall;
        TestServices other;
        NullSoundPlayer quiet;
        TableHandCycle cycle(fresh, {fresh, fresh, fresh, fresh}, {fresh, fresh, fresh, fresh, fresh}, wall,
                             other.services, quiet, {});
        cycle.ClearTable();

        RestoredTable r;
        for (int i = 0; i < scene.imageCount(); ++i) {
            const TileImage& tile = scene.image(i);
            const bool onWall = i < TileScene::kWallImages && tile.left == wall.image(i).left
                && tile.top == wall.image(i).top;
            if (!tile.visible || onWall || i == table.g_iIndicatorImg)
                continue;
            r.tiles.emplace_back(tile.left, tile.top, tile.width, tile.height, tile.picture);
        }
        std::sort(r.tiles.begin(), r.tiles.end());
        r.seats = table.custom;
        for (CustomInfo& c : r.seats) {
            c.Account.clear();
            c.IsZhuang = 0;  // the watcher's seating marks the dealer, the player's restore does not
            for (PaiInfo& slot : c.Pai)
                slot.Img = slot.Img < 0 ? -1 : 0;  // which image shows a slot differs with the wall cursor
        }
        r.indicatorCode = scene.image(table.g_iIndicatorImg).picture % 36;
        for (std::size_t p = 0; p < 4; ++p)
            r.setOutCounts[p] = static_cast<std::int16_t>(table.custom[p].HongZhongOut + table.custom[p].WildTileOut);
        r.rightPile = table.g_iRightDiscardCount;
        r.discarder = table.g_yDiscarderPos;
        r.savedX = table.g_vSavedDiscardX;
        r.savedY = table.g_iSavedDiscardY;
        return r;
    }

    TestServices ts;
    TableState table;
    Recorders rec;
    TileScene scene;
    NullTableBoards boards;
    TableHandCycle hand {table, {table, table, table, table}, {table, table, table, table, table}, scene,
                         ts.services, rec.sound, [this] { return session->TableGeneration(); }};
    SceneSpectator spectator {table, {table, table, table, table}, table, scene, ts.services, rec.sound, boards};
    std::unique_ptr<ServerSession> session;
    ScriptServer server;
};

TEST(RestoreScene, AWatcherWhoJoinsSeesTheTableOfAPlayerWhoReconnects)
{
    RestoredClient player(false);
    ASSERT_TRUE(player.PlayUntilRestored(QStringLiteral("restore.script")));
    const RestoredTable reconnected = player.Seen();

    RestoredClient watcher(true);
    ASSERT_TRUE(watcher.PlayUntilRestored(QStringLiteral("watch-restore.script")));
    const RestoredTable joined = watcher.Seen();

    EXPECT_EQ(watcher.table.custom[0].Seat, 2);
    // The table holds the hands, the peng of the left seat and a face-down
    // tile on every pile.
    EXPECT_EQ(reconnected.tiles.size(), 12u + 10u + 12u + 12u + 4u);
    EXPECT_EQ(joined.tiles, reconnected.tiles);
    // Fault mended: the reconnected player's remaining wall, which runs on to
    // the wall end of the hand it started, was painted over the restored
    // hands. Every restored hand keeps its standing backs.
    for (int p = 0; p < 4; ++p) {
        const int back = 36 * p + PIC_BACK_STANDING;
        const auto standing = std::count_if(reconnected.tiles.begin(), reconnected.tiles.end(),
            [back](const SeenTile& t) { return std::get<4>(t) == back; });
        EXPECT_EQ(standing, p == POS_LEFT ? 7 : 12) << p;
    }
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(joined.seats[p], reconnected.seats[p]) << p;
    EXPECT_EQ(joined.indicatorCode, reconnected.indicatorCode);
    EXPECT_EQ(joined.setOutCounts, reconnected.setOutCounts);
    EXPECT_EQ(joined.rightPile, reconnected.rightPile);
    EXPECT_EQ(joined.discarder, reconnected.discarder);
    EXPECT_EQ(joined.savedX, reconnected.savedX);
    EXPECT_EQ(joined.savedY, reconnected.savedY);
    // The last pile tile is the right seat's, so a claim can take it back out.
    EXPECT_EQ(joined.discarder, POS_RIGHT);
}

}  // namespace
