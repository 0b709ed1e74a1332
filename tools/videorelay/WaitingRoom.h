#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

// How far a connection's login has gone: it came, it sent its Login, it sent
// its own Challenge.
enum class LoginStep { Connected, Named, Challenged };

// A connection that holds a place in the waiting room, as the room weighs
// it; every time is in milliseconds up to the moment of the decision.
struct WaitingPlace {
    // The caller's handle for it.
    int id = 0;
    // Its address as the room counts it: an IPv4 address, or the /64 of an
    // IPv6 one, which one host usually holds whole.
    QByteArray origin;
    // Since it came, or logged out: against the login deadline.
    qint64 ageMs = 0;
    // Since its login last went a step further.
    qint64 quietMs = 0;
    LoginStep furthest = LoginStep::Connected;
    // It has the relay's Proof and owes its own one round trip later,
    // however long the way is: it never stalls.
    bool owesProof = false;
};

struct WaitingRules {
    // A connection whose login has not gone a step further for this long
    // stalls: a client sends its Login and Challenge as soon as it connects.
    int stallMs = 0;
    // Every connection has this long to log in.
    int deadlineMs = 0;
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
    std::optional<int> freed;
    FreedBecause because = FreedBecause::PastDeadline;
    // While it waits: the time after which a place may come free, at most.
    qint64 retryMs = 0;
};

// Whether a place has bytes that came but are not read yet. Such a place is
// never freed: what waits unread may be the Login or the Proof that takes it
// further, and a relay slow to read puts nobody out for it.
using HasUnread = std::function<bool(int id)>;

// The waiting room's rule for a full room, a decision over counts,
// addresses, ages and login steps alone. A newcomer from `origin` gets the
// place of
//   1. a connection past its login deadline; else
//   2. a stalled one that owes no Proof, from another address that holds
//      at least as many places as the newcomer's would with the newcomer,
//      the one whose login went least far first, then the one quiet
//      longest; else
//   3. the oldest connection of the address that holds the most places,
//      among the addresses that hold more than the newcomer's own would with
//      the newcomer, never its own;
// and otherwise waits. So a flood from a few addresses gives up its places
// to everyone else, and a player from an address that holds few is never put
// out for others: honest connections from one address, players of one
// router among them, hold their places against addresses that hold fewer.
// Each rule passes over places with unread bytes.
RoomVerdict MakeRoomFor(const QByteArray& origin, const std::vector<WaitingPlace>& places, const WaitingRules& rules,
    const HasUnread& hasUnread);
