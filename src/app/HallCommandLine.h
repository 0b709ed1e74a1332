#pragma once

#include "common/GeneralHelpers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The hall's command line: up to fifteen fields, each ended by "$". A line
// whose last character is not "$" starts a spectator (watch mode); the text
// after the fifth "$" is then the watched player's user number.
//
// Parsing works on the raw bytes so that the byte ranges of the two secrets
// (the login key and the proxy password) are known and can be wiped from the
// process's argument memory afterwards.
struct HallCommandLine {
    static constexpr int kMaxFields = 15;
    static constexpr int kMaxProxyCredential = 255;  // one length byte in the SOCKS5 exchange

    bool empty = true;  // nothing but blanks: the client must refuse to run
    bool g_bWatchMode = false;

    QByteArray account;       // field 1
    QByteArray loginKey;      // field 2, secret
    QString serverHost;       // field 3
    std::int32_t serverPort = 0;    // field 4
    QString areaName;         // field 5
    std::int16_t g_iConnectMode = 0;  // field 6
    QString proxyHost;        // field 7
    std::int32_t proxyPort = 0;     // field 8
    QByteArray proxyUser;     // field 9
    QByteArray proxyPass;     // field 10, secret
    bool g_bAutoMode = false; // field 11
    QString hallTitle;        // field 12
    QString g_sAutoCaption;   // field 13
    std::int16_t g_iPropAllowed = 0;  // field 14
    std::int16_t g_iPropInitArg = 0;  // field 15
    double watchedUserNo = 0;  // watch mode only

    // One line per field that was present but did not convert, naming the
    // field and never quoting a secret's value.
    QStringList problems;
    // False when a field the connection depends on did not convert: the client
    // then must not connect.
    bool connectable = true;

    // Byte ranges [begin, end) of the secrets inside the untrimmed line.
    std::vector<std::pair<int, int>> secretRanges;

    // Wipes the copies of the secrets held here.
    void forgetSecrets();
};

HallCommandLine ParseHallCommandLine(const QByteArray& line);

// The leading number of a text as the hall's automatic-mode switch reads it
// (leading blanks skipped, digits with an optional sign and fraction; 0 when
// there is none).
double LeadingNumber(const QByteArray& text);

// Font size of the area-name label for a name on the normal or the small table.
double LocationFontSize(const QString& areaName, bool smallTable);

