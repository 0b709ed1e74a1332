/*
 * Builds the text of the kong and hu notices from the table state and keeps the hand's books in
 * step. KongNotice writes who pays whom for a kong and appends a ledger entry. HuNotice names the
 * hand type and the event and gives each player's gain or loss. It also records the type names,
 * the robbed-kong position and the winners before this event, and advances the hu counters.
 * lines[0] tells what happened, lines[1] holds the hand type and lines[2..5] hold one player each
 * by position.
 */
#include "results/Notices.h"

#include "common/GeneralHelpers.h"
#include "common/Texts.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"
#include "results/HandTypeNames.h"
#include "results/KongLedger.h"

#include <limits>

namespace {

constexpr int kNameWidth = 13;
// g_sHuTypeName holds each event's text in six characters.
constexpr int kTypeNameChars = 6;
// Columns of g_iCurHuItem.
constexpr std::size_t HU_ITEM_AMOUNT = 1;
constexpr std::size_t HU_ITEM_DISCARDER = 6;
constexpr std::size_t HU_ITEM_GUI = 7;
constexpr std::size_t HU_ITEM_ZIMO = 10;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

// A product that saturates instead of wrapping: an overflow gives the int64 minimum when the signs
// differ and the maximum otherwise.
std::int64_t times(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return r;
}

QString coins(std::int64_t amount)
{
    return QString::number(amount) + u(texts::results::kCoins);
}

class Names {
public:
    explicit Names(const TableState& s) : m_s(s) {}
    QString plain(int p) const { return m_s.g_UserInfo[at(p)].NickName; }
    QString padded(int p) const { return PadToWidth(plain(p), kNameWidth); }

private:
    const TableState& m_s;
};

// A receiver's line: name, ": ", amount; a payer's: name, ":-", amount, so
// that nothing reads "-0".
QString receives(const Names& n, int p, std::int64_t amount)
{
    return n.padded(p) + QStringLiteral(": ") + coins(amount);
}

QString pays(const Names& n, int p, std::int64_t amount)
{
    if (amount == 0)
        return receives(n, p, 0);
    return n.padded(p) + QStringLiteral(":-") + coins(amount);
}

// Sets isHu to 1 for each nonzero winner seat, after turning the seat into a position relative to
// custom[0].Seat; it never clears a flag.
void markWinners(const TableState& s, std::array<std::int16_t, 4>& isHu)
{
    for (std::uint8_t seat : s.g_iHuSeat)
        if (seat > 0)
            isHu[at(PositionOfSeat(s.custom[0].Seat, seat))] = 1;
}

QString fixedWidth(const QString& text)
{
    // Cut to six characters and padded with spaces to six, so the stored type names line up.
    return text.left(kTypeNameChars).leftJustified(kTypeNameChars, QLatin1Char(' '));
}

}  // namespace

QString PadToWidth(const QString& text, int width)
{
    // Width is measured only up to the first NUL, with single-byte characters counting 1 and
    // others 2. A two-character Chinese name measures 4 and gets 9 spaces for width 13; text
    // already that wide is returned unchanged.
    int n = static_cast<int>(text.indexOf(QChar(0)));
    if (n < 0)
        n = static_cast<int>(text.size());
    int w = 0;
    for (int i = 0; i < n; ++i)
        w += IsSingleByteChar(text.mid(i, 1)) ? 1 : 2;
    return w >= width ? text : text + QString(width - w, QLatin1Char(' '));
}

