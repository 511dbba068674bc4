/*
 * Follows the player's leg through its whole cycle: it aims away from the drag, extends on
 * release, kicks the ball or misses, stays pinned after a kick, and draws back. Most tests use the
 * LegRig fixture, call the leg's input methods directly, step frames and read the foot target, the
 * ball's body and the counts of kicks and misses. Tests without a contact switch the wall off
 * first. Further cases cover releases in the middle of a cycle, disabled legs and a stopped clock.
 * The last group breaks one text of the rig's data at a time and expects the load to fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Core/Time.h"
#include "Tests/Support/LegRig.h"

namespace {
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

using Legs_ = LegRig;

TEST_F(Legs_, CreationShowsOnlyTheDrawnInLeg) {
    // The tests here run a frame before they touch the leg, so that the scene has started.
    Frames(1);
    EXPECT_TRUE(DrawnInLegShown());
    EXPECT_FALSE(Object("Upper").ActiveSelf());
    EXPECT_FALSE(Object("Knee").ActiveSelf());
    EXPECT_FALSE(Object("Normal").ActiveSelf());
    EXPECT_FALSE(Object("Anim").ActiveSelf());
    EXPECT_TRUE(legs->CanUseLegs());
}

TEST_F(Legs_, LegFollowsTheBallsPositionButNotItsSpin) {
    Frames(1);
    // A drag to the right turns the leg to 90 degrees, so an angle lost or altered by the spin
    // would show at the end.
    legs->UpdateRotation({1, 0});
    h.Find("Player/Ball")->SetPosition({-3, 2, 0});
    body->SetAngularVelocity(720);
    Frames(5);
    EXPECT_EQ(h.Find("Player/Leg")->Position(), h.Find("Player/Ball")->Position());
    EXPECT_NE(h.Find("Player/Ball")->GetRotation().ZAngle(), 0.0f);
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
}

struct AimCase {
    const char* name;
    Vector2 drag;
    float angle; // of the leg, degrees in 0..360
};

class Aiming : public LegRig, public ::testing::WithParamInterface<AimCase> {};

TEST_P(Aiming, LegsUpAxisPointsAwayFromTheDrag) {
    Frames(1);
    legs->UpdateRotation(GetParam().drag);
    // Adding 360 before fmod brings a negative angle into 0..360. Drag (-0.6, -0.8) points the up
    // axis at (0.6, 0.8), which is 53.13 degrees from the x axis and so -36.87 from upright, read
    // as 323.13.
    EXPECT_NEAR(std::fmod(LegAngle() + 360.0f, 360.0f), GetParam().angle, 1e-3f);
    const Vector3 up = h.Find("Player/Leg")->Up();
    ExpectNear(up.XY(), -GetParam().drag);
}

INSTANTIATE_TEST_SUITE_P(Directions, Aiming,
                         ::testing::Values(AimCase{"Right", {1, 0}, 90}, AimCase{"Down", {0, -1}, 0},
                                           AimCase{"Left", {-1, 0}, 270}, AimCase{"Up", {0, 1}, 180},
                                           AimCase{"DownLeft", {-0.6f, -0.8f}, 323.1301f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Legs_, ZeroDragOrReleaseChangesNothing) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    // A zero vector has no direction to aim at, so neither call may overwrite the direction stored
    // by the drag before.
    legs->UpdateRotation({0, 0});
    legs->OnTouchEnded({0, 0});
    Frames(3);
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
    EXPECT_EQ(FieldOf<Vector2>(*legs, "m_direction"), Vector2(1, 0));
    // Still zero because no extension has begun; the jump direction is set when one starts.
    EXPECT_EQ(FieldOf<Vector3>(*legs, "m_jump_direction"), Vector3());
    EXPECT_FALSE(legs->IsElonging());
    EXPECT_TRUE(DrawnInLegShown());
}

struct MotionCase {
    const char* name;
    Vector2 velocity;
    float spin;
};

class Kick : public LegRig, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(Kick, StopsTheBallThenPushesItOnceOppositeToTheRelease) {
    Frames(1);
    // The motion before the kick must not add to the push. Were it kept, the Moving case would end
    // 0.5 off in x and 1.5 off in y.
    body->SetVelocity(GetParam().velocity);
    body->SetAngularVelocity(GetParam().spin);
    legs->UpdateRotation({1, 0});
    ASSERT_TRUE(KickToward({1, 0}));
    // The push acts during the next physics step; the kick itself left the ball still.
    EXPECT_EQ(body->Velocity(), Vector2());
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
    Frames(1);
    ExpectNear(body->Velocity(), {-KICK_SPEED, 0}, 1e-5f);
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
    // A push repeated while the foot stays pinned would raise the speed within these frames.
    Frames(30);
    ExpectNear(body->Velocity(), {-KICK_SPEED, 0}, 1e-5f);
    EXPECT_EQ(kicks, 1);
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(FieldOf<Vector3>(*legs, "m_jump_direction"), Vector3(-1, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(BallMotion, Kick,
                         ::testing::Values(MotionCase{"AtRest", {0, 0}, 0},
                                           MotionCase{"Moving", {0.5f, 1.5f}, 300}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Legs_, ExtensionThatMeetsNothingPushesNothingAndDrawsBackOverTheSameTime) {
    // Without the wall the foot has nothing to touch, so the extension runs its full length.
    h.Find("Wall")->SetActive(false);
    Frames(1);
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    EXPECT_TRUE(legs->IsElonging());
    EXPECT_TRUE(JointedLegShown());
    EXPECT_FALSE(DrawnInLegShown());
    Frames(5); // half way: t = 0.5
    // The target runs from -0.2 drawn in to -1.2 fully out; half way that is -0.7.
    EXPECT_NEAR(Target().y, -0.7f, 1e-4f);
    EXPECT_EQ(misses, 0);
    // Together with the five frames above this makes 0.22 s, one frame more than the 0.2 s the leg
    // takes to go out.
    Seconds(MOVEMENT_TIME * 0.5 + 0.02);
    EXPECT_EQ(misses, 1) << "the miss is told once the leg is out all the way";
    EXPECT_FALSE(legs->IsElonging());
    EXPECT_TRUE(legs->IsRetaining());
    // That one frame of drawing back is a tenth of the 0.2 s, so the target has returned by a
    // tenth of its travel of 1, to -1.1.
    EXPECT_NEAR(Target().y, -1.2f + 0.1f, 1e-4f);
    Seconds(MOVEMENT_TIME);
    // Retaining covers the way back too, and ends only when the leg is drawn in.
    EXPECT_FALSE(legs->IsRetaining());
    EXPECT_FALSE(JointedLegShown());
    EXPECT_TRUE(DrawnInLegShown());
    EXPECT_NEAR(Target().y, -0.2f, 1e-4f);
    EXPECT_EQ(body->Velocity(), Vector2());
    EXPECT_EQ(kicks, 0);
    EXPECT_EQ(misses, 1);
}

TEST_F(Legs_, FootStaysOnTheContactPointForAQuarterSecondThenDrawsBack) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    ASSERT_TRUE(KickToward({1, 0}));
    const Vector3 contact = Object("Target").Position();
    EXPECT_TRUE(legs->IsRetaining());
    Frames(11); // 0.24 s of the quarter second
    // Compared in world space: the foot must hold its place in the world even though the leg moves
    // along with the ball.
    ExpectNear(Object("Target").Position().XY(), contact.XY(), 1e-5f);
    EXPECT_LT(h.Find("Player/Ball")->Position().x, -0.2f); // the ball flew on meanwhile
    // Two more frames pass the quarter second. The foot has left the contact point, but the leg
    // still counts as retaining while it draws back.
    Frames(2);
    EXPECT_GT(Vector3::Distance(Object("Target").Position(), contact), 0.01f);
    EXPECT_TRUE(legs->IsRetaining());
    Seconds(MOVEMENT_TIME);
    EXPECT_FALSE(legs->IsRetaining());
    EXPECT_TRUE(DrawnInLegShown());
    ExpectNear(Target().XY(), {0, -0.2f});
}

TEST_F(Legs_, KickReplaysTheParticlesAtTheFootTurnedWithTheLeg) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    // Drops what was recorded up to now, so that the text begins with what this kick does.
    Recorder::Clear();
    ASSERT_TRUE(KickToward({1, 0}));
    // Both entries carry the current frame number: the particles go off and on again within the
    // kick's frame, and before the kick is reported.
    EXPECT_EQ(Recorder::Joined().substr(0, Recorder::Joined().find(" kick")),
              "particles.disable@" + std::to_string(Time::FrameCount()) + " particles.enable@" +
                  std::to_string(Time::FrameCount()));
    GameObject& particles = Object("Particles");
    ExpectNear(particles.Position().XY(), Object("Target").Position().XY());
    EXPECT_NEAR(particles.GetRotation().ZAngle(), 90.0f, 1e-3f);
}

TEST_F(Legs_, SecondReleaseWhileExtendingOnlyRedirectsTheKick) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    Frames(3);
    const float reach = Target().y;
    legs->UpdateRotation({0.6f, 0.8f});
    legs->OnTouchEnded({0.6f, 0.8f});
    // The leg is already on its way, so the picture keeps the first aim and only the push takes
    // the new direction.
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
    EXPECT_EQ(Target().y, reach); // not started over
    // At most 50 frames, so a leg that never makes contact fails the assertion below and does not
    // hang the run.
    for (int i = 0; i < 50 && kicks == 0; ++i)
        Frames(1);
    ASSERT_EQ(kicks, 1);
    Frames(1);
    // The push goes against the second release, not against the first, which would have sent the
    // ball straight left.
    ExpectNear(body->Velocity(), Vector2(-0.6f, -0.8f) * KICK_SPEED, 1e-5f);
}

struct BusyCase {
    const char* name;
    bool kick;            // a kick, else an extension that met nothing
    double wait;          // seconds after the kick, or after the release
    bool still_retaining; // pinned or drawing back when the new release comes
};

class ReleaseWhileBusy : public LegRig, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(ReleaseWhileBusy, StartsANewExtensionAtOnceTurnedToTheLatestDrag) {
    const BusyCase& c = GetParam();
    if (!c.kick)
        h.Find("Wall")->SetActive(false);
    Frames(1);
    legs->UpdateRotation({1, 0});
    if (c.kick)
        ASSERT_TRUE(KickToward({1, 0}));
    else
        legs->OnTouchEnded({1, 0});
    // The waits land inside the intended phase. After a kick the foot is pinned until 0.25 s and
    // back by 0.45, so 0.1 is pinned and 0.35 drawing back. After a miss the leg is out at 0.2 and
    // back at 0.4, so 0.3 is on the way back.
    Seconds(c.wait);
    ASSERT_TRUE(legs->IsRetaining());
    ASSERT_FALSE(legs->IsElonging());
    legs->UpdateRotation({0, -1});
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f); // busy: drags do not turn it
    legs->OnTouchEnded({0, -1});
    EXPECT_TRUE(legs->IsElonging());
    EXPECT_FALSE(legs->IsRetaining());
    // The drag was only remembered while the leg was busy; the release applies it, and the leg
    // turns from 90 to 0.
    EXPECT_NEAR(std::fmod(LegAngle() + 360.0f, 360.0f), 0.0f, 1e-3f);
    // The new extension starts from the drawn-in place, not from wherever the old one had left the
    // foot.
    ExpectNear(Target().XY(), {0, -0.2f});
    // 0.7 s covers either outcome: a miss takes 0.4 s out and back, a kick at most 0.2 + 0.25 +
    // 0.2 = 0.65.
    Seconds(MOVEMENT_TIME * 2 + 0.3);
    EXPECT_FALSE(legs->IsRetaining()); // the stopped sequences left nothing running
    EXPECT_TRUE(DrawnInLegShown());
}

INSTANTIATE_TEST_SUITE_P(States, ReleaseWhileBusy,
                         ::testing::Values(BusyCase{"Pinned", true, 0.1, true},
                                           BusyCase{"DrawingBackAfterAKick", true, 0.35, true},
                                           BusyCase{"DrawingBackAfterAMiss", false, 0.3, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Legs_, ReleaseAfterAFinishedExtensionTurnsToTheLastDrag) {
    h.Find("Wall")->SetActive(false);
    Frames(1);
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    // Out and back take 0.4 s, so the leg is idle by now and this is an ordinary second use, not
    // an interruption.
    Seconds(MOVEMENT_TIME * 2 + 0.1);
    ASSERT_FALSE(legs->IsRetaining());
    legs->UpdateRotation({0, -1});
    legs->OnTouchEnded({0, -1});
    EXPECT_NEAR(std::fmod(LegAngle() + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(legs->IsElonging());
}

TEST_F(Legs_, WithoutUseOfTheLegsDragsAndReleasesAreIgnoredButARunningExtensionKicks) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    // Turned off after the release: this blocks new input but does not cancel the extension under
    // way.
    legs->SetCanUseLegs(false);
    legs->UpdateRotation({0, -1});
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
    for (int i = 0; i < 50 && kicks == 0; ++i)
        Frames(1);
    EXPECT_EQ(kicks, 1);
    // Long enough for the pinned foot to draw back, so an extension seen after this could only
    // come from the release below.
    Seconds(1.0);
    legs->OnTouchEnded({0, -1});
    EXPECT_FALSE(legs->IsElonging());
    // Neither the ignored drag nor the ignored release was stored.
    EXPECT_EQ(FieldOf<Vector2>(*legs, "m_direction"), Vector2(1, 0));
}

TEST_F(Legs_, ElongLengsInputExtendsOppositeToItsDirectionEvenWithoutUseOfTheLegs) {
    Frames(1);
    legs->UpdateRotation({1, 0});
    // The use of the legs is off, so a release would do nothing here; ElongLengsInput does not ask
    // for it.
    legs->SetCanUseLegs(false);
    legs->ElongLengsInput({1, 0});
    EXPECT_TRUE(legs->IsElonging());
    EXPECT_EQ(FieldOf<Vector3>(*legs, "m_jump_direction"), Vector3(-1, 0, 0));
}

struct FreezeCase {
    const char* name;
    double after_release; // seconds
    bool kick_first;
};

class TimeScaleZero : public LegRig, public ::testing::WithParamInterface<FreezeCase> {
protected:
    // The time scale is static and would stop the clock for later tests. TearDown runs even when a
    // test stops at a failed assertion.
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

TEST_P(TimeScaleZero, HaltsTheLeg) {
    const FreezeCase& c = GetParam();
    Frames(1);
    legs->UpdateRotation({1, 0});
    if (c.kick_first)
        ASSERT_TRUE(KickToward({1, 0}));
    else
        legs->OnTouchEnded({1, 0});
    // The waits are still scaled time and pick the phase: 0.06 s is within the 0.2 s of extending,
    // 0.1 within the quarter second of pinning, and 0.35 on the way back.
    Seconds(c.after_release);
    Time::SetTimeScale(0.0f);
    Frames(1); // places what the last scaled frame computed
    const Vector3 target = Object("Target").Position();
    const bool elonging = legs->IsElonging();
    const bool retaining = legs->IsRetaining();
    // At a scale of zero frames still run but no scaled time passes, so neither the foot nor the
    // two states may change.
    Frames(60);
    EXPECT_EQ(Object("Target").Position(), target);
    EXPECT_EQ(legs->IsElonging(), elonging);
    EXPECT_EQ(legs->IsRetaining(), retaining);
    Time::SetTimeScale(1.0f);
    // Once time runs again the halted cycle must finish by itself; even from its start it needs no
    // more than 0.65 s.
    Seconds(1.0);
    EXPECT_FALSE(legs->IsRetaining());
}

INSTANTIATE_TEST_SUITE_P(Phases, TimeScaleZero,
                         ::testing::Values(FreezeCase{"Extending", 0.06, false},
                                           FreezeCase{"Pinned", 0.1, true},
                                           FreezeCase{"DrawingBack", 0.35, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });
// The leg rig's scene data with one text replaced: what a designer might get wrong in it.
struct BrokenRig {
    const char* name;
    // Has to match the data character for character, spaces included. Only its first occurrence is
    // replaced.
    const char* replace;
    const char* with;
    // Looked for as a part of the message, so a case may leave out the file and object in front.
    const char* error;
};

class BrokenRigData : public ::testing::TestWithParam<BrokenRig> {};

// A file that cannot be opened gives an empty string here, and the tests notice it only when they
// search the text.
std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(UNIPEDE_TEST_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(BrokenRigData, IsRefusedAtLoad) {
    // The rig's player prefab inlined, so that one text of it can be broken.
    std::string scene = FixtureText("player/leg_rig.json");
    const std::string instance = "{\"prefab\": \"LegRigPlayer\"}";
    // If the instance is not found in exactly this spelling, find returns npos and replace throws
    // std::out_of_range.
    scene.replace(scene.find(instance), instance.size(), FixtureText("prefabs/LegRigPlayer.json"));
    const size_t at = scene.find(GetParam().replace);
    // A fixture edited so that the text no longer occurs must fail here; otherwise the unbroken
    // rig would be loaded.
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, std::string(GetParam().replace).size(), GetParam().with);
    Harness h;
    EXPECT_FALSE(h.LoadText(scene, "rig.json"));
    // Exactly one error: a single broken value must not bring further messages with it.
    ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
    EXPECT_NE(h.Errors()[0].find(GetParam().error), std::string::npos) << h.Errors()[0];
}

// Zero and a negative time are both refused, so the limit itself is out of range.
// ControllerWithoutBody removes the body together with its trailing comma, which keeps the list
// valid JSON and lets the load get as far as the missing component.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRigData,
    ::testing::Values(
        BrokenRig{"NoMovementTime", "\"m_movement_time\": 0.2", "\"m_movement_time\": 0",
                  "rig.json: Player/Leg: Legs.m_movement_time: must be above 0 seconds"},
        BrokenRig{"NegativeMovementTime", "\"m_movement_time\": 0.2", "\"m_movement_time\": -1",
                  "Legs.m_movement_time: must be above 0 seconds"},
        BrokenRig{"ControllerWithoutBody",
                  "{\"type\": \"Rigidbody2D\", \"m_gravity_scale\": 0, \"m_mass\": 2},", "",
                  "rig.json: Player/Ball: PlayerMovementController: needs a Rigidbody2D on the same object"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
} // namespace
