#pragma once

#include "FrameBuilder.h"

#include "common/Constants.h"
#include "common/Gbk.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// Byte-exact frames of the seating, roster, leaving and chat commands.
namespace rosterframes {

// A player-info frame with the fields most tests look at; the rest stays 0.
struct Player {
    std::uint8_t seat = 0;
    QString nick = QStringLiteral("玩家");
    QByteArray face = "m1";
    std::uint8_t sex = 1;
    std::uint64_t gold = 0;
    QByteArray account = "acc";
    QString nameTag;
    bool ready = false;
    std::int32_t wealth = 0;
    bool dice = false;
    bool propsBlocked = false;
    std::uint64_t userNo = 0;
};

inline FrameBuilder PlayerInfo(const Player& p)
{
    FrameBuilder b(CMD_PLAYER_INFO);
    QByteArray tag = gbk::encode(p.nameTag).left(24);
    // The name tag travels in two-byte units; a lone last byte fills a unit.
    if (tag.size() % 2 == 1)
        tag.append('\0');
    b.seat(p.seat)
        .text(16, gbk::encode(p.nick).left(32))
        .text(48, p.face.left(16))
        .u8(64, p.sex)
        .le64(96, p.gold)
        .text(168, p.account.left(16))
        .text(184, tag)
        .u8(208, p.ready ? 1 : 0)
        .le64(226, p.userNo)
        .le32(234, static_cast<std::uint32_t>(p.wealth))
        .u8(238, p.dice ? 1 : 0)
        .u8(255, p.propsBlocked ? 1 : 0);
    return b;
}

inline Frame SeatName(std::uint8_t seat, const QByteArray& name)
{
    return FrameBuilder(CMD_SEAT_NAME).seat(seat).text(16, name.left(16));
}

// Command 21: byte 8 = 1 sends the first name byte one higher; byte 11 = 1
// the short ready countdown.
inline Frame PlayerLeft(const QByteArray& name, bool shifted = false, bool shortCountdown = false)
{
    FrameBuilder b(CMD_PLAYER_LEFT);
    b.text(16, name.left(16)).u8(8, shifted ? 1 : 0).u8(11, shortCountdown ? 1 : 0);
    if (shifted && !name.isEmpty())
        b.u8(16, static_cast<std::uint8_t>(static_cast<std::uint8_t>(name[0]) + 1));
    return b;
}

inline Frame Chat(std::uint8_t seat, int kind, int phrase, const QByteArray& text, std::uint32_t marker = 0)
{
    return FrameBuilder(CMD_CHAT)
        .seat(seat)
        .value(0, static_cast<std::uint16_t>(kind))
        .value(3, static_cast<std::uint16_t>(phrase))
        .text(16, text.left(200))
        .be32(236, marker);
}

}
