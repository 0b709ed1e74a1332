#pragma once

#include "claims/Claims.h"
#include "common/SoundPlayer.h"
#include "results/Results.h"
#include "social/Chat.h"
#include "social/Props.h"
#include "spectator/Spectator.h"
#include "table/HandCycle.h"
#include "ui/TableWindow.h"
#include "video/Video.h"

// The display subsystems and the table window the session's commands act on.
// The client wires the real ones.
struct Subsystems {
    TableWindow& window;
    HandCycle& hand;
    Claims& claims;
    Results& results;
    Spectator& spectator;
    Video& video;
    Props& props;
    Chat& chat;
    SoundPlayer& sound;
};
