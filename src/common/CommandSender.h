#pragma once

#include "common/Frame.h"

// How the subsystems send to the game server without knowing the session:
// both queue for the main tick, which sends one frame per pass.
class CommandSender {
public:
    virtual ~CommandSender() = default;
    // Builds the frame of a command record (own seat bit already in Seat) and queues it.
    virtual void SendCommand(const CmdRec& rec) = 0;
    // Queues a ready-made frame (the props plug-in's); false when the send ring is full.
    virtual bool QueueFrame(Frame& frame) = 0;
};
