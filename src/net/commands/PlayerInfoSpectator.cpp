/*
 * Seats the watch-mode table from the four kept player-info frames. The frame matching the watched
 * player's user number takes position 0, and the others take the positions their seat bits give
 * relative to it. The restored dealer and dice then set the wall cursor and wall end, and each
 * position's portrait, columns and labels are drawn.
 */
#include "net/commands/PlayerInfoCommand.h"

#include "common/Texts.h"
#include "common/TileHelpers.h"
#include "net/commands/PlayerBlock.h"

#include <array>

namespace {
constexpr int kWallImages = 72;
constexpr int kStacksPerSide = 17;
// Wall places after the wall-end image, by the spectator's rule.
constexpr int kWallEndBehind = 70;

// True only for exactly one of the four seat bits; zero and combined bits are rejected.
bool isSeatBit(std::uint8_t seat)
{
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}

// Keeps the remainder in 0..m-1 for negative values too: -3 mod 4 gives 1.
int positiveMod(int v, int m)
{
    return ((v % m) + m) % m;
}
}

// Watch mode: the four kept frames seated around the watched player, whose
// user number the command line gave.
void PlayerInfoCommand::SetUserSeats()
{
    const TableState& t = m_table;
    std::array<UserInfo, 4> scratch {};
    for (size_t i = 0; i < scratch.size(); ++i)
        ParseUserInfo(scratch[i], m_state.g_yWatchBlocks[i]);

    for (size_t i = 0; i < scratch.size(); ++i) {
        if (scratch[i].UserNo != t.g_UserInfo[0].UserNo)
            continue;
        // Only the low nibble of byte 6 carries the seat bit.
        m_seats.custom[0].Seat = m_state.g_yWatchBlocks[i][6] & 0x0F;
        m_seats.custom[0].Account = scratch[i].Account;
        m_sub.hand.ShowZhiNan();
        m_seats.g_UserInfo[0] = scratch[i];
        const std::uint8_t own = t.custom[0].Seat;
        for (size_t v = 0; v < scratch.size(); ++v) {
            Frame& row = m_state.g_yWatchBlocks[v];
            row[6] &= 0x0F;
            const std::uint8_t s = row[6];
            // A row without a valid seat bit, or holding the own seat, gets no position; if no
            // frame matched the watched player, no row is seated at all.
            if (!isSeatBit(s) || !isSeatBit(own) || s == own)
                continue;
            const auto q = static_cast<size_t>(PositionOfSeat(own, s));
            m_seats.custom[q].Seat = s;
            m_seats.custom[q].Account = scratch[v].Account;
            m_seats.g_UserInfo[q] = scratch[v];
        }
        break;
    }

    for (int i = 0; i < 4; ++i) {
        if (!isSeatBit(t.g_yRestoreDealer) || t.custom[static_cast<size_t>(i)].Seat != t.g_yRestoreDealer)
            continue;
        m_seats.custom[static_cast<size_t>(i)].IsZhuang = -1;
        const int d0 = t.g_iRestoreDice[0];
        const int d1 = t.g_iRestoreDice[1];
        // Example: the dealer at position 0 with dice 3 and 4 gives side (0+13-3) mod 4 = 2 and a
        // cursor of ((2*17+3+4)*2) mod 72 = 10; the wall end, 70 places on, wraps to 8.
        const int side = positiveMod(i + 13 - d0, 4);
        m_seating.g_iWallPos =
            static_cast<std::int16_t>(positiveMod((side * kStacksPerSide + d0 + d1) * 2, kWallImages));
        m_seating.g_iWallEnd = static_cast<std::int16_t>((t.g_iWallPos + kWallEndBehind) % kWallImages);
        break;
    }

    for (int j = 0; j < 4; ++j) {
        const UserInfo& u = t.g_UserInfo[static_cast<size_t>(j)];
        const int k = PortraitIndex(u.Face);
        m_sub.window.ShowPortrait(j, k);
        m_sub.results.SetScoreColumn(j, k, u.NickName);
        m_sub.results.SetHeroColumn(j, k, u.NickName);
        m_sub.window.SetSeatLabels(j, QStringLiteral("[") + u.NameTag + QStringLiteral("] ") + u.NickName,
            QString::number(u.Gold, 'f', 0) + QString::fromUtf8(texts::players::kCoins), u.LevelTitle);
    }
}
