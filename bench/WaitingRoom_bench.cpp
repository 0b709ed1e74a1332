// The relay's decision for a newcomer when the waiting room is full, in rooms
// of 128 to 16,384 places: it reads only the few places it weighs, so its cost
// does not follow the size of the room.
#include "WaitingRoom.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

using Id = WaitingRoom::Id;

// As the relay runs: a login stalls after half a second and must be done in
// ten.
constexpr WaitingRules kRules {500, 10000};
// The places come over the first second; the newcomers at two seconds, when
// those that owe no Proof have stalled and none is near its deadline.
constexpr qint64 kFilledMs = 1000;
constexpr qint64 kNewcomersMs = 2000;
// Between two weighings the relay reads this many of the places set aside for
// unread bytes, those that waited longest.
constexpr int kReadsPerWeighing = 16;

QByteArray address(Id n)
{
    return "10." + QByteArray::number((n >> 16) & 255) + '.' + QByteArray::number((n >> 8) & 255) + '.'
        + QByteArray::number(n & 255);
}

// A full room and the relay around it. The place in slot s is held by id s,
// and once freed by s + size, s + 2 × size...: the slot tells its address and
// whether it has unread bytes, `unreadOf16` of every 16 slots having some.
struct Relay {
    explicit Relay(const benchmark::State& state)
        : size(static_cast<Id>(state.range(0)))
        , unreadOf16(static_cast<Id>(state.range(1)))
    {
    }

    // Fills every slot; `addressOf` tells a slot's address.
    template <typename AddressOf>
    void fill(AddressOf addressOf, bool owesProof)
    {
        for (Id slot = 0; slot < size; ++slot) {
            room.enter(slot, addressOf(slot), static_cast<qint64>(slot) * kFilledMs / static_cast<qint64>(size));
            room.setOwesProof(slot, owesProof);
        }
        now = kNewcomersMs;
    }

    RoomVerdict weigh(const QByteArray& newcomer)
    {
        for (int i = 0; i < kReadsPerWeighing && !unread.empty(); ++i) {
            room.read(unread.front());
            unread.pop_front();
        }
        return room.makeRoomFor(newcomer, now, hasUnread);
    }

    const Id size;
    const Id unreadOf16;
    WaitingRoom room {kRules};
    qint64 now = 0;
    // The places set aside for unread bytes, in the order the relay reads them.
    std::deque<Id> unread;
    // How often the room asked whether a place has unread bytes.
    long asked = 0;
    const WaitingRoom::HasUnread hasUnread = [this](Id id) {
        ++asked;
        if (id % size % 16 >= unreadOf16)
            return false;
        unread.push_back(id);
        return true;
    };
};

// Times `weighing` once the room is steady: the first weighings set aside the
// places with unread bytes, which from then on are asked only once read.
template <typename Weighing>
void measure(benchmark::State& state, Relay& relay, Weighing weighing)
{
    for (Id i = 0; i < relay.size; ++i)
        weighing();
    relay.asked = 0;
    for (auto _ : state)
        weighing();
    state.counters["asked"] = benchmark::Counter(static_cast<double>(relay.asked), benchmark::Counter::kAvgIterations);
}

const std::vector<int64_t> kSizes {128, 4096, 16384};

// A flood from three addresses fills the room, every place owing its Proof. A
// newcomer from a fourth address gets the oldest place of the fullest, and
// the flood reconnects into the place freed.
void FloodGivesWay(benchmark::State& state)
{
    Relay relay(state);
    const std::array<QByteArray, 3> flood {address(0), address(1), address(2)};
    const auto floodOf = [&](Id slot) { return flood[slot % 3]; };
    relay.fill(floodOf, true);
    const QByteArray newcomer = address(3);
    measure(state, relay, [&] {
        const RoomVerdict verdict = relay.weigh(newcomer);
        if (!verdict.freed)
            return;
        relay.room.leave(*verdict.freed);
        const Id id = *verdict.freed + relay.size;
        relay.room.enter(id, floodOf(id % relay.size), relay.now);
        relay.room.setOwesProof(id, true);
    });
}
BENCHMARK(FloodGivesWay)->ArgNames({"places", "unread_of_16"})->ArgsProduct({kSizes, {0, 15, 16}});

// Connections that came from three addresses and sent nothing, stalled. A
// newcomer from a fourth address is given the quietest; the room is left as
// it is.
void StalledGiveWay(benchmark::State& state)
{
    Relay relay(state);
    relay.fill([](Id slot) { return address(slot % 3); }, false);
    const QByteArray newcomer = address(3);
    measure(state, relay, [&] { benchmark::DoNotOptimize(relay.weigh(newcomer)); });
}
BENCHMARK(StalledGiveWay)->ArgNames({"places", "unread_of_16"})->ArgsProduct({kSizes, {0, 15, 16}});

// One place for every address, each owing its Proof, and a newcomer from an
// address that holds one: no place can be freed and it waits, asking again
// and again. No place is asked for unread bytes.
void NothingToFree(benchmark::State& state)
{
    Relay relay(state);
    relay.fill(address, true);
    const QByteArray newcomer = address(0);
    measure(state, relay, [&] { benchmark::DoNotOptimize(relay.weigh(newcomer)); });
}
BENCHMARK(NothingToFree)->ArgNames({"places", "unread_of_16"})->ArgsProduct({kSizes, {0}});

}  // namespace

BENCHMARK_MAIN();
