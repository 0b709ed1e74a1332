/*
 * Shows a watched seat's claim on the tile scene. SideShowAction turns the seat bit into a
 * position, checks that the claim fits that seat's slots and sets the meld tile sizes; for another
 * seat, once watching is ready, it announces the claim with a bubble, a word picture and a voice
 * during a blocking pause. It then lays a chi or pung itself, hands kongs to the kong display, or
 * marks the hand's first winner, and last restacks the side hands so their overlap follows the new
 * slots.
 */
#include "spectator/WatchClaim.h"

#include "common/Constants.h"
#include "common/GeneralHelpers.h"
#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "spectator/WatchCommon.h"
#include "spectator/WatchKong.h"
#include "table/ClaimBubblePlace.h"
#include "table/HandGeometry.h"
#include "table/MeldGeometry.h"

#include <algorithm>
#include <optional>

namespace {

// The bubble stays up this long; a blocking pause.
constexpr float kBubbleSeconds = 2.0f;
constexpr int kFullVolume = 3000;
// Per position, the width and height of a meld tile before scaling, handed to setTileSizes.
constexpr int kMeldSizes[4][2] = {{45, 56}, {45, 35}, {34, 40}, {45, 35}};
constexpr int kSetOutKinds = 4;

// The top seat's bubble hangs from the top portrait Tou(2) (350, 15, 70 x 62
// on the design grid).
constexpr double kTopPortraitTop = 15;
constexpr double kTopPortraitHeight = 62;

// Action words: picture numbers of 碰, 杠, 暗杠, 红中杠, the wild-tile kong,
// 开杠 and 胡; a chi has no word and the bubble keeps the last one.
constexpr int kFirstWordPicture = 183;

struct Announcement {
    std::optional<int> word;  // word index 1..7
    std::optional<voice::Claim> voice;
};

// The same words and voices a player is shown for another seat's claim.
Announcement announcementOf(const TableState& s, int action, int tile2)
{
    // A kaigang of the red dragon takes word 4, of the hand's wild tile word 5, of any other tile
    // word 6; an action not listed, such as a pass, gets neither word nor voice.
    switch (action) {
    case ACT_CHI: return {std::nullopt, voice::Claim::Chi};
    case ACT_PENG: return {1, voice::Claim::Peng};
    case ACT_MINGGANG: return {2, voice::Claim::Kong};
    case ACT_ANGANG: return {3, voice::Claim::Kong};
    case ACT_KAIGANG:
        if (tile2 == TILE_HONGZHONG)
            return {4, voice::Claim::Kong};
        if (tile2 == s.g_iWildTile)
            return {5, voice::Claim::WildTile};
        return {6, voice::Claim::Kong};
    case ACT_HU: return {7, voice::Claim::Hu};
    default: return {};
    }
}

void announce(HandContext& ctx, int action, int p, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    TileScene& scene = ctx.scene;
    constexpr SceneControlId speak = SceneControlId::Speak;
    constexpr SceneControlId words = SceneControlId::Words;
    if (action > ACT_PASS) {
        // The top seat's bubble hangs 0.8 of the way down its portrait, at 15 + 0.8 × 62 = 64.6 on
        // the design grid; the other seats use the common side height. An action not above
        // ACT_PASS raises no bubble.
        const double top = p == POS_TOP ? kTopPortraitTop + 0.8 * kTopPortraitHeight : claimbubble::kSideTop;
        claimbubble::Raise(scene, p, top, s.g_fScaleX, s.g_fScaleY);
    }
    // Only the low byte of the third claimed tile decides which word and voice a kaigang gets.
    const Announcement a = announcementOf(s, action, tiles[2] & 0xFF);
    if (a.word)
        scene.setControlPicture(words, 0, kFirstWordPicture + *a.word);
    if (a.voice && s.g_bSoundOn) {
        const QString base = voice::base(ctx.sound.VoiceDir(), s.g_UserInfo[static_cast<std::size_t>(p)]);
        ctx.sound.PlayWav(voice::claim(base, *a.voice), false);
        ctx.sound.SetWavVolume(kFullVolume);
    }
    // The scene is painted before the blocking pause so the bubble shows during it; the pause is
    // taken even when no bubble or word was set.
    scene.paintNow();
    SleepSeconds(ctx.clock, kBubbleSeconds);
    scene.setControlVisible(speak, p - 1, false);
    scene.setControlVisible(words, 0, false);
}

bool chiPengFits(const CustomInfo& c)
{
    // A chi or pung writes the meld slots up to MeldEnd, reads the first three hand slots and
    // writes the slot just past the hand, so all of these must lie inside the seat, and the hand
    // must hold the two tiles it gives.
    return watch::slotsInside(c.MeldEnd - 2, c.MeldEnd) && c.HandCount >= 2
        && watch::slotsInside(c.HandStart, c.HandStart + 2) && watch::slotsInside(c.HandStart + c.HandCount, c.HandStart + c.HandCount);
}

void layChiPeng(HandContext& ctx, int action, int p, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
    // The claimed discard leaves its pile; without one shown, the meld shows
    // the claimer's two tiles only.
    const bool discardShown = ctx.scene.isImage(s.g_iLastDiscardImg);
    // The discard advanced its pile; the discarder's next place is put back where it stood before
    // it, and the right pile's count loses the tile, so the next discard there reuses that place.
    if (discardShown && s.g_yDiscarderPos <= POS_RIGHT) {
        CustomInfo& d = ctx.seats.custom[s.g_yDiscarderPos];
        d.DiscardX = s.g_vSavedDiscardX;
        d.DiscardY = s.g_iSavedDiscardY;
        if (s.g_yDiscarderPos == POS_RIGHT && s.g_iRightDiscardCount > 0)
            --ctx.tiles.g_iRightDiscardCount;
    }
    // With HandStart 3, HandCount 10 and MeldEnd 5, slots 3 and 4 keep the claimer's two tiles,
    // slot 5 takes the discard, the tile from slot 5 moves to slot 13, and the hand becomes slots
    // 6..13 with MeldEnd 8.
    const int m = c.MeldEnd;
    watch::copySlot(c, m - 2, c.HandStart);
    watch::copySlot(c, m - 1, c.HandStart + 1);
    watch::slot(c, m).Img = discardShown ? s.g_iLastDiscardImg : -1;
    // Only a pung marks its three slots with a kind and code; a chi leaves the copied slots as
    // they were.
    if (action == ACT_PENG) {
        for (int k = 0; k < 3; ++k) {
            watch::slot(c, m - 2 + k).Kind = SLOT_PENG;
            watch::slot(c, m - 2 + k).Code = tiles[static_cast<std::size_t>(k)];
        }
    }
    watch::copySlot(c, c.HandStart + c.HandCount, c.HandStart + 2);
    c.HandCount = static_cast<std::int16_t>(c.HandCount - 2);
    c.HandStart = static_cast<std::int16_t>(c.HandStart + 3);

    const restoregeometry::TileSize sz {s.g_iTileWidth[static_cast<std::size_t>(p)], s.g_iTileHeight[static_cast<std::size_t>(p)]};
    for (int k = 0; k < 3; ++k) {
        const int slotIndex = m - 2 + k;
        const int img = watch::slot(c, slotIndex).Img;
        // A meld slot with no image, as the discard's when none is shown, is skipped.
        if (!ctx.scene.isImage(img))
            continue;
        const meldgeometry::Place at = meldgeometry::MeldTile(p, slotIndex, {c.HandX, c.HandY}, sz, s.g_fScaleX, s.g_fScaleY);
        ctx.scene.place(img, at.left, at.top, sz.width, sz.height);
        hand::showTile(ctx, img, TilePicture(p, tiles[static_cast<std::size_t>(k)]));
        if (p == POS_OWN || p == POS_LEFT)
            ctx.scene.bringToFront(img);
        else if (p == POS_RIGHT)
            ctx.scene.sendToBack(img);
    }
    c.MeldEnd = static_cast<std::int16_t>(c.MeldEnd + 3);

    // The hand's third tile moved to its end: on the side seats it stands
    // there, in the hand row, until the seat's next discard takes it.
    const int last = c.HandStart + c.HandCount - 1;
    const int moved = watch::slot(c, last).Img;
    if (p != POS_OWN && ctx.scene.isImage(moved)) {
        const TileImage& at = ctx.scene.image(moved);
        // StandingTile works from the seat's tile width, so the standing width is set for the call
        // and the meld width put back after it.
        auto& width = ctx.inPlay.g_iTileWidth[static_cast<std::size_t>(p)];
        const std::int16_t meldWidth = width;
        width = hand::scaled(handgeometry::kStandingSizes[p][0], s.g_fScaleX);
        const handgeometry::Place place = handgeometry::StandingTile(s, p, last);
        width = meldWidth;
        ctx.scene.place(moved, place.left, place.top, at.width, at.height);
    }
}

// Colours as the record file stores them (0x00BBGGRR).
constexpr std::int32_t kNameGreen = 0x00FF00;
constexpr std::int32_t kNameRed = 0x0000FF;

// Only the hand's first hu colours the names; a later one changes nothing.
void markWinner(TileDisplay& tiles, TableBoards& boards, int p)
{
    // A winner already recorded leaves the names as they are; otherwise all four turn green and
    // the winner red.
    if (tiles.g_iWinnerPos >= 0)
        return;
    for (int j = 0; j < 4; ++j)
        boards.SetScoreNameColour(j, kNameGreen);
    tiles.g_iWinnerPos = static_cast<std::int16_t>(p);
    boards.SetScoreNameColour(p, kNameRed);
}

void restackSideHand(HandContext& ctx, int action, int p)
{
    if (p != POS_LEFT && p != POS_RIGHT)
        return;
    const TableState& s = ctx.state;
    TileScene& scene = ctx.scene;
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    const int first = std::max<int>(c.HandStart, 0);
    const int end = std::min<int>(c.HandStart + c.HandCount, SEAT_SLOTS);
    // Hiding every hand image and showing each again in slot order re-stacks the row: on the left
    // each later tile comes in front, on the right each later tile goes behind.
    for (int k = first; k < end; ++k) {
        if (scene.isImage(c.Pai[static_cast<std::size_t>(k)].Img))
            scene.setVisible(c.Pai[static_cast<std::size_t>(k)].Img, false);
    }
    for (int k = first; k < end; ++k) {
        const int img = c.Pai[static_cast<std::size_t>(k)].Img;
        if (!scene.isImage(img))
            continue;
        scene.setVisible(img, true);
        if (p == POS_LEFT)
            scene.bringToFront(img);
        else
            scene.sendToBack(img);
    }
    if (action != ACT_KAIGANG)
        return;
    const auto& out = s.g_iSetOutImg[static_cast<std::size_t>(p)];
    const int dragons = std::clamp<int>(c.HongZhongOut, 0, kSetOutKinds);
    const int wilds = std::clamp<int>(c.WildTileOut, 0, kSetOutKinds);
    auto at = [&out](int n) { return out[static_cast<std::size_t>(n)]; };
    if (p == POS_LEFT) {
        // On the left the second slot's tile goes behind and the wild tiles from the second on
        // come in front; when the first slot holds an image, the red dragons go behind, and those
        // past the wild count come back in front.
        if (c.Pai[1].Img >= 0)
            scene.sendToBack(c.Pai[1].Img);
        for (int n = 1; n < wilds; ++n)
            scene.bringToFront(at(kSetOutKinds + n));
        if (c.Pai[0].Img >= 0) {
            for (int n = 0; n < dragons; ++n)
                scene.sendToBack(at(n));
            for (int n = wilds; n < dragons; ++n)
                scene.bringToFront(at(n));
        }
        return;
    }
    for (int n = 0; n < wilds; ++n)
        scene.bringToFront(at(kSetOutKinds + n));
    for (int n = 0; n < dragons; ++n)
        scene.bringToFront(at(n));
}

}  // namespace

