/*
 * Writes the settlement log, four columns of lines, one per table position, from a snapshot of the
 * hand. Writer appends its sections in a fixed order: header, winners, hu events, kongs, pigs, the
 * waiting-hand check and refunds. Later sections read the winner count, winner flags and waiting
 * names that earlier ones set. Seats are single-bit masks turned into positions relative to the
 * own seat, and every amount is units times the room's unit gold, saturating on overflow.
 * WaitingHandName turns packed flag fields into a six-character hand name.
 */
#include "results/settlement/SettleLog.h"

#include "common/Texts.h"
#include "common/TileHelpers.h"

#include <limits>
#include <vector>

namespace settle {
namespace {

constexpr int kPositions = 4;
// Names and type names are cut or padded to six characters.
constexpr int kNameWidth = 6;

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString hyphens(int n)
{
    return QString(n, QLatin1Char('-'));
}

const QString kSpace = QStringLiteral(" ");
const QString kEmpty;

std::size_t at(int p)
{
    return static_cast<std::size_t>(p);
}

// Text up to its first NUL: what follows never reaches a line.
QString beforeNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Returns the index of the highest set bit: 8 gives 3, and both 0 and 1 give 0.
int bitIndex(unsigned value)
{
    int n = 0;
    while (value > 1) {
        value >>= 1;
        ++n;
    }
    return n;
}

// Example: own seat 1 (bit 0) and seat 4 (bit 2) give (0+4-2)&3 = 2; own seat 8 and seat 1 give 3.
int positionOfSeat(std::uint8_t own, std::uint8_t seat)
{
    return (bitIndex(own) + 4 - bitIndex(seat)) & 3;
}

// Inverse of positionOfSeat: own seat 8 and position 3 give 1u<<0 = 1, and positionOfSeat(8, 1) is
// 3.
std::uint8_t seatOfPosition(std::uint8_t own, int position)
{
    return static_cast<std::uint8_t>(1u << ((bitIndex(own) + 4 - position) & 3));
}

class Writer {
public:
    explicit Writer(const SettleSnapshot& s) : m_s(s) {}

    // Header must run before chaJiao, which reads its winnerCount, and winners must run before
    // chaJiao, which reads isHu and waitingName.
    SettleLog run()
    {
        m_log.isHu = m_s.isHu;
        header();
        winners();
        huEvents();
        kongs();
        pigs();
        chaJiao();
        refunds();
        // Moves the log out, so each Writer runs once.
        return std::move(m_log);
    }

private:
    void add(int p, const QString& line) { m_log.lines[at(p)].append(line); }

    QString amount(std::int64_t units) const
    {
        return AmountText(UnitsAmount(units, m_s.unitGold));
    }

    // A payer's word ends in the minus sign of its positive amount; for an
    // amount of 0 (a room without stake) the sign goes, so no line reads -0.
    QString minusWord(const QString& word, std::int64_t units) const
    {
        // Example: with unitGold 0 the amount is 0, so a word ending in '-' loses that sign.
        if (UnitsAmount(units, m_s.unitGold) == 0 && word.endsWith(QLatin1Char('-')))
            return word.chopped(1);
        return word;
    }

    // " " & text & ":" & amount & ending.
    QString typeLine(const QString& text, std::int64_t units, bool trailingSpace) const
    {
        return kSpace + text + QLatin1Char(':') + amount(units) + t(texts::settle::kCoins)
            + (trailingSpace ? kSpace : kEmpty);
    }

    static QString guiLine(std::int64_t count)
    {
        return t(texts::settle::kGuiOpen) + QString::number(count) + t(texts::settle::kGuiClose);
    }

    void declared(int x)
    {
        if (m_s.seatBaoJiao[at(x)] > 0)
            add(x, kSpace + t(texts::settle::kBaoJiao));
    }

    // Example: guiCount 2 and extraGui 1 give a gui line of 3. With neither, an empty line keeps
    // the block's length.
    void winnerTail(int x, std::int32_t extraGui)
    {
        const std::int64_t gui = m_s.guiCount[at(x)];
        if (extraGui > 0)
            add(x, guiLine(extraGui + gui));
        else if (gui > 0)
            add(x, guiLine(gui));
        else
            add(x, kEmpty);
    }

