/*
 * Runs the props plug-in's treasure-box round on the table. TakeLayout copies the plug-in's
 * geometry first. PlayBaoXiang lays out the boxes and arms a countdown, which CountdownStep moves
 * on from the main 50 ms tick. A click (ImgProp_Click) or the end of the countdown calls
 * OpenBaoXiang, which slides the chosen boxes to the centre and starts the coin count on m_timer.
 * TimerProp_Timer steps ShowBaoScore through the count, then sends gifts to the seats and ends the
 * hand. The same timer serves StartLabelTimeout, which hides the label after a set number of
 * ticks; Stop halts the countdown and the count.
 */
#include "social/props/BaoRound.h"

#include "common/GeneralHelpers.h"
#include "common/Motion.h"
#include "common/Texts.h"
#include "platform/DebugLog.h"
#include "social/props/PropStates.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Main ticks of 50 ms in a second of the choice countdown.
constexpr int kTicksPerSecond = 20;
// Seconds the player has to choose; the other seats' boxes open with this many left.
constexpr int kChoiceSeconds = 5;
// With 5 seconds to choose, the other seats' boxes open when 2 are left, about three seconds in.
constexpr int kOthersOpenAt = 2;
// Label size: 14 pixels per display column, 50 pixels for up to two lines, 30 per line beyond.
constexpr int kPixelsPerColumn = 14;
// Up to two lines the label is 50 high; three lines give 90.
constexpr int kLabelHeight = 50;
constexpr int kLineHeight = 30;
// Four columns are added to the label's width as margin.
constexpr int kLabelMargin = 4;
// The chat history is 44 columns wide.
constexpr int kHistoryColumns = 44;
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
// The first interval only; OpenBaoXiang and StartLabelTimeout set their own.
constexpr int kTimerProp = 50;
// The blocking pause between the settlement and hiding the coin label.
constexpr float kFinalPauseSeconds = 1.0f;
// The coin count's whole run (interval times steps, both the plug-in's
// 16-bit word): the settlement waits for it, so {32767, 32767} would hold the
// table for about twelve days. Past this the interval is cut first, then the
// steps; a count is over within this many milliseconds.
constexpr int kLongestCoinCountMs = 5000;

// The shortest decimal form of an amount ("-300", "1200", "0.5").
QString amountText(double v)
{
    // The shortest form drops trailing zeros, so 1200.0 shows as "1200".
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Copies only when the vector holds exactly N elements; otherwise the target is left as it was and
// the result is false.
template <typename T, std::size_t N>
bool takeFixed(const std::vector<T>& from, std::array<T, N>& to)
{
    if (from.size() != N)
        return false;
    std::copy(from.begin(), from.end(), to.begin());
    return true;
}
}  // namespace

BaoRound::BaoRound(PropHost& host, PropCalls& calls, PropControls& controls)
    : m_host(host), m_calls(calls), m_controls(controls)
{
    m_timer.setInterval(kTimerProp);
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &BaoRound::TimerProp_Timer);
}

bool BaoRound::TakeLayout(const PropBaoInfo& info)
{
    // The round addresses boxes 0..14 in three groups of five: any other
    // shape cannot drive it.
    bool ok = info.pos.size() == static_cast<std::size_t>(kBoxes) && info.seatPos.size() == 4;
    // Each copy runs only when the checks before it passed.
    ok = ok && takeFixed(info.center, g_lBaoCenter) && takeFixed(info.labelPos, g_lBaoLabelPos)
        && takeFixed(info.anim, g_iBaoAnim) && takeFixed(info.boxSize, g_lBaoSize)
        && takeFixed(info.giftSize, g_lGiftSize);
    if (!ok) {
        debuglog::line(QStringLiteral("treasure-box layout of the props plug-in has a wrong shape; no box round"));
        return false;
    }
    // pos was checked above to hold kBoxes entries.
    std::copy(info.pos.begin(), info.pos.end(), g_lBaoPos.begin());
    std::copy(info.seatPos.begin(), info.seatPos.end(), g_lBaoSeatPos.begin());
    g_oBaoPic = info.boxPicture;
    g_oGiftPic = info.giftPicture;
    return true;
}

