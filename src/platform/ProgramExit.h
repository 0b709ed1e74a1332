#pragma once

// Ending the process at once, without unload steps: the fatal paths and a hall
// window that has gone away. Tests record the call instead
// (tests/support/RecordingProgramExit.h).
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    virtual void endNow(int code) = 0;
};

class RealProgramExit final : public ProgramExit {
public:
    [[noreturn]] void endNow(int code) override;
};
