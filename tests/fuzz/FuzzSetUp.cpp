#include "FuzzSetUp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

std::mutex g_connectLock;
// Destination port -> errno of the latest connect() there that met an error
// of the system, since the input started.
std::map<quint16, int> g_connectErrors;

// Inputs whose set-up began, and those of them left unrun.
long g_inputs = 0;
long g_unrun = 0;
// Since the latest input began.
QElapsedTimer g_inputClock;

// Since when the set-up has failed with no success between; not valid
// while it succeeds.
QElapsedTimer g_failingSince;

quint16 portOf(const sockaddr* address, socklen_t length)
{
    if (address == nullptr)
        return 0;
    if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in))
        return ntohs(reinterpret_cast<const sockaddr_in*>(address)->sin_port);
    if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6))
        return ntohs(reinterpret_cast<const sockaddr_in6*>(address)->sin6_port);
    return 0;
}

// "EADDRNOTAVAIL (Cannot assign requested address)"
void printError(int error)
{
    const char* name = strerrorname_np(error);
    std::fprintf(stderr, "%s (%s)", name ? name : "errno", std::strerror(error));
}

void reportShare()
{
    if (g_unrun > 0)
        std::fprintf(stderr, "==fuzz== the set-up failed for %ld of %ld inputs; they were left unrun\n", g_unrun,
            g_inputs);
}

}  // namespace

// Every connect() of the process, the program's sockets' included, passes
// through here to the C library's, so that the harness can tell a
// connection the system did not give from one the program did not make.
extern "C" int connect(int fd, const sockaddr* address, socklen_t length)
{
    using Connect = int (*)(int, const sockaddr*, socklen_t);
    static const Connect real = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
    const int result = real(fd, address, length);
    const int error = errno;
    if (result != 0 && IsSystemConnectError(error)) {
        const quint16 port = portOf(address, length);
        if (port != 0) {
            const std::lock_guard<std::mutex> hold(g_connectLock);
            g_connectErrors[port] = error;
        }
    }
    errno = error;
    return result;
}

bool IsSystemConnectError(int error)
{
    switch (error) {
    case EADDRNOTAVAIL:  // no local port left
    case EADDRINUSE:
    case EAGAIN:
    case ECONNREFUSED:  // nobody listens
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EPERM:  // a firewall rule
    case EACCES:
    case ENOBUFS:
    case ENOMEM:
    case ENFILE:
        return true;
    default:
        return false;
    }
}

int ConnectErrorTo(quint16 port)
{
    const std::lock_guard<std::mutex> hold(g_connectLock);
    const auto found = g_connectErrors.find(port);
    return found == g_connectErrors.end() ? 0 : found->second;
}

void FuzzInputStarted()
{
    if (g_inputs++ == 0)
        std::atexit(reportShare);
    g_inputClock.start();
    const std::lock_guard<std::mutex> hold(g_connectLock);
    g_connectErrors.clear();
}

void SetUpSucceeded()
{
    g_failingSince.invalidate();
}

void SetUpFailed(const char* what, int error)
{
    if (!g_failingSince.isValid())
        g_failingSince.start();
    std::fprintf(stderr, "==fuzz== set-up, not the input: %s", what);
    if (error != 0) {
        std::fputs(": ", stderr);
        printError(error);
    }
    std::fputc('\n', stderr);
    if (g_inputs > 0)
        ++g_unrun;
    if (g_unrun > kSetUpFailuresAllowed && g_unrun * 100 > g_inputs * kSetUpFailurePercent) {
        std::fprintf(stderr,
            "==fuzz== the set-up failed for %ld of %ld inputs, over %d %%; the run fails, no finding\n", g_unrun,
            g_inputs, kSetUpFailurePercent);
        std::_Exit(kSetUpFailedExit);
    }
    if (g_failingSince.hasExpired(kSetUpRetryMs)) {
        std::fprintf(stderr, "==fuzz== the set-up failed for %d s with no success; the run fails, no finding\n",
            kSetUpRetryMs / 1000);
        std::_Exit(kSetUpFailedExit);
    }
    // An input's failed set-up takes the pause in all, with the time it
    // took to fail.
    QElapsedTimer paused;
    if (g_inputs > 0)
        paused = g_inputClock;
    else
        paused.start();
    while (!paused.hasExpired(kSetUpPauseMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FuzzFinding(const char* format, ...)
{
    std::fputs("==fuzz== ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    std::abort();
}
