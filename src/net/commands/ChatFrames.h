#pragma once

#include "net/commands/CommandFamily.h"

#include <QString>

// The chat frames (command 19) in both directions.
class ChatFrames : public CommandFamily {
public:
    ChatFrames(TableState& table, Services services, Subsystems sub, SessionControl& session)
        : CommandFamily(table, services, sub, session)
    {
    }

    // Read-time hook: the whole frame is taken as soon as it leaves the
    // receive ring.
    void ChatRead(const CmdRec& info, const Frame& frame);
    // Packs the pending chat line into a chat frame; false (nothing to send)
    // when no line waits. Other commands pass unchanged.
    bool PrepareOutgoing(Frame& frame);

private:
    void ShowPhrase(int position, int kind, int number);
    void ShowChatLine(QString line, int position);
};
