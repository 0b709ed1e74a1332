#pragma once

// Every period and limit of the session. Tests shorten some of them to run
// long sequences (21 reconnect attempts) in seconds.
struct SessionTimings {
    // The main tick: one frame in and one out per pass.
    int tickMs = 50;
    // The server drops a seat that stays silent; one keep-alive every 5 s keeps it.
    int keepAliveMs = 5000;
    // Pause between reconnect attempts: long enough for a server restart to
    // finish, short enough for 21 attempts to fit in about a minute.
    int reconnectIntervalMs = 3000;
    // Attempts counted 0..20: 21 reconnect attempts before giving up.
    int reconnectLastTry = 20;
    // A proxy that neither accepts nor refuses, or that accepts and then
    // leaves a request of the exchange unanswered, is given up after this;
    // the connection and each reply get the whole limit.
    int proxyConnectLimitMs = 10000;
    // Closing the socket waits for the leave frame to drain, at most this long.
    int socketCloseLimitMs = 2000;
    // The leave frame needs time on the wire before the socket closes; a
    // reconnected session's server is slower to take it.
    int leaveWaitMs = 400;
    int leaveWaitReconnectedMs = 800;
    // Receive steps during a hand without any frame: about 1000 s.
    int idlePollLimit = 10000;
};
