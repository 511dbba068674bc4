/*
 * Sends the ball into speeders and checks the velocity it leaves with, the cool-downs, the trail
 * and the refusal of incomplete data. EnterAt places the ball in the trigger area and steps once,
 * after which the new velocity can be read. Sounds and animator triggers are recorded over time,
 * so the tests step through Frames, which polls the trigger log after each step. Leave takes the
 * ball out again, which a further entry needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Animation/AnimatorControllerLibrary.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Obstacles/Speeder.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"
#include "Tests/Support/TriggerLog.h"

namespace {
constexpr float STEP = 0.02f;

class SpeederTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loaded before the scene, whose animators name their controllers.
        AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
        ASSERT_TRUE(h.LoadFixture("obstacles/speeders.json")) << h.log().Dump();
        ball = h.Find("Player/Ball");
        body = ball->GetComponent<Rigidbody2D>();
        Frames(1);
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.Step(1, STEP);
            triggers.Poll();
        }
    }
    // Adding a half makes the cast round to the nearest frame; a quotient a hair below 30 would
    // otherwise be cut to 29.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / STEP + 0.5)); }
    // Puts the ball into the speeder's trigger area at that velocity; the next step meets it.
    void EnterAt(const std::string& speeder, Vector2 velocity) {
        ball->SetPosition(h.Find(speeder)->Position());
        body->SetVelocity(velocity);
        Frames(1);
    }
    void Leave() {
        // Far outside the speeder's area. The step lets the exit register, so that the next
        // EnterAt counts as a new entry.
        ball->SetPosition(Vector3(-20.0f, 0.0f));
        Frames(1);
    }

    Harness h;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
    TriggerLog triggers;
};

struct FlingCase {
    const char* speeder;
    Vector2 incoming;
    Vector2 outgoing;
};

class SpeederFling : public SpeederTest, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(SpeederFling, ReplacesTheBallsVelocity) {
    EnterAt(GetParam().speeder, GetParam().incoming);
    EXPECT_NEAR(body->Velocity().x, GetParam().outgoing.x, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, GetParam().outgoing.y, 1e-3f);
}

// Default keeps x and sets y to -10, and ReflectX also turns x round. Target shows that the
// incoming velocity is replaced and not added to: {7, -2} becomes {12, 0}.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpeederFling,
    ::testing::Values(FlingCase{"Default", {3, 5}, {3, -10}}, FlingCase{"ReflectX", {3, 5}, {-3, -10}},
                      FlingCase{"Unchanged", {3, 5}, {3, 5}}, FlingCase{"Target", {7, -2}, {12, 0}},
                      FlingCase{"OnBall", {7, -2}, {0, 0}}, FlingCase{"Deep", {0, 0}, {9.6f, 0}}),
    [](const ::testing::TestParamInfo<FlingCase>& param) { return std::string(param.param.speeder); });

TEST_F(SpeederTest, IgnoresTheBallForHalfASecondAndSoundsAtMostOnceASecond) {
    PlayedSounds sounds(*h.Get<AudioSource>("Default"));
    triggers.Watch(h.Get<Animator>("Default"), "speeder");
    EnterAt("Default", {3, 5});
    Frames(1);
    EXPECT_EQ(sounds.Joined(), "speeder*");
    EXPECT_EQ(triggers.TakenBy("speeder"), (std::vector<std::string>{"vfx"}));

    // With the steps for leaving and entering, this entry comes about a quarter of a second after
    // the fling, inside the half second.
    Seconds(0.2);
    Leave();
    EnterAt("Default", {1, 1});
    EXPECT_NEAR(body->Velocity().y, 1.0f, 1e-3f) << "an entry in the cool-down is ignored";

    Seconds(0.4); // 0.64 s after the first fling
    Leave();
    EnterAt("Default", {1, 1});
    EXPECT_NEAR(body->Velocity().y, -10.0f, 1e-3f) << "flung again";
    Frames(1);
    EXPECT_EQ(sounds.Count(), 1u) << "no sound within the second";
    EXPECT_EQ(triggers.TakenBy("speeder").size(), 1u) << "and no vfx";

    // The last entry is about 0.66 s after the second fling and 1.36 s after the first, so both
    // the fling and the sound are available again.
    Seconds(0.6);
    Leave();
    EnterAt("Default", {1, 1});
    Frames(1);
    EXPECT_EQ(sounds.Joined(), "speeder* speeder*");
    EXPECT_EQ(triggers.TakenBy("speeder").size(), 2u);
}

TEST_F(SpeederTest, TrailFollowsTheBallAndComesBackToTheSpeeder) {
    GameObject& trail = *h.Find("Default/Trail");
    EnterAt("Default", {3, 5});
    EXPECT_TRUE(trail.ActiveSelf());
    // After 0.6 s the trail must still be exactly on the ball; two seconds later it must be hidden
    // and back at the speeder, ready for the next fling.
    Frames(30);
    EXPECT_EQ(trail.Position(), ball->Position());
    Seconds(2.0);
    EXPECT_FALSE(trail.ActiveSelf());
    EXPECT_EQ(trail.Position(), h.Find("Default")->Position());
}

struct BadSpeeder {
    const char* name;
    const char* components; // of the speeder's object
    const char* error;
};

class BadSpeederData : public ::testing::TestWithParam<BadSpeeder> {};

// Loads the controllers itself, as this suite does not share the SetUp of SpeederTest.
TEST_P(BadSpeederData, IsRefusedAtLoad) {
    AnimatorControllerLibrary::LoadDirectory(std::string(UNIPEDE_TEST_FIXTURES) + "/animations");
    Harness h;
    EXPECT_FALSE(h.LoadText(std::string(R"({"objects": [{"name": "Speeder", "components": [)") +
                            GetParam().components + "]}]}"));
    ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
    EXPECT_NE(h.Errors()[0].find(GetParam().error), std::string::npos) << h.Errors()[0];
}

// Each row leaves out one requirement and satisfies the others, so exactly one error is due.
INSTANTIATE_TEST_SUITE_P(
    Speeder, BadSpeederData,
    ::testing::Values(
        BadSpeeder{"NoAudioSource",
                   R"({"type": "Animator", "m_controller": "TriggerProbe"}, {"type": "Speeder"})",
                   "Speeder: Speeder: needs an AudioSource on the same object"},
        BadSpeeder{"NoAnimator", R"({"type": "AudioSource"}, {"type": "Speeder"})",
                   "Speeder: Speeder: needs an Animator on the same object"},
        BadSpeeder{"TargetModeWithoutATarget",
                   R"({"type": "AudioSource"}, {"type": "Animator", "m_controller": "TriggerProbe"},
                      {"type": "Speeder", "m_use_transform_target": true})",
                   "Speeder.m_transform_target: target mode needs a target"}),
    [](const ::testing::TestParamInfo<BadSpeeder>& param) { return std::string(param.param.name); });
} // namespace
