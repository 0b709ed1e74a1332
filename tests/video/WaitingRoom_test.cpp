#include "WaitingRoom.h"
#include "WaitingRoomModel.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

const WaitingRules kRules {500, 10000};
// The moment every decision of the tables is made at.
constexpr qint64 kNow = 1000 * 1000;

// A room built from groups of like connections, each from one address; a
// connection's id is its place in the order of the groups.
struct Group {
    const char* origin;
    int count;
    qint64 ageMs;
    LoginStep furthest = LoginStep::Challenged;
    bool owesProof = true;
    // For a connection that owes no proof: since its last step.
    qint64 quietMs = 0;
};

void Fill(WaitingRoom& room, const std::vector<Group>& groups)
{
    WaitingRoom::Id id = 0;
    for (const Group& g : groups) {
        for (int i = 0; i < g.count; ++i, ++id) {
            // All of a group came at once; between places that came at once
            // the first taken is the older.
            const qint64 since = kNow - g.ageMs;
            room.enter(id, g.origin, since);
            room.stepTo(id, g.furthest, g.owesProof ? since : kNow - g.quietMs);
            room.setOwesProof(id, g.owesProof);
        }
    }
}

// The id of the first connection of the group-th group.
WaitingRoom::Id FirstOf(const std::vector<Group>& groups, size_t group)
{
    WaitingRoom::Id id = 0;
    for (size_t i = 0; i < group; ++i)
        id += static_cast<WaitingRoom::Id>(groups[i].count);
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
        // Places an address may hold and give none up for holding more.
        int householdPlaces = 0;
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
        {"of stalled connections that went as far, the one quiet longest goes first",
            {{"f1", 4000, 300}, {"a", 48, 2000, LoginStep::Named, false, 700},
                {"b", 48, 2000, LoginStep::Named, false, 900}},
            "player", 2, FreedBecause::Stalled, 0},
        {"a stalled connection goes from an address that holds just as many as the newcomer's would with it",
            {{"flood", 4000, 300}, {"slow", 2, 800, LoginStep::Connected, false, 800}, {"player", 1, 300}}, "player",
            1, FreedBecause::Stalled, 0},
        {"a stalled connection of an address that holds fewer than the newcomer's keeps its place",
            {{"flood", 4000, 300}, {"slow", 96, 800, LoginStep::Connected, false, 800}}, "flood", -1, {}, 9200},
        {"a stalled connection of the newcomer's own address keeps its place",
            {{"mute", 4096, 800, LoginStep::Connected, false, 800}}, "mute", -1, {}, 9200},
        {"a connection owing its proof never stalls",
            {{"owing", 4096, 5000, LoginStep::Challenged, true}}, "owing", -1, {}, 5000},
        {"a quiet connection not yet stalled is weighed again when it would be",
            {{"quiet", 4096, 300, LoginStep::Named, false, 300}}, "quiet", -1, {}, 200},
        {"a household's logins keep their places against a newcomer from an address of its own",
            {{"home", 16, 3000}, {"a", 1, 3000}, {"b", 1, 3000}}, "c", -1, {}, 7000, 16},
        {"one place more than a household's, and the oldest goes",
            {{"home", 17, 3000}, {"a", 1, 3000}}, "c", 0, FreedBecause::AddressHeldMore, 0, 16},
        {"a household's newcomer takes from a fuller address",
            {{"home", 16, 3000}, {"flood", 18, 300}}, "home", 1, FreedBecause::AddressHeldMore, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitingRoom room({kRules.stallMs, kRules.deadlineMs, c.householdPlaces});
        Fill(room, c.room);
        const RoomVerdict verdict = room.makeRoomFor(c.newcomer, kNow, [](WaitingRoom::Id) { return false; });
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
// for it. Once read, it is weighed again.
TEST(WaitingRoom, AConnectionWithUnreadBytesKeepsItsPlaceUntilItIsRead)
{
    struct Case {
        const char* what;
        std::vector<Group> room;
        // Whether a place has bytes unread, and the place that goes instead.
        std::function<bool(WaitingRoom::Id)> unread;
        WaitingRoom::Id instead;
    };
    const auto first = [](WaitingRoom::Id id) { return id == 0; };
    const Case cases[] = {
        {"past its deadline", {{"late", 4096, 10500}}, first, 1},
        {"stalled", {{"mute", 4096, 900, LoginStep::Connected, false, 900}}, first, 1},
        {"its address holds the most", {{"f1", 4000, 300}, {"f2", 96, 300}}, first, 1},
        {"every place of the address that holds the most: the next fuller address gives one",
            {{"f1", 3000, 300}, {"f2", 1096, 300}}, [](WaitingRoom::Id id) { return id < 3000; }, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitingRoom room(kRules);
        Fill(room, c.room);
        const RoomVerdict next = room.makeRoomFor("player", kNow, c.unread);
        ASSERT_TRUE(next.freed);
        EXPECT_EQ(*next.freed, c.instead);
        room.leave(*next.freed);

        // All have: nobody goes, and the room is weighed again soon; nobody
        // is asked twice before the relay has read it.
        std::map<WaitingRoom::Id, int> asked;
        const RoomVerdict none = room.makeRoomFor("player", kNow, [&](WaitingRoom::Id id) {
            ++asked[id];
            return true;
        });
        EXPECT_FALSE(none.freed);
        EXPECT_GT(none.retryMs, 0);
        EXPECT_LE(none.retryMs, 20);
        EXPECT_FALSE(asked.empty());
        const RoomVerdict again = room.makeRoomFor("player", kNow, [&](WaitingRoom::Id id) {
            ++asked[id];
            return true;
        });
        EXPECT_FALSE(again.freed);
        EXPECT_TRUE(std::all_of(asked.begin(), asked.end(), [](const auto& a) { return a.second == 1; }));

        // Read, the first asked is the first to go again.
        const WaitingRoom::Id firstAsked = asked.begin()->first;
        for (const auto& [id, times] : asked)
            room.read(id);
        const RoomVerdict read = room.makeRoomFor("player", kNow, [](WaitingRoom::Id) { return false; });
        ASSERT_TRUE(read.freed);
        EXPECT_EQ(*read.freed, firstAsked);
    }
}

// The room keeps its orders as places come, step, owe, are read and go; at
// every decision it must answer as the rule weighed afresh over every place
// does. Random rooms from a handful of addresses, so that counts tie and
// cross, with deadlines and stalls short enough to pass within a run.
TEST(WaitingRoom, KeepsAnsweringAsTheRuleWeighedAfreshDoes)
{
    const char* const origins[] = {"a", "b", "c", "d", "e"};
    struct Modelled {
        QByteArray origin;
        qint64 since = 0;
        qint64 steppedAt = 0;
        LoginStep furthest = LoginStep::Connected;
        bool owesProof = false;
        bool unread = false;
    };
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // A room with no household's allowance and rooms with some.
        const WaitingRules rules {40, 300, static_cast<int>(seed % 4)};
        const auto roll = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        WaitingRoom room(rules);
        std::map<WaitingRoom::Id, Modelled> model;
        WaitingRoom::Id nextId = 0;
        qint64 now = 0;
        const auto any = [&]() {
            auto it = model.begin();
            std::advance(it, roll(static_cast<int>(model.size())));
            return it;
        };
        for (int op = 0; op < 3000; ++op) {
            now += roll(4) == 0 ? roll(60) : 0;
            const int what = roll(model.empty() ? 1 : 8);
            if (what == 0 || model.size() < 6) {
                const WaitingRoom::Id id = nextId++;
                const QByteArray origin = origins[roll(roll(3) == 0 ? 5 : 2)];
                room.enter(id, origin, now);
                model[id] = {origin, now, now};
            } else if (what == 1) {
                auto it = any();
                const auto step = static_cast<LoginStep>(roll(3));
                room.stepTo(it->first, step, now);
                if (step > it->second.furthest) {
                    it->second.furthest = step;
                    it->second.steppedAt = now;
                }
            } else if (what == 2) {
                auto it = any();
                it->second.owesProof = !it->second.owesProof;
                room.setOwesProof(it->first, it->second.owesProof);
            } else if (what == 3) {
                any()->second.unread = true;
            } else if (what == 4) {
                auto it = any();
                it->second.unread = false;
                room.read(it->first);
            } else if (what == 5 && roll(3) == 0) {
                auto it = any();
                room.leave(it->first);
                model.erase(it);
            } else {
                std::vector<WaitingPlace> places;
                for (const auto& [id, m] : model) {
                    places.push_back({static_cast<int>(id), m.origin, now - m.since, now - m.steppedAt, m.furthest,
                        m.owesProof});
                }
                const QByteArray newcomer = origins[roll(5)];
                const ModelVerdict expected = ModelMakeRoomFor(
                    newcomer, places, rules, [&](int id) { return model.at(static_cast<WaitingRoom::Id>(id)).unread; });
                const RoomVerdict verdict
                    = room.makeRoomFor(newcomer, now, [&](WaitingRoom::Id id) { return model.at(id).unread; });
                ASSERT_EQ(verdict.freed.has_value(), expected.freed.has_value()) << "op " << op;
                if (verdict.freed) {
                    ASSERT_EQ(*verdict.freed, static_cast<WaitingRoom::Id>(*expected.freed)) << "op " << op;
                    ASSERT_EQ(verdict.because, expected.because) << "op " << op;
                    room.leave(*verdict.freed);
                    model.erase(*verdict.freed);
                } else if (std::none_of(model.begin(), model.end(), [](const auto& m) { return m.second.unread; })) {
                    ASSERT_EQ(verdict.retryMs, expected.retryMs) << "op " << op;
                }
            }
            ASSERT_EQ(room.size(), static_cast<int>(model.size()));
        }
    }
}

// What the relay's sweep ends: the places past their deadline, the oldest
// first, and no other.
TEST(WaitingRoom, NamesThePlacesPastTheirDeadlineOldestFirst)
{
    WaitingRoom room(kRules);
    room.enter(7, "a", 0);
    room.enter(3, "b", 100);
    room.enter(5, "a", 200);
    room.enter(9, "c", 5000);
    // A logout starts its connection's deadline afresh.
    room.enter(3, "b", 4000);
    EXPECT_EQ(room.pastDeadline(10000), (std::vector<WaitingRoom::Id> {7}));
    EXPECT_EQ(room.pastDeadline(14200), (std::vector<WaitingRoom::Id> {7, 5, 3}));
    EXPECT_EQ(room.placesOf("a"), 0);
    EXPECT_EQ(room.placesOf("c"), 1);
    room.leave(7);
    EXPECT_EQ(room.pastDeadline(14200), (std::vector<WaitingRoom::Id> {5, 3}));
    EXPECT_EQ(room.size(), 3);
}
