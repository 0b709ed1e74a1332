#pragma once

#include "common/Frame.h"

#include <tuple>
#include <utility>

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

// The objects the command table's rows call into, one per command family. A
// new family is one more element here and its member in the session.
using CommandFamilies = std::tuple<HandFlowCommands&, HandResultCommands&, TableStateCommand&, TableRestore&,
    SeatingCommands&, PlayerInfoCommand&, PlayersLeaving&, ChatFrames&>;

// The single entry for every frame the server sends: takes the server token,
// then runs the row's steps; a command without a row goes to the props
// plug-in.
class Dispatcher {
public:
    Dispatcher(SessionContext& ctx, CommandFamilies families)
        : m_ctx(ctx), m_families(std::tuple_cat(families, std::tie(*this)))
    {
    }

    // Right after a frame has left the receive ring, before any hold or
    // dispatch: the read-time hook of its row.
    void FrameRead(const CmdRec& info, const Frame& frame);
    void HandleCommand(const CmdRec& info, const Frame& frame);
    // Fills the payload of an outgoing command whose payload a command family
    // owns; false when the command is not to be sent.
    bool PrepareOutgoing(Frame& frame);

    // The families and the dispatcher itself, whose own steps are rows too.
    using RowTargets = decltype(std::tuple_cat(std::declval<CommandFamilies>(), std::declval<std::tuple<Dispatcher&>>()));
    using Step = void (*)(RowTargets&, const CmdRec&, const Frame&);
    struct Row {
        int number;
        Step readHook;     // while the frame is read; nullptr for none
        Step sessionStep;  // the session's own part, before the handler
        Step handler;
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
    RowTargets m_families;
};
