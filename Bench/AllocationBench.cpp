// Heap allocations of steady frames: every scene of the scene list standing for a minute, and
// every replay played through, headless. After a scene's first 120 frames (its warm-up: pools and
// lists reach their size) a frame must allocate nothing; every steady frame of the run is counted,
// and a benchmark that sees an allocation fails with the count and the frames that made them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Apps/Tools/ReplayCatalog.h"
#include "Bench/Support/HeapCounter.h"
#include "Platform/App/GameApp.h"
#include "Platform/Core/Time.h"
#include "Platform/Data/SceneList.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"

namespace {
// Frames of a scene that go uncounted. With no load, a replay of 600 frames leaves 480 counted,
// and one of 120 frames or fewer leaves none.
constexpr int WARM_UP_FRAMES = 120;
constexpr int STANDING_FRAMES = 3600;

// Counts the allocations of the frames it is given, skipping each scene's warm-up.
class SteadyFrames {
public:
    explicit SteadyFrames(Harness& h) : m_harness(h), m_scene(h.world().ActiveSceneIndex()) {}

    void Step() {
        // The counter is read before it grows: from 0, steps 1 to 120 see 0 to 119 and warm up,
        // and step 121 is the first counted.
        const bool warming = m_since_load++ < WARM_UP_FRAMES;
        // The variable only has to exist, whatever its value. Tracing spans just the harness's
        // step, so what this class does around it stays out of the trace.
        HeapCounter::SetTracing(!warming && std::getenv("UNIPEDE_TRACE_ALLOCATIONS"));
        const long before = HeapCounter::Allocations();
        m_harness.Step();
        HeapCounter::SetTracing(false);
        // Asked after every step, warming or not, since the call also records the new scene and
        // restarts the warm-up. Whether a frame loads is known only once it has run, so its trace
        // is already printed by then.
        const bool loaded = Loaded();
        if (!warming && std::getenv("UNIPEDE_TRACE_ALLOCATIONS"))
            std::fputs("--- frame\n", stderr);
        if (loaded && !warming && std::getenv("UNIPEDE_TRACE_ALLOCATIONS"))
            std::fputs("--- a scene loaded: the frame's allocations above are not counted\n", stderr);
        if (!loaded && !warming) {
            const long made = HeapCounter::Allocations() - before;
            m_allocations += made;
            // A frame adds one here however many allocations it made: frames making 3 and 2 are
            // reported as 5 allocations in 2 frames.
            m_allocating_frames += made > 0 ? 1 : 0;
            ++m_frames;
        }
    }
    void Report(benchmark::State& state) const {
        state.counters["steady_frames"] = static_cast<double>(m_frames);
        state.counters["allocations"] = static_cast<double>(m_allocations);
        if (m_allocations > 0)
            state.SkipWithError((std::to_string(m_allocations) + " heap allocations in " +
                                 std::to_string(m_allocating_frames) + " of " + std::to_string(m_frames) +
                                 " steady frames")
                                    .c_str());
    }

private:
    // A load during the frame starts another warm-up.
    bool Loaded() {
        const int scene = m_harness.world().ActiveSceneIndex();
        if (scene == m_scene)
            return false;
        m_scene = scene;
        // The loading frame is itself the first of the new warm-up, so 119 more follow: a single
        // load in the middle of 3600 steady frames leaves 3480 counted.
        m_since_load = 1;
        return true;
    }

    Harness& m_harness;
    int m_scene;
    int m_since_load = 0;
    long m_frames = 0;
    long m_allocations = 0;
    long m_allocating_frames = 0;
};

// A file that cannot be opened gives an empty string, with no error from here.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_SceneStanding(benchmark::State& state, int index) {
    FreshRun fresh;
    Harness h;
    if (!h.world().LoadSceneNow(index)) {
        state.SkipWithError(("the scene does not load: " + h.log().Dump()).c_str());
        return;
    }
    SteadyFrames frames(h);
    // The warm-up runs before the timed loop, so neither the time nor the counts include it.
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        frames.Step();
    for (auto _ : state)
        frames.Step();
    frames.Report(state);
}

// Loading, warm-up and play all fall within the timed iteration. A scene index below zero means
// the replay names a scene file instead of an entry in the scene list.
void BM_ReplayPlayed(benchmark::State& state, const Replay& replay) {
    for (auto _ : state) {
        FreshRun fresh;
        Harness h;
        const bool loaded = replay.scene_index >= 0 ? h.world().LoadSceneNow(replay.scene_index)
                                                    : h.world().LoadSceneFileNow(replay.scene);
        if (!loaded || !h.SetInput(ReadFile(replay.script))) {
            state.SkipWithError("the replay does not load");
            return;
        }
        SteadyFrames frames(h);
        for (int i = 0; i < replay.frames; ++i)
            frames.Step();
        frames.Report(state);
    }
}
} // namespace

int main(int argc, char** argv) {
    const std::string content = GameApp::DefaultContentDir();
    std::vector<SceneEntry> scenes;
    if (!ContentSettings::LoadSceneList(content, scenes))
        return 1;
    // The position in the list is the index the benchmark loads. The fixed iteration count stops
    // the library from choosing its own, so each scene stands for the same number of frames.
    for (size_t i = 0; i < scenes.size(); ++i)
        benchmark::RegisterBenchmark(("BM_SceneStanding/" + scenes[i].name).c_str(), BM_SceneStanding,
                                     static_cast<int>(i))
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(STANDING_FRAMES);
    static const std::vector<Replay> replays = ReplayCatalog::InFolder(content);
    for (const Replay& replay : replays)
        benchmark::RegisterBenchmark(("BM_ReplayPlayed/" + replay.name).c_str(), BM_ReplayPlayed, replay)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    // Runs only what is registered by now, so both loops above must come first.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
