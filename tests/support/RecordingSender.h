#pragma once

#include "common/CommandSender.h"

#include <vector>

// Keeps every command a subsystem sends, in order; queued frames are taken
// and dropped.
class RecordingSender final : public CommandSender {
public:
    void SendCommand(const CmdRec& rec) override { sent.push_back(rec); }
    bool QueueFrame(Frame&) override { return true; }
    std::vector<CmdRec> sent;
};
