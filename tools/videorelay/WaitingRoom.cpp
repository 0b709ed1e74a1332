#include "WaitingRoom.h"

#include <QHash>

#include <algorithm>

namespace {

// A place passed over for its unread bytes is weighed again this soon: by
// then the relay has read them.
constexpr qint64 kUnreadRetryMs = 20;

struct Address {
    int places = 0;
    const WaitingPlace* oldest = nullptr;
};

bool older(const WaitingPlace& x, const WaitingPlace& y)
{
    return x.ageMs != y.ageMs ? x.ageMs > y.ageMs : x.id < y.id;
}

// Stalled ones go least far first, then the one quiet longest.
bool sooner(const WaitingPlace& x, const WaitingPlace& y)
{
    if (x.furthest != y.furthest)
        return x.furthest < y.furthest;
    return x.quietMs != y.quietMs ? x.quietMs > y.quietMs : x.id < y.id;
}

// Takes candidates out in order, first to last, passing over those with
// unread bytes: the first without, or none.
template <typename First>
const WaitingPlace* firstWithoutUnread(
    std::vector<const WaitingPlace*>& candidates, First first, const HasUnread& hasUnread, bool& passedOver)
{
    while (!candidates.empty()) {
        const auto best = std::min_element(candidates.begin(), candidates.end(),
            [&](const WaitingPlace* x, const WaitingPlace* y) { return first(*x, *y); });
        if (!hasUnread((*best)->id))
            return *best;
        passedOver = true;
        candidates.erase(best);
    }
    return nullptr;
}

}  // namespace

RoomVerdict MakeRoomFor(const QByteArray& origin, const std::vector<WaitingPlace>& places, const WaitingRules& rules,
    const HasUnread& hasUnread)
{
    RoomVerdict verdict;
    bool passedOver = false;
    const auto freeing = [&](const WaitingPlace* p, FreedBecause because) {
        if (!p)
            return false;
        verdict.freed = p->id;
        verdict.because = because;
        return true;
    };

    qint64 soonest = rules.deadlineMs;
    std::vector<const WaitingPlace*> late;
    std::vector<const WaitingPlace*> stalled;
    QHash<QByteArray, Address> addresses;
    for (const WaitingPlace& p : places) {
        if (p.ageMs >= rules.deadlineMs) {
            late.push_back(&p);
            continue;
        }
        soonest = std::min(soonest, rules.deadlineMs - p.ageMs);
        Address& a = addresses[p.origin];
        ++a.places;
        if (!a.oldest || older(p, *a.oldest))
            a.oldest = &p;
        if (p.owesProof)
            continue;
        if (p.quietMs >= rules.stallMs)
            stalled.push_back(&p);
        else
            soonest = std::min(soonest, rules.stallMs - p.quietMs);
    }
    if (freeing(firstWithoutUnread(late, older, hasUnread, passedOver), FreedBecause::PastDeadline))
        return verdict;
    // A stalled one goes only from another address that holds at least as
    // many as the newcomer's would with it: a slow client among few of its
    // address is not put out for a flood's newcomer.
    const int ownWithNewcomer = addresses.value(origin).places + 1;
    std::erase_if(stalled, [&](const WaitingPlace* p) {
        return p->origin == origin || addresses.value(p->origin).places < ownWithNewcomer;
    });
    if (freeing(firstWithoutUnread(stalled, sooner, hasUnread, passedOver), FreedBecause::Stalled))
        return verdict;

    // The addresses that hold more than the newcomer's would with it, the
    // fullest first, and between equals the one with the oldest place.
    std::vector<std::pair<QByteArray, Address>> fuller;
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        if (it.key() != origin && it.value().places > ownWithNewcomer)
            fuller.emplace_back(it.key(), it.value());
    }
    std::sort(fuller.begin(), fuller.end(), [](const auto& x, const auto& y) {
        if (x.second.places != y.second.places)
            return x.second.places > y.second.places;
        return older(*x.second.oldest, *y.second.oldest);
    });
    for (const auto& [address, a] : fuller) {
        if (!hasUnread(a.oldest->id)) {
            freeing(a.oldest, FreedBecause::AddressHeldMore);
            return verdict;
        }
        passedOver = true;
        std::vector<const WaitingPlace*> held;
        for (const WaitingPlace& p : places) {
            if (p.ageMs < rules.deadlineMs && p.origin == address && &p != a.oldest)
                held.push_back(&p);
        }
        if (freeing(firstWithoutUnread(held, older, hasUnread, passedOver), FreedBecause::AddressHeldMore))
            return verdict;
    }

    verdict.retryMs = std::max<qint64>(1, passedOver ? std::min(soonest, kUnreadRetryMs) : soonest);
    return verdict;
}
