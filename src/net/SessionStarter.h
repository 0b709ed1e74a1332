#pragma once

#include "net/ConnectionSettings.h"

#include <QByteArray>
#include <QString>

// What start-up and shut-down ask of the server session. Start-up hands over
// the connection fields, then the login inputs, then asks for the connection.
class SessionStarter {
public:
    virtual ~SessionStarter() = default;
    // Both frame rings' indexes to 0.
    virtual void ResetNetRings() = 0;
    // Takes the connection fields (without the login key); the session owns
    // them from here on.
    virtual void SetConnection(const ConnectionSettings& settings) = 0;
    // The main tick stopped and g_bDirectData set, before the connection step.
    virtual void PrepareConnect() = 0;
    // The account name and the login key for g_yLoginFrame, built once the
    // connection is asked for.
    virtual void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) = 0;
    // Direct mode: the socket connects to the server, the main tick starts
    // with its connect step armed.
    virtual void ConnectDirect() = 0;
    // SOCKS5 mode: the proxy exchange starts; it starts the tick itself.
    virtual void ProxyConnect() = 0;
    // The hall listener answers the hall's messages from here on (MainWndProc);
    // false when it cannot listen under that caption.
    virtual bool InstallHallListener(const QString& caption) = 0;
    virtual void RemoveHallListener() = 0;
    // A hand is in progress (g_bInGame).
    virtual bool InGame() const = 0;
};