bool KongNotice(const TableState& s, NoticeBooks books, int maker, std::int16_t action, const ClaimTiles& tiles,
    std::int64_t base, NoticeText& out)
{
    std::int16_t kind = 0;
    if (action == ACT_MINGGANG)
        kind = kongledger::KONG_DIANGANG;
    else if (action == ACT_ANGANG)
        kind = kongledger::KONG_ANGANG;
    else if (action == ACT_KAIGANG)
        kind = kongledger::KONG_KAIGANG;
    if (kind == 0 || maker < 0 || maker > 3) {
        debuglog::line(QStringLiteral("kong notice of action %1 by position %2 ignored").arg(action).arg(maker));
        return false;
    }
    const std::int16_t tile = tiles[2];
    const QString tileName = TileName(tile & 15, (tile >> 4) & 15);
    // d is the position of the seat in the low byte of g_iActionExtra; only an exposed kong uses
    // it, as the discarder who pays.
    const int d = PositionOfSeat(s.custom[0].Seat, static_cast<std::uint8_t>(s.g_iActionExtra & 0xFF));

    markWinners(s, books.isHu);
    // Players other than the maker who have not won yet each pay for a concealed or set-out kong;
    // markWinners above brings isHu up to date first.
    int stillIn = 0;
    for (int q = 0; q < 4; ++q)
        if (q != maker && books.isHu[at(q)] == 0)
            ++stillIn;

    const Names n(s);
    NoticeText t;
    auto& line = t.lines;
    if (kind == kongledger::KONG_DIANGANG) {
        t.headline = u(texts::results::kGuaFeng);
        line[0] = n.plain(d) + u(texts::results::kDianGang) + n.plain(maker) + u(texts::results::kOf) + tileName
            + u(texts::results::kGangEnd);
        for (int q = 0; q < 4; ++q)
            line[at(2 + q)] = q == d ? pays(n, q, times(2, base)) : n.padded(q);
        // This is set after the loop so that the maker's column shows the receipt rather than a
        // bare name. With base 100, the discarder reads ":-200" and the maker ": 200".
        line[at(2 + maker)] = receives(n, maker, times(2, base));
    } else {
        const bool rain = kind == kongledger::KONG_ANGANG;
        const std::int64_t each = rain ? times(2, base) : base;
        t.headline = u(rain ? texts::results::kXiaYu : texts::results::kGuaFeng);
        line[0] = n.plain(maker) + u(rain ? texts::results::kAnGang : texts::results::kKaiGang) + tileName;
        for (int q = 0; q < 4; ++q)
            line[at(2 + q)] = books.isHu[at(q)] == 1 ? n.padded(q) : pays(n, q, each);
        // Example: a concealed kong with base 100 and one other player already won means each of
        // the two still in pays 200, and the maker receives 400.
        line[at(2 + maker)] = receives(n, maker, times(stillIn, each));
    }
    // The ledger entry is written after the text; a full ledger skips only the entry, and the
    // notice still goes out.
    kongledger::Record(books.tallies, maker, kind, tile, d, books.isHu);
    out = t;
    return true;
}

