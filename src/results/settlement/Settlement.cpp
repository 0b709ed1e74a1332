/*
 * Copies the table state into plain input structs, runs the settlement calculations on them and
 * writes their results to the boards and the records. BuildSettleLog snapshots the hand, appends
 * each position's log lines to its board column and stores the hu flags and trimmed type names.
 * ShowRoundScore and ShowHuangZhuang read a RoundInput, apply the output of RoundScore or
 * DrawnHandScore, clear the prop results that input carried, then show the score board and save
 * the round record. Nothing is written through m_table; every write goes through the Records
 * references or the boards.
 */
#include "results/settlement/Settlement.h"

#include "common/TableState.h"
#include "results/settlement/SettleLog.h"

#include <algorithm>

namespace {

// Turns a position or row counter into an array subscript; every caller passes a counter that
// starts at 0.
std::size_t at(int p)
{
    return static_cast<std::size_t>(p);
}

// The colour value handed to setNameColour for each name the log marks red.
constexpr std::int32_t kRed = 0x0000FF;
// Board lists 0..3 are the upper columns by position and 4..7 the lower ones, so position p's
// lower list is kUpperLists + p.
constexpr int kUpperLists = 4;

}  // namespace

Settlement::Settlement(const TableState& table, Records records, SettleBoards& boards, SettleReads reads)
    : m_table(table), m_rec(records), m_boards(boards), m_reads(std::move(reads))
{
}

settle::SettleSnapshot Settlement::snapshot() const
{
    using namespace settle;
    const TableState& t = m_table;
    SettleSnapshot s;
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        // A reader callback that is not set gives an empty caption here, or a base of 0 below,
        // instead of calling an empty std::function.
        s.cashCaption[k] = m_reads.cashCaption ? m_reads.cashCaption(p) : QString();
        s.isZhuang[k] = t.custom[k].IsZhuang;
        s.pig[k] = t.check_Pig[k][0];
        s.notReady[k] = t.check_Pig[k][1];
        s.jiaoTypeFlag[k] = t.g_lJiaoTypeFlag[k];
        s.chaJiaoSide[k] = t.g_iChaJiao[k][0];
        s.chaJiaoAmount[k] = t.g_iChaJiao[k][1];
        // Only the 归 item of each seat's current hu row is copied; the 查叫 section reads it as
        // lastGui.
        s.lastGui[k] = t.g_iCurHuItem[k][HU_ITEM_GUI];
    }
    s.roomBaseGold = m_reads.roomBase ? m_reads.roomBase() : 0;
    s.ownSeat = t.custom[0].Seat;
    s.isHu = t.g_iIsHu;
    s.huSeat = t.g_iHuSeat;
    s.seatBaoJiao = t.g_iSeatBaoJiao;
    s.guiCount = t.g_iGuiCount;
    s.unitGold = t.g_lUnitGold;

    // The count is clamped to the fixed log rows: a count of -1 gives no events, and a count above
    // kHuLogRows stops at the last row.
    const int events = std::clamp<int>(t.g_vHuLogCount, 0, TableState::kHuLogRows);
    for (int n = 0; n < events; ++n) {
        const auto row = at(n);
        HuEvent e;
        for (int p = 0; p < 4; ++p) {
            const auto& items = t.g_iHuItemLog[row][at(p)];
            e.units[at(p)] = items[HU_ITEM_AMOUNT];
            e.discarder[at(p)] = items[HU_ITEM_DISCARDER];
            e.extraGui[at(p)] = items[HU_ITEM_GUI];
            e.zimo[at(p)] = items[HU_ITEM_ZIMO];
            e.typeNameEach[at(p)] = t.g_sHuTypeNameEach[row][at(p)];
            e.before[at(p)] = t.g_iHuBefore[row][at(p)];
        }
        e.typeName = t.g_sHuTypeName[row];
        s.events.push_back(e);
    }

    // Clamped like the hu count, so a bad kong count never reads past the ledger rows.
    const int kongs = std::clamp<int>(t.g_iGangCount, 0, TableState::kKongLedgerRows);
    for (int g = 0; g < kongs; ++g) {
        const auto row = at(g);
        KongEntry k;
        k.kind = t.g_vGangKind[row];
        k.from = t.g_iGangFrom[row];
        std::copy(t.g_iGangTile[row].begin(), t.g_iGangTile[row].end(), k.tile.begin());
        std::copy(t.g_iGangState[row].begin(), t.g_iGangState[row].end(), k.state.begin());
        s.kongs.push_back(k);
    }
    // Only the exact value 1 counts as a robbed kong.
    s.qiangGang = t.g_iIsQiangGang == 1;
    s.qiangGangPos = t.g_iQiangGangPos;
    return s;
}

