/*
 * Shared helpers of the hand commands: session state through the server session, seat-to-position
 * mapping, effect sounds and a count of tiles seen by suit and rank.
 */
#include "net/HandCommands.h"

#include "common/Sound.h"
#include "common/TileHelpers.h"
#include "net/ServerSession.h"

namespace {
// Volume of the deal and discard effects, in the 0..3000 scale of SetWavVolume.
constexpr int kEffectVolume = 3000;
constexpr int kSeenRanks = 10;
}

HandCommands::HandCommands(TableState& table, Services services, Subsystems sub, ServerSession& session,
    RosterCommands& roster)
    : m_table(table), m_svc(services), m_sub(sub), m_session(&session), m_roster(roster)
{
}

SessionState& HandCommands::net()
{
    return m_session->state();
}

int HandCommands::positionOf(std::uint8_t seat) const
{
    // Only the low nibble of the seat counts, as in a received header.
    return PositionOfSeat(ownSeat(), static_cast<std::uint8_t>(seat & 0x0F));
}

void HandCommands::playEffect(int sound)
{
    if (!m_table.g_bSoundOn)
        return;
    m_sub.sound.PlayWav(m_sub.sound.soundFile(sound), false);
    m_sub.sound.SetWavVolume(kEffectVolume);
}

void HandCommands::countSeen(int tile, int times)
{
    // The high nibble of the tile holds the suit bit and the low nibble the rank. For example,
    // 0x24 gives suit index BitIndex(2) and rank 4.
    int suit = BitIndex(static_cast<std::uint8_t>((tile / 16) & 15));
    int rank = tile % 16;
    // Ranks 0 and 10..15 are not counted.
    if (rank < 1 || rank >= kSeenRanks)
        return;
    std::int16_t& seen = m_table.g_iSeen[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
    seen = static_cast<std::int16_t>(seen + times);
}