NoticeText HuNotice(const TableState& s, NoticeBooks books)
{
    HandTallies& h = books.tallies;
    auto& isHu = books.isHu;
    std::array<std::uint32_t, 4> flags {};
    for (int p = 0; p < 4; ++p)
        flags[at(p)] = handtype::Pack(s.g_iHuTypeFlag[at(p)]);
    auto item = [&s](int p, std::size_t column) { return s.g_iCurHuItem[at(p)][column]; };
    auto amount = [&s, &item](int p) { return times(item(p, HU_ITEM_AMOUNT), s.g_lUnitGold); };

    NoticeText t;
    t.headline = u(texts::results::kHuPai);
    auto& line = t.lines;

    // Events past the fifth keep no bookkeeping rows (the hand-result
    // commands refuse a sixth); their text is still shown.
    const int event = h.g_iHuNoticeCount;
    const bool eventRow = event >= 0 && event < HuTables::kHuLogRows;
    // isHu is copied before markWinners adds this event's winners, so the row holds who had won
    // before this event.
    if (eventRow)
        for (int p = 0; p < 4; ++p)
            if (isHu[at(p)] == 1)
                h.g_iHuBefore[at(event)][at(p)] = 1;
    markWinners(s, isHu);

    const Names n(s);
    QString winners;
    int j = 0;
    kongledger::MarkWinners(h, s.g_iHuSeat);
    for (std::uint8_t seat : s.g_iHuSeat) {
        if (seat == 0)
            continue;
        winners += QLatin1Char(' ') + n.plain(PositionOfSeat(s.custom[0].Seat, seat));
        ++j;
    }

    const int textRow = h.g_iHuTextCount;
    const bool typeRow = textRow >= 0 && textRow < HuTables::kHuLogRows;
    bool robbed = false;
    // A winner's column: with a positive gui column the amount is followed by that count in
    // brackets, otherwise by plainEnd.
    auto winnerLine = [&](int q, const QString& plainEnd) {
        const std::int32_t gui = item(q, HU_ITEM_GUI);
        if (gui > 0)
            return receives(n, q, amount(q)) + u(texts::results::kGuiOpen) + QString::number(gui) + u(texts::results::kGuiClose);
        return n.padded(q) + QStringLiteral(": ") + coins(amount(q)) + plainEnd;
    };

    for (int p = 0; p < 4; ++p) {
        if (item(p, HU_ITEM_AMOUNT) <= 0)
            continue;
        const QString type = handtype::NoticeName(flags[at(p)]);
        if (handtype::Nibble(flags[at(p)], handtype::HT_GANG) == handtype::kRobbedKong) {
            h.g_iIsQiangGang = 1;
            h.g_iQiangGangPos = static_cast<std::int16_t>(p);
            robbed = true;
        }
        if (typeRow)
            h.g_sHuTypeName[at(textRow)] = fixedWidth(type);
        // With more than one winner the type line says so in general terms, and each winner's own
        // type is kept per position.
        if (j > 1) {
            if (typeRow)
                h.g_sHuTypeNameEach[at(textRow)][at(p)] = type;
            line[1] = u(texts::results::kHuType) + u(texts::results::kManyWinners);
        } else {
            line[1] = u(texts::results::kHuType) + type;
        }
        // The rest of this loop writes lines for a winner whose discarder and self-drawn columns
        // are both zero; the loops below handle the other cases.
        if (item(p, HU_ITEM_DISCARDER) != 0 || item(p, HU_ITEM_ZIMO) != 0)
            continue;
        if (robbed) {
            // On a robbed kong, the player with a negative amount is the one robbed, and that
            // player is named in lines[0].
            for (int q = 0; q < 4; ++q)
                if (item(q, HU_ITEM_AMOUNT) < 0)
                    line[0] = n.plain(p) + u(texts::results::kRobs) + n.plain(q) + QStringLiteral(" ") + u(texts::results::kKongOf);
        } else {
            line[0] = n.plain(p) + QStringLiteral("  ") + type;
        }
        line[at(2 + p)] = winnerLine(p, QString());
        for (int q = 0; q < 4; ++q)
            if (q != p)
                line[at(2 + q)] = isHu[at(q)] == 0 ? receives(n, q, amount(q)) : n.padded(q);
    }

    for (int d = 0; d < 4; ++d) {
        if (item(d, HU_ITEM_DISCARDER) != 1)
            continue;
        for (int q = 0; q < 4; ++q) {
            if (item(q, HU_ITEM_AMOUNT) <= 0)
                continue;
            // The money for the discarder's last kong goes to winner q only when this is the
            // discarder's first discard since that kong; the ledger decides.
            kongledger::TransferOnFirstDiscard(h, d, q);
            line[0] = n.plain(d) + u(texts::results::kFeeds) + (j > 1 ? winners : n.plain(q));
            line[at(2 + q)] = winnerLine(q, QStringLiteral(" "));
        }
        // This is written with receives, so a negative amount carries its own minus sign.
        line[at(2 + d)] = receives(n, d, amount(d));
        // Players with a zero amount neither paid nor won on this discard, so they show only their
        // name.
        for (int q = 0; q < 4; ++q)
            if (item(q, HU_ITEM_AMOUNT) == 0)
                line[at(2 + q)] = n.padded(q);
    }

    for (int p = 0; p < 4; ++p) {
        if (item(p, HU_ITEM_ZIMO) <= 0)
            continue;
        line[0] = n.plain(p) + u(texts::results::kSelfDrawn);
        line[at(2 + p)] = winnerLine(p, QStringLiteral(" "));
        for (int q = 0; q < 4; ++q)
            if (q != p)
                line[at(2 + q)] = isHu[at(q)] != 1 ? receives(n, q, amount(q)) : n.padded(q);
    }

    // Both counters stop at the int16 maximum instead of wrapping; once they pass kHuLogRows the
    // text is still built but no rows are written.
    if (h.g_iHuTextCount < std::numeric_limits<std::int16_t>::max())
        ++h.g_iHuTextCount;
    if (h.g_iHuNoticeCount < std::numeric_limits<std::int16_t>::max())
        ++h.g_iHuNoticeCount;
    return t;
}
