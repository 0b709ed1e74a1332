#pragma once

#include "net/commands/CommandFamily.h"

#include <QString>

// The chat frames (command 19) in both directions.
class ChatFrames : public CommandFamily {
public:
    // The record this family writes.
    struct Records {
        TableSeating& seating;
    };

    ChatFrames(const TableState& table, Records records, Services services, Subsystems sub,
        SessionControl& session)
        : CommandFamily(table, services, sub, session), m_seating(records.seating)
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
    // The records this family writes.
    TableSeating& m_seating;
};
