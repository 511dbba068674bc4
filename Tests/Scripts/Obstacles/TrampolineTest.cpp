/*
 * Drops a ball into trampolines and follows it through the cycle of catch, absorb, launch and
 * recoil. DropInto() steps until the catch clears m_can_launch, and Absorb() then steps until the
 * launch coroutine has ended, so a test calls them in that order and goes on from the launch. The
 * tests cover the push at several angles, the timing of the absorb and the recoil, interruptions
 * by a halted clock, a deactivation or a destroyed ball, and the trail that follows the ball after
 * a launch.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/Trampoline.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/Recorder.h"
#include "Tests/Support/TriggerLog.h"

namespace {
constexpr float STEP = 0.02f;
// Gravity of the physics step before the launch (which does not stop the ball) and of the push's.
constexpr float FALL = 2.0f * 9.81f * STEP;
// What the fixture's push gives the 1 kg ball in one step.
constexpr float LAUNCH_SPEED = 400.0f * STEP;

// How many times the Recorder heard an entry that begins with prefix.
int Heard(const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the entry, so this is a
    // prefix test; each match adds 1.
    int count = 0;
    for (const std::string& entry : Recorder::Entries())
        count += entry.rfind(prefix, 0) == 0;
    return count;
}

class TrampolineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Recorder's entries are static and would otherwise still hold those of an earlier
        // test.
        Recorder::Clear();
        AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
        ASSERT_TRUE(h.LoadFixture("obstacles/trampolines.json")) << h.log().Dump();
        ball = h.Find("Player/Ball");
        body = ball->GetComponent<Rigidbody2D>();
        Frames(1);
    }
    // The time scale is static too. Restoring it here covers a test that a failed assertion ends
    // while the clock is halted.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void Frames(int frames) { h.Step(frames, STEP); }
    void Seconds(double seconds) { h.StepSeconds(seconds, STEP); }

    Trampoline& Get(const std::string& name) { return *h.Get<Trampoline>(name); }
    bool CanLaunch(const std::string& name) { return FieldOf<bool>(Get(name), "m_can_launch"); }
    bool Absorbing(const std::string& name) {
        return static_cast<bool>(FieldOf<SequenceHandle>(Get(name), "m_launch_coroutine"));
    }
    // Drops the ball just above the trigger area; steps until the trampoline catches it.
    bool DropInto(const std::string& name) {
        // The trampoline has to be ready beforehand: if m_can_launch is already false, the loop is
        // skipped and the result is true without a new catch. A ball that is not caught within 30
        // frames (0.6 s) gives false.
        ball->SetPosition(h.Find(name)->Position() + Vector3(0.0f, 1.5f));
        body->SetVelocity({0.0f, 0.0f});
        for (int i = 0; i < 30 && CanLaunch(name); ++i)
            Frames(1);
        return !CanLaunch(name);
    }
    // Steps through the absorb; returns the frames it took.
    int Absorb(const std::string& name) {
        // Gives 0 if no absorb is running, and 30 if one never ends, so a stuck coroutine fails a
        // test instead of hanging it.
        int frames = 0;
        for (; frames < 30 && Absorbing(name); ++frames)
            Frames(1);
        return frames;
    }

    Harness h;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
};

struct AngleCase {
    const char* trampoline;
    Vector2 velocity; // one step after the launch
};

class TrampolineAngle : public TrampolineTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(TrampolineAngle, HoldsTheBallOnItsWayToTheLaunchPointThenPushesItAtItsAngle) {
    const std::string name = GetParam().trampoline;
    PlayedSounds sounds(*h.Get<AudioSource>(name));
    TriggerLog triggers;
    triggers.Watch(h.Get<Animator>(name), "trampoline");
    ASSERT_TRUE(DropInto(name));
    const Vector3 point = h.Find(name + "/LaunchPoint")->Position();
    // Starts larger than the gaps expected here, so the first comparison passes and the later ones
    // compare neighbouring frames.
    float last_gap = 10.0f;
    while (Absorbing(name) && h.Frame() < 200) {
        EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(ball->Position().z, 0.0f);
        const float gap = Vector2::Distance(ball->Position().XY(), point.XY());
        EXPECT_LE(gap, last_gap) << "drawn in";
        last_gap = gap;
        Frames(1);
        triggers.Poll();
    }
    // The gap was measured before the step that ended the absorb, so it is a frame old and need
    // not be zero.
    EXPECT_LT(last_gap, 0.15f) << "left from close to the launch point";
    EXPECT_EQ(sounds.Joined(), "trampoline*");
    // The push shows in the velocity one step later. For "Up" that is 400 * 0.02 = 8 upward, less
    // two steps of gravity at 0.1962 each: about 7.61.
    Frames(1);
    triggers.Poll();
    EXPECT_EQ(triggers.TakenBy("trampoline"), (std::vector<std::string>{"Launch"}));
    EXPECT_NEAR(body->Velocity().x, GetParam().velocity.x, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, GetParam().velocity.y, 1e-3f);
}

// The slanted one pushes at 60 degrees: 8 * 0.5 = 4 across and 8 * 0.866 = 6.93 up, of which
// gravity leaves about 6.54.
INSTANTIATE_TEST_SUITE_P(
    Degrees, TrampolineAngle,
    ::testing::Values(AngleCase{"Right", {LAUNCH_SPEED, -FALL}}, AngleCase{"Up", {0.0f, LAUNCH_SPEED - FALL}},
                      AngleCase{"Left", {-LAUNCH_SPEED, -FALL}},
                      AngleCase{"Slant", {LAUNCH_SPEED * 0.5f, LAUNCH_SPEED * 0.8660254f - FALL}}),
    [](const ::testing::TestParamInfo<AngleCase>& param) { return std::string(param.param.trampoline); });

TEST_F(TrampolineTest, AbsorbTakesAFifthOfASecondAndRestartsTheAbsorbParticles) {
    ASSERT_TRUE(DropInto("Up"));
    EXPECT_EQ(Heard("up_absorb.enable"), 2) << "once at the load, once at the catch";
    EXPECT_EQ(1 + Absorb("Up"), 10) << "the catch's frame and nine more: 0.2 s";
}

TEST_F(TrampolineTest, IgnoresTheBallForHalfASecondAfterTheLaunch) {
    ASSERT_TRUE(DropInto("Up"));
    Absorb("Up");
    // Still inside the recoil of 0.5 s. The ball is put back on the launch point, where a second
    // catch would set its velocity to zero; gravity alone leaves more than 4 of the launch's 7.6.
    Seconds(0.3);
    ball->SetPosition(h.Find("Up/LaunchPoint")->Position());
    Frames(1);
    EXPECT_FALSE(Absorbing("Up")) << "re-entry in the recoil";
    EXPECT_GT(body->Velocity().y, 4.0f) << "still rising from the launch";
    // Together with the 0.3 s and the single frame this makes 0.57 s since the launch.
    Seconds(0.25);
    EXPECT_TRUE(CanLaunch("Up"));
    EXPECT_TRUE(DropInto("Up")) << "ready again";
}

TEST_F(TrampolineTest, StandingTimeHaltsTheAbsorbAndTheRecoil) {
    ASSERT_TRUE(DropInto("Up"));
    Frames(3);
    Time::SetTimeScale(0.0f);
    Frames(1); // the step already taken lands
    const Vector3 held = ball->Position();
    Frames(30);
    EXPECT_EQ(ball->Position(), held);
    EXPECT_TRUE(Absorbing("Up"));
    Time::SetTimeScale(1.0f);
    Absorb("Up");
    Time::SetTimeScale(0.0f);
    // These 60 frames would be 1.2 s of running time, more than twice the recoil, so a recoil that
    // ignored the time scale would be over by now.
    Frames(60);
    EXPECT_FALSE(CanLaunch("Up")) << "the recoil waits too";
    Time::SetTimeScale(1.0f);
    Seconds(0.52);
    EXPECT_TRUE(CanLaunch("Up"));
}

TEST_F(TrampolineTest, FollowsALaunchPointThatMovesDuringTheAbsorb) {
    ASSERT_TRUE(DropInto("Up"));
    GameObject& point = *h.Find("Up/LaunchPoint");
    // A target remembered from the catch would leave the ball about 0.3 away, well outside the
    // tolerance of 0.05.
    point.SetPosition(point.Position() + Vector3(0.3f, 0.0f));
    Absorb("Up");
    EXPECT_NEAR(ball->Position().x, point.Position().x, 0.05f);
}

TEST_F(TrampolineTest, LaunchStoppedByADeactivationLeavesItUnusable) {
    ASSERT_TRUE(DropInto("Up"));
    Frames(2);
    // Deactivating the object stops the coroutine before it reaches the part that makes the
    // trampoline ready again, and activating it does not restart it. The second that follows is
    // longer than absorb and recoil together (0.7 s).
    h.Find("Up")->SetActive(false);
    h.Find("Up")->SetActive(true);
    Seconds(1.0);
    ball->SetPosition(h.Find("Up/LaunchPoint")->Position());
    // Five frames of free fall give about -0.98, while a caught ball would be held at zero.
    Frames(5);
    EXPECT_LT(body->Velocity().y, -0.5f) << "falls through";
}

TEST_F(TrampolineTest, BallDestroyedDuringTheAbsorbLeavesItReady) {
    ASSERT_TRUE(DropInto("Up"));
    Frames(2);
    // The fixture's ball and body pointers must not be used after this.
    h.world().Destroy(ball);
    Frames(3);
    EXPECT_FALSE(Absorbing("Up"));
    EXPECT_TRUE(CanLaunch("Up"));
}

// The trail the trampolines and speeders share.
TEST_F(TrampolineTest, TrailFollowsTheBallForTwoSecondsAndTheFirstRunsEndEndsASecondOne) {
    GameObject& trail = *h.Find("Up/Trail");
    ASSERT_TRUE(DropInto("Up"));
    Absorb("Up");
    const double first_launch = Time::TimeSinceStartPrecise();
    EXPECT_TRUE(trail.ActiveSelf());
    EXPECT_EQ(trail.Position(), ball->Position());
    Frames(20);
    EXPECT_EQ(trail.Position(), ball->Position()) << "placed on the ball at the end of every frame";

    // With the 20 frames above, the second drop comes 1.2 s after the first launch: past the
    // recoil, yet early enough for the two trail runs to overlap.
    Seconds(0.8);
    ASSERT_TRUE(DropInto("Up"));
    Absorb("Up");
    const double second_launch = Time::TimeSinceStartPrecise();
    ball->SetPosition(Vector3(-20.0f, 0.5f)); // onto the floor, away from the trampoline
    body->SetVelocity({0.0f, 0.0f});
    while (trail.ActiveSelf() && h.Frame() < 1000)
        Frames(1);
    EXPECT_NEAR(Time::TimeSinceStartPrecise() - first_launch, 2.0, 0.03) << "the first run's end";
    Frames(10);
    EXPECT_EQ(trail.Position(), ball->Position()) << "the second run still places the inactive trail";
    // Steps through what remains until 2.05 s after the second launch, just beyond the end of that
    // run.
    Seconds(second_launch + 2.05 - Time::TimeSinceStartPrecise());
    EXPECT_FALSE(trail.ActiveSelf());
    EXPECT_EQ(trail.Position(), h.Find("Up")->Position()) << "and sends it home at its end";
}

TEST_F(TrampolineTest, SceneDataCanCallTheTrailHomeAndOffWithoutAnArgument) {
    GameObject& trail = *h.Find("Up/Trail");
    ASSERT_TRUE(DropInto("Up"));
    Absorb("Up");
    ASSERT_TRUE(trail.ActiveSelf());
    const Vector3 at = trail.Position();
    OperationBinding binding; // as an animation event calls it
    binding.target = &Get("Up");
    // The operation is found by this string, so its spelling must stay the same as the registered
    // one; the compiler does not check it.
    binding.operation = "DisableeFollowParticles";
    binding.Invoke();
    EXPECT_FALSE(trail.ActiveSelf());
    EXPECT_EQ(trail.Parent(), h.Find("Up"));
    EXPECT_EQ(trail.Position(), at) << "it keeps its world position";
}
} // namespace
