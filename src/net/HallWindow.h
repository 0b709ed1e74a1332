#pragma once

#include "platform/HallLink.h"
#include "platform/ProgramExit.h"

#include <QString>

#include <cstdint>

// The hall window, found by its title on every use.
class HallWindow {
public:
    HallWindow(HallPoster& poster, ProgramExit& exit, const QString& title)
        : m_poster(poster), m_exit(exit), m_title(title)
    {
    }

    bool Exists();
    // A hall is named (the title is not blank) but its window is not there:
    // restoring or minimising it would end the client.
    bool Gone();
    // Posts msg with both parameters 0 when the hall window exists.
    void PostToHall(std::uint32_t msg);
    // Restore or minimise the hall; a missing hall window ends the client at
    // once, saying so on stderr (PostHallCommand); a blank title does nothing.
    void RestoreHall();
    void MinimizeHall();

private:
    void sysCommand(std::uint32_t command);

    HallPoster& m_poster;
    ProgramExit& m_exit;
    const QString& m_title;
};
