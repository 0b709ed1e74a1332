#pragma once

#include "common/Frame.h"

#include <cstdint>

struct SessionContext;
class HandFlowCommands;
class HandResultCommands;
class TableStateCommand;
class TableRestore;
class SeatingCommands;
class PlayerInfoCommand;
class PlayersLeaving;
class ChatFrames;
class Dispatcher;

// The session states a command can arrive in. A row of the command table
// names the states in which its frame is handled; a frame in any other state
// is dropped by the dispatcher alone.
enum class SessionPhase : std::uint8_t {
    LoggingIn = 1,  // login or reconnect frame sent, no reply yet
    Idle = 2,       // logged in, no hand running
    InHand = 4,
};
using PhaseSet = std::uint8_t;
constexpr PhaseSet kAnyPhase = 0x07;

// The objects the command table's rows call into, one per command family;
// session is the dispatcher itself, set when it is built.
struct CommandFamilies {
    HandFlowCommands& handFlow;
    HandResultCommands& handResult;
    TableStateCommand& tableState;
    TableRestore& restore;
    SeatingCommands& seating;
    PlayerInfoCommand& playerInfo;
    PlayersLeaving& leaving;
    ChatFrames& chat;
    Dispatcher* session = nullptr;
};

// The single entry for every frame the server sends: takes the server token,
// checks the row's phases, then runs the row's steps; a command without a
// row goes to the props plug-in.
class Dispatcher {
public:
    Dispatcher(SessionContext& ctx, CommandFamilies families) : m_ctx(ctx), m_families(families)
    {
        m_families.session = this;
    }

    // Right after a frame has left the receive ring, before any hold or
    // dispatch: the read-time hook of its row.
    void FrameRead(const CmdRec& info, const Frame& frame);
    void HandleCommand(const CmdRec& info, const Frame& frame);
    // Fills the payload of an outgoing command whose payload a command family
    // owns; false when the command is not to be sent.
    bool PrepareOutgoing(Frame& frame);
    SessionPhase Phase() const;

    using Step = void (*)(CommandFamilies&, const CmdRec&, const Frame&);
    struct Row {
        int number;
        const char* name;
        Step readHook;     // while the frame is read; nullptr for none
        Step sessionStep;  // the session's own part, before the handler
        Step handler;
        PhaseSet allowed;
    };

    // The session's own handlers and steps.
    void PropPath(const CmdRec& info, const Frame& frame);
    void Reveal(const CmdRec& info, const Frame& frame);
    void GameAbort(const CmdRec& info, const Frame& frame);
    void PropScore(const CmdRec& info, const Frame& frame);
    void OwnCoins(const CmdRec& info, const Frame& frame);
    void OtherCoins(const CmdRec& info, const Frame& frame);
    void LoginReply(const CmdRec& info, const Frame& frame);
    void ReconnectReply(const CmdRec& info, const Frame& frame);
    // A hand start shows the session works: the reconnect attempts start over.
    void ResetReconnectTries(const CmdRec& info, const Frame& frame);
    void TakeReconnectKey(const CmdRec& info, const Frame& frame);

private:
    SessionContext& m_ctx;
    CommandFamilies m_families;
};
