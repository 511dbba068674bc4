// Scene loads: level 1; generated scenes of N and 2N objects for N of 500, 4,000 and 8,000 (a load
// should cost in proportion to the objects); and the live heap over loads and unloads of level 1
// (it should stay put once warmed up).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Bench/Support/HeapCounter.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TempFolder.h"

namespace {
constexpr int LEVEL_1 = 1;
constexpr int CYCLES = 100;
// Loads before the heap is first read: the second load still sizes containers the first did not
// need, and the advertising service finishes its start-up about 16 loads in.
constexpr int WARM_UP = 20;

// N rows of ground: a box collider, a drawn box and a drawn child each.
std::string GeneratedScene(int objects) {
    std::string json = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i > 0)
            json += ",";
        const std::string x = std::to_string(1.5 * i);
        json += R"({"name": "Block)" + std::to_string(i) + R"(", "layer": "Ground", "position": [)" + x +
                R"(, 0], "components": [{"type": "BoxCollider2D", "m_size": [1, 1]},
                 {"type": "SpriteRenderer", "m_shape": "box", "m_size": [1, 1], "m_color": "#6d6a66"}],
                 "children": [{"name": "Top", "position": [0, 0.45], "components": [
                   {"type": "SpriteRenderer", "m_shape": "box", "m_size": [1, 0.1], "m_color": "#9ad45a"}]}]})";
    }
    return json + "]}";
}

void BM_LoadLevel1(benchmark::State& state) {
    FreshRun fresh;
    Harness h;
    for (auto _ : state)
        if (!h.world().LoadSceneNow(LEVEL_1))
            state.SkipWithError("level 1 does not load");
}
BENCHMARK(BM_LoadLevel1)->Unit(benchmark::kMillisecond);

void BM_LoadGenerated(benchmark::State& state) {
    FreshRun fresh;
    TempFolder folder;
    const std::string file = (folder / "generated.json").string();
    std::ofstream(file) << GeneratedScene(static_cast<int>(state.range(0)));
    Harness h;
    for (auto _ : state)
        if (!h.world().LoadSceneFileNow(file))
            state.SkipWithError(("the generated scene does not load: " + h.log().Dump()).c_str());
}
BENCHMARK(BM_LoadGenerated)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->ArgName("objects")
    ->Unit(benchmark::kMillisecond);

// The heap after the warm-up, 100 cycles later and 200 cycles later: whatever grows after the
// warm-up, and whether it still grows after the first hundred.
void BM_LoadUnloadCycles(benchmark::State& state) {
    FreshRun fresh;
    TempFolder folder;
    const std::string empty = (folder / "empty.json").string();
    std::ofstream(empty) << R"({"objects": []})";
    Harness h;
    std::vector<size_t> heap;
    for (auto _ : state) {
        for (int cycle = 1; cycle <= WARM_UP + 2 * CYCLES; ++cycle) {
            const bool loaded = h.world().LoadSceneNow(LEVEL_1);
            h.Step(2);
            if (!loaded || !h.world().LoadSceneFileNow(empty)) {
                state.SkipWithError("level 1 or the empty scene does not load");
                return;
            }
            h.log().Clear();
            if (cycle >= WARM_UP && (cycle - WARM_UP) % CYCLES == 0)
                heap.push_back(HeapCounter::LiveBytes());
        }
    }
    state.counters["heap_growth"] = static_cast<double>(heap[1]) - static_cast<double>(heap[0]);
    state.counters["heap_growth_after_100"] = static_cast<double>(heap[2]) - static_cast<double>(heap[1]);
}
BENCHMARK(BM_LoadUnloadCycles)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