    // Counts only snapshot isHu values equal to 1, then writes five lines to every column.
    void header()
    {
        for (int p = 0; p < kPositions; ++p) {
            if (m_s.isHu[at(p)] == 1) {
                ++m_log.winnerCount;
                m_log.nameRed[at(p)] = true;
            }
        }
        for (int p = 0; p < kPositions; ++p) {
            add(p, t(texts::settle::kStart) + beforeNul(m_s.cashCaption[at(p)]));
            add(p, t(texts::settle::kRoomBase) + AmountText(m_s.roomBaseGold) + t(texts::settle::kCoins));
            add(p, t(texts::settle::kHeaderRule));
            add(p, m_s.isZhuang[at(p)] == -1 ? t(texts::settle::kDealer) : kSpace);
            add(p, kSpace);
        }
    }

    void winners()
    {
        // A huSeat of 0 is an empty slot; each other seat marks its position as a winner in the
        // log, not in winnerCount.
        for (std::uint8_t seat : m_s.huSeat)
            if (seat > 0)
                m_log.isHu[at(positionOfSeat(m_s.ownSeat, seat))] = 1;
        for (int p = 0; p < kPositions; ++p) {
            // Ready non-winners get a hand name; the rest get six spaces so the width matches.
            const bool named = m_s.notReady[at(p)] == 0 && m_log.isHu[at(p)] == 0;
            m_log.waitingName[at(p)] = named ? WaitingHandName(m_s.jiaoTypeFlag[at(p)]) : QString(kNameWidth, QLatin1Char(' '));
        }
    }

    void huEvents()
    {
        // Set by a winner with a type name of its own and used up by the discarder's line right
        // after.
        bool severalWinners = false;
        for (const HuEvent& e : m_s.events) {
            const QString T = beforeNul(e.typeName).trimmed();
            m_log.typeNames.append(SixCharacters(T));
            bool found = false;

            // Each position flagged 1 as discarder starts a discard block, and each position with
            // positive units in the event is written as its winner.
            for (int d = 0; d < kPositions; ++d) {
                if (e.discarder[at(d)] != 1)
                    continue;
                found = true;
                for (int w = 0; w < kPositions; ++w) {
                    if (e.units[at(w)] <= 0)
                        continue;
                    const QString own = beforeNul(e.typeNameEach[at(w)]);
                    add(w, t(texts::settle::kChiPao));
                    declared(w);
                    // A winner's own type name takes precedence over the event's, and an extra gui
                    // adds a trailing space.
                    add(w, typeLine(own.isEmpty() ? T : own, e.units[at(w)], e.extraGui[at(w)] > 0));
                    winnerTail(w, e.extraGui[at(w)]);
                    add(w, hyphens(24));
                    if (!own.isEmpty())
                        severalWinners = true;
                }
                add(d, t(texts::settle::kFangPao));
                declared(d);
                if (severalWinners) {
                    add(d, typeLine(t(texts::settle::kSeveralWinners), e.units[at(d)], false));
                    severalWinners = false;
                } else {
                    add(d, typeLine(T, e.units[at(d)], false));
                }
                add(d, kSpace);
                add(d, hyphens(22));
                // Bystanders (units 0, not the discarder) get three spaces and a rule, so their
                // columns stay level with the payer's.
                for (int j = 0; j < kPositions; ++j) {
                    if (j == d || e.units[at(j)] != 0)
                        continue;
                    for (int k = 0; k < 3; ++k)
                        add(j, kSpace);
                    add(j, hyphens(22));
                }
            }

            bool selfDrawn = false;
            for (int p = 0; p < kPositions; ++p) {
                if (e.zimo[at(p)] <= 0)
                    continue;
                found = true;
                selfDrawn = true;
                add(p, t(texts::settle::kZimoWinner));
                declared(p);
                add(p, typeLine(T, e.units[at(p)], false));
                winnerTail(p, e.extraGui[at(p)]);
                add(p, hyphens(23));
            }
            // The payers and bystanders of a self-drawn win, once per event.
            for (int j = 0; selfDrawn && j < kPositions; ++j) {
                // A payer has no self-draw, negative units and a before value of 0; a position
                // with units 0 is a bystander.
                if (e.zimo[at(j)] <= 0 && e.units[at(j)] < 0 && e.before[at(j)] == 0) {
                    add(j, t(texts::settle::kZimoPayer));
                    declared(j);
                    add(j, typeLine(T, e.units[at(j)], false));
                    add(j, kSpace);
                    add(j, hyphens(22));
                } else if (e.units[at(j)] == 0) {
                    for (int k = 0; k < 3; ++k)
                        add(j, kSpace);
                    add(j, hyphens(24));
                }
            }

            // An event with neither a discarder nor a self-draw goes to otherWins.
            if (!found)
                otherWins(e, T);
        }
    }

