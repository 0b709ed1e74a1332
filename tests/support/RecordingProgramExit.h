#pragma once

#include "platform/ProgramExit.h"

// Records the end of the process instead of ending it.
class RecordingProgramExit final : public ProgramExit {
public:
    void endNow(int code) override
    {
        ended = true;
        lastCode = code;
    }
    bool ended = false;
    int lastCode = 0;
};
