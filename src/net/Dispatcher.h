#pragma once

#include "common/Frame.h"
#include "net/FrameCodec.h"

#include <tuple>

class HandFlowCommands;
class HandResultCommands;
class TableStateCommand;
class TableRestore;
class SeatingCommands;
class PlayerInfoCommand;
class PlayersLeaving;
class ChatFrames;
class ConnectionReplies;
class CoinCommands;
class PropFrames;

// The objects the command table's rows call into, one per command family. A
// new family is one more element here and its member in the session.
using CommandFamilies = std::tuple<HandFlowCommands&, HandResultCommands&, TableStateCommand&, TableRestore&,
    SeatingCommands&, PlayerInfoCommand&, PlayersLeaving&, ChatFrames&, ConnectionReplies&, CoinCommands&,
    PropFrames&>;

// The single entry for every frame the server sends: takes the server token,
// then runs the row's steps; a command without a row goes to the props
// plug-in. It only routes: every step is a family's.
class Dispatcher {
public:
    // token: the server token the last frame brought, stamped on the frames
    // sent back (a reconnect reply's token bytes are not taken).
    Dispatcher(ServerToken& token, CommandFamilies families) : m_token(token), m_families(families) {}

    // Right after a frame has left the receive ring, before any hold or
    // dispatch: the read-time hook of its row.
    void FrameRead(const CmdRec& info, const Frame& frame);
    void HandleCommand(const CmdRec& info, const Frame& frame);
    // Fills the payload of an outgoing command whose payload a command family
    // owns; false when the command is not to be sent.
    bool PrepareOutgoing(Frame& frame);

    using Step = void (*)(CommandFamilies&, const CmdRec&, const Frame&);
    struct Row {
        int number;
        Step readHook;     // while the frame is read; nullptr for none
        Step sessionStep;  // the session's own part, before the handler
        Step handler;
    };

private:
    ServerToken& m_token;
    CommandFamilies m_families;
};
