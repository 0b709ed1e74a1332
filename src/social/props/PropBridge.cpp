/*
 * Joins the table to the props plug-in. InitGameDll gets the plug-in from a PluginSource, attaches
 * it to PropCalls and starts it, leaving the props state unavailable, off, loaded or boxes.
 * ExitGameDll and giveUpFailingPlugin shut it down. Each main tick, PumpItems turns the plug-in's
 * queued items into chat text, labels, server frames, seat clicks and key presses. GetScoreInfo
 * copies the hand's results into the host, or gives up on a plug-in that fails or keeps answering
 * not ready. Most other methods pass straight through to PropCalls.
 */
#include "social/props/PropBridge.h"

#include "common/Constants.h"
#include "common/GeneralHelpers.h"
#include "platform/DebugLog.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kHistoryColumns = 44;
constexpr int kSysmsgChars = 45;
// Scale argument of Initdll: the full-size layout, the scaled one.
constexpr int kFullScale = 1;
constexpr int kSmallScale = 2;
// ShowPropLabel reads the rectangle as width, height, left, top, and the style as tick interval,
// tick count, font size, colour and alignment.
constexpr int kLabelRectEntries = 4;
constexpr int kLabelStyleEntries = 5;
// Items taken from the plug-in in one pass of the main tick. CheckSendBuff's
// count is the plug-in's word: a huge one must not hold the tick (and every
// click) for ever; what is left waits for the next pass, 50 ms later.
constexpr int kItemsPerPass = 32;

// Alignment entry of a label style.
Qt::Alignment styleAlignment(std::int32_t a)
{
    // Style 1 aligns right, 2 centres, and any other value aligns left; all three align to the
    // top.
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignTop;
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// A 24-bit colour value with blue in the high byte.
QColor bgrColour(std::int32_t v)
{
    // For example, 0x0000FF gives pure red and 0xFF0000 gives pure blue.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// The item's text as a whole number: not a number reads 0, halves round to
// even, a value outside 16 bits is no number at all.
std::optional<int> itemNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // Unparsable, infinite or NaN text reads as 0, not as no number, so such an item still acts on
    // seat or key 0.
    if (!ok || !std::isfinite(v))
        return 0;
    // Clamping to ±1e9 keeps the value inside int before rounding. For example, "2.5" gives 2,
    // "3.5" gives 4 and "40000" gives nullopt.
    const int n = RoundHalfEven(std::clamp(v, -1e9, 1e9));
    if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return n;
}
}  // namespace

// Members are built in their declaration order. m_controls and m_round read *m_host and m_calls,
// so these have to be declared before them.
PropBridge::PropBridge(PropHost host, std::unique_ptr<PluginSource> source)
    : m_source(std::move(source))
    , m_host(std::make_unique<PropHost>(std::move(host)))
    , m_controls(std::make_unique<PropControls>(m_host->controls))
    , m_round(std::make_unique<BaoRound>(*m_host, m_calls, *m_controls))
{
    // With a bridge the props start off, ready to load at the first player-info frame.
    m_host->switches.g_iPropState = PROP_STATE_OFF;
    // With no Pic1, no clicks or mouse moves reach the bridge at all.
    PictureBox* pic1 = m_host->controls.Pic1;
    if (pic1 != nullptr) {
        connect(pic1, &PictureBox::itemClicked, this, &PropBridge::onItemClicked);
        connect(pic1, &PictureBox::itemMouseMove, this, &PropBridge::onItemMouseMove);
    }
}

PropBridge::~PropBridge()
{
    // Detaches the plug-in from m_calls before the source, and any library it holds, is destroyed.
    m_calls.attach(nullptr);
}

void PropBridge::onItemClicked(TableItem* item)
{
    if (item == nullptr)
        return;
    if (item == m_host->controls.Bank) {
        Bank_Click();
        return;
    }
    // Any item that is neither the bank nor a box gets a negative index and is ignored.
    const int box = m_controls->boxIndex(item);
    if (box >= 0)
        m_round->ImgProp_Click(box);
}

