/*
 * Throws a spinning ball at patches of sand and checks that it stops dead on the kind of contact
 * the sand is set to, and on no other. Throw does the work for all tests: it places the ball, sets
 * its speeds and steps until it has slowed down or a second has passed. What the ball does
 * afterwards is judged from its body.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
constexpr float STEP = 0.02f;

class SandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadFixture("obstacles/sand.json")) << h.log().Dump();
        ball = h.Find("Player/Ball");
        body = ball->GetComponent<Rigidbody2D>();
        h.Step(1, STEP);
    }
    // Throws the spinning ball down onto (or into) the sand from 2 units above its top; steps until
    // the ball's speed drops below half of what it had, or a second passes. Returns the frames.
    int Throw(const std::string& sand) {
        ball->SetPosition(h.Find(sand)->Position() + Vector3(0.0f, 2.5f));
        // This speed is about 8.06, so the limit of 4 in the loop is roughly half of it.
        body->SetVelocity({1.0f, -8.0f});
        body->SetAngularVelocity(400.0f);
        int frames = 0;
        for (; frames < 50 && body->Velocity().Magnitude() > 4.0f; ++frames) {
            h.Step(1, STEP);
        }
        return frames;
    }

    Harness h;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
};

struct SandCase {
    const char* sand;
    bool stops;
};

class SandMode : public SandTest, public ::testing::WithParamInterface<SandCase> {};

TEST_P(SandMode, StopsTheBallDeadOnlyOnTheContactOfItsMode) {
    Throw(GetParam().sand);
    if (GetParam().stops) {
        EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(body->AngularVelocity(), 0.0f);
    } else {
        // Linear and angular speed are added because a ball that was not caught may have lost most
        // of either one, but not both.
        EXPECT_GT(body->Velocity().Magnitude() + std::abs(body->AngularVelocity()), 1.0f)
            << "bounced, rolled or passed on";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SandMode,
                         ::testing::Values(SandCase{"Solid", true}, SandCase{"Sink", true},
                                           SandCase{"SolidInTriggerMode", false},
                                           SandCase{"SinkInColliderMode", false}),
                         [](const ::testing::TestParamInfo<SandCase>& param) {
                             return std::string(param.param.sand);
                         });

TEST_F(SandTest, BallLandingOnSolidSandStaysWhereItLanded) {
    Throw("Solid");
    const Vector3 landed = ball->Position();
    for (int i = 0; i < 50; ++i) {
        h.Step(1, STEP);
        EXPECT_LE(ball->Position().y, landed.y + 1e-4f) << "no bounce";
    }
    EXPECT_NEAR(ball->Position().x, landed.x, 0.02f) << "no roll";
}

TEST_F(SandTest, SoundsAtMostOnceASecond) {
    PlayedSounds sounds(*h.Get<AudioSource>("Solid"));
    Throw("Solid");
    // The second landing comes about 0.75 s after the first, too soon for another sound. The next
    // wait takes the third landing past a full second.
    h.StepSeconds(0.5, STEP);
    Throw("Solid");
    EXPECT_EQ(sounds.Count(), 1u);
    h.StepSeconds(0.6, STEP);
    Throw("Solid");
    EXPECT_EQ(sounds.Joined(), "sand* sand*");
}
} // namespace
