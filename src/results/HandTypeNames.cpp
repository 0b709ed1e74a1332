/*
 * Turns a winner's four hand-type bytes into one flag word, and that word into the hu notice's
 * text. Pack builds the word, Nibble reads one field of it, and NoticeName joins the words for the
 * set fields in a fixed order: a kong or first-turn word first, then the flush, dragon and base
 * words, then the last-tile word.
 */
#include "results/HandTypeNames.h"

namespace handtype {

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

bool sevenPairs(int base)
{
    return base == 4 || base == 12;
}

}  // namespace

std::uint32_t Pack(const std::array<std::int16_t, 4>& bytes)
{
    std::uint32_t v = 0;
    // Bytes {0, 1, 2, 4} give 0x00010204, so HT_BASE reads 4, HT_LONG 0, HT_QING 2, HT_FIRST 0 and
    // HT_GANG 1.
    for (std::int16_t b : bytes)
        v = (v << 8) | (static_cast<std::uint32_t>(b) & 0xFFu);
    return v;
}

int Nibble(std::uint32_t flags, int nibble)
{
    return static_cast<int>((flags >> (4 * nibble)) & 0xFu);
}

QString NoticeName(std::uint32_t flags)
{
    const int base = Nibble(flags, HT_BASE);
    const int dragon = Nibble(flags, HT_LONG);
    const int qing = Nibble(flags, HT_QING);
    const int first = Nibble(flags, HT_FIRST);
    const int gang = Nibble(flags, HT_GANG);

    // A kong word takes the place of a first-turn word.
    QString t;
    if (gang == 4)
        t = u("杠上炮");
    else if (gang == 2)
        t = u("抢杠");
    else if (gang == 1)
        t = u("杠开");
    else if (first == 2)
        t = u("第一和");
    else if (first == 1)
        t = u("天和");

    if (qing == 1) {
        t += u("清");
        if (base == 1)
            t += u("一色");
    }
    // Compared for equality: 3 names no dragon.
    if (dragon == 8)
        t += u("卡二条");
    else if (dragon == 4)
        t += u("三龙");
    else if (dragon == 2)
        t += u("双龙");
    else if (dragon == 1)
        t += u("龙");
    if (sevenPairs(base) && (qing != 0 || dragon != 0))
        t += u("七对");
    if (sevenPairs(base) && qing == 0 && dragon == 0)
        t += u("暗七对");
    if (base == 2 || base == 10)
        t += qing != 0 ? u("对") : u("大对子");
    if ((base == 1 || base == 9) && t.isEmpty())
        t = u("平胡");
    if (first == 4)
        t += u("海捞");
    // A flush flag whose base adds no other word leaves only the flush character, and that is
    // widened to the full flush name.
    if (t.trimmed() == u("清"))
        t = u("清一色");
    return t;
}

}  // namespace handtype
