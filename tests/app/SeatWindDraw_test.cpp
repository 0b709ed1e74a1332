// The seat-wind draw as the player sees it, on the client as main() builds
// it: the seating frames come from a loopback game server, and what the
// table surface paints is watched on the virtual clock.
#include "ClientFixture.h"

#include "../net/RosterFrames.h"

#include "app/TableAssembly.h"
#include "support/ServerSessionProbe.h"
#include "support/TableAssemblyProbe.h"

#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

constexpr int kDrawTiles = 4;
constexpr int kBack = PIC_BACK_STANDING;
// Own seat bit 2 (seat index 1) draws the west wind, picture 147 - 1.
constexpr std::uint8_t kOwnSeat = 2;
constexpr int kOwnWind = 146;
constexpr std::int64_t kPauseMs = 500;

// What the four draw tiles look like on one paint of the table surface.
struct Shot {
    std::int64_t ms;
    std::array<bool, kDrawTiles> shown;
    std::array<int, kDrawTiles> picture;

    bool all(bool visible, int pic) const
    {
        for (int i = 0; i < kDrawTiles; ++i)
            if (shown[static_cast<std::size_t>(i)] != visible || (visible && picture[static_cast<std::size_t>(i)] != pic))
                return false;
        return true;
    }
    // Every tile shown, one of them with `face` and the rest backs: that tile.
    int faceAmongBacks(int face) const
    {
        int at = -1;
        for (int i = 0; i < kDrawTiles; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (!shown[k])
                return -1;
            if (picture[k] == face && at < 0)
                at = i;
            else if (picture[k] != kBack)
                return -1;
        }
        return at;
    }
};

// Keeps a shot at every paint of the table surface; `onShot` may act at once,
// while the client still waits inside the frame that painted.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(ClientFixture& f) : m_f(f) { f.form().Pic1().installEventFilter(this); }
    ~PaintWatch() override { m_f.form().Pic1().removeEventFilter(this); }

    Shot now() const
    {
        Shot s {m_f.t.clock.steadyMs(), {}, {}};
        for (int i = 0; i < kDrawTiles; ++i) {
            const TableItem& item = *m_f.c().MJ_Image[static_cast<std::size_t>(i)];
            s.shown[static_cast<std::size_t>(i)] = item.isVisible();
            s.picture[static_cast<std::size_t>(i)] = item.resourceNumber() - TileScenePainter::kFirstTileResource;
        }
        return s;
    }

    std::vector<Shot> shots;
    std::function<void(const Shot&)> onShot;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            shots.push_back(now());
            if (onShot)
                onShot(shots.back());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ClientFixture& m_f;
};

QByteArray Bytes(const Frame& f)
{
    return QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size()));
}

rosterframes::Player Player(std::uint8_t seat, const char* account)
{
    rosterframes::Player p;
    p.seat = seat;
    p.account = account;
    p.nick = QString::fromLatin1(account);
    p.gold = 3000;
    return p;
}

// Seats 1 bob, 2 acc (the own account of the line), 4 carol and 8 dave.
struct Seat {
    std::uint8_t bit;
    const char* account;
};
constexpr Seat kSeats[] = {{1, "bob"}, {kOwnSeat, "acc"}, {4, "carol"}, {8, "dave"}};

// The client started as main() starts it, logged in at a table whose four
// players are known, and the seating up to its last player-info frame.
struct SeatingRig {
    SeatingRig()
    {
        f.t.hall.windows = {QString::fromUtf8(kOwnHallTitle)};
        ok = f.start() && f.server.arrived(kLoginFrameBytes);
        if (!ok)
            return;
        f.form().showNormal();
        f.server.acceptLogin();
        QByteArray frames = Bytes(rosterframes::PlayerInfo(Player(15, "acc")));
        for (const char* other : {"bob", "dave", "carol"})
            frames += Bytes(rosterframes::PlayerInfo(Player(0, other)));
        for (const Seat& s : kSeats)
            frames += Bytes(rosterframes::SeatName(s.bit, s.account));
        for (int i = 0; i < 3; ++i)
            frames += Bytes(rosterframes::PlayerInfo(Player(kSeats[i].bit, kSeats[i].account)));
        f.server.write(frames);
        ok = WaitFor([this] { return state().g_bSeatingPending && state().g_iSeatFrameCount == 3; },
            kClientLoopbackLimitMs);
    }
    void lastPlayerInfo() { f.server.write(Bytes(rosterframes::PlayerInfo(Player(kSeats[3].bit, kSeats[3].account)))); }
    const TableState& state() const { return f.client.state; }
    bool seated()
    {
        return WaitFor([this] { return state().g_iSeatFrameCount == 5; }, kClientLoopbackLimitMs);
    }
    // The hall asks the table to leave now, over the hall link.
    void hallLeaveNow()
    {
        SocketHallPoster().post(f.form().windowTitle(), {{HM_CLOSED, 0, 0}});
    }
    bool connected() { return ServerSessionProbe(TableAssemblyProbe(*f.client.assembly()).session()).socket().isConnected(); }
    // Runs events until the client has seen its connection end.
    bool disconnected()
    {
        return WaitFor([this] { return !connected(); }, kClientLoopbackLimitMs);
    }
    // Whether the game server got the leave frame.
    bool leaveFrameArrived()
    {
        return WaitFor(
            [this] {
                for (qsizetype at = kLoginFrameBytes; at + kLoginFrameBytes <= f.server.received.size(); at += kLoginFrameBytes)
                    if (static_cast<std::uint8_t>(f.server.received[at + 3]) == CMD_CONTINUE)
                        return true;
                return false;
            },
            kClientLoopbackLimitMs);
    }

