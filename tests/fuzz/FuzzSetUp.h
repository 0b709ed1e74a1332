#pragma once

#include <QtGlobal>

// A fuzz target's own set-up: what comes before the first byte of an input
// and belongs to the harness alone. Only two things of it may fail without
// a finding: a listener that does not listen, and a connection that meets an
// error of the system on connect() (no local port left, the address in use,
// nobody listening: loopback ports, for one, are all taken for a minute when
// closed connections wait out TIME_WAIT on every ephemeral port). Whatever
// the program does once a link stands (a login refused or never finished, a
// client that ends, a client that never connects though the harness
// listens and its connect met no such error) is a finding: FuzzFinding
// aborts, and libFuzzer keeps the input as crash-*.
//
// An input whose set-up failed is left unrun once it has taken a pause in
// all, and the next one tries again. The run stops with kSetUpFailedExit,
// past libFuzzer's handlers so that no input is kept, when the set-up has
// failed for more than kSetUpFailurePercent of the inputs run (beyond the
// first kSetUpFailuresAllowed), or for kSetUpRetryMs with no success
// between. A failed set-up is seen at once, or within the frame target's
// 5 s for the client's connection, so its input stays well inside
// libFuzzer's slow-unit report (10 s) and the per-input timeout.

// What an input whose set-up failed takes at least, and how long the
// set-up may go on failing.
constexpr int kSetUpPauseMs = 2000;
constexpr int kSetUpRetryMs = 90 * 1000;
// How many inputs may find the set-up failing, however few have run, and
// the share of the inputs run past which the run fails.
constexpr int kSetUpFailuresAllowed = 3;
constexpr int kSetUpFailurePercent = 5;
// The exit code of a run whose set-up failed too often.
constexpr int kSetUpFailedExit = 3;

// An errno that connect() (or the socket() before it) meets from the system
// rather than from the program's use of the socket. A process out of file
// descriptors (EMFILE) is none: that is this process's own leak.
bool IsSystemConnectError(int error);

// The errno of the latest connect() of this process to `port` (a loopback
// port: the harness's own connects and the program's alike) that met an
// error of the system since the input started; 0 when none did.
int ConnectErrorTo(quint16 port);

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
