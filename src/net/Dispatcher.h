#pragma once

#include "common/TableState.h"

struct SessionContext;

// The single entry for every frame the server sends: takes the server token,
// then runs the handler the command table names, or hands the frame to the
// props plug-in.
class Dispatcher {
public:
    explicit Dispatcher(SessionContext& ctx) : m_ctx(ctx) {}

    void HandleCommand(CmdRec& info);
    // The name of a command number, "" for one without an entry.
    static const char* CommandName(int number);

    using Handler = void (Dispatcher::*)(CmdRec& info);
    struct Entry {
        int number;
        const char* name;
        Handler handler;
    };

private:
    friend struct CommandTable;

    void PropPath(CmdRec& info);
    void Foreign(CmdRec& info);
    void Reveal(CmdRec& info);
    void Chat(CmdRec& info);
    void GameAbort(CmdRec& info);
    void PropScore(CmdRec& info);
    void OwnCoins(CmdRec& info);
    void OtherCoins(CmdRec& info);
    void LoginReply(CmdRec& info);
    void ReconnectReply(CmdRec& info);

    SessionContext& m_ctx;
};