void PropBridge::onItemMouseMove(TableItem* item, QPointF position)
{
    // The position is made relative to the area's top-left before Proponeself_MouseMove checks its
    // bounds.
    if (item != nullptr && item == m_host->controls.Proponeself)
        Proponeself_MouseMove(position.x() - item->Left(), position.y() - item->Top());
}

void PropBridge::InitGameDll()
{
    const TableState& t = m_host->state;
    if (TableItem* bank = m_host->controls.Bank) {
        bank->setVisible(true);
        bank->toFront();
    }
    m_round->g_sBaoNames.fill(QString());

    // The plug-in is created only once; while it stays attached, later calls go straight on to
    // Initdll.
    if (!m_calls.attached()) {
        if (!m_host->loggedIn()) {
            debuglog::line(QStringLiteral("props off: not connected"));
            m_host->switches.g_iPropState = PROP_STATE_UNAVAILABLE;
            return;
        }
        const PluginSource::Result found = m_source->create();
        // Missing leaves the props unavailable. Failed returns without touching the state, so the
        // next call tries create again.
        if (found.found == PluginSource::Found::Missing) {
            debuglog::line(QStringLiteral("props off: no plug-in"));
            m_host->switches.g_iPropState = PROP_STATE_UNAVAILABLE;
            return;
        }
        // Would not load now: the next player-info frame tries again.
        if (found.found == PluginSource::Found::Failed) {
            debuglog::line(QStringLiteral("props plug-in would not load; tried again later"));
            return;
        }
        m_calls.attach(found.plugin);
    }
    if (!m_calls.attached() || !m_host->loggedIn()) {
        m_host->switches.g_iPropState = PROP_STATE_UNAVAILABLE;
        return;
    }

    // Stays unavailable when Initdll fails.
    m_host->switches.g_iPropState = PROP_STATE_UNAVAILABLE;
    PropInitArgs args;
    args.userName = m_host->g_sPropUser;
    args.mode = QStringLiteral("DLL");
    args.mainWindow = m_host->mainWindow;
    args.key = QStringLiteral("vizeze");
    // Scale 1 is used only when the vertical scale is exactly 1.
    args.scale = t.g_fScaleY == 1.0f ? kFullScale : kSmallScale;
    args.initArg = m_host->g_iPropInitArg;
    const bool usable = m_calls.Initdll(args);
    // The call itself failed: the state stays unavailable and the plug-in stays attached.
    if (m_calls.lastFailed())
        return;
    // The plug-in declined: the props go back to off and the plug-in is released, so a later call
    // creates it again.
    if (!usable) {
        m_host->switches.g_bPropReady = false;
        m_host->switches.g_iPropState = PROP_STATE_OFF;
        ReleasePlugin();
        return;
    }
    PropBaoInfo info;
    // TakeLayout runs only when GetBaoInfo succeeded. If either fails, the plug-in still runs, but
    // without boxes.
    const bool boxes = m_calls.GetBaoInfo(info) && m_round->TakeLayout(info);
    m_host->switches.g_iPropState = boxes ? PROP_STATE_BOXES : PROP_STATE_LOADED;
    debuglog::line(boxes ? QStringLiteral("props plug-in started with treasure boxes")
                         : QStringLiteral("props plug-in started"));
    // The box controls are created whether or not the layout was taken.
    m_controls->createBoxes();
    m_host->switches.g_bPropReady = true;
}

void PropBridge::ExitGameDll(std::int16_t code)
{
    // Returns at once unless the props state is positive.
    if (m_host->state.g_iPropState <= 0)
        return;
    m_scoreAskedSince.reset();
    // Results the player has not been shown go with the plug-in; once the
    // coin count has shown them they are the hand's.
    if (!m_round->CountShown())
        ErasePropResults();
    m_calls.InitExit(code);
    m_host->switches.g_iPropState = PROP_STATE_OFF;
    m_host->switches.g_bPropReady = false;
    // The round's timers and the box controls go only after the plug-in has been told to exit.
    m_round->Stop();
    m_controls->removeBoxes();
    TableItem& label = m_controls->LbProp();
    label.setCaption(QString());
    label.setVisible(false);
}