settle::RoundInput Settlement::roundInput() const
{
    using namespace settle;
    const TableState& t = m_table;
    RoundInput in;
    in.juNum = t.juNum;
    in.unitGold = t.g_lUnitGold;
    in.diceDouble = t.g_bDiceDouble != 0;
    in.diceCaption = m_reads.diceCaption ? m_reads.diceCaption() : QString();
    in.wealthDouble = t.isWealthMutiple != 0;
    in.wealthCaption = m_reads.wealthCaption ? m_reads.wealthCaption() : QString();
    in.feePercent = t.g_iFeePercent;
    in.feeText = t.g_sFeeText;
    in.sessionTotal = t.g_dSessionTotal;
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        in.handWin[k] = t.custom[k].HandWin;
        in.handUnits[k] = t.g_dHandUnits[k];
        in.subTotal[k] = t.g_lSubTotal[k];
        in.capped[k] = t.g_yCapped[k];
        // Only the low byte of the gold-unit item is tested; a value of 1 there sets inCoins for
        // that seat.
        in.inCoins[k] = (t.g_iCurHuItem[k][HU_ITEM_GOLDUNIT] & 0xFF) == 1;
        const UserInfo& u = t.g_UserInfo[k];
        in.players[k] = PlayerTotals {u.Gold, u.Points, u.WinCount, u.LoseCount};
        in.cashCaption[k] = m_reads.cashCaption ? m_reads.cashCaption(p) : QString();
        // The upper board lines as they stand before the summary; apply later replaces them with
        // out.upper.
        in.upper[k] = m_boards.lines(p);
        in.propResult[k] = t.g_sPropResult[k];
        in.propCoins[k] = t.g_dPropCoins[k];
    }
    return in;
}

void Settlement::BuildSettleLog()
{
    // The whole log is built from the snapshot before the boards or records are touched.
    const settle::SettleLog log = settle::BuildSettleLines(snapshot());
    for (int p = 0; p < 4; ++p) {
        // The log lines are appended to the column's existing lines.
        m_boards.setLines(p, m_boards.lines(p) + log.lines[at(p)]);
        if (log.nameRed[at(p)])
            m_boards.setNameColour(p, kRed);
    }
    // The hu flags, with the last hu's winners marked, replace the display's flags.
    m_rec.tiles.g_iIsHu = log.isHu;
    // Names past the hu log rows are dropped: five names against four rows fill rows 0..3.
    for (int n = 0; n < log.typeNames.size() && n < TableState::kHuLogRows; ++n)
        m_rec.tallies.g_sHuTypeName[at(n)] = log.typeNames[n];
}

void Settlement::apply(const settle::RoundOutput& out)
{
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        // Upper lists are replaced outright, while the lower lists below get out.lower appended.
        m_boards.setLines(p, out.upper[k]);
        if (out.colourUpper)
            m_boards.setListColour(p, static_cast<std::int32_t>(out.upperColour[k]));
        m_boards.setLines(kUpperLists + p, m_boards.lines(kUpperLists + p) + out.lower[k]);
        UserInfo& u = m_rec.seats.g_UserInfo[k];
        u.Gold = out.players[k].Gold;
        u.Points = out.players[k].Points;
        u.WinCount = out.players[k].WinCount;
        u.LoseCount = out.players[k].LoseCount;
        m_rec.seats.custom[k].HandWin = out.handWin[k];
        m_rec.hu.g_dHandUnits[k] = out.handUnits[k];
        m_rec.seating.g_dSessionTotal[k] = out.sessionTotal[k];
        // An empty caption leaves that position's coins label as it was.
        if (!out.cashCaption[k].isEmpty() && m_reads.setCash)
            m_reads.setCash(p, out.cashCaption[k]);
        m_boards.setHeroTotal(p, out.heroTotal[k]);
    }
    m_boards.addHeroHand(out.heroNum, out.heroGrade);
}

void Settlement::consumePropResults(const settle::RoundInput& in)
{
    PropResults& props = m_rec.props;
    bool applied = false;
    for (int p = 0; p < 4; ++p) {
        const auto k = at(p);
        // Only a position whose result was in this input is cleared, so a result the input did not
        // carry is kept.
        if (in.propResult[k].isEmpty())
            continue;
        applied = true;
        props.g_dPropCoins[k] = 0;
        props.g_sPropResult[k].clear();
    }
    // The shared bao info table is wiped once when at least one result was used.
    if (applied) {
        for (auto& row : props.g_sPropBaoInfo)
            row.fill(QString());
    }
}

void Settlement::ShowRoundScore()
{
    // The input is read once and used both for the score and for deciding which prop results to
    // clear, so both see the same state.
    const settle::RoundInput in = roundInput();
    apply(settle::RoundScore(in));
    consumePropResults(in);
    for (int p = 0; p < 4; ++p) {
        const ScoreHead& head = m_table.g_ScoreHead[at(p)];
        m_boards.setHead(p, head.NickName, head.PicIndex);
    }
    m_boards.showScore();
    // The round record is saved after the board is shown, under the table's round number.
    m_boards.SaveJuRecord(m_table.juNum);
}

void Settlement::ShowHuangZhuang()
{
    const settle::RoundInput in = roundInput();
    apply(settle::DrawnHandScore(in));
    consumePropResults(in);
    m_boards.showScore();
    m_boards.SaveJuRecord(m_table.juNum);
}
