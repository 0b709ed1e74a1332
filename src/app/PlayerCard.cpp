/*
 * Shows a floating information card for a seat when the mouse moves over that seat's portrait,
 * labels or remote video view, and sets the doubling tooltips on the multiplier labels. Moves over
 * table items arrive through the table picture's itemMouseMove signal, and moves over video views
 * through an event filter. Both paths go through fillFor, which builds the card on first use,
 * refuses while it is shown and fills nine values, and then showAtTwips places it from twip
 * coordinates worked out from the window and table geometry. A move over the bare table hides the
 * card and clears the props video overlay state kept in AppState.
 */
#include "app/PlayerCard.h"

#include "app/InfoCard.h"
#include "app/MainForm.h"
#include "ui/DesignArtNames.h"
#include "common/Texts.h"

#include <QMouseEvent>

#include <charconv>
#include <cmath>

namespace {

// Pixels to twips for every conversion in this file: a width of 100 pixels is 1500 twips.
constexpr int kTwips = 15;
// Card tops as fractions of the table's height (own seat on the normal and
// on the small table, the other seats) or of the main window's (video views).
constexpr double kOwnCardTop = 0.42;
constexpr double kOwnCardTopSmall = 0.3;
constexpr double kOtherCardTop = 0.11;
constexpr double kVideoCardTop = 0.14;
constexpr int kCardColumns = 3;


// to_chars without a format gives the shortest form that reads back exactly, so 12.5 prints as
// 12.5 and 3.0 prints as 3, with no fixed precision.
QString shortestNumber(double v)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return QString::fromLatin1(text, end - text);
}

// Left and top of the window and of the table in it, and their sizes, in twips.
struct TwipsFrame {
    double L, T, W, H, PL, PT, PW, PH;
};

// The table's geometry is relative to its parent, so callers add the window's left and top to the
// table's.
TwipsFrame framesOf(MainForm& form)
{
    const QRect w = form.geometry();
    const QRect p = form.Pic1().geometry();
    return {double(w.left() * kTwips), double(w.top() * kTwips), double(w.width() * kTwips),
        double(w.height() * kTwips), double(p.left() * kTwips), double(p.top() * kTwips),
        double(p.width() * kTwips), double(p.height() * kTwips)};
}

// The seat's share of a width: (position - 1) x width, whole, divided by 3
// without remainder.
double column(int position, double width)
{
    // Example: position 2 on a width of 9000 gives 9000 / 3 = 3000; position 3 on a width of 10000
    // gives 20000 / 3 = 6666, because the integer division drops the remainder.
    return static_cast<double>(std::llround((position - 1) * width) / kCardColumns);
}

}  // namespace

PlayerCard::PlayerCard(MainForm& form, AppState& app, const TableState& state, Props& props, DesignArtSource art)
    : m_form(form), m_app(app), m_state(state), m_props(props), m_art(std::move(art))
{
    // A null item means the mouse is over the table itself, which hides the card.
    QObject::connect(&form.Pic1(), &PictureBox::itemMouseMove, this,
        [this](TableItem* item, QPointF) { onTableItemMove(item); });
    // Only the remote views 1..3 are watched, and tracking is on so that moves arrive without a
    // button held.
    for (int k = 1; k <= 3; ++k) {
        if (QWidget* view = form.c.vshow[k].widget()) {
            view->setMouseTracking(true);
            view->installEventFilter(this);
        }
    }
}

PlayerCard::~PlayerCard() = default;

InfoCard& PlayerCard::card()
{
    // The card is built on first use, with the design art's background or an empty pixmap when
    // there is no art source; unload destroys it, so the next call builds it again.
    if (!m_card) {
        const QPixmap background = m_art ? m_art(QLatin1String(designart::kInfoCard.name)) : QPixmap();
        m_card = std::make_unique<InfoCard>(&m_form, background);
    }
    return *m_card;
}

bool PlayerCard::isVisible() const
{
    return m_card && m_card->isVisible();
}

void PlayerCard::hide()
{
    if (m_card)
        m_card->hide();
}

void PlayerCard::unload()
{
    m_card.reset();
}

// Returns false for positions outside 0..3, while the card is shown, or for a seat with no
// nickname, so further moves neither refill nor move a card that is already up.
bool PlayerCard::fillFor(int position)
{
    if (position < 0 || position > 3)
        return false;
    const UserInfo& u = m_state.g_UserInfo[position];
    if (isVisible() || u.NickName.isEmpty())
        return false;
    InfoCard& c = card();
    c.setValue(0, u.NickName);
    c.setValue(1, QString::fromUtf8(u.Sex != 0 ? texts::card::kMale : texts::card::kFemale));
    c.setValue(2, u.Place);
    c.setValue(3, shortestNumber(u.Points));
    c.setValue(4, shortestNumber(u.Credit));
    c.setValue(5, QString::number(u.LoginCount));
    c.setValue(6, QString::number(u.DropCount));
    c.setValue(7, QString::number(u.WinCount));
    c.setValue(8, QString::number(u.LoseCount));
    return true;
}

