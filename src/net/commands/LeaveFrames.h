#pragma once

#include "common/TableState.h"

#include <QString>

// The payloads of the commands that end the game at the table, decoded in one
// place into plain values.
namespace leaveframes {

// 21, a player left: 8 = 1 sends the first name byte one higher than its
//     character; 11 = 1 asks for the short ready countdown; 16..31 the leaving
//     player's account name, one byte per character, ended by a zero byte. A
//     first byte that stands for no character leaves the name empty.
struct PlayerLeft {
    QString name;
    bool shortCountdown = false;
    bool operator==(const PlayerLeft&) const = default;
};
PlayerLeft ReadPlayerLeft(const Frame& frame);

// 22, the server ends the game: 16..215 the text to show, GBK, up to the first
//     zero byte; a character starting at 215 does not take byte 216. An empty
//     text leaves the notice to the default one.
struct GameAbort {
    QString text;
    bool operator==(const GameAbort&) const = default;
};
GameAbort ReadGameAbort(const Frame& frame);

}
