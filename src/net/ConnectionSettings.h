#pragma once

#include "common/Constants.h"

#include <QByteArray>
#include <QString>

// What the hall's command line gives the session. The login key and the proxy
// password are secrets: never logged, shown or written.
struct ConnectionSettings {
    QByteArray account;   // field 1, single-byte text
    QByteArray loginKey;  // field 2; wiped by ServerSession::start once in the login frame
    QString serverHost;   // field 3: dotted IPv4 or a host name
    quint16 serverPort = 0;  // field 4
    int connectMode = CONNECT_DIRECT;  // field 6
    QString proxyHost;    // field 7
    quint16 proxyPort = 0;  // field 8
    QByteArray proxyUser;  // field 9, at most 255 bytes
    QByteArray proxyPass;  // field 10, at most 255 bytes
    // The platform's web host named in the welcome line.
    QString webHost = QStringLiteral("tanmu.local");
};
