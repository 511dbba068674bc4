// One headless frame with 1,000 ticking components and 1,000 sequences waiting for the end of the
// frame, and the heap allocations a steady frame makes (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Bench/Support/HeapCounter.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"

namespace {
class Ticker : public Component {
    DECLARE_COMPONENT(Ticker);

public:
    float m_value = 0.0f;
    void Update() override { m_value += Time::DeltaTime(); }
    void FixedUpdate() override { m_value -= Time::DeltaTime() * 0.5f; }
    Sequence Loop() {
        for (;;) {
            co_await EndOfFrame();
            m_value *= 0.999f;
        }
    }
};
REGISTER_COMPONENT(Ticker) {
    r.Field("m_value", &Ticker::m_value);
}

void BuildWorld(World& world) {
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = world.CreateObject("Ticker");
        Ticker* ticker = object->AddComponent<Ticker>();
        ticker->StartSequence(ticker->Loop());
    }
    for (int i = 0; i < 3; ++i)
        world.Frame(1.0f / 60.0f); // warm-up: starts run, lists reach their size
}

void BM_HeadlessFrame(benchmark::State& state) {
    Time::Reset();
    World world;
    BuildWorld(world);
    long frames = 0;
    const long before = HeapCounter::Allocations();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        ++frames;
    }
    const double per_frame =
        static_cast<double>(HeapCounter::Allocations() - before) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = per_frame;
    std::printf("heap allocations per steady frame: %.3f\n", per_frame);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
