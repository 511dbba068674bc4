// One physics step of N balls piled in a walled box, with and without a trigger around the lower
// half of the pile that reports a stay for each ball inside it every step: the engine's step
// (scene graph, bodies, contact bookkeeping) against Box2D stepping the same bodies by itself and
// delivering the same notifications: every contact's begin and end, and a stay for every sensor
// overlap each step, each to both sides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <box2d/box2d.h>
#include <cstdint>
#include <vector>

#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/PhysicsSystem.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
constexpr int SETTLE_STEPS = 150;
constexpr float WALL = 1.0f;
constexpr float BALL_RADIUS = 0.5f;

// The box and the balls' starting places, shared by both programs.
struct Pile {
    explicit Pile(int count) : balls(count), columns(10 + count / 20) {}
    int balls;
    int columns;
    float Width() const { return 1.25f * static_cast<float>(columns) + 1.0f; }
    float Height() const { return 1.2f * static_cast<float>(balls / columns + 2); }
    b2Vec2 Start(int i) const {
        return {-0.5f * Width() + 1.0f + 1.25f * static_cast<float>(i % columns),
                0.6f + 1.2f * static_cast<float>(i / columns)};
    }
    // Centre and half size of the ground, the two walls and the trigger.
    struct Box {
        b2Vec2 centre;
        b2Vec2 half;
    };
    Box Ground() const { return {{0, -0.5f * WALL}, {0.5f * Width() + WALL, 0.5f * WALL}}; }
    Box Wall(int side) const {
        return {{static_cast<float>(side) * (0.5f * Width() + 0.5f * WALL), 0.5f * Height()},
                {0.5f * WALL, 0.5f * Height()}};
    }
    Box Trigger() const { return {{0, 0.25f * Height()}, {0.5f * Width(), 0.25f * Height()}}; }
};

// --- Box2D alone: the same bodies and settings as the engine gives them ---

// What hears a body's contacts, as a component would.
class RawReceiver {
public:
    virtual ~RawReceiver() = default;
    virtual void Begin(const b2Fixture& other) { Heard(other); }
    virtual void Stay(const b2Fixture& other) { Heard(other); }
    virtual void End(const b2Fixture& other) { Heard(other); }

private:
    void Heard(const b2Fixture& other) { benchmark::DoNotOptimize(m_last = &other); }
    const b2Fixture* m_last = nullptr;
};

// Begins and ends as Box2D reports them; after each step a stay for every sensor overlap.
class RawListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        if (Sensor(*contact))
            m_overlaps.push_back(contact);
        Tell(*contact, &RawReceiver::Begin);
    }
    void EndContact(b2Contact* contact) override {
        if (Sensor(*contact)) {
            auto it = std::find(m_overlaps.begin(), m_overlaps.end(), contact);
            if (it != m_overlaps.end()) {
                *it = m_overlaps.back();
                m_overlaps.pop_back();
            }
        }
        Tell(*contact, &RawReceiver::End);
    }
    void DeliverStays() {
        for (b2Contact* contact : m_overlaps)
            Tell(*contact, &RawReceiver::Stay);
    }

private:
    static bool Sensor(const b2Contact& contact) {
        return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    }
    static RawReceiver& ReceiverOf(b2Fixture& fixture) {
        return *reinterpret_cast<RawReceiver*>(fixture.GetBody()->GetUserData().pointer);
    }
    static void Tell(b2Contact& contact, void (RawReceiver::*what)(const b2Fixture&)) {
        b2Fixture& a = *contact.GetFixtureA();
        b2Fixture& b = *contact.GetFixtureB();
        (ReceiverOf(a).*what)(b);
        (ReceiverOf(b).*what)(a);
    }

    std::vector<b2Contact*> m_overlaps;
};

void AddRawBox(b2World& world, const Pile::Box& box, bool sensor, RawReceiver& receiver) {
    b2BodyDef def;
    def.position = box.centre;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&receiver);
    b2PolygonShape shape;
    shape.SetAsBox(box.half.x, box.half.y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = 0.4f;
    fixture.isSensor = sensor;
    fixture.density = 0.0f;
    world.CreateBody(&def)->CreateFixture(&fixture);
}

void BM_RawBox2D(benchmark::State& state) {
    const Pile pile(static_cast<int>(state.range(0)));
    b2World world({0.0f, -9.81f});
    world.SetAllowSleeping(false);
    RawListener listener;
    world.SetContactListener(&listener);
    std::vector<RawReceiver> receivers(static_cast<size_t>(pile.balls) + 4);
    AddRawBox(world, pile.Ground(), false, receivers[0]);
    AddRawBox(world, pile.Wall(-1), false, receivers[1]);
    AddRawBox(world, pile.Wall(1), false, receivers[2]);
    if (state.range(1) != 0)
        AddRawBox(world, pile.Trigger(), true, receivers[3]);
    for (int i = 0; i < pile.balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = pile.Start(i);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&receivers[4 + static_cast<size_t>(i)]);
        def.angularDamping = 0.05f;
        b2CircleShape circle;
        circle.m_radius = BALL_RADIUS;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0.4f;
        fixture.density = 1.0f / (b2_pi * BALL_RADIUS * BALL_RADIUS); // 1 kg, as the engine's default
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < SETTLE_STEPS; ++i) {
        world.Step(Time::FIXED_DELTA, 8, 3);
        listener.DeliverStays();
    }
    for (auto _ : state) {
        world.Step(Time::FIXED_DELTA, 8, 3);
        listener.DeliverStays();
    }
    world.SetContactListener(nullptr);
}

// --- The engine ---

void AddBox(World& world, const Pile::Box& box, bool trigger) {
    GameObject* object = world.CreateObject(trigger ? "Trigger" : "Wall");
    object->SetPosition({box.centre.x, box.centre.y, 0});
    BoxCollider2D* collider = object->AddComponent<BoxCollider2D>();
    collider->SetSize({2.0f * box.half.x, 2.0f * box.half.y});
    collider->SetIsTrigger(trigger);
}

void BM_Engine(benchmark::State& state) {
    const Pile pile(static_cast<int>(state.range(0)));
    Time::Reset();
    World world;
    PhysicsSystem::Start(world);
    AddBox(world, pile.Ground(), false);
    AddBox(world, pile.Wall(-1), false);
    AddBox(world, pile.Wall(1), false);
    if (state.range(1) != 0)
        AddBox(world, pile.Trigger(), true);
    for (int i = 0; i < pile.balls; ++i) {
        GameObject* ball = world.CreateObject("Ball");
        const b2Vec2 start = pile.Start(i);
        ball->SetPosition({start.x, start.y, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>();
    }
    for (int i = 0; i < SETTLE_STEPS; ++i)
        world.Frame(Time::FIXED_DELTA);
    for (auto _ : state)
        world.Frame(Time::FIXED_DELTA);
    PhysicsSystem::Stop(world);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"balls", "trigger"})->Unit(benchmark::kMicrosecond);
    for (int balls : {100, 500, 2000})
        for (int trigger : {0, 1})
            b->Args({balls, trigger});
}
BENCHMARK(BM_RawBox2D)->Apply(Sizes);
BENCHMARK(BM_Engine)->Apply(Sizes);
} // namespace

BENCHMARK_MAIN();
