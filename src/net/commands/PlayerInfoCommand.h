#pragma once

#include "net/commands/CommandFamily.h"
#include "net/commands/PlayerInfoState.h"

#include <cstdint>

struct PlayerBlockHead;

// The player-info frames (command 20): one player's block each, seated at
// its position; in watch mode the first four are kept and seated together
// around the watched player. A completed seating draws the players' voices.
class PlayerInfoCommand : public CommandFamily {
public:
    // The records this family writes.
    struct Records {
        SeatRecords& seats;
        Switches& switches;
        TableSeating& seating;
    };

    PlayerInfoCommand(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session)
        , m_seats(records.seats)
        , m_switches(records.switches)
        , m_seating(records.seating)
    {
    }

    void OnPlayerInfo(const CmdRec& info, const Frame& frame);

    PlayerInfoState& state() { return m_state; }
    const PlayerInfoState& state() const { return m_state; }

private:
    bool StoreWatchBlock(const Frame& frame);
    void SetUserSeats();
    void CloseShufflePanel();
    // The screen position of a frame, -1 when it has none (and is dropped).
    int ChoosePosition(const PlayerBlockHead& head) const;
    void ResetRemotePanels();
    void OwnSeatAgain(const PlayerBlockHead& head);
    void RegisterWithPlugIn(int position);
    void ClearTableIfAllReady();
    void ShowSeatLabels(int position, int faceIndex);
    void ShowWealth(std::int32_t multiple, int position, bool place);
    void CompleteSeating();
    void DrawVoices();
    void ClearForNextHand();

    PlayerInfoState m_state;
    // The records this family writes.
    SeatRecords& m_seats;
    Switches& m_switches;
    TableSeating& m_seating;
};
