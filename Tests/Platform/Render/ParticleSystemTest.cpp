/*
 * Runs particle systems in small scenes and checks the particles and trail points they hold after
 * a known number of frames. A burst is emitted as soon as the object is enabled, which includes
 * loading, so many tests look at particles before the first step. After that, time moves in fixed
 * frames, and the expected counts, ages and positions follow from frames × DT. The fixture holds
 * one harness; tests that compare several setups create a fresh one for each. Random numbers and
 * the time scale are shared by the whole process, so they are set or restored explicitly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/ParticleSystem.h"
#include "Tests/Support/Harness.h"

namespace {
// Eighths of a second add up exactly.
constexpr float DT = 0.125f;

// A scene with one emitter at (2, 3) carrying a ParticleSystem with the given fields.
std::string EmitterScene(const std::string& fields) {
    // The given fields are JSON members without braces. The comma is added only when there are
    // some, since a trailing one would make the text invalid.
    return R"({"objects": [{"name": "Emitter", "position": [2, 3], "components": [{"type": "ParticleSystem")" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}";
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The time scale outlives the harness: left at 0 by one test, it would freeze the next.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    // The component belongs to the harness's scene, so the pointer is good as long as that scene
    // is loaded. It stays valid while the object is switched off and on, which several tests rely
    // on.
    ParticleSystem* Load(const std::string& fields) {
        EXPECT_TRUE(h.LoadText(EmitterScene(fields))) << h.log().Dump();
        return h.Get<ParticleSystem>("Emitter");
    }
    void Step(int frames = 1) { h.Step(frames, DT); }
    // Switching off drops the particles, and switching on starts the effect from the beginning
    // with a new burst.
    void Replay() {
        h.Find("Emitter")->SetActive(false);
        h.Find("Emitter")->SetActive(true);
    }
    Harness h;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountWhenTheObjectIsEnabled) {
    ParticleSystem* p = Load(R"("m_burst_count": 7, "m_lifetime": 5)");
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->Particles().size(), 7u);
    Step(4);
    EXPECT_EQ(p->Particles().size(), 7u) << "a burst is emitted once per cycle";
    for (const Particle& particle : p->Particles())
        EXPECT_NE(particle.position, Vector3(2, 3, 0)) << "particles fly off";
}

// At DT a lifetime of 0.5 is four frames: at age 0.375 the particles live, at exactly 0.5 they are
// gone. The duration of 0.25 has passed after two frames, yet the system counts as playing until
// its last particle has expired.
TEST_F(ParticleSystemTest, ParticlesExpireAtTheirLifetimeAndAOneShotThenEnds) {
    ParticleSystem* p = Load(R"("m_burst_count": 5, "m_lifetime": 0.5, "m_duration": 0.25)");
    Step(3);
    EXPECT_EQ(p->Particles().size(), 5u);
    EXPECT_TRUE(p->IsPlaying());
    Step();
    EXPECT_TRUE(p->Particles().empty());
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
    ParticleSystem* p = Load(R"("m_burst_count": 1, "m_lifetime": 1, "m_start_size": 0.4, "m_end_size": 0.2,
        "m_start_color": [1, 0, 0, 1], "m_end_color": [0, 0, 1, 0])");
    // Two frames are a quarter of the life, so each value has gone a quarter of the way: size 0.4
    // - 0.25 × 0.2 = 0.35, red 1 to 0.75, blue 0 to 0.25, alpha 1 to 0.75.
    Step(2);
    ASSERT_EQ(p->Particles().size(), 1u);
    const Particle& particle = p->Particles()[0];
    EXPECT_FLOAT_EQ(particle.size, 0.35f);
    EXPECT_FLOAT_EQ(particle.color.r, 0.75f);
    EXPECT_FLOAT_EQ(particle.color.b, 0.25f);
    EXPECT_FLOAT_EQ(particle.color.a, 0.75f);
}

TEST_F(ParticleSystemTest, RateEmitsOverTheCycleAndLoopsRepeatTheBurst) {
    struct Case {
        const char* fields;
        float seconds;
        size_t alive;
    };
    // Lifetimes of 9 seconds keep everything alive, so the count is the total emitted. Rate 8
    // gives 4 in half a second, and without looping stops at 8 when the 1 second cycle ends. With
    // looping, 2.5 seconds hold bursts at 0, 1 and 2 plus 20 from the rate, 29 in all. The last
    // case runs no frame: the burst of 50 is cut to the maximum of 20 at once.
    const Case cases[] = {
        {R"("m_burst_count": 0, "m_rate": 8, "m_duration": 1, "m_lifetime": 9)", 0.5f, 4},
        {R"("m_burst_count": 0, "m_rate": 8, "m_duration": 1, "m_lifetime": 9)", 3.0f, 8},
        {R"("m_burst_count": 3, "m_rate": 8, "m_duration": 1, "m_lifetime": 9, "m_looping": true)", 2.5f,
         3 + 8 + 3 + 8 + 3 + 4},
        {R"("m_burst_count": 50, "m_max_particles": 20, "m_lifetime": 9)", 0.0f, 20},
    };
    for (const Case& c : cases) {
        Harness fresh;
        ASSERT_TRUE(fresh.LoadText(EmitterScene(c.fields))) << fresh.log().Dump();
        fresh.StepSeconds(c.seconds, DT);
        EXPECT_EQ(fresh.Get<ParticleSystem>("Emitter")->Particles().size(), c.alive)
            << c.fields << " @" << c.seconds;
    }
}

TEST_F(ParticleSystemTest, DeactivatingAndReactivatingReplaysTheEffect) {
    ParticleSystem* p = Load(R"("m_burst_count": 6, "m_lifetime": 0.25, "m_duration": 0.25)");
    // 0.375 seconds, past both the duration and the lifetime of 0.25, so the effect has ended on
    // its own before it is replayed.
    Step(3);
    ASSERT_FALSE(p->IsPlaying());
    ASSERT_TRUE(p->Particles().empty());
    Replay();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->Particles().size(), 6u);
    h.Find("Emitter")->SetActive(false);
    EXPECT_TRUE(p->Particles().empty()) << "an inactive effect shows nothing";
    EXPECT_FALSE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, APlacedAndReshownEffectBurstsAtItsNewPlace) {
    ParticleSystem* p =
        Load(R"("m_burst_count": 4, "m_start_speed_min": 0, "m_start_speed_max": 0, "m_lifetime": 1)");
    // Loading has already produced a burst at (2, 3). Switching off must discard it, or the count
    // below would be 8, and the new burst has to read the position set in between. With no speed
    // the particles stay exactly where they were born.
    h.Find("Emitter")->SetActive(false);
    h.Find("Emitter")->SetPosition({-5, 1, 0});
    h.Find("Emitter")->SetActive(true);
    ASSERT_EQ(p->Particles().size(), 4u);
    for (const Particle& particle : p->Particles())
        EXPECT_EQ(particle.position, Vector3(-5, 1, 0));
}

TEST_F(ParticleSystemTest, PlayOnEnableOffWaitsForPlayAndStopEndsEmission) {
    ParticleSystem* p = Load(R"("m_play_on_enable": false, "m_looping": true, "m_burst_count": 2, "m_rate": 8,
        "m_lifetime": 0.5)");
    Step(2);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->Particles().empty());
    p->Play();
    p->Play(); // already playing: no second burst
    EXPECT_EQ(p->Particles().size(), 2u);
    // Two frames are 0.25 seconds, in which rate 8 adds 2 particles to the burst of 2.
    Step(2);
    EXPECT_EQ(p->Particles().size(), 4u);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    Step();
    EXPECT_EQ(p->Particles().size(), 4u) << "live particles go on after Stop";
    // This brings the time since Play to 0.75 seconds, so even a particle emitted at 0.25, just
    // before Stop, reaches its lifetime of 0.5.
    Step(3);
    EXPECT_TRUE(p->Particles().empty());
}

TEST_F(ParticleSystemTest, PlayOnAnInactiveObjectDoesNothing) {
    ParticleSystem* p = Load(R"("m_play_on_enable": false)");
    h.Find("Emitter")->SetActive(false);
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->Particles().empty());
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindLocalOnesMoveWithTheEmitter) {
    const char* fields =
        R"("m_burst_count": 1, "m_start_speed_min": 0, "m_start_speed_max": 0, "m_lifetime": 5)";
    for (const char* space : {"World", "Local"}) {
        Harness fresh;
        ASSERT_TRUE(fresh.LoadText(
            EmitterScene(std::string(fields) + R"(, "m_simulation_space": ")" + space + "\"")));
        // The particle was born at (2, 3) during loading, so the move comes after its birth and
        // shows what it is attached to.
        fresh.Find("Emitter")->SetPosition({10, 0, 0});
        fresh.Step(1, DT);
        // Particles() reports world positions in both modes: the local particle sits at the
        // emitter's own place and so reads (10, 0, 0) after the move.
        const Vector3 expected = std::string(space) == "World" ? Vector3(2, 3, 0) : Vector3(10, 0, 0);
        EXPECT_EQ(fresh.Get<ParticleSystem>("Emitter")->Particles()[0].position, expected) << space;
    }
}

TEST_F(ParticleSystemTest, DirectionFollowsTheEmittersRotationAndGravityPullsDown) {
    // A cone angle of 0 and equal speed limits take the randomness out of the launch, so the
    // position can be worked out: 2 units per second for 0.5 seconds moves x from 2 to 3.
    ParticleSystem* p =
        Load(R"("m_burst_count": 1, "m_start_speed_min": 2, "m_start_speed_max": 2, "m_cone_angle": 0,
        "m_direction": 0, "m_lifetime": 5)");
    Step(4); // 0.5 s along the emitter's x axis: the emitter is not rotated
    EXPECT_NEAR(p->Particles()[0].position.x, 3.0f, 1e-4);
    EXPECT_NEAR(p->Particles()[0].position.y, 3.0f, 1e-4);

    Harness turned;
    ASSERT_TRUE(turned.LoadText(R"({"objects": [{"name": "Emitter", "position": [0, 0], "rotation": 90,
        "components": [{"type": "ParticleSystem", "m_burst_count": 1, "m_start_speed_min": 2, "m_start_speed_max": 2,
                        "m_cone_angle": 0, "m_direction": 0, "m_lifetime": 5, "m_gravity": 4}]}]})"));
    // Frames this long make the order of the update visible. The exact curve 2t - 2t² would be
    // back at 0 after one second, whereas changing the velocity before moving ends at -0.5.
    turned.Step(4, 0.25f);
    const Vector3 at = turned.Get<ParticleSystem>("Emitter")->Particles()[0].position;
    EXPECT_NEAR(at.x, 0.0f, 1e-4);
    // Launched up at 2 units/s against 4 units/s² of gravity; per frame the velocity becomes
    // 1, 0, -1, -2 before the particle moves by it for 0.25 s.
    EXPECT_NEAR(at.y, 0.25f + 0.0f - 0.25f - 0.5f, 1e-4);
}

TEST_F(ParticleSystemTest, CircleShapeBirthsWithinTheRadiusFlyingOutward) {
    ParticleSystem* p = Load(R"("m_shape": "Circle", "m_radius": 0.5, "m_burst_count": 40, "m_lifetime": 5)");
    // A copy, because stepping changes the system's own particles. Comparing by index works since
    // none expires within one frame of a 5 second life, so the births keep their places.
    const std::vector<Particle> born = p->Particles();
    Step();
    for (size_t i = 0; i < born.size(); ++i) {
        const Vector2 from = born[i].position.XY() - Vector2(2, 3);
        const Vector2 to = p->Particles()[i].position.XY() - Vector2(2, 3);
        // The small margin is for rounding: subtracting the emitter's position can push a birth on
        // the rim just over 0.5.
        EXPECT_LE(from.Magnitude(), 0.5f + 1e-5f);
        EXPECT_GT(to.Magnitude(), from.Magnitude()) << "outward";
    }
}

TEST_F(ParticleSystemTest, NothingMovesWhileTheTimeScaleIsZero) {
    ParticleSystem* p = Load(R"("m_burst_count": 3, "m_rate": 10, "m_looping": true, "m_lifetime": 1,
        "m_trail_enabled": true)");
    // One normal frame first, so that there are particles and a trail point that could move or
    // age.
    Step();
    const std::vector<Particle> before = p->Particles();
    const size_t trail = p->TrailPoints().size();
    Time::SetTimeScale(0.0f);
    // Ten frames at normal speed would be 1.25 seconds: enough to emit about 12 particles from the
    // rate and to outlive the first ones. At scale 0 the count, the positions and the trail have
    // to stay as they were.
    Step(10);
    ASSERT_EQ(p->Particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(p->Particles()[i].position, before[i].position);
    EXPECT_EQ(p->TrailPoints().size(), trail);
}

TEST_F(ParticleSystemTest, TheTrailKeepsRecentPositionsForItsLifetimeWhichCanBeSetWhilePlaying) {
    ParticleSystem* p = Load(R"("m_looping": true, "m_burst_count": 0, "m_trail_enabled": true,
        "m_trail_lifetime": 1, "m_trail_color": [1, 1, 1, 0.8])");
    GameObject* emitter = h.Find("Emitter");
    // Sixteen frames are 2 seconds, twice the trail's lifetime, so the older half must be gone.
    // The emitter moves before each step, which makes a point's x the number of the frame that
    // recorded it.
    for (int i = 1; i <= 16; ++i) {
        emitter->SetPosition({static_cast<float>(i), 0, 0});
        Step();
    }
    const std::vector<TrailPoint>& points = p->TrailPoints();
    ASSERT_EQ(points.size(), 8u) << "a point per frame for the last second";
    EXPECT_EQ(points.back().position, Vector3(16, 0, 0));
    EXPECT_EQ(points.front().position, Vector3(9, 0, 0));
    EXPECT_FLOAT_EQ(points.back().color.a, 0.8f);
    // The newest point has age 0 and the oldest 7 × 0.125 = 0.875, so of the alpha 0.8 an eighth
    // is left: 0.1.
    EXPECT_FLOAT_EQ(points.front().color.a, 0.8f * (1.0f - 0.875f));

    // The points already recorded are measured against the new lifetime too. After the next frame
    // the ages 0, 0.125 and 0.25 are below 0.3, which leaves three.
    p->SetTrailLifetime(0.3f);
    EXPECT_FLOAT_EQ(p->TrailLifetime(), 0.3f);
    Step();
    ASSERT_EQ(p->TrailPoints().size(), 3u);
    for (const TrailPoint& point : p->TrailPoints())
        EXPECT_LT(point.age, 0.3f);
    // With a lifetime of 0 even the point of the current frame, at age 0, is not kept.
    p->SetTrailLifetime(0.0f);
    Step();
    EXPECT_TRUE(p->TrailPoints().empty());
}

TEST_F(ParticleSystemTest, AboveItsFrameRateTheTrailDropsItsOldestPointsInsteadOfGrowing) {
    ParticleSystem* p = Load(R"("m_looping": true, "m_burst_count": 0, "m_trail_enabled": true,
        "m_trail_lifetime": 0.5)");
    GameObject* emitter = h.Find("Emitter");
    // Plays at 480 frames a second, so 480 frames are one second. The emitter's x restarts at 1
    // with each call.
    auto play = [&](int frames) {
        for (int i = 1; i <= frames; ++i) {
            emitter->SetPosition({static_cast<float>(i), 0, 0});
            h.Step(1, 1.0f / 480.0f);
        }
    };
    play(480);
    // The most points a trail may hold: its lifetime times the limit per second, plus 2. It has to
    // be well below 240, the points that half a second would otherwise leave, for the test to
    // reach the limit.
    const size_t room = 0.5f * ParticleTrail::MAX_POINTS_PER_SECOND + 2;
    ASSERT_EQ(p->TrailPoints().size(), room) << "a point a frame would be 240";
    EXPECT_EQ(p->TrailPoints().back().position, Vector3(480, 0, 0));
    // The oldest point kept is room - 1 frames behind the newest, so the trail holds an unbroken
    // run of the latest positions and gets shorter in time instead of thinning out.
    EXPECT_EQ(p->TrailPoints().front().position, Vector3(static_cast<float>(480 - room + 1), 0, 0));

    p->SetTrailLifetime(1.0f);
    play(480);
    EXPECT_EQ(p->TrailPoints().size(), static_cast<size_t>(ParticleTrail::MAX_POINTS_PER_SECOND) + 2)
        << "a longer lifetime makes room for a longer trail";
}

TEST_F(ParticleSystemTest, TheTrailFadesOutAfterTheEffectStops) {
    ParticleSystem* p = Load(R"("m_looping": true, "m_burst_count": 0, "m_trail_enabled": true,
        "m_trail_lifetime": 0.5)");
    // Four frames leave points of ages 0 to 0.375. Once stopped the system adds no more, so two
    // frames later the two older ones have reached 0.5 and two remain, and after another two none.
    Step(4);
    ASSERT_EQ(p->TrailPoints().size(), 4u);
    p->Stop();
    Step(2);
    EXPECT_EQ(p->TrailPoints().size(), 2u);
    Step(2);
    EXPECT_TRUE(p->TrailPoints().empty());
}

std::vector<Vector3> RunWithSeed(uint64_t seed) {
    // Has to come before loading, because the burst emitted there already draws random numbers for
    // birth places and speeds.
    Random::InitState(seed);
    Harness h;
    EXPECT_TRUE(
        h.LoadText(EmitterScene(R"("m_shape": "Circle", "m_burst_count": 5, "m_rate": 20, "m_looping": true,
        "m_start_speed_min": 0.5, "m_start_speed_max": 3, "m_lifetime": 2)")));
    h.Step(4, DT);
    std::vector<Vector3> positions;
    for (const Particle& p : h.Get<ParticleSystem>("Emitter")->Particles())
        positions.push_back(p.position);
    return positions;
}

TEST(ParticleSystemRandom, TheSameSeedGivesTheSameParticles) {
    const std::vector<Vector3> first = RunWithSeed(42);
    // A burst of 5 and 20 per second over 0.5 seconds make 15, and the lifetime of 2 seconds lets
    // none expire.
    EXPECT_EQ(first.size(), 15u);
    // The second run starts after the first has used up random numbers, so it matches only if
    // seeding resets the generator completely. Positions are compared exactly and in order.
    EXPECT_EQ(RunWithSeed(42), first);
    EXPECT_NE(RunWithSeed(7), first);
}

// Each case breaks one rule in otherwise default settings. Loading has to fail, and the message
// has to name the scene, the object, the field and the rule.
TEST(ParticleSystemValidation, ImpossibleSettingsAreRefused) {
    struct Case {
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {R"("m_duration": 0)", "ParticleSystem.m_duration: must be at least 0.01 seconds"},
        {R"("m_lifetime": 0)", "ParticleSystem.m_lifetime: must be above 0 seconds"},
        {R"("m_burst_count": -1)", "ParticleSystem.m_burst_count: must be 0 or more"},
        {R"("m_rate": -2)", "ParticleSystem.m_rate: must be 0 or more"},
        {R"("m_max_particles": 0)", "ParticleSystem.m_max_particles: must be above 0"},
        {R"("m_start_speed_min": 3, "m_start_speed_max": 1)",
         "ParticleSystem.m_start_speed_min: must not exceed m_start_speed_max"},
        {R"("m_cone_angle": 200)", "ParticleSystem.m_cone_angle: must lie in 0..180 degrees"},
        {R"("m_trail_lifetime": -1)", "ParticleSystem.m_trail_lifetime: must be 0 or more"},
        {R"("m_shape": "Square")", "ParticleSystem.m_shape: expected one of ParticleShape: Point, Circle"},
    };
    for (const Case& c : cases) {
        Harness h;
        EXPECT_FALSE(h.LoadText(EmitterScene(c.fields))) << c.fields;
        // Compares the whole list, so a second complaint about the same setting fails as well as a
        // missing one.
        EXPECT_EQ(h.Errors(), std::vector<std::string>{std::string("test-scene: Emitter: ") + c.error});
    }
}
} // namespace
