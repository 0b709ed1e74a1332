#pragma once

#include "RelayHub.h"

#include <QString>

#include <sys/resource.h>

// The files the relay may have open: a socket for each player, each
// connection in the waiting room and each in the lobby, the listener, the
// standard streams (the log goes to stderr), the event loop's own, and some
// for connections on their way out (a refused one keeps its socket while
// its refusal goes out).
struct OpenFileBudget {
    // The limits to run with: the waiting room made smaller, and then the
    // players fewer, when the process may not open enough files for them.
    RelayLimits limits;
    // What was made smaller and why, or why the relay cannot run; empty when
    // nothing was.
    QString said;
    // Not even one player fits besides the waiting room and the rest: the
    // relay should say `said` and not start.
    bool unusable = false;
};

// The files the relay needs to run with `wanted` as it is.
rlim_t FilesWanted(const RelayLimits& wanted);

// Fits `wanted` into a process that may open at most `openFiles` files
// (RLIM_INFINITY for no limit): first the waiting room is made smaller, down
// to a floor, then the players fewer.
OpenFileBudget FitLimits(const RelayLimits& wanted, rlim_t openFiles);

// Raises the process's limit of open files (the soft one, up to the hard
// one) to what `wanted` needs, and fits the limits into what it gets.
OpenFileBudget FitOpenFiles(const RelayLimits& wanted);
