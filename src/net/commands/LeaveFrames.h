#pragma once

#include "common/TableState.h"

#include <QString>

// The payloads of the commands that end the game at the table, decoded in one
// place into plain values.
namespace leaveframes {

// 22, the server ends the game: 16..215 the text to show, GBK, up to the first
//     zero byte; a character starting at 215 does not take byte 216. An empty
//     text leaves the notice to the default one.
struct GameAbort {
    QString text;
    bool operator==(const GameAbort&) const = default;
};
GameAbort ReadGameAbort(const Frame& frame);

}
