/*
 * Shows another seat's confirmed claim as a speech bubble with an action word, a click and the
 * claimer's voice, and hides it again from the main tick. Show records the bubble's index and
 * restarts the tick count. Tick hides that bubble and the word once 40 passes have gone by since
 * then.
 */
#include "claims/ClaimBubble.h"

#include "common/Sound.h"
#include "common/VoiceNames.h"
#include "table/ClaimBubblePlace.h"

#include <optional>

namespace {

// The top seat's bubble stands this low (design pixels), below its portrait.
constexpr double kTopBubbleTop = 108;
constexpr int kFullVolume = 3000;
// Passes of the 50 ms main tick a bubble stays up.
constexpr int kBubblePasses = 40;

// Action word pictures: 碰, 杠, 暗杠, 红中杠, the wild-tile kong, 开杠, 胡.
constexpr int kWordPeng = 184;
constexpr int kWordKong = 185;
constexpr int kWordConcealedKong = 186;
constexpr int kWordDragonKong = 187;
constexpr int kWordWildKong = 188;
constexpr int kWordKaiGang = 189;
constexpr int kWordHu = 190;

std::optional<voice::Claim> voiceOf(const TableState& s, std::int16_t action, const ClaimTiles& tiles)
{
    switch (action) {
    case ACT_CHI: return voice::Claim::Chi;
    case ACT_PENG: return voice::Claim::Peng;
    case ACT_MINGGANG:
    case ACT_ANGANG: return voice::Claim::Kong;
    case ACT_KAIGANG:
        // A 开杠 of the wild tile has its own voice line, unless the wild tile is the red dragon,
        // which voices as a plain kong.
        if (tiles[2] != TILE_HONGZHONG && tiles[2] == s.g_iWildTile)
            return voice::Claim::WildTile;
        return voice::Claim::Kong;
    case ACT_HU: return voice::Claim::Hu;
    default: return std::nullopt;
    }
}

}  // namespace

void ClaimBubble::Tick(TileScene& scene)
{
    // The count runs whether or not a bubble is up; only Show resets it early.
    if (++m_ticks < kBubblePasses)
        return;
    m_ticks = 0;
    if (m_bubbleIdx < 0)
        return;
    scene.setControlVisible(SceneControlId::Speak, m_bubbleIdx, false);
    scene.setControlVisible(SceneControlId::Words, 0, false);
}

int ClaimBubble::WordPicture(const TableState& s, std::int16_t action, const ClaimTiles& tiles)
{
    switch (action) {
    case ACT_PENG: return kWordPeng;
    case ACT_MINGGANG: return kWordKong;
    case ACT_ANGANG: return kWordConcealedKong;
    case ACT_KAIGANG:
        // The red dragon is tested first, so a red-dragon wild tile still shows the 红中杠 word.
        if (tiles[2] == TILE_HONGZHONG)
            return kWordDragonKong;
        return tiles[2] == s.g_iWildTile ? kWordWildKong : kWordKaiGang;
    case ACT_HU: return kWordHu;
    // Chi and pass have no word picture, so Show leaves the word control's picture as it was.
    default: return 0;
    }
}

void ClaimBubble::Show(HandContext& ctx, int position, std::int16_t action, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    TileScene& scene = ctx.scene;
    // Positions 1..3 map to Speak(0..2), so position 2 uses Speak(1) and the loop below hides
    // Speak(0) and Speak(2).
    const int bubble = position - 1;
    // A pass raises no bubble, yet it still plays the click, takes the bubble index and hides the
    // other bubbles.
    if (action > ACT_PASS) {
        const double top = position == POS_TOP ? kTopBubbleTop : claimbubble::kSideTop;
        claimbubble::Raise(scene, position, top, s.g_fScaleX, s.g_fScaleY);
    }
    hand::playSound(ctx, SOUND_DISCARD);
    if (const int word = WordPicture(s, action, tiles); word > 0)
        scene.setControlPicture(SceneControlId::Words, 0, word);
    if (const auto claim = voiceOf(s, action, tiles); claim && s.g_bSoundOn) {
        const QString base = voice::base(ctx.sound.VoiceDir(), s.g_UserInfo[static_cast<std::size_t>(position)]);
        ctx.sound.PlayWav(voice::claim(base, *claim), false);
        ctx.sound.SetWavVolume(kFullVolume);
    }
    m_bubbleIdx = bubble;
    m_ticks = 0;
    for (int i = 1; i <= 3; ++i) {
        if (i != position)
            scene.setControlVisible(SceneControlId::Speak, i - 1, false);
    }
}
