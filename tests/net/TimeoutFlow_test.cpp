#include "NetFixture.h"

#include "claims/TimeoutPlay.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "table/SceneTileBoard.h"
#include "table/TileScene.h"

// A time-out from the offer frame to the frames on the socket: the offer
// opens the turn countdown, the virtual clock lets it run out, and the claims'
// real time-out play answers through the session.
namespace {

// The recorder's claims with the real time-out play behind the two calls.
class TimeoutClaims final : public Claims {
public:
    TimeoutClaims(Claims& recorder, TimeoutPlay& play) : m_rec(recorder), m_play(play) {}
    void ResetClaimButtons() override { m_rec.ResetClaimButtons(); }
    void ResetMousePointer() override { m_rec.ResetMousePointer(); }
    void OfferClaimButton(int op) override { m_rec.OfferClaimButton(op); }
    void ShowClaimButtons() override { m_rec.ShowClaimButtons(); }
    void ShowReadyHandMark(int position) override { m_rec.ShowReadyHandMark(position); }
    void ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& extra) override
    {
        m_rec.ShowAction(action, seat, tiles, extra);
    }
    void BubbleTick() override {}
    void AutoPlay() override { m_play.AutoPlay(); }
    void AutoDiscard() override { m_play.AutoDiscard(); }
    void AnswerReadyHand() override { m_play.AnswerReadyHand(); }
    void OwnDiscardPlayed(std::int16_t tile) override { m_rec.OwnDiscardPlayed(tile); }
    void AnNiu_Click(int index) override { m_rec.AnNiu_Click(index); }

private:
    Claims& m_rec;
    TimeoutPlay& m_play;
};

// The session is built after the time-out play; its commands reach it
// through this.
class ForwardSender final : public CommandSender {
public:
    explicit ForwardSender(std::unique_ptr<ServerSession>& session) : m_session(session) {}
    void SendCommand(const CmdRec& rec) override { m_session->SendCommand(rec); }
    bool QueueFrame(Frame& frame) override { return m_session->QueueFrame(frame); }

private:
    std::unique_ptr<ServerSession>& m_session;
};

// Seat 2 logged in, automatic mode; the concealed hand from slot 4, slot k
// showing image 40 + k at (19 + 48 k, 564), 48 x 78; the last discard of
// another seat, 0x25, on image 70.
class TimeoutFlow : public NetFixture {
protected:
    TimeoutFlow()
    {
        auto socket = std::make_unique<ScriptedSocket>(&log.calls);
        sock = socket.get();
        Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
        Subsystems sub = rec.subsystems();
        session = std::make_unique<ServerSession>(table, svc,
            Subsystems {sub.window, sub.hand, claims, sub.results, sub.spectator, sub.video, sub.props, sub.chat,
                sub.sound},
            std::move(socket), timings);
        net = &ServerSessionProbe(*session).state();
        LogIn();
        net->g_iTimeoutLimit = 0;
        table.g_bAutoPlay = true;
        table.g_iWildTile = 1;
        table.g_iLastDiscardCode = 0x25;
        table.g_iLastDiscardImg = 70;
        scene.place(70, 300, 200, 36, 50);
        sock->writes.clear();
    }

    void deal(const std::vector<std::int16_t>& codes)
    {
        CustomInfo& own = table.custom[POS_OWN];
        own.MeldEnd = 3;
        own.HandStart = 4;
        own.HandCount = static_cast<std::int16_t>(codes.size());
        own.HandX = 19;
        own.HandY = 564;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int slot = 4 + static_cast<int>(i);
            own.Pai[static_cast<std::size_t>(slot)] = PaiInfo {SLOT_HAND, codes[i], static_cast<std::int16_t>(40 + slot)};
            scene.place(40 + slot, 19 + 48 * slot, 564, 48, 78);
            scene.setVisible(40 + slot, true);
        }
    }

    // The offer frame for the own seat with a 3-second countdown, then
    // seconds on the clock until its answer has left.
    void OfferAndWait(int bits)
    {
        Frame offer = MakeFrame(CMD_CLAIM_OFFER, 2, {static_cast<std::int16_t>(bits), 0, 0, 0});
        offer[100] = 3;
        Receive({offer});
        for (int s = 0; s < 5; ++s) {
            ts.clock.advance(1000);
            Passes(6);
        }
    }

    // Frames written since the login, as "cmd v0 v1 v3".
    QStringList Sent() const
    {
        QStringList out;
        for (const QByteArray& w : sock->writes) {
            if (w.size() != 272 || w[3] == CMD_KEEP_ALIVE)
                continue;
            const Frame f = FrameOf(w);
            out << QStringLiteral("%1 %2 %3 %4").arg(f[3]).arg(f[9]).arg(f[11]).arg((f[14] << 8) | f[15]);
        }
        return out;
    }

    TileScene scene;
    SceneTileBoard board {scene};
    ForwardSender forward {session};
    TimeoutPlay play {table, {table, table, table, table}, forward, board, rec.sound,
                      [this] { rec.claims.ResetClaimButtons(); }};
    TimeoutClaims claims {rec.claims, play};
};

}  // namespace

