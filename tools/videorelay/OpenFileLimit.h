#pragma once

#include "RelayHub.h"

#include <QString>

// The files the relay may have open: a socket for each player and each
// connection in the waiting room, and some for connections on their way out
// (a refused one keeps its socket while its refusal goes out) and for the
// listener and the lobby.
struct OpenFileBudget {
    // The limits to run with: the waiting room made smaller when the
    // process may not open enough files for it.
    RelayLimits limits;
    // Why the room was made smaller, or empty.
    QString said;
};

// Raises the process's limit of open files (the soft one, up to the hard
// one) to what `wanted` needs, and fits the waiting room into what it gets.
OpenFileBudget FitOpenFiles(const RelayLimits& wanted);