    // Wins neither on a discard nor self-drawn (a robbed kong): every block
    // is four lines. The payers' and bystanders' blocks are written once per
    // event, as in a discard win with several winners: a payer's type line
    // shows what he paid in the event, so a block per winner would show two
    // robbers' money twice.
    void otherWins(const HuEvent& e, const QString& T)
    {
        bool anyWinner = false;
        for (int p = 0; p < kPositions; ++p) {
            if (e.units[at(p)] <= 0)
                continue;
            anyWinner = true;
            add(p, typeLine(T, e.units[at(p)], false));
            winnerTail(p, e.extraGui[at(p)]);
            add(p, kEmpty);
            add(p, hyphens(25));
        }
        for (int j = 0; anyWinner && j < kPositions; ++j) {
            if (e.units[at(j)] < 0) {
                add(j, typeLine(T, e.units[at(j)], false));
                add(j, kSpace);
                add(j, kSpace);
                add(j, hyphens(25));
            } else if (e.units[at(j)] == 0) {
                add(j, QStringLiteral("  "));
                add(j, kSpace);
                add(j, kSpace);
                add(j, hyphens(23));
            }
        }
    }

    // Passes the low four bits and the next four bits of the code to TileName.
    static QString kongTileName(int code)
    {
        return TileName(code & 15, (code >> 4) & 15);
    }

    // Each 开杠 a hu robbed, with the position that takes its money (-1 for
    // an entry nobody robbed). The robbing hus are the events won neither on
    // a discard nor by self-draw; each winner of one robbed the last 开杠
    // whose winners' slots name him, so two robbed kongs of one hand each
    // move their own money. Two players robbing one kong name the same
    // entry: its money goes to the later one, the position the hu notice
    // keeps. With no entry named at all, the last 开杠 of the hand goes to
    // that position.
    std::vector<int> robbedEntries() const
    {
        const int count = static_cast<int>(m_s.kongs.size());
        std::vector<int> receiver(m_s.kongs.size(), -1);
        // Without a robbed kong, every entry keeps -1.
        if (!m_s.qiangGang)
            return receiver;
        // Scans state slots 5 to 7 of every 开杠 entry and keeps the last one holding the seat; seat
        // 0 never matches.
        auto lastKaiGangNaming = [&](std::uint8_t seat) {
            int found = -1;
            for (int g = 0; g < count; ++g) {
                const KongEntry& k = m_s.kongs[at(g)];
                if (k.kind != KONG_KAIGANG)
                    continue;
                for (int slot = 5; slot < 8; ++slot)
                    if (seat != 0 && k.state[at(slot)] == seat)
                        found = g;
            }
            return found;
        };
        bool named = false;
        for (const HuEvent& e : m_s.events) {
            bool onDiscardOrSelfDrawn = false;
            for (int p = 0; p < kPositions; ++p)
                if (e.discarder[at(p)] == 1 || e.zimo[at(p)] > 0)
                    onDiscardOrSelfDrawn = true;
            if (onDiscardOrSelfDrawn)
                continue;
            for (int p = 0; p < kPositions; ++p) {
                if (e.units[at(p)] <= 0)
                    continue;
                const int g = lastKaiGangNaming(seatOfPosition(m_s.ownSeat, p));
                if (g < 0)
                    continue;
                named = true;
                receiver[at(g)] = p;
            }
        }
        // Only when no entry was named does the last 开杠 take the robbing position, masked to 0 to
        // 3.
        if (!named) {
            for (int g = count - 1; g >= 0; --g) {
                if (m_s.kongs[at(g)].kind == KONG_KAIGANG) {
                    receiver[at(g)] = m_s.qiangGangPos & 3;
                    break;
                }
            }
        }
        return receiver;
    }

