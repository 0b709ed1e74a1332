#include "OpenFileLimit.h"

#include <QStringList>

#include <algorithm>

namespace {

// stdin, stdout and stderr, which the log writes to.
constexpr rlim_t kStandardStreams = 3;
constexpr rlim_t kListeners = 1;
// What the event loop holds open itself (its wake-up and timer descriptors).
constexpr rlim_t kEventLoopFiles = 8;
// Connections accepted and waiting for a place: the hub's lobby.
constexpr rlim_t kLobbyPlaces = RelayHub::kLobbySize;
// Everything but the players, the waiting room and the sockets on their way
// out.
constexpr rlim_t kFixedFiles = kStandardStreams + kListeners + kEventLoopFiles + kLobbyPlaces;
// Sockets on their way out: a refused connection keeps its socket for up to
// two seconds while its refusal goes out. Under a small limit a quarter of
// what the connections may have, at most this many.
constexpr rlim_t kClosingReserve = 1024;
// The smallest waiting room worth running with.
constexpr rlim_t kFewestPlaces = 32;

rlim_t Count(int n)
{
    return static_cast<rlim_t>(std::max(0, n));
}

}  // namespace

rlim_t FilesWanted(const RelayLimits& wanted)
{
    return kFixedFiles + Count(wanted.maxPlayers) + Count(wanted.maxUnauthenticated) + kClosingReserve;
}

OpenFileBudget FitLimits(const RelayLimits& wanted, rlim_t openFiles)
{
    OpenFileBudget out {wanted, {}, false};
    const rlim_t needed = FilesWanted(wanted);
    if (openFiles == RLIM_INFINITY || openFiles >= needed)
        return out;
    const QString limitLine = QStringLiteral("the process may open at most %1 files (ulimit -n) where the relay "
                                             "wants %2")
                                  .arg(openFiles)
                                  .arg(needed);

    // The sockets players and the waiting room may have.
    const rlim_t left = openFiles > kFixedFiles ? openFiles - kFixedFiles : 0;
    const rlim_t sockets = left - std::min(kClosingReserve, left / 4);
    const rlim_t players = Count(wanted.maxPlayers);
    const rlim_t room = Count(wanted.maxUnauthenticated);
    // The room gives up places first, down to its floor (one that wants
    // fewer keeps what it wants); the players have what is left then.
    const rlim_t fewestPlaces = std::min(kFewestPlaces, room);
    const rlim_t fittedRoom = sockets > players ? std::clamp(sockets - players, fewestPlaces, room) : fewestPlaces;
    const rlim_t fittedPlayers = sockets > fittedRoom ? std::min(players, sockets - fittedRoom) : 0;

    if (fittedPlayers == 0) {
        out.unusable = true;
        out.limits.maxPlayers = 0;
        out.limits.maxUnauthenticated = static_cast<int>(fittedRoom);
        out.said = QStringLiteral("%1: too few for even one player besides a waiting room of %2 connections "
                                  "and the rest it holds open, so it cannot run; raise the limit (ulimit -n %3)")
                       .arg(limitLine)
                       .arg(fittedRoom)
                       .arg(needed);
        return out;
    }
    out.limits.maxUnauthenticated = static_cast<int>(fittedRoom);
    out.limits.maxPlayers = static_cast<int>(fittedPlayers);
    QStringList lowered;
    if (fittedRoom < room)
        lowered << QStringLiteral("its waiting room holds %1 connections not logged in instead of %2")
                       .arg(fittedRoom)
                       .arg(room);
    if (fittedPlayers < players)
        lowered << QStringLiteral("it takes %1 %2 instead of %3")
                       .arg(fittedPlayers)
                       .arg(fittedPlayers == 1 ? QStringLiteral("player") : QStringLiteral("players"))
                       .arg(players);
    // Short only of the reserve for sockets on their way out: nothing to lower.
    if (!lowered.isEmpty())
        out.said = QStringLiteral("%1, so %2").arg(limitLine, lowered.join(QStringLiteral(" and ")));
    return out;
}

OpenFileBudget FitOpenFiles(const RelayLimits& wanted)
{
    const rlim_t needed = FilesWanted(wanted);
    rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return {wanted, {}, false};
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < needed) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max == RLIM_INFINITY ? needed : std::min(needed, files.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    return FitLimits(wanted, files.rlim_cur);
}
