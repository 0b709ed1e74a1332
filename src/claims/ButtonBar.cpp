/*
 * Routes the nine bar buttons' clicks to the client's port, the session or the ready step, and
 * swaps their pictures on hover. m_hover marks each button that shows its hover picture, so the
 * table's mouse move can restore them all at once.
 */
#include "claims/ButtonBar.h"

#include "common/ReadyStep.h"

namespace {

constexpr int kReadyStartEntry = 4;
constexpr int kReadyContinueEntry = 6;

}  // namespace

ButtonBar::ButtonBar(const TableState& state, Switches& switches, TableSeating& seating, SeatRecords& seats,
                     CommandSender& sender, ReadySession& session, BarView& view, OfferActions& offer)
    : m_state(state)
    , m_switches(switches)
    , m_seating(seating)
    , m_seats(seats)
    , m_sender(sender)
    , m_session(session)
    , m_view(view)
    , m_offer(offer)
{
}

int ButtonBar::plainEntry(int index) const
{
    // Ready owns entries 4..7. It uses 4/5 before the first hand while the start button is up, and
    // 6/7 otherwise.
    if (index == Ready)
        return m_state.juNum <= 0 && m_state.g_bStartButton ? kReadyStartEntry : kReadyContinueEntry;
    // The buttons after Ready skip its four entries. ChatWindow gives 2, Settings (3) gives 8 and
    // Exit (8) gives 18, and the hover picture is the next entry.
    return index < Ready ? 2 * index : 2 * index + 2;
}

void ButtonBar::AnNiu_Click(int index)
{
    if (index < 0 || index >= kButtons)
        return;
    // Send and Ready are handled before the port's null check, and Ready needs no port at all.
    if (index == Send) {
        if (m_port != nullptr)
            m_port->SendChatLine();
        return;
    }
    if (index == Ready) {
        ready();
        return;
    }
    if (m_port == nullptr)
        return;
    switch (index) {
    case ChatWindow:
        m_port->ToggleChatWindow();
        break;
    case Settings:
        m_port->ToggleSettings();
        break;
    case BossKey:
        m_port->BossKey();
        break;
    case ScoreBoard:
        m_port->ToggleScoreBoard();
        break;
    case HeroBoard:
        m_port->ToggleHeroBoard();
        break;
    case Rules:
        m_port->OpenRulesPage();
        break;
    case Exit:
        // Exit closes the store before its dialog and returns, so it skips the close after the
        // switch.
        if (pluginLoaded())
            m_port->CloseBank();
        m_port->ToggleExitDialog();
        return;
    default:
        return;
    }
    if ((index == Settings || index == ScoreBoard || index == HeroBoard) && pluginLoaded())
        m_port->CloseBank();
}

void ButtonBar::ready()
{
    const TableState& s = m_state;
    // Once the game is over, the ready button takes the player back to the hall instead.
    if (s.g_bGameOver) {
        m_session.LeaveForHall();
        return;
    }
    // A second click while the button is held down sends nothing.
    if (s.g_bAnNiuDown[Ready])
        return;
    m_switches.g_bStartButton = false;
    m_view.SetBarPicture(Ready, kReadyContinueEntry);
    m_view.ShowOwnOkMark();
    m_session.StopReadyCountdown();
    m_view.HideReadyCountdown();
    m_seating.g_bAnNiuDown[Ready] = true;
    // The table is cleared at most once per coming hand.
    if (!m_session.TableCleared())
        m_session.ClearTableForReady();
    SendReady(m_sender, s, m_seats, m_seating, ShuffledSeats::All,
        [this] { m_view.OpenShufflePanel(m_session.GameAdUrl()); });
}

void ButtonBar::AnNiu_MouseMove(int index)
{
    // The flag keeps repeated moves over the same button from setting the picture again.
    if (index < 0 || index >= kButtons || m_hover[static_cast<std::size_t>(index)])
        return;
    m_hover[static_cast<std::size_t>(index)] = true;
    m_view.SetBarPicture(index, plainEntry(index) + 1);
}

void ButtonBar::Pic1_MouseMove(double x, double y)
{
    for (int i = 0; i < kButtons; ++i) {
        if (!m_hover[static_cast<std::size_t>(i)])
            continue;
        m_view.SetBarPicture(i, plainEntry(i));
        m_hover[static_cast<std::size_t>(i)] = false;
    }
    m_offer.DropLiftedTile(x, y);
}
