/*
 * Drives the props bridge through the fixture's scripted plug-in and main-tick step, checking
 * start-up decisions, shutdown, the per-tick item pump and the calls that pass straight to the
 * plug-in. Start-up is a ladder: login, finding the plug-in, Initdll, GetBaoInfo and the layout's
 * shape each choose an end state, and a table of cases walks every rung. Most tests call start()
 * first, which asserts the boxes state and clears the call log, so later log checks see only what
 * the test itself caused. Items queued on the plug-in are drained by ticks(), and each tick is one
 * pass of the plug-in step.
 */
#include "PropsFixture.h"

namespace {

using Found = PluginSource::Found;

// One start-up scenario: the inputs set on the fixture and plug-in, then the g_iPropState,
// g_bPropReady and source release count expected after InitGameDll.
struct StartCase {
    const char* name;
    bool connected;
    Found found;
    bool initAnswer;
    // Makes Initdll throw after it is logged, through the plug-in's failing set, instead of
    // returning initAnswer.
    bool initThrows;
    bool baoAnswer;
    int boxCount;  // positions GetBaoInfo hands back
    // Expected g_iPropState; the rows use -1, 0, 1 and 2.
    std::int16_t state;
    bool ready;
    // Only the row where Initdll answers false expects a release, and just one; a throwing Initdll
    // releases nothing.
    int releases;
};

class PropStart : public PropsFixture, public ::testing::WithParamInterface<StartCase> {};

// Every input is set before the single InitGameDll, because the fixture builds the bridge with
// defaults: loaded, connected, true answers and 15 positions.
TEST_P(PropStart, DecisionPoints)
{
    const StartCase& k = GetParam();
    connected = k.connected;
    source->answer = k.found;
    plugin.initAnswer = k.initAnswer;
    if (k.initThrows)
        plugin.failing << QStringLiteral("Initdll");
    plugin.baoAnswer = k.baoAnswer;
    // resize keeps DefaultBao's first positions and pads with {1, 1}, so 14 truncates the list and
    // 16 adds one entry.
    plugin.bao.pos.resize(static_cast<std::size_t>(k.boxCount), {1, 1});

    bridge->InitGameDll();

    EXPECT_EQ(state.g_iPropState, k.state) << k.name;
    EXPECT_EQ(state.g_bPropReady, k.ready) << k.name;
    EXPECT_EQ(source->releases, k.releases) << k.name;
    // The fixture hides Bank when it is built, so this shows InitGameDll makes the store button
    // visible on every row, even when not connected or missing.
    EXPECT_TRUE(c.Bank->isVisible()) << k.name;
}

// Not connected, missing and a throwing Initdll end at -1; a failed load and a refusing Initdll
// end at 0. Ready holds in the four rows that get past Initdll. Among them exactly 15 positions
// reach 2, while 14, 16 or a false GetBaoInfo stop at 1.
INSTANTIATE_TEST_SUITE_P(Cases, PropStart,
    ::testing::Values(StartCase {"not connected", false, Found::Loaded, true, false, true, 15, -1, false, 0},
        StartCase {"missing", true, Found::Missing, true, false, true, 15, -1, false, 0},
        StartCase {"would not load", true, Found::Failed, true, false, true, 15, 0, false, 0},
        StartCase {"Initdll refuses", true, Found::Loaded, false, false, true, 15, 0, false, 1},
        StartCase {"Initdll throws", true, Found::Loaded, true, true, true, 15, -1, false, 0},
        StartCase {"no boxes", true, Found::Loaded, true, false, false, 15, 1, true, 0},
        StartCase {"boxes", true, Found::Loaded, true, false, true, 15, 2, true, 0},
        StartCase {"fourteen boxes", true, Found::Loaded, true, false, true, 14, 1, true, 0},
        StartCase {"sixteen boxes", true, Found::Loaded, true, false, true, 16, 1, true, 0}));

// The fixture's flags supply user demo and initArg 7, which open and close the logged line; the
// scale set here feeds the fourth value.
TEST_F(PropsFixture, InitdllGetsTheAccountScaleAndHallValue)
{
    state.g_fScaleY = 0.78125f;
    bridge->InitGameDll();
    EXPECT_EQ(plugin.calls.value(0), QStringLiteral("Initdll demo DLL vizeze 2 7"));
}

TEST_F(PropsFixture, EveryLayoutShapeIsChecked)
{
    // Each mutator spoils one part of the default layout by its length: too few centre, seat or
    // box-size entries, too many label or gift entries, or no animation values.
    const std::vector<std::function<void(PropBaoInfo&)>> breakIt {
        [](PropBaoInfo& b) { b.center.pop_back(); },
        [](PropBaoInfo& b) { b.seatPos.pop_back(); },
        [](PropBaoInfo& b) { b.labelPos.push_back(3); },
        [](PropBaoInfo& b) { b.anim.clear(); },
        [](PropBaoInfo& b) { b.boxSize.pop_back(); },
        [](PropBaoInfo& b) { b.giftSize.push_back(1); },
    };
    for (std::size_t i = 0; i < breakIt.size(); ++i) {
        // The default layout is restored before each break, so every case differs from a working
        // layout in one place only.
        plugin.bao = ScriptedPlugin::DefaultBao();
        breakIt[i](plugin.bao);
        // Forcing OFF makes InitGameDll run the whole start again; the ExitGameDll at the end of
        // the body shuts it down before the next case.
        state.g_iPropState = PROP_STATE_OFF;
        bridge->InitGameDll();
        EXPECT_EQ(state.g_iPropState, PROP_STATE_LOADED) << i;
        bridge->ExitGameDll(0);
    }
}

TEST_F(PropsFixture, RestartReusesTheLoadedPlugin)
{
    // start() cleared the log, so InitExit with code 0 is the exit's only plug-in call.
    start();
    bridge->ExitGameDll(0);
    EXPECT_EQ(state.g_iPropState, PROP_STATE_OFF);
    EXPECT_FALSE(state.g_bPropReady);
    EXPECT_EQ(plugin.calls, QStringList {QStringLiteral("InitExit 0")});
    bridge->InitGameDll();
    EXPECT_EQ(state.g_iPropState, PROP_STATE_BOXES);
    // creates stays 1 while Initdll is logged once after the clear, so the restart reuses the
    // plug-in it already has but still runs Initdll.
    EXPECT_EQ(source->creates, 1);
    EXPECT_EQ(plugin.count(QStringLiteral("Initdll")), 1);
}

TEST_F(PropsFixture, ExitDoesNothingUnlessLoaded)
{
    // Neither UNAVAILABLE nor OFF counts as loaded: the exit leaves each state unchanged and makes
    // no plug-in call.
    for (std::int16_t s : {PROP_STATE_UNAVAILABLE, PROP_STATE_OFF}) {
        state.g_iPropState = s;
        bridge->ExitGameDll(1);
        EXPECT_EQ(state.g_iPropState, s);
    }
    EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST_F(PropsFixture, ExitRemovesBoxesAndLabel)
{
    start();
    // A hand end with a name in seat 0 and 10 coins, followed by one tick, makes box 0 visible, so
    // the exit has something to remove.
    endHand(Score({QStringLiteral("a"), {}, {}, {}}, {10, 0, 0, 0}));
    ticks(1);
    ASSERT_TRUE(box(0).isVisible());
    bridge->ExitGameDll(0);
    // All 15 boxes are checked, and each must be both hidden and disabled.
    for (int k = 0; k < 15; ++k) {
        EXPECT_FALSE(box(k).isVisible()) << k;
        EXPECT_FALSE(box(k).isEnabled()) << k;
    }
    EXPECT_FALSE(label().isVisible());
    EXPECT_FALSE(bridge->round().g_bBaoWaitOn);
}

TEST_F(PropsFixture, NoItemsNoFetch)
{
    // With the queue empty CheckSendBuff answers 0, and the pump makes no fetch on a zero count.
    start();
    ticks(1);
    EXPECT_EQ(plugin.count(QStringLiteral("CheckSendBuff")), 1);
    EXPECT_EQ(plugin.count(QStringLiteral("GetSendBuff")), 0);
}

// Builds a queued item from its kind and text, with optional rectangle and style vectors.
PropSendItem item(std::int16_t kind, QString text, std::vector<std::int32_t> rect = {}, std::vector<std::int32_t> style = {})
{
    PropSendItem i;
    i.kind = kind;
    i.text = std::move(text);
    i.rect = std::move(rect);
    i.style = std::move(style);
    return i;
}

// One queued item and what it should set off: the seat names clicked, the seat names hovered and
// the keys passed to the host's key handler.
struct SeatItemCase {
    std::int16_t kind;
    const char* text;
    QStringList clicked;
    QStringList hovered;
    std::vector<std::int16_t> keys;
};

TEST_F(PropsFixture, SeatAndKeyItemsActAsTheTableWould)
{
    // Seat text is read as a number: 2.6 clicks seat 3 while 2.5 clicks seat 2. Seat 0 is not
    // clicked but can be hovered, and 4, -1 or text that is not a number do nothing. A key of
    // 40000 is dropped while x gives key 0, and an unknown kind 9 does nothing.
    const std::vector<SeatItemCase> cases {
        {PROP_ITEM_CLICK_SEAT, "0", {}, {}, {}},
        {PROP_ITEM_CLICK_SEAT, "2.6", {QStringLiteral("Tou(3)")}, {}, {}},
        {PROP_ITEM_CLICK_SEAT, "2.5", {QStringLiteral("Tou(2)")}, {}, {}},
        {PROP_ITEM_CLICK_SEAT, "abc", {}, {}, {}},
        {PROP_ITEM_CLICK_SEAT, "4", {}, {}, {}},
        {PROP_ITEM_HOVER_SEAT, "0", {}, {QStringLiteral("Tou(0)")}, {}},
        {PROP_ITEM_HOVER_SEAT, "-1", {}, {}, {}},
        {PROP_ITEM_KEY, "27", {}, {}, {27}},
        {PROP_ITEM_KEY, "40000", {}, {}, {}},
        {PROP_ITEM_KEY, "x", {}, {}, {0}},
        {9, "1", {}, {}, {}},
    };
    start();
    for (const SeatItemCase& k : cases) {
        // The recorders are cleared for each case, so each expectation sees only the one item
        // pushed before that tick.
        clicked.clear();
        hovered.clear();
        keys.clear();
        plugin.items.push_back(item(k.kind, QString::fromUtf8(k.text)));
        ticks(1);
        EXPECT_EQ(clicked, k.clicked) << k.kind << " " << k.text;
        EXPECT_EQ(hovered, k.hovered) << k.kind << " " << k.text;
        EXPECT_EQ(keys, k.keys) << k.kind << " " << k.text;
    }
}

TEST_F(PropsFixture, FrameItemsOfWholeFramesOnly)
{
    start();
    // Only a frame of exactly 272 bytes is queued and the 271-byte one is dropped; byte 3 shows
    // which of the two got through.
    PropSendItem whole = item(PROP_ITEM_FRAME, {});
    whole.frame = QByteArray(272, '\0');
    whole.frame[3] = 45;
    PropSendItem shortFrame = item(PROP_ITEM_FRAME, {});
    shortFrame.frame = QByteArray(271, '\1');
    plugin.items = {whole, shortFrame};
    ticks(1);
    ASSERT_EQ(sender.frames.size(), 1u);
    EXPECT_EQ(sender.frames[0][3], 45);
}

TEST_F(PropsFixture, TextItemsGoToHistoryAndTheNewestSysmsgLine)
{
    start();
    // Sixty copies of one character, more than the 45 kept on a system message line.
    const QString sixty = QString(60, QChar(0x9053));
    plugin.items = {item(PROP_ITEM_TEXT, QStringLiteral("one")), item(PROP_ITEM_TEXT, QString()),
        item(PROP_ITEM_TEXT, QStringLiteral("two")), item(PROP_ITEM_TEXT, sixty)};
    ticks(1);
    // The empty text is left out; each other text goes to history in full with the number 44.
    EXPECT_EQ(rec.log.with(QStringLiteral("AddChatHistory")),
        (QStringList {QStringLiteral("AddChatHistory 44 one"), QStringLiteral("AddChatHistory 44 two"),
            QStringLiteral("AddChatHistory 44 ") + sixty}));
    // The system message lines hold "two" in the first and the long text's first 45 characters in
    // the second.
    EXPECT_EQ(rec.window.sysmsg[0], QStringList {QStringLiteral("two")});
    EXPECT_EQ(rec.window.sysmsg[1], QStringList {sixty.left(45)});
}

TEST_F(PropsFixture, LabelItemsNeedFourRectangleAndFiveStyleEntries)
{
    start();
    // The first item has five rectangle entries and the second only four style entries; both are
    // refused, so the label stays hidden and has no caption.
    plugin.items = {item(PROP_ITEM_LABEL, QStringLiteral("five"), {1, 2, 3, 4, 5}, {0, 0, 12, 0xFF, 2}),
        item(PROP_ITEM_LABEL, QStringLiteral("short style"), {1, 2, 3, 4}, {0, 0, 12, 0xFF})};
    ticks(1);
    EXPECT_FALSE(label().isVisible());
    EXPECT_TRUE(label().caption().isEmpty());

    // Traced: rectangle {200, 40, 30, 60} becomes x 30, y 60, width 200, height 40. The style
    // colour 0x0000FF comes out as red (255, 0, 0), the last style value 2 gives horizontal
    // centring, and the leading 0, 0 starts no timer.
    plugin.items = {item(PROP_ITEM_LABEL, QStringLiteral("shown"), {200, 40, 30, 60}, {0, 0, 12, 0x0000FF, 2})};
    ticks(1);
    EXPECT_TRUE(label().isVisible());
    EXPECT_EQ(label().caption(), QStringLiteral("shown"));
    EXPECT_EQ(label().rect(), QRectF(30, 60, 200, 40));
    EXPECT_EQ(label().foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(label().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // No time-out asked: it stays.
    EXPECT_FALSE(bridge->round().TimerProp().isActive());
}

TEST_F(PropsFixture, LabelTimeOutHidesAfterItsTicks)
{
    start();
    // Style {40, 3, ...} asks for a 40 ms timer and three ticks: the label survives two
    // TimerProp_Timer calls, hides on the third, and the timer stops.
    plugin.items = {item(PROP_ITEM_LABEL, QStringLiteral("brief"), {200, 40, 30, 60}, {40, 3, 12, 0, 0})};
    ticks(1);
    QTimer& timer = bridge->round().TimerProp();
    ASSERT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 40);
    bridge->round().TimerProp_Timer();
    bridge->round().TimerProp_Timer();
    EXPECT_TRUE(label().isVisible());
    bridge->round().TimerProp_Timer();
    EXPECT_FALSE(label().isVisible());
    EXPECT_FALSE(timer.isActive());
}

TEST_F(PropsFixture, PumpStopsOnceAnItemShutThePluginDown)
{
    start();
    // The key comes first and its handler shuts the plug-in down, so only one GetSendBuff is made
    // and the text after it never reaches history.
    plugin.items = {item(PROP_ITEM_KEY, QStringLiteral("27")), item(PROP_ITEM_TEXT, QStringLiteral("late"))};
    // The key's handler (the exit dialog, say) shuts the plug-in down.
    onKey = [this](std::int16_t) { bridge->ExitGameDll(0); };
    state.g_iPropState = PROP_STATE_BOXES;
    ticks(1);
    EXPECT_EQ(plugin.count(QStringLiteral("GetSendBuff")), 1);
    EXPECT_EQ(rec.log.count(QStringLiteral("AddChatHistory")), 0);
}

TEST_F(PropsFixture, ResetRunsOncePerHand)
{
    start();
    bridge->ResetPropShow();
    bridge->ResetPropShow();
    // A second call in the same hand does nothing while g_bPropShowReset is set; clearing the flag
    // lets exactly one more run.
    EXPECT_EQ(plugin.count(QStringLiteral("InitShowNext 1")), 1);
    state.g_bPropShowReset = false;  // the next hand's ClearTable
    bridge->ResetPropShow();
    EXPECT_EQ(plugin.count(QStringLiteral("InitShowNext 1")), 2);
}

TEST_F(PropsFixture, StoreButtonAndOverlayHover)
{
    // Before start a store click reaches nothing; after it, a click on Bank through the picture
    // box sends setbankstate 0.
    bridge->Bank_Click();
    EXPECT_TRUE(plugin.calls.isEmpty());
    start();
    emit pic1.itemClicked(c.Bank);
    EXPECT_EQ(plugin.calls, QStringList {QStringLiteral("setbankstate 0")});

    // Hovering at (0, 5) shows no video. Moving to (5, 5) and then (6, 6) shows it at position 1,
    // and the two moves produce a single ShowKwVideo 0 1.
    bridge->Proponeself_MouseMove(0, 5);
    EXPECT_FALSE(videoShown);
    bridge->Proponeself_MouseMove(5, 5);
    bridge->Proponeself_MouseMove(6, 6);
    EXPECT_TRUE(videoShown);
    EXPECT_EQ(videoPos, 1);
    EXPECT_EQ(plugin.count(QStringLiteral("ShowKwVideo 0 1")), 1);
}

// Each member made to throw: the call answers empty and the client goes on.
TEST_F(PropsFixture, AFailingMemberAnswersEmpty)
{
    start();
    const QStringList members {QStringLiteral("SetUserinfo"), QStringLiteral("ClearUser"), QStringLiteral("Ainit"),
        QStringLiteral("InitShowEnd"), QStringLiteral("InitShowNext"), QStringLiteral("ShowGif"),
        QStringLiteral("InitExit"), QStringLiteral("CheckSendBuff"), QStringLiteral("GetSendBuff"),
        QStringLiteral("GetScoreInfo"), QStringLiteral("Rec_MSG"), QStringLiteral("rec_state"),
        QStringLiteral("SetKeyDown"), QStringLiteral("setbankstate"), QStringLiteral("FixBuffPos"),
        QStringLiteral("ShowKwVideo"), QStringLiteral("UpdataMyProp")};
    // Every listed member throws after it is logged, so each call does reach the plug-in and the
    // test carries on only if the bridge absorbs each exception.
    for (const QString& m : members)
        plugin.failing << m;
    plugin.items = {item(PROP_ITEM_TEXT, QStringLiteral("never"))};
    std::int16_t key = 113;
    Frame frame {};
    EXPECT_FALSE(bridge->SetUserinfo({}, {}, 1, 0, true, 1, {}, {}));
    EXPECT_FALSE(bridge->ShowKwVideo(1, true, 0));
    bridge->ClearUser(1);
    bridge->Ainit(QStringLiteral("vizeze.xml"));
    bridge->InitShowEnd();
    bridge->PropRecMsg(frame);
    bridge->PropLinkState(true);
    bridge->SetKeyDown(key);
    bridge->setbankstate(2);
    bridge->FixBuffPos();
    bridge->UpdataMyProp(false);
    bridge->ResetPropShow();
    endHand(Score({QStringLiteral("a"), {}, {}, {}}, {1, 0, 0, 0}));
    ticks(3);
    // SetKeyDown threw, so the caller's key keeps 113, and the throwing GetSendBuff keeps the
    // queued text out of history.
    EXPECT_EQ(key, 113);
    EXPECT_EQ(rec.log.count(QStringLiteral("AddChatHistory")), 0);
    // Only a GetScoreInfo that fails counts against the plug-in: it is given
    // up for the run and the hand's result is shown without it.
    EXPECT_EQ(state.g_iPropState, PROP_STATE_UNAVAILABLE);
    EXPECT_FALSE(state.g_bAwaitPropScore);
    EXPECT_EQ(results(), 1);

    // After a restart from OFF with only GetSendBuff failing, a queued text is still lost.
    plugin.failing = {QStringLiteral("GetSendBuff")};
    state.g_iPropState = PROP_STATE_OFF;
    bridge->InitGameDll();
    plugin.items = {item(PROP_ITEM_TEXT, QStringLiteral("lost"))};
    ticks(1);
    EXPECT_EQ(rec.log.count(QStringLiteral("AddChatHistory")), 0);

    // A throwing GetBaoInfo stops start-up at LOADED, as a spoiled layout shape does.
    plugin.failing = {QStringLiteral("GetBaoInfo")};
    bridge->ExitGameDll(0);
    bridge->InitGameDll();
    EXPECT_EQ(state.g_iPropState, PROP_STATE_LOADED);
}

TEST_F(PropsFixture, PluginFramesAndKeysPassThrough)
{
    start();
    Frame frame {};
    // Byte 3 is what the scripted plug-in logs, so the call reads as Rec_MSG 44.
    frame[3] = 44;
    bridge->PropRecMsg(frame);
    std::int16_t key = 114;
    // The plug-in writes 112 back into the key it is handed, and the caller's variable shows the
    // change.
    plugin.keyReplacement = 112;
    bridge->SetKeyDown(key);
    bridge->RecStateVideo(true, 2);
    bridge->PropLinkState(false);
    // RecStateVideo(true, 2) goes out as rec_state 2 1 2 and PropLinkState(false) as rec_state 3 0
    // 0, in call order.
    EXPECT_EQ(plugin.calls, (QStringList {QStringLiteral("Rec_MSG 44"), QStringLiteral("SetKeyDown 114"),
                                QStringLiteral("rec_state 2 1 2"), QStringLiteral("rec_state 3 0 0")}));
    EXPECT_EQ(key, 112);
}

}  // namespace
