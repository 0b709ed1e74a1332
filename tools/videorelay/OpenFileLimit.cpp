#include "OpenFileLimit.h"

#include <sys/resource.h>

#include <algorithm>

namespace {

// Sockets on their way out, the listener, the lobby and what the process
// itself holds open.
constexpr rlim_t kReserve = 1024;
// The smallest waiting room worth running with.
constexpr int kFewestPlaces = 32;

}  // namespace

OpenFileBudget FitOpenFiles(const RelayLimits& wanted)
{
    OpenFileBudget out {wanted, {}};
    const rlim_t players = static_cast<rlim_t>(wanted.maxPlayers);
    const rlim_t needed = players + static_cast<rlim_t>(wanted.maxUnauthenticated) + kReserve;
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return out;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < needed) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max == RLIM_INFINITY ? needed : std::min(needed, files.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= needed)
        return out;
    // What is left after the players, less a quarter of it (at most the
    // whole reserve) for the rest.
    const rlim_t left = files.rlim_cur > players ? files.rlim_cur - players : 0;
    const rlim_t places = left - std::min(kReserve, left / 4);
    out.limits.maxUnauthenticated = std::max(kFewestPlaces, static_cast<int>(places));
    out.said = QStringLiteral("the process may open at most %1 files (ulimit -n) where the relay wants %2, so its "
                              "waiting room holds %3 connections not logged in instead of %4")
                   .arg(files.rlim_cur)
                   .arg(needed)
                   .arg(out.limits.maxUnauthenticated)
                   .arg(wanted.maxUnauthenticated);
    return out;
}
