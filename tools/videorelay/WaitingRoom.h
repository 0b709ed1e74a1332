#pragma once

#include "MinByCount.h"

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

// How far a connection's login has gone: it came, it sent its Login, it sent
// its own Challenge.
enum class LoginStep { Connected, Named, Challenged };

struct WaitingRules {
    // A connection whose login has not gone a step further for this long
    // stalls: a client sends its Login and Challenge as soon as it connects.
    int stallMs = 0;
    // Every connection has this long to log in.
    int deadlineMs = 0;
    // An address that holds this many places or fewer gives none up to
    // another address's newcomer for holding more (rule 3 below): it may be
    // the players of one household or router logging in at once.
    int householdPlaces = 0;
};

// Why a place was freed for a newcomer.
enum class FreedBecause {
    PastDeadline,
    Stalled,
    // Its address held more places than the newcomer's would with the
    // newcomer.
    AddressHeldMore,
};

struct RoomVerdict {
    // The place to free for the newcomer, or none: it waits.
    std::optional<quint64> freed;
    FreedBecause because = FreedBecause::PastDeadline;
    // While it waits: the time after which a place may come free, at most.
    qint64 retryMs = 0;
};

// The connections that wait to log in, each holding a place, kept in the
// orders the rule for a full room chooses from, so that a decision reads only
// the few places it weighs: the cost of a decision does not grow with the
// room. Every time is a moment in milliseconds on one steady clock.
//
// The rule: a newcomer from `origin` gets the place of
//   1. a connection past its login deadline, the oldest first; else
//   2. a stalled one that owes no Proof, from another address that holds
//      at least as many places as the newcomer's would with the newcomer,
//      the one whose login went least far first, then the one quiet
//      longest; else
//   3. the oldest connection of the address that holds the most places,
//      among the addresses that hold more than the newcomer's own would with
//      the newcomer (so never its own) and more than a household's, between
//      equals the address with the oldest place;
// and otherwise waits. So a flood from a few addresses gives up its places
// to everyone else, and a player from an address that holds few is never put
// out for others: honest connections from one address, players of one
// router among them, hold their places against addresses that hold fewer.
// A place past its deadline counts for no address.
//
// Each rule passes over places whose bytes came but are not read yet: what
// waits unread may be the Login or the Proof that takes the login further.
// Such a place is set aside until the relay has read it (read()), so that a
// room full of connections that keep sending is not asked again and again.
class WaitingRoom {
public:
    using Id = quint64;
    // Whether a place has bytes that came but are not read yet.
    using HasUnread = std::function<bool(Id id)>;

    explicit WaitingRoom(WaitingRules rules);

    // A connection takes a place: it came, or logged out.
    void enter(Id id, const QByteArray& origin, qint64 nowMs);
    // It logged in, or closed. A place the room does not hold is ignored.
    void leave(Id id);
    // Its login went a step further; repeating a step, or going back to one,
    // is no progress.
    void stepTo(Id id, LoginStep step, qint64 nowMs);
    // It has the relay's Proof and owes its own one round trip later, however
    // long the way is: it never stalls.
    void setOwesProof(Id id, bool owes);
    // The relay read what it had sent: set aside for unread bytes, it is
    // weighed again.
    void read(Id id);

    int size() const { return static_cast<int>(m_places.size()); }
    bool holds(Id id) const { return m_places.contains(id); }
    // The places an address holds, those past their deadline left out.
    int placesOf(const QByteArray& origin) const;
    // The places past their deadline at `nowMs`, the oldest first, at most
    // `most` of them.
    std::vector<Id> pastDeadline(qint64 nowMs, size_t most = SIZE_MAX);

    // The place to free for a newcomer from `origin`, or how long it waits.
    RoomVerdict makeRoomFor(const QByteArray& origin, qint64 nowMs, const HasUnread& hasUnread);

private:
    // A place in an order: the moment it is sorted by, then its id.
    using Key = std::pair<qint64, Id>;
    struct Place {
        QByteArray origin;
        // Since when it came or logged out: against the login deadline.
        qint64 since = 0;
        // When its login last went a step further.
        qint64 steppedAt = 0;
        LoginStep furthest = LoginStep::Connected;
        bool owesProof = false;
        // Passed over for unread bytes, until the relay reads them.
        bool setAside = false;
        bool late = false;
    };
    static constexpr size_t kSteps = 3;
    struct Address {
        // Its places not past their deadline, by age.
        std::set<Key> byAge;
        // Of those, the ones not set aside, by age: rule 3's candidates.
        std::set<Key> weighable;
        // Of those, the ones that owe no Proof, by their last step, for each
        // step: rule 2's candidates.
        std::array<std::set<Key>, kSteps> quietest;
        int places() const { return static_cast<int>(byAge.size()); }
    };
    // An address in the order of rule 3: the most places first, then the
    // oldest place.
    struct FullerKey {
        int places;
        Key oldest;
        QByteArray origin;
        bool operator<(const FullerKey& o) const
        {
            if (places != o.places)
                return places > o.places;
            if (oldest != o.oldest)
                return oldest < o.oldest;
            return origin < o.origin;
        }
    };

    // Moves the places past their deadline out of every address's count.
    void expire(qint64 nowMs);
    void setAside(Id id);
    // An address's entries in the orders across addresses are taken out
    // before it changes and put back after.
    void detach(const QByteArray& origin, const Address& a);
    void attach(const QByteArray& origin, const Address& a);
    // Adds or removes a place in its address's orders and the room's.
    void index(Id id, const Place& p);
    void unindex(Id id, const Place& p);
    bool weighedForStall(const Place& p) const { return !p.late && !p.setAside && !p.owesProof; }
    static size_t step(LoginStep s) { return static_cast<size_t>(s); }

    WaitingRules m_rules;
    std::unordered_map<Id, Place> m_places;
    QHash<QByteArray, Address> m_addresses;
    // The places not past their deadline, by age, and those that owe no
    // Proof by their last step: when the room may change next.
    std::set<Key> m_byAge;
    std::set<Key> m_notOwingByStep;
    // Past their deadline: all of them, and those not set aside.
    std::set<Key> m_late;
    std::set<Key> m_lateWeighable;
    // The addresses that have places not set aside, in rule 3's order.
    std::set<FullerKey> m_fuller;
    // For each step, the quietest place of each address, by the address's
    // places.
    std::array<MinByCount<Key>, kSteps> m_quietestByPlaces;
    int m_setAside = 0;
};