void PropBridge::ReleasePlugin()
{
    m_calls.attach(nullptr);
    m_source->release();
}

bool PropBridge::SetUserinfo(const QString& nickName, const QString& account, std::uint8_t seat, int position,
    bool credit, std::uint8_t sex, const QString& nameTag, const QString& face)
{
    return m_calls.SetUserinfo(nickName, account, seat, position, credit, sex, nameTag, face);
}

void PropBridge::ClearUser(int position)
{
    m_calls.ClearUser(position);
}

void PropBridge::Ainit(const QString& fileName)
{
    m_calls.Ainit(fileName);
}

void PropBridge::UpdataMyProp(bool value)
{
    m_calls.UpdataMyProp(value);
}

void PropBridge::ResetPropShow()
{
    const TableState& t = m_host->state;
    // Runs only while g_bPropShowReset is false. It sets the flag itself, so repeated calls do
    // nothing until the flag is cleared.
    if (t.g_bPropShowReset)
        return;
    m_host->propResults.g_bPropShowReset = true;
    for (int k = 0; k < PropControls::kBoxes; ++k) {
        TableItem& box = m_controls->ImgProp(k);
        // Only boxes that are shown or enabled are touched.
        if (box.isVisible() || box.isEnabled()) {
            box.setVisible(false);
            box.setEnabled(false);
        }
    }
    TableItem& label = m_controls->LbProp();
    if (label.isVisible()) {
        label.setCaption(QString());
        label.setVisible(false);
    }
    // The plug-in is told of the next show only while the props state is positive.
    if (t.g_iPropState > 0)
        m_calls.InitShowNext(true);
    m_host->propResults.g_sPropResult.fill(QString());
    m_host->propResults.g_dPropCoins.fill(0);
}

void PropBridge::InitShowEnd()
{
    // A hand has ended: the wait for its results starts anew.
    m_scoreAskedSince.reset();
    m_calls.InitShowEnd();
}

void PropBridge::ErasePropResults()
{
    m_host->propResults.g_sPropResult.fill(QString());
    m_host->propResults.g_dPropCoins.fill(0);
    for (auto& row : m_host->propResults.g_sPropBaoInfo)
        row.fill(QString());
}

