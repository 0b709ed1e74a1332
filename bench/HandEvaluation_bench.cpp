#include "claims/HandEvaluation.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

// A 14-tile hand just after a draw: two runs, a triplet in the making, a red
// dragon and loose tiles in every suit, with some copies already seen.
constexpr std::array<std::uint8_t, 14> kHand {
    0x11, 0x15, 0x22, 0x23, 0x24, 0x26, 0x26, 0x41, 0x45, 0x46, 0x47, 0x83, 0x88, 0x89};
constexpr int kWild = 0x47;

SuitTable SeenTiles()
{
    SuitTable seen {};
    seen[0][1] = 2;
    seen[1][6] = 1;
    seen[2][5] = 3;
    seen[3][8] = 1;
    return seen;
}

void ChooseDiscardOf14(benchmark::State& state)
{
    const SuitTable seen = SeenTiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseDiscard(kHand, seen, kWild));
}
BENCHMARK(ChooseDiscardOf14);

void JudgePengOn14(benchmark::State& state)
{
    const SuitTable seen = SeenTiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(JudgeClaim(kHand, seen, kWild, CLAIM_PENG, 0x26));
}
BENCHMARK(JudgePengOn14);

void JudgeChiOn14(benchmark::State& state)
{
    const SuitTable seen = SeenTiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(JudgeClaim(kHand, seen, kWild, CLAIM_CHI, 0x25));
}
BENCHMARK(JudgeChiOn14);

} // namespace

BENCHMARK_MAIN();