    void kongs()
    {
        const std::vector<int> robbed = robbedEntries();
        for (int g = 0; g < static_cast<int>(m_s.kongs.size()); ++g) {
            const KongEntry& k = m_s.kongs[at(g)];
            // Only kinds from KONG_DIANGANG to KONG_KAIGANG are written; each position with a
            // positive tile code in slots 0 to 3 is a maker.
            if (k.kind < KONG_DIANGANG || k.kind > KONG_KAIGANG)
                continue;
            for (int p = 0; p < kPositions; ++p)
                if (k.tile[at(p)] > 0)
                    kongLines(k, p, robbed[at(g)]);
        }
    }

    // robber: the position that robbed this kong and takes its money, -1 none.
    void kongLines(const KongEntry& k, int maker, int robber)
    {
        const QString N = kSpace + kongTileName(k.tile[at(maker)]);
        // w counts positions with a 1 in slots 4 to 7, which pay nothing.
        int w = 0;
        for (int q = 0; q < kPositions; ++q)
            if (k.tile[at(4 + q)] == 1)
                ++w;
        auto line = [&](const char* word, std::int64_t units) {
            return N + minusWord(t(word), units) + amount(units) + t(texts::settle::kCoins);
        };
        std::int64_t V = 0;
        // Example with w 0: 点杠 makes the maker +2 with k.from paying 2, 暗杠 gives V 6 with three
        // payers of 2, and 开杠 gives V 3 with three payers of 1.
        switch (k.kind) {
        case KONG_DIANGANG:
            V = 2;
            add(maker, line(texts::settle::kKong, 2));
            for (int q = 0; q < kPositions; ++q)
                if (q != maker)
                    add(q, q == k.from ? line(texts::settle::kDianGang, 2) : kSpace);
            break;
        case KONG_ANGANG:
            V = (3 - w) * 2;
            add(maker, line(texts::settle::kAnGang, V));
            for (int q = 0; q < kPositions; ++q)
                if (q != maker)
                    add(q, k.tile[at(4 + q)] == 1 ? kSpace : line(texts::settle::kAnGangPay, 2));
            break;
        default:
            V = 3 - w;
            add(maker, line(texts::settle::kKaiGang, V));
            for (int q = 0; q < kPositions; ++q)
                if (q != maker)
                    add(q, k.tile[at(4 + q)] == 1 ? kSpace : line(texts::settle::kKaiGangPay, 1));
            break;
        }
        // A robbed kong's whole value V leaves the maker and goes to the robber.
        if (robber >= 0) {
            add(maker, line(texts::settle::kTransferOut, V));
            add(robber & 3, line(texts::settle::kTransferIn, V));
        }
        // state[4] holds a position plus one; a maker state of KONG_TRANSFERRED or more with r in
        // 0 to 3 moves V to r, and the others get a space line.
        const int r = k.state[4] - 1;
        if (k.state[at(maker)] >= KONG_TRANSFERRED && r >= 0 && r < kPositions) {
            add(maker, line(texts::settle::kTransferOut, V));
            add(r, line(texts::settle::kTransferIn, V));
            for (int q = 0; q < kPositions; ++q)
                if (q != maker && q != r)
                    add(q, kSpace);
        }
    }

    int pigCount() const
    {
        int n = 0;
        for (std::int32_t m : m_s.pig)
            if (m > 0)
                ++n;
        return n;
    }

