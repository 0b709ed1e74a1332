#include "FuzzSetUp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

// A connect()'s destination: its address as IPv6 (an IPv4 one mapped, so
// that both forms of 127.0.0.1 are one) and its port.
using Destination = std::pair<std::array<unsigned char, 16>, quint16>;

std::mutex g_connectLock;
// Destination -> errno of the latest connect() there that met an error of
// the system, since the input started.
std::map<Destination, int> g_connectErrors;

// Inputs whose set-up began, and those of them left unrun.
long g_inputs = 0;
long g_unrun = 0;
// Since the latest input began.
QElapsedTimer g_inputClock;
// Since the first input began: the run's time so far.
QElapsedTimer g_runClock;
// The time the inputs left unrun took in all, each with its pause.
qint64 g_unrunMs = 0;

// Since when the set-up has failed with no success between; not valid
// while it succeeds.
QElapsedTimer g_failingSince;

std::array<unsigned char, 16> mapped(quint32 ipv4NetworkOrder)
{
    std::array<unsigned char, 16> bytes {};
    bytes[10] = 0xff;
    bytes[11] = 0xff;
    std::memcpy(bytes.data() + 12, &ipv4NetworkOrder, 4);
    return bytes;
}

// The destination of an IPv4 or IPv6 address; none (port 0) for another.
Destination destinationOf(const sockaddr* address, socklen_t length)
{
    if (address == nullptr)
        return {};
    if (address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return {mapped(in->sin_addr.s_addr), ntohs(in->sin_port)};
    }
    if (address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        std::array<unsigned char, 16> bytes {};
        std::memcpy(bytes.data(), in6->sin6_addr.s6_addr, 16);
        return {bytes, ntohs(in6->sin6_port)};
    }
    return {};
}

Destination destinationOf(const QHostAddress& address, quint16 port)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return {mapped(htonl(ipv4)), port};
    const Q_IPV6ADDR ipv6 = address.toIPv6Address();
    std::array<unsigned char, 16> bytes {};
    std::memcpy(bytes.data(), ipv6.c, 16);
    return {bytes, port};
}

// "127.0.0.1:41234", "[::1]:41234"
std::string nameOf(const Destination& to)
{
    static const unsigned char prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    char text[INET6_ADDRSTRLEN] = "?";
    const bool ipv4 = std::memcmp(to.first.data(), prefix, sizeof prefix) == 0;
    if (ipv4)
        inet_ntop(AF_INET, to.first.data() + 12, text, sizeof text);
    else
        inet_ntop(AF_INET6, to.first.data(), text, sizeof text);
    return (ipv4 ? std::string(text) : "[" + std::string(text) + "]") + ":" + std::to_string(to.second);
}

const char* errorName(int error)
{
    const char* name = strerrorname_np(error);
    return name ? name : "errno";
}

// "EADDRNOTAVAIL (Cannot assign requested address)"
void printError(int error)
{
    std::fprintf(stderr, "%s (%s)", errorName(error), std::strerror(error));
}

void reportShare()
{
    if (g_unrun > 0)
        std::fprintf(stderr,
            "==fuzz== the set-up failed for %ld of %ld inputs; they were left unrun, and took %.1f s of the run's "
            "%.1f s\n",
            g_unrun, g_inputs, g_unrunMs / 1000.0, g_runClock.elapsed() / 1000.0);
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
        const Destination to = destinationOf(address, length);
        if (to.second != 0) {
            const std::lock_guard<std::mutex> hold(g_connectLock);
            g_connectErrors[to] = error;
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

bool IsSetUpConnectError(int error)
{
    return error != ECONNREFUSED && IsSystemConnectError(error);
}

int ConnectErrorTo(const QHostAddress& address, quint16 port)
{
    const std::lock_guard<std::mutex> hold(g_connectLock);
    const auto found = g_connectErrors.find(destinationOf(address, port));
    return found == g_connectErrors.end() ? 0 : found->second;
}

int SetUpConnectError(const QHostAddress& address, quint16 port, const char* listener, const char* what)
{
    const int error = ConnectErrorTo(address, port);
    if (error != 0 && !IsSetUpConnectError(error))
        FuzzFinding("%s: its connect to %s was refused (%s), though %s listens there: the listener was closed", what,
            nameOf(destinationOf(address, port)).c_str(), errorName(error), listener);
    return error;
}

std::string FailedConnects()
{
    const std::lock_guard<std::mutex> hold(g_connectLock);
    std::string list;
    for (const auto& [to, error] : g_connectErrors)
        list += (list.empty() ? "" : ", ") + nameOf(to) + " " + errorName(error);
    return list.empty() ? "none" : list;
}

void FuzzInputStarted()
{
    if (g_inputs++ == 0) {
        std::atexit(reportShare);
        g_runClock.start();
    }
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
    if (g_inputs > 0) {
        ++g_unrun;
        // The time this input will have taken once its pause is out, and
        // the run's then: a run that the pause would take past the share
        // stops now rather than after it.
        const qint64 inputMs = std::max<qint64>(g_inputClock.elapsed(), kSetUpPauseMs);
        const qint64 unrunMs = g_unrunMs + inputMs;
        const qint64 runMs = g_runClock.elapsed() + (inputMs - g_inputClock.elapsed());
        if (g_unrun > kSetUpFailuresAllowed && unrunMs * 100 > runMs * kSetUpSharePercent) {
            std::fprintf(stderr,
                "==fuzz== the set-up failed for %ld of %ld inputs; with their pauses (this one's to come) they take "
                "%.1f s of the run's %.1f s, over %d %%; the run fails, no finding\n",
                g_unrun, g_inputs, unrunMs / 1000.0, runMs / 1000.0, kSetUpSharePercent);
            std::_Exit(kSetUpFailedExit);
        }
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
    if (g_inputs > 0)
        g_unrunMs += g_inputClock.elapsed();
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
