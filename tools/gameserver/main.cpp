#include "ScriptServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signals that ask the server to end; the handler hands the number to
// the event loop through this pipe, where printing is safe.
constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing can be done from a signal handler when the pipe is full: one
    // byte in it already ends the server.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

const char* signalName(int number)
{
    switch (number) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

}  // namespace

// gameserver SCRIPT [PORT [ADDRESS]]: listens on 127.0.0.1 or ADDRESS, a
// loopback address (port 0: any free port), prints "port N", plays the script
// and prints, each as it happens, "say TEXT" as a say step is reached and
// "recv cmd=N seat=N v=a,b,c,d" as a frame from the client arrives. It ends
// with one verdict line: "PASS" (exit 0) or "FAIL: why" (exit 1) when the
// script ends, or "stopped by SIGTERM at line N (step)" (exit 128 + the
// signal's number) when SIGTERM, SIGINT or SIGHUP ends it first.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: gameserver SCRIPT [PORT [ADDRESS]]\n");
        return 2;
    }
    ScriptServer server;
    if (!server.loadFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 2;
    }
    quint16 port = argc > 2 ? static_cast<quint16>(QString::fromLocal8Bit(argv[2]).toUInt()) : 0;
    // Another loopback address gives a run its own ports, the well-known
    // video relay port among them, beside other runs on the same machine.
    const QHostAddress address = argc > 3 ? QHostAddress(QString::fromLocal8Bit(argv[3])) : QHostAddress(QHostAddress::LocalHost);
    if (!address.isLoopback()) {
        std::fprintf(stderr, "gameserver: %s is not a loopback address\n", argv[3]);
        return 2;
    }
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fprintf(stderr, "gameserver: no pipe for signals: %s\n", std::strerror(errno));
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kStopSignals)
        ::sigaction(number, &action, nullptr);
    QSocketNotifier signalled(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalled, &QSocketNotifier::activated, &app, [&server, &app, &signalled] {
        unsigned char number = 0;
        if (::read(g_signalPipe[0], &number, 1) != 1 || server.finished())
            return;
        signalled.setEnabled(false);
        // Frames that came in just before the signal are still reported.
        server.stop();
        std::printf("stopped by %s at %s\n", signalName(number), qPrintable(server.position()));
        std::fflush(stdout);
        app.exit(128 + number);
    });

    if (!server.listen(port, address)) {
        std::fprintf(stderr, "cannot listen\n");
        return 2;
    }
    std::printf("port %u\n", server.port());
    std::fflush(stdout);
    QObject::connect(&server, &ScriptServer::said, &app, [](const QString& text) {
        std::printf("say %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    QObject::connect(&server, &ScriptServer::received, &app, [](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    });
    QObject::connect(&server, &ScriptServer::done, &app, [&server, &app](bool passed) {
        if (passed)
            std::printf("PASS\n");
        else
            std::printf("FAIL: %s\n", qPrintable(server.error()));
        std::fflush(stdout);
        app.exit(passed ? 0 : 1);
    });
    server.run();
    return app.exec();
}
