/*
 * Keeps the waiting connections in sorted sets so that makeRoomFor picks a place to free by
 * reading only the heads of those sets. Every change to a place follows one pattern: unindex with
 * its old fields, change them, then index again, because each set is keyed by those fields. Places
 * cross the login deadline lazily in expire, which pastDeadline and makeRoomFor run first. A late
 * place leaves its address and counts only in m_late.
 */
#include "WaitingRoom.h"

#include <algorithm>
#include <limits>

namespace {

// While places wait to be read the room is weighed again this soon: by then
// the relay has read them.
constexpr qint64 kUnreadRetryMs = 20;

}  // namespace

WaitingRoom::WaitingRoom(WaitingRules rules) : m_rules(rules) {}

void WaitingRoom::enter(Id id, const QByteArray& origin, qint64 nowMs)
{
    // Re-entering with an id the room already holds starts a fresh place; emplace alone would keep
    // the old one.
    leave(id);
    Place p;
    p.origin = origin;
    p.since = nowMs;
    p.steppedAt = nowMs;
    index(id, m_places.emplace(id, std::move(p)).first->second);
}

void WaitingRoom::leave(Id id)
{
    const auto it = m_places.find(id);
    if (it == m_places.end())
        return;
    unindex(id, it->second);
    // Keeps m_setAside equal to the number of set-aside places held, which makeRoomFor reads when
    // it sets its retry time.
    if (it->second.setAside)
        --m_setAside;
    m_places.erase(it);
}

void WaitingRoom::stepTo(Id id, LoginStep step, qint64 nowMs)
{
    const auto it = m_places.find(id);
    // Only a later step counts, so repeating or going back leaves steppedAt alone and does not
    // reset the stall clock.
    if (it == m_places.end() || step <= it->second.furthest)
        return;
    unindex(id, it->second);
    it->second.furthest = step;
    it->second.steppedAt = nowMs;
    index(id, it->second);
}

void WaitingRoom::setOwesProof(Id id, bool owes)
{
    const auto it = m_places.find(id);
    if (it == m_places.end() || it->second.owesProof == owes)
        return;
    unindex(id, it->second);
    it->second.owesProof = owes;
    index(id, it->second);
}

void WaitingRoom::read(Id id)
{
    const auto it = m_places.find(id);
    if (it == m_places.end() || !it->second.setAside)
        return;
    unindex(id, it->second);
    it->second.setAside = false;
    --m_setAside;
    index(id, it->second);
}

void WaitingRoom::setAside(Id id)
{
    Place& p = m_places.at(id);
    unindex(id, p);
    p.setAside = true;
    ++m_setAside;
    index(id, p);
}

int WaitingRoom::placesOf(const QByteArray& origin) const
{
    const auto it = m_addresses.constFind(origin);
    return it == m_addresses.cend() ? 0 : it->places();
}

std::vector<WaitingRoom::Id> WaitingRoom::pastDeadline(qint64 nowMs, size_t most)
{
    // m_late is ordered by since, so the oldest come first, set-aside places included.
    expire(nowMs);
    std::vector<Id> late;
    for (auto it = m_late.begin(); it != m_late.end() && late.size() < most; ++it)
        late.push_back(it->second);
    return late;
}