    ClientFixture f;
    bool ok = false;
};

// The first paint with four backs, the paint of one pause later with the own
// wind on one of them; -1 when the sequence was not painted.
struct DrawSeen {
    int backs = -1;
    int face = -1;
};

DrawSeen FindDraw(const std::vector<Shot>& shots)
{
    DrawSeen seen;
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        const Shot& s = shots[static_cast<std::size_t>(i)];
        if (seen.backs < 0 && s.all(true, kBack))
            seen.backs = i;
        else if (seen.backs >= 0 && s.faceAmongBacks(kOwnWind) >= 0
            && s.ms - shots[static_cast<std::size_t>(seen.backs)].ms == kPauseMs) {
            seen.face = i;
            break;
        }
    }
    return seen;
}

// Fault mended: the draw's pauses asked whether a hand was in progress, and
// at the seating none is, so the four backs stood until the wall was built.
TEST(SeatWindDraw, FourBacksThenTheOwnWindOnOneThenTheMiddleIsClear)
{
    SeatingRig rig;
    ASSERT_TRUE(rig.ok);
    PaintWatch watch(rig.f);
    rig.lastPlayerInfo();
    ASSERT_TRUE(rig.seated());

    const DrawSeen seen = FindDraw(watch.shots);
    ASSERT_GE(seen.backs, 0) << "no paint with the four backs";
    ASSERT_GE(seen.face, 0) << "the own wind was never shown half a second after the backs";
    const std::int64_t start = watch.shots[static_cast<std::size_t>(seen.backs)].ms;
    // The backs stand in the middle of the table, side by side.
    const TableItem& first = *rig.f.c().MJ_Image[0];
    EXPECT_NEAR(first.rect().center().y(), rig.f.form().Pic1().height() / 2.0, first.rect().height());
    // One pause after the face, all four are gone and stay gone.
    EXPECT_GE(rig.f.t.clock.steadyMs() - start, 2 * kPauseMs);
    EXPECT_TRUE(watch.now().all(false, 0));
    for (std::size_t i = static_cast<std::size_t>(seen.face) + 1; i < watch.shots.size(); ++i)
        EXPECT_TRUE(watch.shots[i].all(false, 0)) << "paint " << i;
    EXPECT_TRUE(rig.state().g_bAnNiuDown[2]);
    EXPECT_FALSE(rig.f.t.exit.ended);
}

// What can end the table around the draw: the hall's leave request and the
// game server dropping the connection. The draw blocks, so what comes during
// one of its pauses is handled once it is over; what comes before the
// seating completes leaves no draw at all. Either way nothing stays standing
// in the middle of the table.
TEST(SeatWindDraw, ALeaveOrALostConnectionAroundTheDrawLeavesTheMiddleClear)
{
    enum class End { HallLeave, ConnectionDropped };
    enum class When { BeforeTheLastFrame, FirstPause, SecondPause };
    struct Case {
        End end;
        When when;
    };
    const Case cases[] = {{End::HallLeave, When::BeforeTheLastFrame}, {End::HallLeave, When::FirstPause},
        {End::HallLeave, When::SecondPause}, {End::ConnectionDropped, When::FirstPause},
        {End::ConnectionDropped, When::SecondPause}};
    for (const Case& c : cases) {
        const auto label = ::testing::Message() << "end " << static_cast<int>(c.end) << " when " << static_cast<int>(c.when);
        SeatingRig rig;
        ASSERT_TRUE(rig.ok) << label;
        PaintWatch watch(rig.f);
        auto endTable = [&rig, &c] {
            if (c.end == End::HallLeave)
                rig.hallLeaveNow();
            else
                rig.f.server.close();
        };
        bool ended = false;
        watch.onShot = [&](const Shot& s) {
            const bool due = (c.when == When::FirstPause && s.all(true, kBack))
                || (c.when == When::SecondPause && s.faceAmongBacks(kOwnWind) >= 0);
            if (due && !ended) {
                ended = true;
                endTable();
            }
        };
        if (c.when == When::BeforeTheLastFrame) {
            endTable();
            ended = true;
            ASSERT_TRUE(rig.disconnected()) << label;
        }
        rig.lastPlayerInfo();
        if (c.when == When::BeforeTheLastFrame) {
            // The table is left: the last frame is never taken, however long
            // the client runs on.
            WaitFor([] { return false; }, 200);
            EXPECT_NE(rig.state().g_iSeatFrameCount, 5) << label;
            EXPECT_EQ(FindDraw(watch.shots).backs, -1) << label;
        } else {
            ASSERT_TRUE(rig.seated()) << label;
            const DrawSeen seen = FindDraw(watch.shots);
            EXPECT_GE(seen.face, 0) << label << ": the draw did not run to its end";
            ASSERT_TRUE(rig.disconnected()) << label;
        }
        EXPECT_TRUE(ended) << label;
        if (c.end == End::HallLeave) {
            EXPECT_TRUE(rig.leaveFrameArrived()) << label;
        }
        EXPECT_TRUE(watch.now().all(false, 0)) << label;
        EXPECT_FALSE(rig.f.t.exit.ended) << label;
    }
}

}  // namespace
