#include "claims/OwnMeldSource.h"

#include "common/SlotKinds.h"

#include <utility>

namespace ownsource {

namespace {

CustomInfo& own(MeldContext& ctx)
{
    return ctx.seatAt(POS_OWN);
}

// The first concealed slot from `from` that holds `code` and is not `skip`, or -1.
int findInHand(CustomInfo& c, int code, int from, int skip = -1)
{
    for (int i = std::max<int>(from, c.HandStart); i < c.HandStart + c.HandCount; ++i) {
        if (i != skip && meld::slot(c, i).Code == code)
            return i;
    }
    return -1;
}

// The first concealed slot that starts a run of n equal tiles of `code`, or -1.
int findRun(CustomInfo& c, int code, int n)
{
    for (int i = c.HandStart; i + n - 1 < c.HandStart + c.HandCount; ++i) {
        bool run = true;
        for (int j = 0; j < n && run; ++j)
            run = meld::slot(c, i + j).Code == code;
        if (run)
            return i;
    }
    return -1;
}

void requireMeldSlots(CustomInfo& c)
{
    meld::slot(c, c.MeldEnd - 2);
    meld::slot(c, c.MeldEnd);
    meld::slot(c, c.HandStart);
    if (c.HandCount < 1 || c.HandStart + c.HandCount > SEAT_SLOTS)
        throw MeldFault("own hand range outside the seat record");
}

[[noreturn]] void missing(const char* what, int code)
{
    throw MeldFault(std::string("own ") + what + ": the hand does not hold tile " + std::to_string(code));
}

void writeMeld(CustomInfo& c, const PaiInfo& a, const PaiInfo& b, const PaiInfo& d, std::int16_t kind)
{
    meld::slot(c, c.MeldEnd - 2) = a;
    meld::slot(c, c.MeldEnd - 1) = b;
    meld::slot(c, c.MeldEnd) = d;
    for (int k = c.MeldEnd - 2; k <= c.MeldEnd; ++k)
        meld::slot(c, k).Kind = kind;
}

// A kong's three meld slots, from the first three tiles of the run of equal
// hand tiles at `first`; returns `first`.
int writeKong(CustomInfo& c, int first, std::int16_t kind)
{
    // Copies first: a hand slot may itself be one of the meld slots.
    const PaiInfo a = meld::slot(c, first);
    const PaiInfo b = meld::slot(c, first + 1);
    const PaiInfo d = meld::slot(c, first + 2);
    writeMeld(c, a, b, d, kind);
    return first;
}

PaiInfo claimedDiscard(MeldContext& ctx, std::int16_t code)
{
    const int img = meld::checkedImage(ctx, ctx.state().g_iLastDiscardImg, "the claimed discard");
    return PaiInfo {SLOT_HAND, code, static_cast<std::int16_t>(img)};
}

}  // namespace

ChiSlots Chi(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    requireMeldSlots(c);
    int first = findInHand(c, ctx.tiles[0], c.HandStart);
    if (first < 0)
        missing("chi", ctx.tiles[0]);
    int second = findInHand(c, ctx.tiles[1], c.HandStart, first);
    if (second < 0)
        missing("chi", ctx.tiles[1]);
    if (second < first)
        std::swap(first, second);
    // Copies first: a hand slot may itself be one of the meld slots.
    const PaiInfo a = meld::slot(c, first);
    const PaiInfo b = meld::slot(c, second);
    writeMeld(c, a, b, claimedDiscard(ctx, ctx.tiles[2]), SLOT_CHI);
    return {first, second};
}

void Peng(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    requireMeldSlots(c);
    const int pair = findRun(c, ctx.tiles[0], 2);
    if (pair < 0)
        missing("peng", ctx.tiles[0]);
    const PaiInfo a = meld::slot(c, pair);
    const PaiInfo b = meld::slot(c, pair + 1);
    writeMeld(c, a, b, claimedDiscard(ctx, ctx.tiles[0]), SLOT_PENG);
    for (int k = c.MeldEnd - 2; k <= c.MeldEnd; ++k)
        meld::slot(c, k).Code = ctx.tiles[0];
}

int MingGang(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    requireMeldSlots(c);
    meld::checkedImage(ctx, ctx.state().g_iLastDiscardImg, "the konged discard");
    const int first = findRun(c, ctx.tiles[2], 3);
    if (first < 0)
        missing("exposed kong", ctx.tiles[2]);
    return writeKong(c, first, SLOT_MINGGANG);
}

int AnGang(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    requireMeldSlots(c);
    int first = findRun(c, ctx.tiles[2], 4);
    if (first < 0) {
        // The drawn tile stands apart at the end; sorted in, the four meet.
        hand::sortAndShowHand(ctx.hand, POS_OWN, c.HandCount);
        first = findRun(c, ctx.tiles[2], 4);
    }
    if (first < 0)
        missing("concealed kong", ctx.tiles[2]);
    return writeKong(c, first, SLOT_ANGANG);
}

int KaiGang(MeldContext& ctx)
{
    CustomInfo& c = own(ctx);
    requireMeldSlots(c);
    int slot = -1;
    for (int i = c.HandStart; i < c.HandStart + c.HandCount; ++i) {
        if (meld::slot(c, i).Code == ctx.tiles[2])
            slot = i;
    }
    if (slot < 0)
        missing("开杠", ctx.tiles[2]);
    meld::imageOf(ctx, c, slot);
    meld::slot(c, c.MeldEnd - 2) = meld::slot(c, slot);
    meld::slot(c, c.MeldEnd - 2).Kind = SLOT_KAIGANG;
    return slot;
}

}  // namespace ownsource