void SideShowAction(HandContext& ctx, TableBoards& boards, std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles)
{
    const TableState& s = ctx.state;
    const int p = hand::positionOfSeatBit(s, seat, "watch claim");
    if (p < 0)
        return;
    const CustomInfo& c = s.custom[static_cast<std::size_t>(p)];
    const bool chiPeng = action == ACT_CHI || action == ACT_PENG;
    const bool kong = action == ACT_MINGGANG || action == ACT_ANGANG || action == ACT_KAIGANG;
    // A claim that does not fit is reported and nothing, not even the announcement, is shown.
    if ((chiPeng && !chiPengFits(c)) || (kong && !watchkong::Fits(s, action, p, tiles)))
        return watch::drop("watch claim", QStringLiteral("action %1 does not fit the slots of position %2").arg(action).arg(p));

    hand::setTileSizes(s, ctx.inPlay, kMeldSizes);
    if (p != POS_OWN && s.g_bWatchReady)
        announce(ctx, action, p, tiles);
    if (chiPeng)
        layChiPeng(ctx, action, p, tiles);
    else if (action == ACT_KAIGANG)
        watchkong::LayKaiGang(ctx, p, tiles);
    else if (kong)
        watchkong::LayKong(ctx, action, p, tiles);
    else if (action == ACT_HU)
        markWinner(ctx.tiles, boards, p);
    // The side hands are restacked after every action that fits, hu and pass included.
    restackSideHand(ctx, action, p);
}