    void pigs()
    {
        // The rule closing the kong section appears only when there were kongs.
        if (!m_s.kongs.empty())
            for (int p = 0; p < kPositions; ++p)
                add(p, hyphens(21));
        const int pigs = pigCount();
        // Each pig pays its multiplier to every other player, so a non-pig
        // receives the sum of the pigs' multipliers.
        std::int64_t credit = 0;
        for (std::int32_t m : m_s.pig)
            if (m > 0)
                credit += m;
        bool credited = false;
        for (int p = 0; p < kPositions; ++p) {
            const std::int32_t m = m_s.pig[at(p)];
            if (m <= 0)
                continue;
            if (pigs < 4) {
                const std::int64_t units = static_cast<std::int64_t>(4 - pigs) * m;
                add(p, minusWord(t(texts::settle::kPigPays), units) + amount(units) + t(texts::settle::kCoins));
                // The credit lines are written once, with the first pig.
                if (!credited) {
                    credited = true;
                    for (int q = 0; q < kPositions; ++q)
                        if (m_s.pig[at(q)] == 0)
                            add(q, t(texts::settle::kPigCheck) + amount(credit) + t(texts::settle::kCoins));
                }
            } else {
                // With four pigs nobody is paid, so each gets only the pig word.
                add(p, t(texts::settle::kPig));
            }
            if (m_s.chaJiaoAmount[at(p)] > 0) {
                add(p, t(texts::settle::kChaJiaoRule12));
                // The price gap is shown negated.
                add(p, t(texts::settle::kPriceGap) + amount(-static_cast<std::int64_t>(m_s.chaJiaoAmount[at(p)]))
                        + t(texts::settle::kCoins));
            }
        }
    }

    // +1 for a receiver; any other value than 1 pays.
    std::int64_t chaJiaoUnits(int p) const
    {
        const std::int64_t units = m_s.chaJiaoAmount[at(p)];
        return m_s.chaJiaoSide[at(p)] == 1 ? units : -units;
    }

    void payingBlock(int p, int pigs)
    {
        // Only a non-pig that is not ready gets a paying block, and only while there are fewer
        // than three pigs and fewer than three winners.
        if (m_s.notReady[at(p)] != 1 || m_s.pig[at(p)] != 0 || pigs >= 3 || m_log.winnerCount >= 3)
            return;
        add(p, t(texts::settle::kChaJiaoRule13));
        add(p, t(texts::settle::kNotReady));
        add(p, kEmpty);
        add(p, t(texts::settle::kLoses) + amount(chaJiaoUnits(p)) + t(texts::settle::kCoins));
    }

    void waitingPass()
    {
        for (int j = 0; j < kPositions; ++j) {
            // Winners get four blank lines while there are fewer than three winners; not-ready
            // players and pigs get nothing here.
            if (m_log.isHu[at(j)] == 1 || m_s.notReady[at(j)] == 1 || m_s.pig[at(j)] > 0) {
                if (m_log.isHu[at(j)] == 1 && m_log.winnerCount < 3)
                    for (int k = 0; k < 4; ++k)
                        add(j, kEmpty);
                continue;
            }
            if (m_log.winnerCount >= 3)
                continue;
            const std::int32_t gui = m_s.lastGui[at(j)];
            const QString name = m_log.waitingName[at(j)].trimmed();
            add(j, t(gui > 0 ? texts::settle::kChaJiaoRule12 : texts::settle::kChaJiaoRule13));
            add(j, t(texts::settle::kWaitingHand) + name);
            add(j, gui > 0 ? guiLine(gui) : kEmpty);
            add(j, t(texts::settle::kWins) + amount(chaJiaoUnits(j)) + t(texts::settle::kCoins));
        }
    }

    void chaJiao()
    {
        const int pigs = pigCount();
        payingBlock(0, pigs);
        waitingPass();
        for (int p = 1; p < kPositions; ++p)
            payingBlock(p, pigs);
    }

    void refunds()
    {
        const std::vector<int> robbed = robbedEntries();
        for (int p = 0; p < kPositions; ++p) {
            // Only not-ready players and pigs have their kongs refunded.
            if (m_s.notReady[at(p)] != 1 && m_s.pig[at(p)] <= 0)
                continue;
            for (int g = 0; g < static_cast<int>(m_s.kongs.size()); ++g) {
                const KongEntry& k = m_s.kongs[at(g)];
                // Money that moved on to a winner comes back to nobody.
                if (k.tile[at(p)] <= 0 || k.state[at(p)] >= KONG_TRANSFERRED || robbed[at(g)] >= 0)
                    continue;
                const QString N = kSpace + kongTileName(k.tile[at(p)]);
                switch (k.kind) {
                // 开杠 and 暗杠 refunds go to every position without a 1 in slots 4 to 7; a 点杠 refund
                // goes to the maker and to the discarder when k.from is in range.
                case KONG_KAIGANG:
                    for (int q = 0; q < kPositions; ++q)
                        if (k.tile[at(4 + q)] != 1)
                            add(q, N + t(texts::settle::kWindRefund));
                    break;
                case KONG_DIANGANG:
                    add(p, N + t(texts::settle::kWindRefund));
                    if (k.from >= 0 && k.from < kPositions)
                        add(k.from, N + t(texts::settle::kWindRefund));
                    break;
                case KONG_ANGANG:
                    for (int q = 0; q < kPositions; ++q)
                        if (k.tile[at(4 + q)] != 1)
                            add(q, N + t(texts::settle::kRainRefund));
                    break;
                default: break;
                }
            }
        }
    }