TEST_F(TimeoutFlow, AutomaticModeAnswersWhenTheCountdownRunsOut)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> hand;
        int offer;
        QStringList sent;
    };
    const std::vector<Case> cases {
        // The lone east costs most; it is not the drawn tile, so value(1) = 1.
        {"discard due, nothing offered: a pass, then the chosen tile", {0x22, 0x23, 0x24, 0x11, 0x29}, ACT_PASS,
            {QStringLiteral("7 1 0 0"), QStringLiteral("2 0 1 16401")}},
        {"hu on another seat's discard: the hu alone", {0x22, 0x23, 0x24, 0x29}, ACT_PASS | ACT_HU,
            {QStringLiteral("7 128 0 0")}},
        {"hu on a self-drawn tile: the hu alone", {0x22, 0x23, 0x24, 0x29, 0x29}, ACT_HU,
            {QStringLiteral("7 128 0 0")}},
        // Peng of 5 would break the run 4-5-6: 924 against 990.
        {"a peng below the margin: a pass", {0x24, 0x25, 0x25, 0x26}, ACT_PASS | ACT_PENG,
            {QStringLiteral("7 1 0 0")}},
        {"a chi the offer does not hold: a pass", {0x23, 0x24, 0x81, 0x88}, ACT_PASS,
            {QStringLiteral("7 1 0 0")}},
        {"a chi the offer holds", {0x23, 0x24, 0x81, 0x88}, ACT_PASS | ACT_CHI,
            {QStringLiteral("7 4 35 8229")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sock->writes.clear();
        deal(c.hand);
        OfferAndWait(c.offer);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(table.g_iOfferState, 3);
    }
}

TEST_F(TimeoutFlow, AfterTheOwnReadyHandTheDrawnTileGoesToTheMiddle)
{
    table.g_bBaoJiao = true;
    table.g_bBaoJiaoSent = true;
    deal({0x29, 0x22, 0x23, 0x24, 0x11});
    Receive({MakeFrame(CMD_CLAIM_OFFER, 2, {ACT_PASS, 0, 0, 0})});
    ts.clock.advance(1000);
    Passes(6);
    ts.clock.advance(1000);
    Passes(6);
    EXPECT_EQ(Sent(), (QStringList {QStringLiteral("7 1 0 0"), QStringLiteral("2 0 0 16401")}));
    // Face up at the exact centre of the 1024 x 768 table, behind the rest,
    // at discard size; the hand one shorter and sorted again.
    const TileImage& thrown = scene.image(48);
    EXPECT_EQ(thrown.width, 36);
    EXPECT_EQ(thrown.height, 50);
    EXPECT_DOUBLE_EQ(thrown.left, (scene.tableWidth() - 36) / 2.0);
    EXPECT_DOUBLE_EQ(thrown.top, (scene.tableHeight() - 50) / 2.0);
    const CustomInfo& own = table.custom[POS_OWN];
    EXPECT_EQ(own.HandCount, 4);
    EXPECT_EQ(own.Pai[4].Code, 0x22);
    EXPECT_EQ(own.Pai[7].Code, 0x29);
}

TEST_F(TimeoutFlow, AfterTheOwnReadyHandAnOfferedHuIsTheWholeAnswer)
{
    // The bare hu, in either mode: no pass, no discard, no voice, and the
    // hand and the last discard stay where they are until the server's answer.
    for (bool autoPlay : {true, false}) {
        SCOPED_TRACE(autoPlay);
        table.g_bAutoPlay = autoPlay;
        table.g_bBaoJiao = true;
        table.g_bBaoJiaoSent = true;
        sock->writes.clear();
        log.calls.clear();
        deal({0x22, 0x23, 0x24, 0x29, 0x29});
        OfferAndWait(ACT_HU);
        EXPECT_EQ(Sent(), QStringList {QStringLiteral("7 128 0 0")});
        EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 0);
        EXPECT_EQ(table.custom[POS_OWN].HandCount, 5);
        EXPECT_DOUBLE_EQ(scene.image(70).left, 300);
        EXPECT_DOUBLE_EQ(scene.image(48).left, 19 + 48 * 8);
    }
}