void PropBridge::PropRecMsg(Frame& frame)
{
    // Rec_MSG gets a copy of the frame and may rewrite it. The bytes go back into the frame only
    // when the copy's size is unchanged, so a resized buffer leaves the frame as received.
    QByteArray bytes(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    m_calls.Rec_MSG(bytes);
    if (bytes.size() == static_cast<qsizetype>(frame.size()))
        std::copy(bytes.cbegin(), bytes.cend(), reinterpret_cast<char*>(frame.data()));
}

void PropBridge::PropLinkState(bool up)
{
    m_calls.rec_state(REC_STATE_LINK, up ? 1 : 0, 0);
}

void PropBridge::BaoCountdownStep()
{
    m_round->CountdownStep();
}

int PropBridge::GetScoreInfo()
{
    PropScoreInfo info;
    // The plug-in's answer is returned to the caller on every path.
    const int answer = m_calls.GetScoreInfo(info);
    if (m_calls.lastFailed()) {
        giveUpFailingPlugin(QStringLiteral("failed when asked for the hand's results"));
        return answer;
    }
    if (answer != PROP_SCORE_READY) {
        const std::int64_t now = m_host->clock.steadyMs();
        // The first not-ready answer records the time; a not-ready answer coming
        // kLongestScoreWaitMs or more after it shuts the plug-in down. A ready answer, InitShowEnd
        // and ExitGameDll all clear the recorded time.
        if (!m_scoreAskedSince)
            m_scoreAskedSince = now;
        else if (now - *m_scoreAskedSince >= kLongestScoreWaitMs)
            giveUpFailingPlugin(QStringLiteral("never had the hand's results"));
        return answer;
    }
    m_scoreAskedSince.reset();
    m_host->propResults.g_sPropResult = info.result;
    m_host->propResults.g_dPropCoins = info.coins;
    m_host->propResults.g_sPropBaoInfo = info.baoInfo;
    // New results mean that no box has been chosen yet for them.
    m_round->g_bBaoChosen = false;
    return answer;
}

void PropBridge::giveUpFailingPlugin(const QString& why)
{
    debuglog::line(QStringLiteral("props plug-in %1; shut down for the rest of the run").arg(why));
    ExitGameDll(0);
    // ExitGameDll leaves the state off; it is then overwritten, so it ends unavailable.
    m_host->switches.g_iPropState = PROP_STATE_UNAVAILABLE;
}

bool PropBridge::PlayBaoXiang()
{
    // The round is played only in the boxes state.
    return m_host->state.g_iPropState == PROP_STATE_BOXES && m_round->PlayBaoXiang();
}

void PropBridge::InitShowNext(bool firstDeal)
{
    m_calls.InitShowNext(firstDeal);
}

void PropBridge::PumpItems()
{
    // A zero or negative count takes nothing; anything above 32 waits for the next pass.
    const int n = std::min(m_calls.CheckSendBuff(), kItemsPerPass);
    for (int i = 0; i < n; ++i) {
        // A handler of an earlier item may have shut the plug-in down.
        if (m_host->state.g_iPropState <= 0)
            return;
        PropSendItem item;
        // The kind starts at -1, so an item that GetSendBuff leaves unfilled is never read with a
        // leftover kind.
        item.kind = -1;
        m_calls.GetSendBuff(item);
        g_oPropSendPic = item.picture;
        actOn(item);
    }
}

void PropBridge::actOn(PropSendItem& item)
{
    TableControls& c = m_host->controls;
    switch (item.kind) {
    case PROP_ITEM_TEXT:
        if (!item.text.isEmpty())
            ShowPropText(item.text);
        break;
    case PROP_ITEM_LABEL:
        // A label needs its four rectangle entries and the five of its style.
        if (!item.text.isEmpty() && item.rect.size() == kLabelRectEntries && item.style.size() >= kLabelStyleEntries)
            ShowPropLabel(item.text, item.rect, item.style);
        else if (!item.text.isEmpty())
            debuglog::line(QStringLiteral("props label dropped: rectangle of %1, style of %2 entries")
                    .arg(item.rect.size())
                    .arg(item.style.size()));
        break;
    case PROP_ITEM_FRAME:
        // Only a frame of exactly FRAME_SIZE bytes is sent. The log shows byte 3 as the command,
        // followed by the first 16 bytes.
        if (item.frame.size() == FRAME_SIZE) {
            Frame frame {};
            std::copy(item.frame.cbegin(), item.frame.cend(), reinterpret_cast<char*>(frame.data()));
            debuglog::line(QStringLiteral("props frame to the server: command %1, %2")
                    .arg(frame[3])
                    .arg(QString::fromLatin1(item.frame.left(16).toHex(' '))));
            m_host->sender.QueueFrame(frame);
        } else {
            debuglog::line(QStringLiteral("props frame of %1 bytes dropped").arg(item.frame.size()));
        }
        break;
    case PROP_ITEM_CLICK_SEAT:
        // Seats 1 to 3 can be clicked, but not 0. The click is emitted as Pic1's own signal, so it
        // takes the same path as a real click, including this bridge's onItemClicked.
        if (auto p = itemNumber(item.text); p && *p >= 1 && *p <= 3 && c.Tou[static_cast<std::size_t>(*p)] != nullptr)
            emit c.Pic1->itemClicked(c.Tou[static_cast<std::size_t>(*p)]);
        break;
    case PROP_ITEM_KEY:
        // Any 16-bit number is pressed, including the 0 that unparsable text gives. Nothing is
        // pressed when the host has no pressKey.
        if (auto key = itemNumber(item.text)) {
            debuglog::line(QStringLiteral("props key %1 pressed on the table").arg(*key));
            if (m_host->pressKey)
                m_host->pressKey(static_cast<std::int16_t>(*key));
        }
        break;
    case PROP_ITEM_HOVER_SEAT:
        // Hovers accept seats 0 to 3 and point at the centre of the seat's rectangle.
        if (auto p = itemNumber(item.text); p && *p >= 0 && *p <= 3 && c.Tou[static_cast<std::size_t>(*p)] != nullptr) {
            TableItem* tou = c.Tou[static_cast<std::size_t>(*p)];
            emit c.Pic1->itemMouseMove(tou, tou->rect().center());
        }
        break;
    default:
        break;
    }
}

void PropBridge::ShowPropText(QString& text)
{
    // The whole text goes to the chat history, and only its first 45 characters to the system
    // message. The item's text is shortened in place.
    m_host->chat.AddChatHistory(text, kHistoryColumns);
    text = text.left(kSysmsgChars);
    m_host->window.PushSysmsg(text);
}

void PropBridge::ShowPropLabel(
    const QString& text, const std::vector<std::int32_t>& rect, const std::vector<std::int32_t>& style)
{
    TableItem& label = m_controls->LbProp();
    // The label is hidden while it is restyled, then shown and raised.
    label.setVisible(false);
    // For example, rect {100, 20, 5, 6} gives a 100 by 20 label at (5, 6).
    label.setRect(QRectF(rect[2], rect[3], rect[0], rect[1]));
    // A font size of zero or less keeps the label's current font size.
    if (style[2] > 0)
        label.setFontSize(style[2]);
    label.setForeColor(bgrColour(style[3]));
    label.setAlignment(styleAlignment(style[4]));
    label.setCaption(text);
    label.setVisible(true);
    label.toFront();
    // Without a positive interval and a positive tick count, the label stays until it is replaced
    // or cleared.
    if (style[0] > 0 && style[1] > 0)
        m_round->StartLabelTimeout(style[0], style[1]);
}

void PropBridge::Bank_Click()
{
    if (m_host->state.g_iPropState > 0)
        m_calls.setbankstate(0);
}

void PropBridge::Proponeself_MouseMove(double x, double y)
{
    const TableItem* area = m_host->controls.Proponeself;
    // The edges themselves lie outside the area: 0 and the full width or height are rejected.
    if (area == nullptr || x <= 0 || y <= 0 || x >= area->Width() || y >= area->Height())
        return;
    if (m_host->state.g_iPropState <= 0 || m_host->g_bPropVideoShown)
        return;
    // The flag is set before the call, so the video is asked for only once, even when ShowKwVideo
    // returns false.
    m_host->g_bPropVideoShown = true;
    if (m_calls.ShowKwVideo(0, true, 0))
        m_host->g_iPropVideoPos = 1;
}

void PropBridge::FixBuffPos()
{
    m_calls.FixBuffPos();
}

void PropBridge::SetKeyDown(std::int16_t& keyCode)
{
    m_calls.SetKeyDown(keyCode);
}

void PropBridge::setbankstate(int state)
{
    m_calls.setbankstate(state);
}

bool PropBridge::ShowKwVideo(int position, bool show, int reserved)
{
    return m_calls.ShowKwVideo(position, show, reserved);
}

void PropBridge::rec_state(int kind, bool value, int position)
{
    m_calls.rec_state(kind, value ? 1 : 0, position);
}

void PropBridge::RecStateVideo(bool portraitShown, int position)
{
    m_calls.rec_state(REC_STATE_VIDEO, portraitShown ? 1 : 0, position);
}
