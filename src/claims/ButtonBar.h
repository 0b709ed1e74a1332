#pragma once

#include "claims/OfferActions.h"
#include "claims/ReadySession.h"
#include "common/CommandSender.h"
#include "common/TableState.h"

#include <array>

// What the bar's buttons reach beyond the claims and the ready step: the
// client's windows and keys, the chat and the props. The client implements it
// (the ready button asks the session itself, through ReadySession).
class BarPort {
public:
    virtual ~BarPort() = default;
    // The chat box's line goes to the table (the chat's own send).
    virtual void SendChatLine() = 0;
    // The chat history window: hidden when shown, else shown beside the table.
    virtual void ToggleChatWindow() = 0;
    virtual void ToggleSettings() = 0;
    virtual void BossKey() = 0;
    // Shown, the score board holds the last finished hand's record; the
    // boards choose that hand themselves.
    virtual void ToggleScoreBoard() = 0;
    virtual void ToggleHeroBoard() = 0;
    virtual void OpenRulesPage() = 0;
    virtual void ToggleExitDialog() = 0;
    // The props plug-in's store closes (only while the plug-in is loaded).
    virtual void CloseBank() = 0;
};

// The bar's own controls: the nine buttons' pictures (entries of
// g_sResButton) and the own ready mark OK(0), in front.
class BarView {
public:
    virtual ~BarView() = default;
    virtual void SetBarPicture(int button, int entry) = 0;
    virtual void ShowOwnOkMark() = 0;
    // The ready countdown beside the own seat goes.
    virtual void HideReadyCountdown() = 0;
    // The seat-shuffle panel opens with the game's advert page.
    virtual void OpenShufflePanel(const QString& adUrl) = 0;
};

// The nine picture buttons AnNiu(0..8) along the table: chat line, chat
// window, ready, settings, boss key, score board, hero board, rules page,
// exit; their hover pictures; and the table's mouse move, which is where the
// pointer leaves whatever it hovered. The bar puts back its own buttons and
// the lifted tile; the other things the pointer leaves go back in their
// owners' handlers of the same move: the player card and the plug-in's video
// overlay (PlayerCard), the frame's buttons (FrameEvents) and the video
// tooltip (the assembly's video wiring).
class ButtonBar {
public:
    static constexpr int kButtons = 9;
    enum Button { Send, ChatWindow, Ready, Settings, BossKey, ScoreBoard, HeroBoard, Rules, Exit };

    // The ready button writes the start-button switch, the bar's held buttons
    // and the shuffle marks, and clears the seat bits when seats are shuffled.
    ButtonBar(const TableState& state, Switches& switches, TableSeating& seating, SeatRecords& seats,
              CommandSender& sender, ReadySession& session, BarView& view, OfferActions& offer);

    // The client's own actions (its windows and keys), which exist only after
    // the claims: the client builds its windows over the table's parts. Set
    // once, right after the client has built them; until then the buttons
    // that need them do nothing.
    void setPort(BarPort* port) { m_port = port; }

    void AnNiu_Click(int index);
    void AnNiu_MouseMove(int index);
    void Pic1_MouseMove(double x, double y);

    // The button's picture entries by its current look.
    int plainEntry(int index) const;
    bool hovered(int index) const { return index >= 0 && index < kButtons && m_hover[static_cast<std::size_t>(index)]; }

private:
    void ready();
    bool pluginLoaded() const { return m_state.g_iPropState > 0; }

    const TableState& m_state;
    Switches& m_switches;
    TableSeating& m_seating;
    SeatRecords& m_seats;
    CommandSender& m_sender;
    ReadySession& m_session;
    BarView& m_view;
    OfferActions& m_offer;
    BarPort* m_port = nullptr;
    std::array<bool, kButtons> m_hover {};
};
