#pragma once

#include "platform/Clock.h"
#include "platform/HallLink.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramExit.h"
#include "platform/RandomSource.h"

#include <QString>

// The process-wide seams, owned by the client object and handed to the code
// that needs them. Tests build one from fakes (tests/support/TestServices.h).
struct Services {
    Clock& clock;
    MessageBoxes& boxes;
    RandomSource& random;
    HallPoster& hall;
    ProgramExit& exit;
    // The folder that holds the executable; settings files live here and the
    // hall's common folder is ../common beside it.
    QString programDir;
};