    const SettleSnapshot& m_s;
    SettleLog m_log;
};

}  // namespace

QString AmountText(std::int64_t amount)
{
    return QString::number(amount);
}

// On overflow the result saturates by sign: a negative count times a positive unit gives the int64
// minimum, and like signs give the maximum.
std::int64_t UnitsAmount(std::int64_t units, std::int64_t unit)
{
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(units, unit, &product))
        return product;
    return (units < 0) != (unit < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// Example: "ab" becomes "ab" plus four spaces, and "abcdefgh" becomes "abcdef".
QString SixCharacters(const QString& text)
{
    QString s = beforeNul(text);
    if (s.size() > kNameWidth)
        return s.left(kNameWidth);
    return s.leftJustified(kNameWidth, QLatin1Char(' '));
}

QString WaitingHandName(const std::array<std::int32_t, 4>& b)
{
    // Only the low twenty bits are read, so the first byte never matters.
    const std::uint32_t W = ((static_cast<std::uint32_t>(b[1]) & 0xFF) << 16) | ((static_cast<std::uint32_t>(b[2]) & 0xFF) << 8)
        | (static_cast<std::uint32_t>(b[3]) & 0xFF);
    // Packs the low bytes of b[1] to b[3] into W, then reads five 4-bit fields from it.
    const unsigned BASE = W & 15;
    const unsigned LONG = (W >> 4) & 15;
    const unsigned QING = (W >> 8) & 15;
    const unsigned FIRST = (W >> 12) & 15;
    const unsigned GANG = (W >> 16) & 15;
    namespace st = texts::settle;

    QString name;
    // FIRST 2 or 1 gives its name alone; otherwise the name is built as the gang word, the 清
    // words, the 龙 word, the pair words, then 平胡 and the 报叫 suffix.
    if (FIRST == 2) {
        name = t(st::kFirstHu);
    } else if (FIRST == 1) {
        name = t(st::kHeavenHu);
    } else {
        if (GANG == 4)
            name = t(st::kGangShangPao);
        else if (GANG == 2)
            name = t(st::kQiangGang);
        else if (GANG == 1)
            name = t(st::kGangKai);
        if (QING == 1) {
            name += t(st::kQing);
            if (BASE == 1)
                name += t(st::kYiSe);
        }
        switch (LONG) {
        case 8: name += t(st::kKaErTiao); break;
        case 4: name += t(st::kSanLong); break;
        case 2: name += t(st::kShuangLong); break;
        case 1: name += t(st::kLong); break;
        default: break;
        }
        const bool sevenPairs = BASE == 4 || BASE == 12;
        if (sevenPairs && (QING != 0 || LONG != 0))
            name += t(st::kQiDui);
        if (sevenPairs && QING == 0 && LONG == 0)
            name += t(st::kAnQiDui);
        if (BASE == 2 || BASE == 10)
            name += t(QING != 0 ? st::kDui : st::kDaDuiZi);
        // Example: BASE 9 with every other field 0 gives kPingHu, then kBaoJiao because BASE is 8
        // or more.
        if ((BASE == 1 || BASE == 9) && name.isEmpty())
            name = t(st::kPingHu);
        if (BASE >= 8)
            name += t(st::kBaoJiao);
    }
    // Occurs when only the 清 word was added, e.g. QING 1 with BASE 0.
    if (name.trimmed() == t(st::kQing))
        name = t(st::kQingYiSe);
    return SixCharacters(name);
}

// Each call builds a new Writer, so no state carries over between snapshots.
SettleLog BuildSettleLines(const SettleSnapshot& s)
{
    return Writer(s).run();
}

}  // namespace settle
