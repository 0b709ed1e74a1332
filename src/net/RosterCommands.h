#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/Subsystems.h"
#include "net/RosterState.h"

#include <QByteArray>

#include <cstdint>

class ServerSession;
struct PlayerBlockHead;

// The seating and roster commands: the seat names (command 3), the player-info
// frames (20) with the spectator seat-up, players leaving (21) with the leave
// notice, the exit dialog, and the chat frames (19) in both directions.
//
// The server session owns one, built over the roster display it is given.
class RosterCommands {
public:
    RosterCommands(TableState& table, Services services, Subsystems sub, ServerSession& session);

    // Command handlers; the read-time ones (seat name, chat) run as soon as
    // their frame leaves the receive ring.
    void SeatNameRead(const CmdRec& info, const Frame& frame);
    void OnSeatName(const CmdRec& info, const Frame& frame);
    void OnPlayerInfo(const CmdRec& info, const Frame& frame);
    void OnPlayerLeft(const CmdRec& info, const Frame& frame);
    void ChatRead(const CmdRec& info, const Frame& frame);
    // Packs the pending chat line into a chat frame; false (nothing to send)
    // when no line waits. Other commands pass unchanged.
    bool PrepareOutgoing(Frame& frame);

    // The players-left end of the game: seats cleared, connection closed,
    // boards and the leave notice shown. Callers set the notice's text first.
    void ShowOtherExit();
    // The leave notice frmOtherExit's buttons.
    void LeaveNoticeOk();
    void LeaveNoticeCancel();

    // The exit dialog frmExit: whether its penalty warning shows, its load,
    // and its two buttons.
    bool ExitWarningShown() const;
    void ExitDialogLoad();
    void ExitDialogOk();
    void ExitDialogCancel();

    RosterState& state() { return m_state; }
    const RosterState& state() const { return m_state; }

private:
    // Player-info steps.
    bool StoreWatchBlock(const Frame& frame);
    void SetUserSeats();
    void CloseShufflePanel();
    // The screen position of a frame, -1 when it has none (and is dropped).
    int ChoosePosition(std::uint8_t seat) const;
    void ResetRemotePanels();
    void SeatOthers();
    void OwnSeatAgain(const PlayerBlockHead& head);
    void RegisterWithPlugIn(int position);
    void ClearTableIfAllReady();
    void ShowSeatLabels(int position, int faceIndex);
    void ShowWealth(std::int32_t multiple, int position, bool place);
    void CompleteSeating();
    void DrawVoices();
    void ClearForNextHand();

    // Players leaving.
    void RemovePlayer(int position);
    void ReinitPlugInOnce();
    void StartReadyCountdown(const Frame& frame);
    void BackToHall();

    // Chat.
    void ShowPhrase(int position, int kind, int number);
    void ShowChatLine(QString line, int position);


    TableState& m_table;
    Services m_svc;
    Subsystems m_sub;
    RosterState m_state;
    ServerSession* m_session;
};
