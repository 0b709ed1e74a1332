#pragma once

// The waiting room's rule for a full room written the plain way: every
// place weighed afresh for each decision. WaitingRoom keeps the room in the
// orders the rule chooses from instead; the two must always agree.

#include "WaitingRoom.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

// A place as the plain rule weighs it; every time is in milliseconds up to
// the moment of the decision.
struct WaitingPlace {
    int id = 0;
    QByteArray origin;
    // Since it came, or logged out.
    qint64 ageMs = 0;
    // Since its login last went a step further.
    qint64 quietMs = 0;
    LoginStep furthest = LoginStep::Connected;
    bool owesProof = false;
};

struct ModelVerdict {
    std::optional<int> freed;
    FreedBecause because = FreedBecause::PastDeadline;
    qint64 retryMs = 0;
};

using ModelHasUnread = std::function<bool(int id)>;

namespace model {

// A place passed over for its unread bytes is weighed again this soon: by
// then the relay has read them.
inline constexpr qint64 kUnreadRetryMs = 20;

struct Address {
    int places = 0;
    const WaitingPlace* oldest = nullptr;
};

inline bool older(const WaitingPlace& x, const WaitingPlace& y)
{
    return x.ageMs != y.ageMs ? x.ageMs > y.ageMs : x.id < y.id;
}

// Stalled ones go least far first, then the one quiet longest.
inline bool sooner(const WaitingPlace& x, const WaitingPlace& y)
{
    if (x.furthest != y.furthest)
        return x.furthest < y.furthest;
    return x.quietMs != y.quietMs ? x.quietMs > y.quietMs : x.id < y.id;
}

// Takes candidates out in order, first to last, passing over those with
// unread bytes: the first without, or none.
template <typename First>
const WaitingPlace* firstWithoutUnread(
    std::vector<const WaitingPlace*>& candidates, First first, const ModelHasUnread& hasUnread, bool& passedOver)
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

}  // namespace model

inline ModelVerdict ModelMakeRoomFor(const QByteArray& origin, const std::vector<WaitingPlace>& places,
    const WaitingRules& rules, const ModelHasUnread& hasUnread)
{
    ModelVerdict verdict;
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
    QHash<QByteArray, model::Address> addresses;
    for (const WaitingPlace& p : places) {
        if (p.ageMs >= rules.deadlineMs) {
            late.push_back(&p);
            continue;
        }
        soonest = std::min(soonest, rules.deadlineMs - p.ageMs);
        model::Address& a = addresses[p.origin];
        ++a.places;
        if (!a.oldest || model::older(p, *a.oldest))
            a.oldest = &p;
        if (p.owesProof)
            continue;
        if (p.quietMs >= rules.stallMs)
            stalled.push_back(&p);
        else
            soonest = std::min(soonest, rules.stallMs - p.quietMs);
    }
    if (freeing(model::firstWithoutUnread(late, model::older, hasUnread, passedOver), FreedBecause::PastDeadline))
        return verdict;
    // A stalled one goes only from another address that holds at least as
    // many as the newcomer's would with it: a slow client among few of its
    // address is not put out for a flood's newcomer.
    const int ownWithNewcomer = addresses.value(origin).places + 1;
    std::erase_if(stalled, [&](const WaitingPlace* p) {
        return p->origin == origin || addresses.value(p->origin).places < ownWithNewcomer;
    });
    if (freeing(model::firstWithoutUnread(stalled, model::sooner, hasUnread, passedOver), FreedBecause::Stalled))
        return verdict;

    // The addresses that hold more than the newcomer's would with it and
    // more than a household's, the fullest first, and between equals the one with the oldest place.
    std::vector<std::pair<QByteArray, model::Address>> fuller;
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        if (it.key() != origin && it.value().places > std::max(ownWithNewcomer, rules.householdPlaces))
            fuller.emplace_back(it.key(), it.value());
    }
    std::sort(fuller.begin(), fuller.end(), [](const auto& x, const auto& y) {
        if (x.second.places != y.second.places)
            return x.second.places > y.second.places;
        return model::older(*x.second.oldest, *y.second.oldest);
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
        if (freeing(model::firstWithoutUnread(held, model::older, hasUnread, passedOver), FreedBecause::AddressHeldMore))
            return verdict;
    }

    verdict.retryMs = std::max<qint64>(1, passedOver ? std::min(soonest, model::kUnreadRetryMs) : soonest);
    return verdict;
}
