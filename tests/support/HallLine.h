#pragma once

#include <QByteArray>

#include <optional>

// The hall's command line a test starts the client with, in the hall's order
// of fields (as scripts/hall_line.sh builds it for the scripts). A test names
// the fields it is about, HallLine {.key = "k", .port = server.port()}, and
// the others keep a valid default. The parser's own tests keep their literal
// lines: they are about the exact text.
struct HallLine {
    QByteArray account = "acc";
    QByteArray key = "key";
    QByteArray host = "127.0.0.1";
    // Tests whose client never reaches a game server keep this one; the others
    // name their server's.
    int port = 7000;
    QByteArray area = "area";
    int mode = 0;
    QByteArray proxyHost {};
    // Empty unless a proxy is used, as the hall writes it.
    QByteArray proxyPort {};
    QByteArray proxyUser {};
    QByteArray proxyPass {};
    int autoPlay = 0;
    QByteArray hall = "hall";
    QByteArray caption {};
    int props = 0;
    int propArg = 0;
    // Set, the line is the watching form: the first five fields, then the
    // user number of the player watched and no closing '$'.
    std::optional<int> watchedUserNo {};

    QByteArray text() const
    {
        const QByteArray head = account + '$' + key + '$' + host + '$' + QByteArray::number(port) + '$' + area + '$';
        if (watchedUserNo)
            return head + QByteArray::number(*watchedUserNo);
        return head + QByteArray::number(mode) + '$' + proxyHost + '$' + proxyPort + '$' + proxyUser + '$' + proxyPass
            + '$' + QByteArray::number(autoPlay) + '$' + hall + '$' + caption + '$' + QByteArray::number(props) + '$'
            + QByteArray::number(propArg) + '$';
    }
};
