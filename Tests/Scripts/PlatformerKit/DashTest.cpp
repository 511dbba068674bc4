/*
 * Runs the dash of a platformer character from key scripts and watches its input lock, effect,
 * velocity and rearming. Load() builds the world and lets the character settle on the ground,
 * since a landing is what arms the dash; the tests then play keys and step across the dash's end.
 * They cover a dash without direction, one along the stick, and one that a landing cuts short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/PlatformerKit/Dash.h"
#include "Scripts/PlatformerKit/PlayerPlatformerController.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/KitWorld.h"

namespace {
constexpr float DT = KitWorld::DT;
constexpr int DASH_FRAMES = 10; // 0.2 s

class Dashing : public ::testing::Test {
protected:
    // Has to run before the helpers below, which use kit and dash; both are null until then.
    void Load(const KitOptions& options = {}) {
        kit = std::make_unique<KitWorld>(options);
        ASSERT_TRUE(kit->Loaded()) << kit->h.log().Dump();
        dash = kit->Character().GetComponent<Dash>();
        kit->h.Step(10, DT);
    }
    bool CanDash() { return FieldOf<bool>(*dash, "m_can_dash"); }
    bool Dashing_() { return dash->IsSequenceRunning(FieldOf<SequenceHandle>(*dash, "m_dash_coroutine")); }
    bool EffectShown() { return kit->h.Find("Character/DashEffect")->ActiveSelf(); }
    bool InputEnabled() { return kit->Controller().IsInputEnabled(); }

    std::unique_ptr<KitWorld> kit;
    Dash* dash = nullptr;
};

TEST_F(Dashing, TheFirstLandingArmsIt) {
    // Starts 3 units up. After 5 frames (0.1 s) the character is still falling; the 60 that follow
    // are ample for the fall of about 0.8 s.
    KitWorld airborne({false, {}, {}, {0, 3}});
    ASSERT_TRUE(airborne.Loaded());
    auto* d = airborne.Character().GetComponent<Dash>();
    airborne.h.Step(5, DT);
    EXPECT_FALSE(FieldOf<bool>(*d, "m_can_dash"));
    airborne.h.Step(60, DT);
    EXPECT_TRUE(FieldOf<bool>(*d, "m_can_dash"));
}

TEST_F(Dashing, WithTheStickCentredItPushesNothingButBlocksInputForItsTimeThenStopsTheBody) {
    Load();
    ASSERT_TRUE(CanDash());
    kit->Play("0 key leftshift down\n1 key leftshift up\n3 key space down\n4 key space up", 1);
    EXPECT_TRUE(Dashing_());
    EXPECT_FALSE(InputEnabled());
    EXPECT_FALSE(CanDash());
    EXPECT_TRUE(EffectShown());
    // The frame played above and these eight make nine of the dash's ten, so it is still running;
    // the two steps further down pass its end.
    const std::vector<Vector2> during = kit->Velocities(DASH_FRAMES - 2);
    EXPECT_EQ(KitWorld::RiseFrames(during, KitWorld::JUMP_FORCE), 0) << "the jump was ignored";
    for (const Vector2& v : during)
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    kit->h.Step(2, DT);
    EXPECT_FALSE(Dashing_());
    EXPECT_TRUE(InputEnabled());
    EXPECT_FALSE(EffectShown());
    EXPECT_EQ(kit->Body().Velocity(), Vector2());
}

TEST_F(Dashing, PushesAlongTheStickEveryFrameThenZeroesTheVelocityAndStaysDisarmed) {
    Load();
    kit->Play("0 key right down\n0 key leftshift down\n1 key leftshift up", 1);
    // Turned so the effect trails behind a dash to the right.
    EXPECT_NEAR(
        Rotation::Angle(kit->h.Find("Character/DashEffect")->GetRotation(), Rotation::Euler(0, -90, 0)), 0.0f,
        1e-3f);
    const std::vector<Vector2> during = kit->Velocities(DASH_FRAMES - 2);
    EXPECT_GT(during.back().x, 3.0f);
    EXPECT_FALSE(InputEnabled());
    kit->h.Step(2, DT);
    EXPECT_EQ(kit->Body().Velocity(), Vector2());
    EXPECT_TRUE(InputEnabled());
    // The character has stayed on the ground, so no new landing has armed the dash.
    kit->Play("0 key leftshift down\n1 key leftshift up", 2);
    EXPECT_FALSE(Dashing_()) << "disarmed until the next landing";
}

TEST_F(Dashing, ALandingCutsARunningDashShortAndArmsItAgain) {
    Load({false, {}, {{"m_dash_time", 3}}});
    // Jump, then dash down and to the right from the air.
    kit->Play("0 key space down\n1 key space up\n10 key right down\n10 key down down\n10 key leftshift down",
              12);
    ASSERT_TRUE(Dashing_());
    // The limit of 100 frames is 2 s, less than the dash time of 3 s, so a dash that is over when
    // the loop ends was ended by the landing and not by its timer.
    for (int frame = 0; frame < 100 && Dashing_(); ++frame)
        kit->h.Step(1, DT);
    EXPECT_FALSE(Dashing_()) << "landed well before the 3 s were over";
    EXPECT_TRUE(InputEnabled());
    EXPECT_TRUE(CanDash());
    EXPECT_TRUE(EffectShown()) << "a cut dash leaves its effect on";
    EXPECT_GT(kit->Body().Velocity().x, 1.0f) << "and the velocity the pushes gave";
}
} // namespace
