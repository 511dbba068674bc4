// One physics step of 200 balls resting on the ground (with and without a trigger around them that
// reports a stay for every ball each step).
#include <benchmark/benchmark.h>

#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/PhysicsSystem.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
constexpr int BALLS = 200;

// The ground is one unit high and centred at y = -0.5, so its top lies at y = 0, just below the
// lowest row of balls.
void BuildPile(World& world, bool with_trigger) {
    GameObject* ground = world.CreateObject("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
    if (with_trigger) {
        BoxCollider2D* zone = world.CreateObject("Zone")->AddComponent<BoxCollider2D>();
        zone->SetSize({60, 10});
        zone->SetIsTrigger(true);
    }
    // Forty balls to a row, five rows: ball 0 starts at (-25, 0.6), ball 39 at (23.75, 0.6), and
    // ball 40 opens the next row at (-25, 1.8).
    for (int i = 0; i < BALLS; ++i) {
        GameObject* ball = world.CreateObject("Ball");
        ball->SetPosition(
            {-25.0f + 1.25f * static_cast<float>(i % 40), 0.6f + 1.2f * static_cast<float>(i / 40), 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>();
    }
    for (int i = 0; i < 150; ++i)
        world.Frame(Time::FIXED_DELTA); // the pile settles
}

void BM_PhysicsStep(benchmark::State& state) {
    Time::Reset();
    World world;
    // Physics must run before BuildPile, whose 150 untimed frames let the balls settle; it stops
    // while the world still exists.
    PhysicsSystem::Start(world);
    BuildPile(world, state.range(0) != 0);
    for (auto _ : state)
        world.Frame(Time::FIXED_DELTA);
    PhysicsSystem::Stop(world);
}
// The argument reaches BuildPile as with_trigger: 0 leaves the zone out, 1 adds it.
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->ArgName("trigger")->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
