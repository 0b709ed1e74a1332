#pragma once

#include <QHostAddress>
#include <QtGlobal>

#include <string>

// A fuzz target's own set-up: what comes before the first byte of an input
// and belongs to the harness alone. Only two things of it may fail without a
// finding: a listener that does not listen, and a connection to a listener
// that listens (the harness's own, or the program's that said it listens)
// whose connect() met an error of the system, to exactly the address and port
// the harness set up (no local port left, the address in use, no buffers:
// loopback ports, for one, are all taken for a minute when closed connections
// wait out TIME_WAIT on every ephemeral port). A refusal (ECONNREFUSED) is no
// such error there: a socket that listens refuses no connection (on Linux a
// full listen queue drops the handshake, to be tried again, rather than
// refusing it), so one refused where a listener stands says that the listener
// was closed. Whatever the program does once a link stands (a login refused
// or never finished, a client that ends, a client that never connects though
// the harness listens and its connect there met no such error), a connect to
// another address or port than the one set up (127.0.0.2 for 127.0.0.1 is
// another address), and a refusal where a listener listens are findings:
// FuzzFinding aborts, and libFuzzer keeps the input as crash-*.
//
// An input whose set-up failed is left unrun once it has taken a pause in
// all, and the next one tries again. The run stops with kSetUpFailedExit,
// past libFuzzer's handlers so that no input is kept, when the inputs whose
// set-up failed, with their pauses, take more than kSetUpSharePercent of the
// run's time so far (once more than kSetUpFailuresAllowed have failed), or
// when the set-up has failed for kSetUpRetryMs with no success between.
//
// Why a share of time, and not of inputs: what a failed set-up costs the run
// is time. Its input takes the pause (2 s) where an input that runs takes a
// few milliseconds, so a share of inputs, whether of all the inputs run or of
// a window of the latest ones, lets a run spend nearly all its time pausing
// and pass: with the set-up failing for 2.5 % of the inputs, a minute's run
// paused for 58 s of its 61. A window of inputs also cannot be both short
// enough to see a burst and long enough not to stop a sound run on a few
// unlucky inputs in a row. The share of the run's time that failed set-ups
// took is the loss itself, whatever the inputs' speed, and the rule bounds
// it: once more than kSetUpFailuresAllowed inputs have failed, a run goes on
// only while it has fuzzed for all but kSetUpSharePercent of its time. The
// first kSetUpFailuresAllowed failures are let whatever their share, since in
// the run's first seconds any failure is most of the time so far; a set-up
// that keeps failing from the start is the kSetUpRetryMs rule's.
//
// A failed set-up is seen at once, or within the frame target's 5 s for the
// client's connection, so its input stays well inside libFuzzer's slow-unit
// report (10 s) and the per-input timeout.

// What an input whose set-up failed takes at least, and how long the
// set-up may go on failing.
constexpr int kSetUpPauseMs = 2000;
constexpr int kSetUpRetryMs = 90 * 1000;
// How many inputs may find the set-up failing, however short the run so far,
// and the share of the run's time (since the first input began) past which
// the inputs whose set-up failed, each for its whole time with its pause,
// make the run fail.
constexpr int kSetUpFailuresAllowed = 3;
constexpr int kSetUpSharePercent = 5;
// The exit code of a run whose set-up failed too often.
constexpr int kSetUpFailedExit = 3;

// An errno that connect() (or the socket() before it) meets from the system
// rather than from the program's use of the socket. A process out of file
// descriptors (EMFILE) is none: that is this process's own leak.
bool IsSystemConnectError(int error);

// An error of the system that a connect() to a socket that listens may meet:
// any of IsSystemConnectError's but a refusal (ECONNREFUSED).
bool IsSetUpConnectError(int error);

// The errno of the latest connect() of this process to exactly `address`
// and `port` (the harness's own connects and the program's alike; an IPv4
// address and its IPv4-mapped IPv6 form are one) that met an error of the
// system since the input started; 0 when none did.
int ConnectErrorTo(const QHostAddress& address, quint16 port);

// For a connection the harness set up to `address` and `port`, where
// `listener` listens: ConnectErrorTo's errno when it is an error of the
// system there (the set-up failed), 0 when there is none; a refusal is a
// finding, said with `what` (the connection's step that failed).
int SetUpConnectError(const QHostAddress& address, quint16 port, const char* listener, const char* what);

// The connects since the input started that met an error of the system,
// for a finding's line: "127.0.0.2:41234 ECONNREFUSED", one after another,
// or "none".
std::string FailedConnects();

// Before each input's set-up: counts the input and forgets the connects of
// the one before.
void FuzzInputStarted();

void SetUpSucceeded();

// Says what failed and why (an errno, or 0), stops the run as above, and
// otherwise lets the event loop run out the pause before the caller leaves
// the input unrun. Failures before the first input (the run's listeners in
// LLVMFuzzerInitialize) count only against kSetUpRetryMs.
void SetUpFailed(const char* what, int error = 0);

// A fault of the program: one line behind "==fuzz== ", then abort(), so that
// libFuzzer keeps the input.
[[noreturn]] void FuzzFinding(const char* format, ...) __attribute__((format(printf, 1, 2)));