RoomVerdict WaitingRoom::makeRoomFor(const QByteArray& origin, qint64 nowMs, const HasUnread& hasUnread)
{
    expire(nowMs);
    RoomVerdict verdict;
    // Returns a copy with freed set and retryMs left at 0.
    const auto freeing = [&](Id id, FreedBecause because) {
        verdict.freed = id;
        verdict.because = because;
        return verdict;
    };

    // Each setAside removes the place from the set this loop reads, so the loop ends after at most
    // one pass over its candidates.
    while (!m_lateWeighable.empty()) {
        const Id id = m_lateWeighable.begin()->second;
        if (!hasUnread(id))
            return freeing(id, FreedBecause::PastDeadline);
        setAside(id);
    }

    // A stalled one goes only from another address that holds at least as
    // many as the newcomer's would with it: a slow client among few of its
    // address is not put out for a flood's newcomer. The newcomer's own
    // address holds one fewer, so none of its places is asked.
    const int ownWithNewcomer = placesOf(origin) + 1;
    const qint64 stalledBy = nowMs - m_rules.stallMs;
    // Steps are walked from Connected upward, so a login that went least far is freed first.
    for (MinByCount<Key>& quietest : m_quietestByPlaces) {
        for (;;) {
            const std::optional<Key> least = quietest.leastFrom(ownWithNewcomer);
            // The quietest candidate of this step moved after stalledBy, so nothing in this step
            // has stalled yet.
            if (!least || least->first > stalledBy)
                break;
            if (!hasUnread(least->second))
                return freeing(least->second, FreedBecause::Stalled);
            setAside(least->second);
        }
    }

    // The most places an address may hold and keep them all.
    const int keepsUpTo = std::max(ownWithNewcomer, m_rules.householdPlaces);
    // m_fuller puts the most places first, so only its head is tested. Example: householdPlaces is
    // 4 and the newcomer's address holds 2, so keepsUpTo is max(3, 4) = 4, and an address holding
    // 5 gives up its oldest weighable place.
    while (!m_fuller.empty() && m_fuller.begin()->places > keepsUpTo) {
        const Id id = m_addresses.constFind(m_fuller.begin()->origin)->weighable.begin()->second;
        if (!hasUnread(id))
            return freeing(id, FreedBecause::AddressHeldMore);
        setAside(id);
    }

    qint64 soonest = m_rules.deadlineMs;
    if (!m_byAge.empty())
        soonest = std::min(soonest, m_rules.deadlineMs - (nowMs - m_byAge.begin()->first));
    // upper_bound finds the not-owing place that moved after stalledBy longest ago, which is the
    // next to stall. Example: stallMs 500, now 1000 and steppedAt 700 give 500 - 300 = 200 ms.
    const auto quiet = m_notOwingByStep.upper_bound({stalledBy, std::numeric_limits<Id>::max()});
    if (quiet != m_notOwingByStep.end())
        soonest = std::min(soonest, m_rules.stallMs - (nowMs - quiet->first));
    if (m_setAside > 0)
        soonest = std::min(soonest, kUnreadRetryMs);
    // The wait is clamped to at least 1 ms, so it is never zero or negative.
    verdict.retryMs = std::max<qint64>(1, soonest);
    return verdict;
}

void WaitingRoom::expire(qint64 nowMs)
{
    // With >=, a place is late exactly at deadlineMs. Indexing it as late keeps it out of m_byAge,
    // so the loop moves on.
    while (!m_byAge.empty() && nowMs - m_byAge.begin()->first >= m_rules.deadlineMs) {
        const Id id = m_byAge.begin()->second;
        Place& p = m_places.at(id);
        unindex(id, p);
        p.late = true;
        index(id, p);
    }
}

void WaitingRoom::detach(const QByteArray& origin, const Address& a)
{
    // The m_fuller key holds the place count and the oldest place, which are about to change, so
    // the entry is erased with the old values.
    if (!a.weighable.empty())
        m_fuller.erase({a.places(), *a.byAge.begin(), origin});
    for (size_t s = 0; s < kSteps; ++s) {
        if (!a.quietest[s].empty())
            m_quietestByPlaces[s].erase(a.places(), *a.quietest[s].begin());
    }
}

void WaitingRoom::attach(const QByteArray& origin, const Address& a)
{
    if (!a.weighable.empty())
        m_fuller.insert({a.places(), *a.byAge.begin(), origin});
    for (size_t s = 0; s < kSteps; ++s) {
        if (!a.quietest[s].empty())
            m_quietestByPlaces[s].insert(a.places(), *a.quietest[s].begin());
    }
}

void WaitingRoom::index(Id id, const Place& p)
{
    const Key byAge {p.since, id};
    // A late place joins no address, so placesOf and the per-address orders leave it out.
    if (p.late) {
        m_late.insert(byAge);
        if (!p.setAside)
            m_lateWeighable.insert(byAge);
        return;
    }
    m_byAge.insert(byAge);
    const Key byStep {p.steppedAt, id};
    if (!p.owesProof)
        m_notOwingByStep.insert(byStep);
    Address& a = m_addresses[p.origin];
    detach(p.origin, a);
    a.byAge.insert(byAge);
    if (!p.setAside)
        a.weighable.insert(byAge);
    // Only places that are not late, not set aside and owe no Proof become rule 2 candidates,
    // filed under their furthest step.
    if (weighedForStall(p))
        a.quietest[step(p.furthest)].insert(byStep);
    attach(p.origin, a);
}

void WaitingRoom::unindex(Id id, const Place& p)
{
    const Key byAge {p.since, id};
    if (p.late) {
        m_late.erase(byAge);
        m_lateWeighable.erase(byAge);
        return;
    }
    m_byAge.erase(byAge);
    const Key byStep {p.steppedAt, id};
    m_notOwingByStep.erase(byStep);
    const auto it = m_addresses.find(p.origin);
    if (it == m_addresses.end())
        return;
    Address& a = *it;
    detach(p.origin, a);
    a.byAge.erase(byAge);
    a.weighable.erase(byAge);
    a.quietest[step(p.furthest)].erase(byStep);
    // An address with no places left is removed, so m_addresses holds only addresses that have
    // places.
    if (a.byAge.empty())
        m_addresses.erase(it);
    else
        attach(p.origin, a);
}