void PlayerCard::showAtTwips(double left, double top)
{
    InfoCard& c = card();
    // Twips are rounded back to pixels: 4500 twips becomes 300 pixels.
    c.move(static_cast<int>(std::lround(left / kTwips)), static_cast<int>(std::lround(top / kTwips)));
    c.show();
}

void PlayerCard::Tou_MouseMove(int position)
{
    if (!fillFor(position))
        return;
    const TwipsFrame f = framesOf(m_form);
    if (position == 0) {
        // The own card sits at the table's left edge, at 0.42 of its height at full scale and at
        // 0.3 when the table is scaled below 1; other seats get a third-wide column at 0.11.
        const double share = m_state.g_fScaleX < 1.0f ? kOwnCardTopSmall : kOwnCardTop;
        showAtTwips(f.PL + f.L, f.PT + f.T + f.PH * share);
    } else {
        showAtTwips(f.PL + f.L + column(position, f.PW), f.PT + f.T + f.PH * kOtherCardTop);
    }
}

void PlayerCard::vshow_MouseMove(int position, double xTwips, double yTwips)
{
    if (position < 1 || position > 3)
        return;
    if (fillFor(position)) {
        const TwipsFrame f = framesOf(m_form);
        // Video cards take their column and top from the whole window's width and height, not the
        // table's.
        showAtTwips(f.PL + f.L + column(position, f.W), f.PT + f.T + f.H * kVideoCardTop);
    }
    const auto& view = m_form.c.vshow[position];
    const double x = xTwips / kTwips;
    const double y = yTwips / kTwips;
    // The edges count as outside the view because the bounds are strict, and a view without a
    // widget never counts as inside.
    const bool inside = view.widget() != nullptr && x > 0 && x < view->width() && y > 0 && y < view->height();
    // The overlay is asked for at most once until tableMouseMove clears g_bPropVideoShown; the
    // stored position is the seat plus one, so seat 2 is stored as 3 and 0 means none.
    if (inside && m_state.g_iPropState >= 1 && !m_app.g_bPropVideoShown) {
        m_app.g_bPropVideoShown = true;
        if (m_props.ShowKwVideo(position, true, 0))
            m_app.g_iPropVideoPos = static_cast<std::int16_t>(position + 1);
    }
}

void PlayerCard::tableMouseMove()
{
    hide();
    m_app.g_bPropVideoShown = false;
    // Stored positions 1..4 map back to seats 0..3 for the hide call, and the stored position is
    // cleared even when the plug-in is not loaded and no hide call is made.
    if (m_app.g_iPropVideoPos >= 1 && m_app.g_iPropVideoPos <= 4) {
        if (m_state.g_iPropState > 0)
            m_props.ShowKwVideo(m_app.g_iPropVideoPos - 1, false, 0);
        m_app.g_iPropVideoPos = 0;
    }
}

void PlayerCard::diceTooltips()
{
    if (m_state.g_bDiceDouble == 0)
        return;
    TableControls& c = m_form.c;
    // The tip is rebuilt on each move from the label's current caption, so it follows changes to
    // the base value.
    const QString tip = QString::fromUtf8(texts::card::kDiceTip) + c.lblDifen->caption();
    c.imgBeishu->setToolTip(tip);
    c.lblDifen->setToolTip(tip);
}

void PlayerCard::wealthTooltips()
{
    if (m_state.isWealthMutiple == 0)
        return;
    TableControls& c = m_form.c;
    const QString tip = QString::fromUtf8(texts::card::kWealthTip) + c.lbwealth->caption();
    c.Imgwealth->setToolTip(tip);
    c.lbwealth->setToolTip(tip);
}

void PlayerCard::onTableItemMove(TableItem* item)
{
    if (item == nullptr) {
        tableMouseMove();
        return;
    }
    TableControls& c = m_form.c;
    // Any of a seat's four items shows that seat's card, and the first seat matched wins.
    for (int p = 0; p < 4; ++p) {
        if (item == c.Tou[p] || item == c.Nid[p] || item == c.Cash[p] || item == c.Level[p]) {
            Tou_MouseMove(p);
            return;
        }
    }
    if (item == c.imgBeishu)
        imgBeishu_MouseMove();
    else if (item == c.lblDifen)
        lblDifen_MouseMove();
    else if (item == c.Imgwealth)
        Imgwealth_MouseMove();
    else if (item == c.lbwealth)
        lbwealth_MouseMove();
}

bool PlayerCard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    for (int k = 1; k <= 3; ++k) {
        if (watched != m_form.c.vshow[k].widget())
            continue;
        // The position is in view pixels and is turned into twips here because vshow_MouseMove
        // takes twips and converts back.
        const QPointF at = static_cast<QMouseEvent*>(event)->position();
        vshow_MouseMove(k, at.x() * kTwips, at.y() * kTwips);
        // The view keeps its own use of the move, but the move must not rise
        // to the table, whose own move would hide the card again at once.
        watched->event(event);
        event->accept();
        return true;
    }
    // Other events and objects that are not watched pass through unfiltered.
    return false;
}