bool BaoRound::takesPart(int p) const
{
    const TableState& t = m_host.state;
    const auto i = static_cast<std::size_t>(p);
    // A seat takes part when either of its two info strings is non-empty; callers pass seats 0..3.
    return !t.g_sPropBaoInfo[0][i].isEmpty() || !t.g_sPropBaoInfo[1][i].isEmpty();
}

void BaoRound::placeBox(int k, bool clickable)
{
    const auto i = static_cast<std::size_t>(k);
    // Each box keeps its own position, but all boxes share one size and picture.
    m_controls.placeBox(k, g_lBaoPos[i][0], g_lBaoPos[i][1], g_lBaoSize[0], g_lBaoSize[1], g_oBaoPic, clickable);
}

void BaoRound::setLabelRect(double width, double height)
{
    TableItem& label = m_controls.LbProp();
    // The label is centred on the layout x: width 140 at x 400 gives a left edge of 330.
    label.setRect(QRectF(g_lBaoLabelPos[0] - width / 2, g_lBaoLabelPos[1], width, height));
}

bool BaoRound::PlayBaoXiang()
{
    const TableState& t = m_host.state;
    TableItem& label = m_controls.LbProp();
    label.setCaption(QString());
    // -1 marks a seat with no box chosen yet.
    Prop_BaoChs.fill(-1);
    m_countShown = false;

    int first = -1;
    // The first seat that takes part decides the round. If the own seat 0 takes part, no other
    // seat's boxes are laid out.
    for (int p = 0; p < 4 && first < 0; ++p) {
        if (takesPart(p))
            first = p;
    }
    if (first < 0) {
        m_ownTakesPart = false;
        return false;
    }
    QString message;
    m_ownTakesPart = first == 0;
    debuglog::line(m_ownTakesPart ? QStringLiteral("treasure-box round: the own seat chooses")
                                  : QStringLiteral("treasure-box round: the other seats' boxes"));
    if (m_ownTakesPart) {
        // Boxes are placed only in the box state; the message is shown either way.
        if (t.g_iPropState == PROP_STATE_BOXES) {
            for (int k = 0; k < kGroup; ++k)
                placeBox(k, true);
        }
        message = QString::fromUtf8(texts::props::kChooseBox);
    } else {
        // Groups go to the other seats in the order they take part, not by seat number: the first
        // one gets boxes 0..4, the next 5..9.
        int group = 0;
        for (int j = 1; j < 4; ++j) {
            if (!takesPart(j))
                continue;
            for (int k = kGroup * group; k < kGroup * group + kGroup; ++k)
                placeBox(k, false);
            const double r = m_host.random.next();
            // The box is picked from the seat's group: r = 0.6 gives 2.4, rounded to 2, so group 1
            // gets box 7.
            Prop_BaoChs[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(kGroup * group + RoundHalfEven(r * 4));
            ++group;
        }
        message = QString::fromUtf8(texts::props::kWaitOthers);
    }
    // Display columns times 14 pixels: a 10-column message gives a width of 140.
    const double w = kPixelsPerColumn * GetStrWidth(message);
    // A plug-in label may have left its own size on LbProp.
    label.setFontSize(PropControls::kLabelPoints);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setLabelRect(w, kLabelHeight);
    label.setCaption(message + QLatin1Char('\n') + QString::number(kChoiceSeconds));
    label.setForeColor(kRed);
    label.setVisible(true);
    label.toFront();

    // The countdown starts at 5 seconds with the tick count reset; the label timeout is off so it
    // cannot hide this label.
    g_bPropLabelTimeout = false;
    g_bBaoWaitOn = true;
    g_iBaoTick = 0;
    g_iBaoWait = kChoiceSeconds;
    return true;
}

void BaoRound::CountdownStep()
{
    if (!g_bBaoWaitOn)
        return;
    // Only every 20th call, about one second, changes anything.
    if (++g_iBaoTick < kTicksPerSecond)
        return;
    g_iBaoTick = 0;
    // The second is counted off before checking for a choice, so a click stops the countdown at
    // the next second's boundary.
    --g_iBaoWait;
    if (g_bBaoChosen) {
        g_bBaoWaitOn = false;
        return;
    }
    TableItem& label = m_controls.LbProp();
    if (m_ownTakesPart) {
        label.setCaption(QString::fromUtf8(texts::props::kChooseBox) + QLatin1Char('\n') + QString::number(g_iBaoWait));
        // When the time runs out, a box of the own group is picked at random and opened, as if
        // clicked.
        if (g_iBaoWait <= 0) {
            g_bBaoWaitOn = false;
            // Chosen for the player: the own boxes take no click any more.
            g_bBaoChosen = true;
            for (int k = 0; k < kGroup; ++k)
                m_controls.ImgProp(k).setEnabled(false);
            OpenBaoXiang(RoundHalfEven(m_host.random.next() * 4));
        }
    } else {
        label.setCaption(QString::fromUtf8(texts::props::kWaitPlayers) + QLatin1Char('\n') + QString::number(g_iBaoWait));
        // The caption shows 2 when the other seats' boxes open.
        if (g_iBaoWait <= kOthersOpenAt) {
            g_bBaoWaitOn = false;
            OpenBaoXiang(-1);
        }
    }
}

void BaoRound::ImgProp_Click(int index)
{
    // In the box state only the own group's boxes 0..4 count, and only the first click.
    if (m_host.state.g_iPropState == PROP_STATE_BOXES) {
        // Only the own group can be chosen, and only once.
        if (!g_bBaoChosen && m_ownTakesPart && index >= 0 && index < kGroup) {
            g_bBaoChosen = true;
            OpenBaoXiang(index);
        }
        return;
    }
    // Outside the box state any click takes the boxes away.
    m_controls.removeBoxes();
}

void BaoRound::OpenBaoXiang(int box)
{
    const TableState& t = m_host.state;
    // -1 opens the other seats' choices; any other value is the own choice and goes in slot 0.
    if (box != -1) {
        Prop_BaoChs[0] = static_cast<std::int16_t>(box);
        MoveBao(box, true, 0);
    } else {
        for (int j = 1; j < 4; ++j) {
            if (Prop_BaoChs[static_cast<std::size_t>(j)] != -1)
                MoveBao(Prop_BaoChs[static_cast<std::size_t>(j)], true, 0);
        }
    }
    // The slides let events run: the plug-in may have been shut down
    // meanwhile, and the main tick then ends the hand without it.
    if (t.g_iPropState <= 0)
        return;
    // Every chosen box is hidden and disabled once it has slid.
    for (std::int16_t chosen : Prop_BaoChs) {
        if (chosen != -1) {
            m_controls.ImgProp(chosen).setVisible(false);
            m_controls.ImgProp(chosen).setEnabled(false);
        }
    }
    if (t.g_iPropState == PROP_STATE_BOXES)
        m_calls.ShowGif(1, true);
    // An interval or a step count of 0 would leave the count without ticks
    // or divide by zero: at least 1 of each, and the whole count bounded.
    const int interval = std::clamp<int>(g_iBaoAnim[0], 1, kLongestCoinCountMs);
    m_timer.setInterval(interval);
    g_iBaoAnimStep = 0;
    g_bBaoAnimOn = true;
    // The label timeout is switched off so TimerProp_Timer takes the count branch.
    g_bPropLabelTimeout = false;
    g_iBaoAnimSteps = std::clamp<int>(g_iBaoAnim[1], 1, kLongestCoinCountMs / interval);
    m_countShown = true;
    // Sets up the label and the per-step increments before the first tick.
    ShowBaoScore(-1);
    m_timer.start();
}

void BaoRound::MoveBao(int box, bool toCentre, int seat)
{
    // A box or seat out of range is ignored.
    if (box < 0 || box >= kBoxes || seat < 0 || seat > 3)
        return;
    TableItem& item = m_controls.ImgProp(box);
    ItemMover mover(item);
    if (toCentre) {
        item.setEnabled(false);
        // The start of the box's group: box 7 gives 5, so the other visible boxes 5..9 are hidden.
        const int group = box / kGroup * kGroup;
        for (int k = group; k < group + kGroup; ++k) {
            TableItem& other = m_controls.ImgProp(k);
            if (k != box && other.isVisible()) {
                other.setVisible(false);
                other.setEnabled(false);
            }
        }
        const int x1 = RoundHalfEven(g_lBaoCenter[0] - g_lBaoSize[0] / 2.0);
        const int y1 = RoundHalfEven(g_lBaoCenter[1] - g_lBaoSize[1] / 2.0);
        // The box slides to the centre and is then hidden.
        MoveSmooth(m_host.clock, RoundHalfEven(item.Left()), RoundHalfEven(item.Top()), x1, y1, mover);
        item.setVisible(false);
        return;
    }
    const double left = g_lBaoCenter[0] - g_lGiftSize[0] / 2.0;
    const double top = g_lBaoCenter[1] - g_lGiftSize[1] / 2.0;
    // The box's item is reused as the gift: it is centred on the same point and then slid to the
    // seat's place.
    item.setPicture(QPixmap::fromImage(g_oGiftPic), 0);
    item.setRect(QRectF(left, top, g_lGiftSize[0], g_lGiftSize[1]));
    item.setVisible(true);
    item.toFront();
    const auto& to = g_lBaoSeatPos[static_cast<std::size_t>(seat)];
    MoveSmooth(m_host.clock, RoundHalfEven(left), RoundHalfEven(top), to[0], to[1], mover);
}

void BaoRound::ShowBaoScore(int step)
{
    const TableState& t = m_host.state;
    TableItem& label = m_controls.LbProp();
    const QString coins = QString::fromUtf8(texts::props::kCoins);
    if (step == -1) {
        g_fBaoIncrement.fill(0);
        g_dBaoShown.fill(0);
        g_iBaoNameWidth = 0;
        for (int p = 0; p < 4; ++p) {
            // The names come from the first info string of each seat.
            g_sBaoNames[static_cast<std::size_t>(p)] = t.g_sPropBaoInfo[0][static_cast<std::size_t>(p)];
            g_iBaoNameWidth = std::max(g_iBaoNameWidth, GetStrWidth(g_sBaoNames[static_cast<std::size_t>(p)]));
        }
        int lines = 0;
        int widestLine = 0;
        double largest = 0;
        for (int p = 0; p < 4; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (t.g_dPropCoins[i] > 0) {
                largest = std::max(largest, t.g_dPropCoins[i]);
                // Each step adds an even share: 300 coins over 50 steps is 6 per step.
                g_fBaoIncrement[i] = static_cast<float>(t.g_dPropCoins[i] / g_iBaoAnimSteps);
                // A winning seat takes two lines; a seat that lost takes one.
                lines += 2;
            } else if (t.g_dPropCoins[i] < 0) {
                // A loss has its line in the count too.
                ++lines;
            }
            if (!t.g_sPropBaoInfo[1][i].isEmpty()) {
                // Each '|' piece of the second info string is a line of its own.
                for (const QString& piece : t.g_sPropBaoInfo[1][i].split(QLatin1Char('|'))) {
                    widestLine = std::max(widestLine, GetStrWidth(piece));
                    ++lines;
                }
            }
        }
        const int height = lines <= 2 ? kLabelHeight : kLineHeight * lines;
        // The width of the largest win's text: 1200 gives 4, and no winner gives "0", so 1.
        g_iBaoAmountWidth = static_cast<int>(amountText(largest).size());
        // Name width 6 with amount width 4, against a widest piece of 8, gives 14 × (4 + 10) =
        // 196.
        const int width = kPixelsPerColumn * (kLabelMargin + std::max(g_iBaoNameWidth + g_iBaoAmountWidth, widestLine));
        label.setCaption(QString());
        label.setFontSize(PropControls::kLabelPoints);
        setLabelRect(width, height);
        label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label.setForeColor(kYellow);
        label.setVisible(true);
    } else if (step < g_iBaoAnimSteps) {
        QStringList lines;
        for (int p = 0; p < 4; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (t.g_dPropCoins[i] == 0)
                continue;
            // The value is printed before it is increased, so the count lags one increment behind.
            // Losses have an increment of 0 and show 0 until the end.
            lines << g_sBaoNames[i] + PadLeft(QString::number(RoundHalfEven(g_dBaoShown[i])), g_iBaoAmountWidth) + coins;
            g_dBaoShown[i] += g_fBaoIncrement[i];
        }
        label.setCaption(lines.join(QLatin1Char('\n')));
    } else {
        QStringList lines;
        for (int p = 0; p < 4; ++p) {
            const auto i = static_cast<std::size_t>(p);
            if (t.g_dPropCoins[i] != 0) {
                // The last step shows the exact amounts and adds each line to the chat history and
                // the system message.
                const QString line = g_sBaoNames[i] + PadLeft(amountText(t.g_dPropCoins[i]), g_iBaoAmountWidth) + coins;
                lines << line;
                m_host.chat.AddChatHistory(line, kHistoryColumns);
            }
            if (!t.g_sPropBaoInfo[1][i].isEmpty()) {
                for (const QString& piece : t.g_sPropBaoInfo[1][i].split(QLatin1Char('|'))) {
                    lines << piece;
                    m_host.chat.AddChatHistory(piece, kHistoryColumns);
                }
            }
        }
        const QString caption = lines.join(QLatin1Char('\n'));
        m_host.window.PushSysmsg(caption);
        label.setCaption(caption);
    }
    label.toFront();
}

void BaoRound::StartLabelTimeout(int intervalMs, int ticks)
{
    // The interval is at least 1 ms.
    m_timer.setInterval(std::max(1, intervalMs));
    g_iPropLabelTicks = ticks;
    g_iPropLabelTick = 0;
    g_bPropLabelTimeout = true;
    m_timer.start();
}

void BaoRound::TimerProp_Timer()
{
    const TableState& t = m_host.state;
    // The timer stops on every tick and starts again only where a run goes on.
    m_timer.stop();
    TableItem& label = m_controls.LbProp();
    if (g_bPropLabelTimeout && !g_bBaoAnimOn) {
        // The label hides on the ticks-th tick: interval 1000 with 3 ticks gives about three
        // seconds.
        if (++g_iPropLabelTick == g_iPropLabelTicks) {
            label.setCaption(QString());
            label.setVisible(false);
            g_iPropLabelTick = 0;
            g_bPropLabelTimeout = false;
            return;
        }
        m_timer.start();
        return;
    }
    if (!g_bBaoAnimOn) {
        m_timer.start();
        return;
    }
    // Steps 1 to steps−1 show the running count; the last one shows the exact result.
    if (++g_iBaoAnimStep < g_iBaoAnimSteps) {
        ShowBaoScore(g_iBaoAnimStep);
        m_timer.start();
        return;
    }
    g_bBaoAnimOn = false;
    g_iBaoAnimStep = 0;
    ShowBaoScore(g_iBaoAnimSteps);
    if (t.g_iPropState > 0)
        m_calls.ShowGif(1, false);
    // An own choice sends its gift to seat 0; otherwise each other seat's gift goes to that seat.
    if (Prop_BaoChs[0] != -1) {
        MoveBao(Prop_BaoChs[0], false, 0);
    } else {
        for (int j = 1; j < 4; ++j) {
            if (Prop_BaoChs[static_cast<std::size_t>(j)] != -1)
                MoveBao(Prop_BaoChs[static_cast<std::size_t>(j)], false, j);
        }
    }
    // The hand result comes after the gifts have slid.
    m_host.handEnd.ShowHandResult();
    if (t.g_iPropState > 0) {
        m_calls.InitShowNext(false);
        // The blocking pause and the hiding of the label happen only while the plug-in is still
        // on.
        SleepSeconds(m_host.clock, kFinalPauseSeconds);
        label.setVisible(false);
    }
}

void BaoRound::Stop()
{
    m_timer.stop();
    // The countdown and count flags go off, so later ticks do nothing for them.
    g_bBaoWaitOn = false;
    g_bBaoAnimOn = false;
}
