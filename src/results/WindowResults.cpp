/*
 * Implements Results on the table window by delegating. KongNotice and HuNotice compose the notice
 * text, and NoticePopup shows it. Board calls go to the score or hero board held by Boards, and
 * settlement calls go to Settlement. The constructor connects Settlement to the boards through
 * ScoreBoardsTarget, and to the table controls through the SettleReads lambdas. Members are
 * initialised in declaration order, so m_boards exists before m_settleBoards wraps it, and
 * m_settleBoards exists before m_settlement takes it.
 */
#include "results/WindowResults.h"

#include "common/PictureResources.h"
#include "common/TableState.h"
#include "results/HeroBoard.h"
#include "results/ScoreBoard.h"
#include "ui/DesignArtNames.h"
#include "ui/TableControls.h"
#include "ui/TableWindow.h"

namespace {
const QString kNoticeWord = QString::fromUtf8("胡牌类型:");
}

WindowResults::WindowResults(const TableState& table, Settlement::Records records, Parts parts)
    : m_table(table)
    , m_tallies(records.tallies)
    , m_tiles(records.tiles)
    , m_window(parts.window)
    , m_roomBase(parts.roomBase)  // a copy: the settlement reads it too (settleReads below)
    , m_popup(parts.mainWindow, parts.controls)
    , m_boards(parts.mainWindow, parts.window, parts.controls, parts.pictures,
          parts.pictures.design(QLatin1String(designart::kHeroBack.name)), parts.pictures.g_sResFace, table,
          parts.programDir)
    , m_settleBoards(m_boards)
    , m_settlement(table, records, m_settleBoards, settleReads(parts))
{
}

SettleReads WindowResults::settleReads(const Parts& parts)
{
    // The lambdas hold a pointer to the controls, so the controls must outlive the settlement that
    // calls them.
    TableControls* c = &parts.controls;
    SettleReads reads;
    reads.cashCaption = [c](int p) {
        // A position outside 0..3, or a Cash item not set, reads as an empty caption; setCash then
        // does nothing.
        const TableItem* cash = p >= 0 && p < 4 ? c->Cash[static_cast<std::size_t>(p)] : nullptr;
        return cash != nullptr ? cash->caption() : QString();
    };
    reads.setCash = [c](int p, const QString& text) {
        TableItem* cash = p >= 0 && p < 4 ? c->Cash[static_cast<std::size_t>(p)] : nullptr;
        if (cash != nullptr)
            cash->setCaption(text);
    };
    // Reads as empty while lblDifen is not set.
    reads.diceCaption = [c] { return c->lblDifen != nullptr ? c->lblDifen->caption() : QString(); };
    reads.wealthCaption = parts.wealthMultiple;
    reads.roomBase = parts.roomBase;
    return reads;
}

void WindowResults::BuildSettleLog()
{
    m_settlement.BuildSettleLog();
}

void WindowResults::ShowRoundScore()
{
    m_settlement.ShowRoundScore();
}

void WindowResults::ShowHuangZhuang()
{
    m_settlement.ShowHuangZhuang();
}

bool WindowResults::mayPopUp() const
{
    return m_boards.mayPopUp();
}

void WindowResults::ShowGangNotice(int position, std::int16_t kind, const ClaimTiles& tiles)
{
    NoticeText text;
    // With no roomBase function, the amounts use a base of 0.
    const std::int64_t base = m_roomBase ? m_roomBase() : 0;
    // On false, nothing is filled and the popup keeps its previous text.
    if (!KongNotice(m_table, NoticeBooks {m_tallies, m_tiles.g_iIsHu}, position, kind, tiles, base, text))
        return;
    // The popup is filled even when it stays hidden. It pops up only over a visible table, and
    // only when there is a headline.
    m_popup.fill(text);
    if (mayPopUp() && !text.headline.isEmpty())
        m_popup.popUp();
}

void WindowResults::ShowHuNotice()
{
    const NoticeText text = HuNotice(m_table, NoticeBooks {m_tallies, m_tiles.g_iIsHu});
    m_popup.fill(text);
    if (mayPopUp() && text.lines[1].startsWith(kNoticeWord))
        m_popup.popUp();
}

void WindowResults::HideXiaYu()
{
    m_popup.hide();
}

void WindowResults::ClearScoreList(int list)
{
    m_boards.score().clearList(list);
}

void WindowResults::ShowScorePortrait(int position, int faceIndex)
{
    m_boards.score().setPortrait(position, faceIndex);
}

void WindowResults::SetScoreName(int position, const QString& name)
{
    m_boards.score().setName(position, name);
}

void WindowResults::SetScorePortraitTag(int position, int faceIndex)
{
    m_boards.score().setPortraitTag(position, faceIndex);
}

void WindowResults::SetScoreColumn(int position, int faceIndex, const QString& nickName)
{
    ScoreBoard& score = m_boards.score();
    // An out-of-range faceIndex keeps the old portrait, but the name is still set.
    score.setPortrait(position, faceIndex);
    score.setName(position, nickName);
}

void WindowResults::SetHeroColumn(int position, int faceIndex, const QString& nickName)
{
    HeroBoard& hero = m_boards.hero();
    hero.setPortrait(position, faceIndex);
    hero.setName(position, nickName);
}

void WindowResults::ShowScoreBoard()
{
    m_boards.showScore();
}

void WindowResults::CentreScoreBoard()
{
    m_boards.centreScore();
}

void WindowResults::ShowBoards()
{
    m_boards.showBoth();
}

void WindowResults::SetScoreNameColour(int position, std::int32_t colour)
{
    m_boards.score().setNameColour(position, colour);
}

void WindowResults::ResetResults()
{
    // The popup is hidden along with the boards, so no notice from the previous table remains.
    m_popup.hide();
    m_boards.reset();
}
