#include "WaitingRoom.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

const WaitingRules kRules {500, 10000};

// A room built from groups of like connections, each from one address; a
// connection's id is its place in the room.
struct Group {
    const char* origin;
    int count;
    qint64 ageMs;
    LoginStep furthest = LoginStep::Challenged;
    bool owesProof = true;
    // For a connection that has not owed a proof: since its last step.
    qint64 quietMs = 0;
};

std::vector<WaitingPlace> Room(const std::vector<Group>& groups)
{
    std::vector<WaitingPlace> room;
    for (const Group& g : groups) {
        for (int i = 0; i < g.count; ++i) {
            const int id = static_cast<int>(room.size());
            // The first of a group is its oldest, by a millisecond each.
            room.push_back({id, g.origin, g.ageMs - i, g.owesProof ? g.ageMs - i : g.quietMs, g.furthest,
                g.owesProof});
        }
    }
    return room;
}

// The id of the first connection of the group-th group.
int FirstOf(const std::vector<Group>& groups, size_t group)
{
    int id = 0;
    for (size_t i = 0; i < group; ++i)
        id += groups[i].count;
    return id;
}

}  // namespace

// Which place a newcomer gets in a full room, from whom and why; or that it
// waits, and for how long at most.
TEST(WaitingRoom, ANewcomerGetsThePlaceTheRuleNamesOrWaits)
{
    struct Case {
        const char* what;
        std::vector<Group> room;
        const char* newcomer;
        // The group whose first connection is freed, or -1: it waits.
        int freedGroup;
        FreedBecause because;
        qint64 retryMs;
    };
    const Case cases[] = {
        {"a burst of honest logins from one address, each owing its proof 1.5 s, meets one more of its own",
            {{"burst", 4096, 1500}}, "burst", -1, {}, 8500},
        {"the burst's address is the newcomer's own, however old its places",
            {{"burst", 4000, 9000}, {"b", 96, 100}}, "burst", -1, {}, 1000},
        {"a flood from three addresses gives its oldest to a player from a fourth",
            {{"f1", 1365, 300}, {"f2", 1366, 200}, {"f3", 1365, 400}}, "player", 1, FreedBecause::AddressHeldMore, 0},
        {"between addresses that hold as many, the oldest place goes",
            {{"f1", 2048, 300}, {"f2", 2048, 400}}, "player", 1, FreedBecause::AddressHeldMore, 0},
        {"a player whose address holds 50 takes from the address that holds the most",
            {{"shared", 50, 2000}, {"f1", 100, 100}, {"f2", 3946, 100}}, "shared", 2, FreedBecause::AddressHeldMore,
            0},
        {"an address that would hold as many as the newcomer's with it keeps its places",
            {{"a", 2048, 3000}, {"b", 2047, 3000}, {"c", 1, 3000}}, "b", -1, {}, 7000},
        {"no address holds more than one, so none gives its place",
            {{"a", 1, 2000}, {"b", 1, 2000}, {"c", 1, 2000}}, "d", -1, {}, 8000},
        {"past its deadline, a connection gives its place before any other",
            {{"f1", 4000, 300}, {"late", 96, 10000}}, "player", 1, FreedBecause::PastDeadline, 0},
        {"a stalled connection gives its place before an address that holds more",
            {{"f1", 4000, 300}, {"mute", 96, 800, LoginStep::Connected, false, 800}}, "player", 1,
            FreedBecause::Stalled, 0},
        {"of stalled connections, the one whose login went least far goes first",
            {{"named", 2000, 900, LoginStep::Named, false, 900}, {"mute", 2096, 600, LoginStep::Connected, false, 600}},
            "named", 1, FreedBecause::Stalled, 0},
        {"a stalled connection of an address that holds fewer than the newcomer's keeps its place",
            {{"flood", 4000, 300}, {"slow", 96, 800, LoginStep::Connected, false, 800}}, "flood", -1, {}, 9200},
        {"a stalled connection of the newcomer's own address keeps its place",
            {{"mute", 4096, 800, LoginStep::Connected, false, 800}}, "mute", -1, {}, 9200},
        {"a connection owing its proof never stalls",
            {{"owing", 4096, 5000, LoginStep::Challenged, true}}, "owing", -1, {}, 5000},
        {"a quiet connection not yet stalled is weighed again when it would be",
            {{"quiet", 4096, 300, LoginStep::Named, false, 300}}, "quiet", -1, {}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<WaitingPlace> room = Room(c.room);
        const RoomVerdict verdict = MakeRoomFor(c.newcomer, room, kRules, [](int) { return false; });
        if (c.freedGroup < 0) {
            EXPECT_FALSE(verdict.freed);
            EXPECT_EQ(verdict.retryMs, c.retryMs);
            continue;
        }
        ASSERT_TRUE(verdict.freed);
        EXPECT_EQ(*verdict.freed, FirstOf(c.room, static_cast<size_t>(c.freedGroup)));
        EXPECT_EQ(verdict.because, c.because);
    }
}

// A connection whose Login or Proof came and is not read yet keeps its
// place, whichever rule would free it: a relay slow to read puts nobody out
// for it.
TEST(WaitingRoom, AConnectionWithUnreadBytesKeepsItsPlace)
{
    struct Case {
        const char* what;
        std::vector<Group> room;
    };
    const Case cases[] = {
        {"past its deadline", {{"late", 4096, 10500}}},
        {"stalled", {{"mute", 4096, 900, LoginStep::Connected, false, 900}}},
        {"its address holds the most", {{"f1", 4000, 300}, {"f2", 96, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<WaitingPlace> room = Room(c.room);
        // The oldest has bytes unread: the next oldest goes in its stead.
        const RoomVerdict next = MakeRoomFor("player", room, kRules, [](int id) { return id == 0; });
        ASSERT_TRUE(next.freed);
        EXPECT_EQ(*next.freed, 1);
        // All have: nobody goes, and the room is weighed again soon.
        std::set<int> asked;
        const RoomVerdict none = MakeRoomFor("player", room, kRules, [&](int id) {
            asked.insert(id);
            return true;
        });
        EXPECT_FALSE(none.freed);
        EXPECT_GT(none.retryMs, 0);
        EXPECT_LE(none.retryMs, 20);
        EXPECT_FALSE(asked.empty());
    }
}
