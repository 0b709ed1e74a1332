#pragma once

#include <QByteArray>

#include <cstdint>

struct AppState;
class MessageBoxes;
class ProgramExit;
struct SeatRecords;
class SessionStarter;
struct Switches;
class TableItem;

// What the hall's command line sets at start-up.
struct HallStartTargets {
    // The own account and a watched player's user number.
    SeatRecords& seats;
    // Watch mode, the hall's title, the props switch; the table's scale is read.
    Switches& switches;
    // Automatic mode and its caption, the props user and value, the server's host.
    AppState& app;
    // The area-name label.
    TableItem& location;
    // Takes the connection fields, then the login, then opens the connection.
    SessionStarter& session;
    // A line the client cannot start with is shown here, and the process ends.
    MessageBoxes& boxes;
    ProgramExit& exit;
};

// Start-up from the hall's command line: reading the line, and, once the
// table is ready, connecting to the game server with the line's login.
//
// The login key lives only here between the two steps, in one buffer that is
// never copied: wiped as soon as the session has built its own copy into the
// login frame, or when this goes without connecting.
class HallStart {
public:
    explicit HallStart(HallStartTargets to);
    ~HallStart();
    HallStart(const HallStart&) = delete;
    HallStart& operator=(const HallStart&) = delete;

    // Reads the line (wiped once read) into the targets and hands the
    // connection fields to the session. False when the client cannot start
    // from it (no line at all, or a field the connection needs is wrong): the
    // player has been told why and the process exit seam called.
    bool readLine(QByteArray& line);
    // The session's tick stopped, the login handed over, then the connection
    // in the line's mode; a mode the client does not know, or no line read,
    // connects nothing.
    void connect();

private:
    HallStartTargets m_to;
    QByteArray m_account;
    QByteArray m_loginKey;
    std::int16_t m_connectMode = 0;
    bool m_lineRead = false;
};
