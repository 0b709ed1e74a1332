// Saving and loading one hand's board in the round record file when the file
// already holds many hands: the INI class rewrites the file for every key.
#include "results/RoundRecord.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

BoardRecord board()
{
    BoardRecord r;
    for (int i = 0; i < 4; ++i) {
        r.names[static_cast<std::size_t>(i)] = QString::fromUtf8("玩家名字%1").arg(i);
        r.picIndex[static_cast<std::size_t>(i)] = QString::number(i);
        r.colours[static_cast<std::size_t>(i)] = 0;
    }
    // A long settlement log in every upper list, two final lines below.
    for (int i = 0; i < 8; ++i)
        for (int v = 0; v < (i < 4 ? 30 : 2); ++v)
            r.lists[static_cast<std::size_t>(i)] << QString::fromUtf8("  胡牌 自摸 %1金币").arg(v * 100);
    return r;
}

void SaveAfterHands(benchmark::State& state)
{
    QTemporaryDir dir;
    const RoundRecord record(dir.path());
    const BoardRecord r = board();
    const int before = static_cast<int>(state.range(0));
    for (int n = 1; n <= before; ++n)
        record.SaveJuRecord(n, r);
    for (auto _ : state)
        record.SaveJuRecord(before + 1, r);
}
BENCHMARK(SaveAfterHands)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

void LoadAfterHands(benchmark::State& state)
{
    QTemporaryDir dir;
    const RoundRecord record(dir.path());
    const BoardRecord r = board();
    const int hands = static_cast<int>(state.range(0));
    for (int n = 1; n <= hands; ++n)
        record.SaveJuRecord(n, r);
    for (auto _ : state)
        benchmark::DoNotOptimize(record.LoadJuRecord(hands));
}
BENCHMARK(LoadAfterHands)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
