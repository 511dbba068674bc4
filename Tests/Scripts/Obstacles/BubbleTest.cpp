/*
 * Tests a bubble that catches the ball, holds it still, lets the joystick aim it and launches it
 * against the drag. The fixture sends the ball in with Capture, and the tests then call the
 * bubble's joystick handlers directly or, in the last test, feed scripted touches through the
 * harness. A capture overshoots the centre before it settles there, and a launch is followed by a
 * short recoil during which the leg stays off and new entries are ignored. Other cases restart a
 * capture, take the ball from its player root or destroy it midway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Obstacles/Bubble.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/Fields.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
constexpr float STEP = 0.02f;
// The fixture's impulse on the 1 kg ball.
constexpr float LAUNCH_SPEED = 8.0f;

class BubbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        TouchMovableJoystick::ToggleInput(true);
        ASSERT_TRUE(h.LoadFixture("obstacles/bubbles.json")) << h.log().Dump();
        ball = h.Find("Player/Ball");
        body = ball->GetComponent<Rigidbody2D>();
        bubble = h.Get<Bubble>("Bubble");
        legs = h.Get<Legs>("Player/Leg");
        guide = h.Find("Bubble/Guide");
        centre = h.Find("Bubble")->Position();
        Frames(1);
    }
    void Frames(int frames) { h.Step(frames, STEP); }
    void Seconds(double seconds) { h.StepSeconds(seconds, STEP); }
    // Reads the bubble's own flag by its field name; a rename of the field has to be repeated
    // here.
    bool Holding() { return FieldOf<bool>(*bubble, "m_can_launch"); }

    // Sends the ball into the bubble from offset off its centre, flying toward it; steps until
    // the bubble holds it (at most a second) and returns the ball's places on the way.
    std::vector<Vector2> Capture(Vector2 offset = {-1.4f, 0.0f}) {
        ball->SetPosition(centre + Vector3(offset));
        // The speed grows with the distance: the default offset of -1.4 gives 2.8 to the right,
        // and a zero offset leaves the ball at rest on the centre.
        body->SetVelocity(offset * -2.0f);
        std::vector<Vector2> path;
        for (int i = 0; i < 50 && !Holding(); ++i) {
            Frames(1);
            path.push_back(ball->Position().XY());
        }
        return path;
    }
    // The joystick's touches, from the next frame on: (frame offset, phase, x, y).
    void Touches(const std::string& lines) {
        std::string script;
        size_t start = 0;
        while (start < lines.size()) {
            const size_t end = lines.find('\n', start);
            const std::string line = lines.substr(start, end - start);
            const size_t space = line.find(' ');
            // Turns relative frames into absolute ones. At frame 10 the line "1 began 640 360"
            // becomes "11 touch began 640 360"; the rest of the line keeps its leading space.
            script += std::to_string(h.Frame() + std::stoi(line.substr(0, space))) + " touch" +
                      line.substr(space) + "\n";
            // The last line may lack a newline. Moving start to the end of the text then stops the
            // loop, where npos + 1 would wrap to zero and start again.
            start = end == std::string::npos ? lines.size() : end + 1;
        }
        ASSERT_TRUE(h.SetInput(script));
    }

    Harness h;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
    Bubble* bubble = nullptr;
    Legs* legs = nullptr;
    GameObject* guide = nullptr;
    Vector3 centre;
};

TEST_F(BubbleTest, PullsTheBallPastItsCentreThenHoldsItThereStaticWithoutItsLeg) {
    PlayedSounds sounds(*h.Get<AudioSource>("Bubble"));
    const std::vector<Vector2> path = Capture();
    ASSERT_TRUE(Holding());
    float furthest = -10.0f;
    for (const Vector2& p : path) {
        furthest = std::max(furthest, p.x - centre.x);
        EXPECT_NEAR(p.y, centre.y, 0.01f);
    }
    // Toward 0.3 past the centre, away from the entry; the last placement comes just short of it.
    EXPECT_GT(furthest, 0.2f);
    // The ball came from the left, so the overshoot lies on the right.
    EXPECT_LE(furthest, 0.3f);
    EXPECT_EQ(ball->Position(), centre);
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Static);
    EXPECT_FALSE(legs->CanUseLegs());
    EXPECT_EQ(sounds.Joined(), "bubble_enter*");
    // Phase 1 in about 1/6 s, phase 2 in about 1/8 s.
    EXPECT_NEAR(path.size() * STEP, 1.0f / 6.0f + 1.0f / 8.0f, 0.05f);
}

TEST_F(BubbleTest, BallEnteringAtTheCentreGoesStraightToIt) {
    body->SetGravityScale(0.0f); // so that it meets the bubble exactly there
    const std::vector<Vector2> path = Capture({0.0f, 0.0f});
    ASSERT_TRUE(Holding());
    for (const Vector2& p : path)
        EXPECT_LT(Vector2::Distance(p, centre.XY()), 1e-5f);
}

// One drag and what it must cause. The expected guide angle is the angle of the launch direction
// minus 90 degrees: a drag to the right launches at 180 and gives 90. A drag along (0.6, 0.8)
// launches at about 233.13 and gives 143.13. Without a drag the angle counts as 0, which gives
// 270.
struct AimCase {
    const char* name;
    Vector2 drag; // the last drag direction, also released
    float guide_degrees;
    Vector2 velocity; // after the release
};

class BubbleAim : public BubbleTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(BubbleAim, TurnsTheGuideAgainstTheDragAndLaunchesThatWayOnRelease) {
    Capture();
    ASSERT_TRUE(Holding());
    // Recording starts after the capture, so the enter sound is not in the list.
    PlayedSounds sounds(*h.Get<AudioSource>("Bubble"));
    bubble->UpdateRotation(GetParam().drag);
    EXPECT_TRUE(guide->ActiveSelf());
    EXPECT_NEAR(guide->LocalRotation().ZAngle(), GetParam().guide_degrees, 1e-3f);
    bubble->OnTouchEnded(GetParam().drag);
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic);
    // No frame is stepped after the release, so gravity has not yet changed the launch velocity.
    EXPECT_NEAR(body->Velocity().x, GetParam().velocity.x, 1e-4f);
    EXPECT_NEAR(body->Velocity().y, GetParam().velocity.y, 1e-4f);
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_EQ(sounds.Joined(), "bubble_launch*");
}

INSTANTIATE_TEST_SUITE_P(
    Directions, BubbleAim,
    ::testing::Values(AimCase{"DragRightLaunchesLeft", {1, 0}, 90.0f, {-LAUNCH_SPEED, 0}},
                      AimCase{"DragUpRightLaunchesDownLeft",
                              {0.6f, 0.8f},
                              143.1301f,
                              {-0.6f * LAUNCH_SPEED, -0.8f * LAUNCH_SPEED}},
                      AimCase{"NoDragFreesTheBallWithoutAPush", {0, 0}, 270.0f, {0, 0}}),
    [](const ::testing::TestParamInfo<AimCase>& param) { return std::string(param.param.name); });

TEST_F(BubbleTest, BallFreedWithoutAPushFalls) {
    Capture();
    bubble->OnTouchEnded({0.0f, 0.0f});
    Seconds(0.2);
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_LT(body->Velocity().y, -1.0f);
}

TEST_F(BubbleTest, JoystickWithoutAHeldBallChangesNothing) {
    // A drag to the right would turn the guide to 90 degrees, so starting at 30 makes an unwanted
    // turn visible.
    guide->SetLocalRotation(Rotation::Euler(0.0f, 0.0f, 30.0f));
    bubble->UpdateRotation({1.0f, 0.0f});
    bubble->OnTouchEnded({1.0f, 0.0f});
    EXPECT_FALSE(guide->ActiveSelf());
    EXPECT_NEAR(guide->LocalRotation().ZAngle(), 30.0f, 1e-3f);
    EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));
}

TEST_F(BubbleTest, ReleasesWithinTheRecoilPushAgainAndEntriesAreIgnoredUntilTheLegIsBack) {
    Capture();
    bubble->OnTouchEnded({1.0f, 0.0f});
    Seconds(0.2);
    bubble->OnTouchEnded({0.0f, 1.0f});
    EXPECT_LT(body->Velocity().y, -LAUNCH_SPEED + 0.1f) << "a second push, downward";
    ball->SetPosition(centre);
    Frames(1);
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Dynamic) << "no capture while the bubble recoils";
    EXPECT_FALSE(legs->CanUseLegs());
    // The leg is still off 0.22 seconds after the first release and must be usable at 0.44, when
    // this wait ends.
    Seconds(0.22);
    EXPECT_TRUE(legs->CanUseLegs());
    EXPECT_FALSE(Holding());
}

TEST_F(BubbleTest, ReentryDuringTheCaptureStartsItOverFromWhereTheBallIs) {
    PlayedSounds sounds(*h.Get<AudioSource>("Bubble"));
    ball->SetPosition(centre + Vector3(-1.4f, 0.0f));
    body->SetVelocity({3.0f, 0.0f});
    while (sounds.Count() == 0 && h.Frame() < 100)
        Frames(1);
    // Six frames are 0.12 seconds, less than the 1/6 second of the first phase, so the ball is
    // still being pulled outward.
    Frames(6); // past the centre, in the overshoot
    const Vector2 restart = ball->Position().XY();
    ASSERT_GT(restart.x, centre.x);
    // The ball has not left the bubble, so the second entry is made by hand.
    bubble->OnTriggerEnter(*ball->GetComponent<Collider2D>());
    EXPECT_EQ(sounds.Joined(), "bubble_enter* bubble_enter*");
    Frames(1);
    EXPECT_LT(ball->Position().x, restart.x + 1e-4f) << "the new capture pulls from the right";
    EXPECT_FALSE(Holding());
    for (int i = 0; i < 30 && !Holding(); ++i)
        Frames(1);
    EXPECT_EQ(ball->Position(), centre);
}

TEST_F(BubbleTest, BallAwayFromItsPlayerRootIsHeldWithoutALeg) {
    // The bubble finds the leg through the ball's player root, so under another parent it has none
    // to switch off. Holding and launching must work all the same.
    ball->SetParent(h.Find("Elsewhere")); // riding a platform, say
    Capture();
    EXPECT_TRUE(Holding());
    EXPECT_TRUE(legs->CanUseLegs());
    bubble->OnTouchEnded({1.0f, 0.0f});
    Seconds(0.5);
    EXPECT_FALSE(Holding());
}

TEST_F(BubbleTest, BallDestroyedDuringTheCaptureEndsIt) {
    ball->SetPosition(centre + Vector3(-1.4f, 0.0f));
    body->SetVelocity({3.0f, 0.0f});
    // Waits for the capture to be running, so that the destruction below interrupts it.
    for (int i = 0; i < 30 && !FieldOf<SequenceHandle>(*bubble, "m_launch_coroutine"); ++i)
        Frames(1);
    h.world().Destroy(h.Find("Player"));
    // Thirty frames are 0.6 seconds, twice the length of a capture, so a sequence still using the
    // destroyed ball would have shown itself.
    Frames(30);
    EXPECT_FALSE(Holding());
}

TEST_F(BubbleTest, TheJoystickAimsAndLaunchesTheHeldBall) {
    Capture();
    Touches("1 began 640 360\n2 moved 700 360\n3 moved 760 360\n6 ended 760 360");
    // Four frames cover the three touches of the drag and stop before the release in frame 6, so
    // the bubble is still aiming. Three more frames take in the release.
    Frames(4);
    EXPECT_TRUE(guide->ActiveSelf());
    EXPECT_NEAR(guide->LocalRotation().ZAngle(), 90.0f, 1e-3f);
    Frames(3);
    EXPECT_NEAR(body->Velocity().x, -LAUNCH_SPEED, 0.3f) << "away from the drag";
    EXPECT_FALSE(legs->IsElonging()) << "the leg does not hear the release";
}
} // namespace
