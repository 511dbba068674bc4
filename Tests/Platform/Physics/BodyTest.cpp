/*
 * Runs small physics scenes through a Harness and checks how a Rigidbody2D moves under pushes,
 * gravity, changes of body type, moving parents, activation and rolling resistance. Each test
 * loads a scene from text, changes bodies or objects through their public methods, advances the
 * world in fixed steps and compares positions and velocities with values worked out by hand. A
 * step lasts 0.02 s, so 50 steps are one second. Changes made between steps, such as moving a
 * GameObject, must reach the physics by the following steps, and the results are read back from
 * the same objects.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Platform/Physics/ContactRecorder.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using namespace PhysicsScenes;

namespace {
// The gap expected between a resting ball and its support: a ball of radius 0.5 lying on ground
// whose top is at 0 has its centre near 0.51.
constexpr float SKIN = 0.01f;

// GoogleTest builds a new fixture for each test, so every test here gets its own harness.
class Bodies : public ::testing::Test {
protected:
    // Must return void, because ASSERT_TRUE leaves the function without a value. The first error
    // is shown so that a mistake in the scene text can be found.
    void Load(const std::string& objects) {
        ASSERT_TRUE(h.LoadText(SceneText(objects))) << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
    void Steps(int count = 1) { h.Step(count, Time::FIXED_DELTA); }
    // The path must name an existing object with a Rigidbody2D, as the result is dereferenced
    // unchecked. Once the ball has a parent its path changes, for example to Carrier/Ball.
    Rigidbody2D& Body(const std::string& path = "Ball") { return *h.Get<Rigidbody2D>(path); }
    Vector3 At(const std::string& path = "Ball") { return h.Find(path)->Position(); }

    Harness h;
};

struct PushCase {
    const char* name;
    float mass;
    ForceMode2D mode;
    Vector2 push;
    Vector2 change; // velocity change it must make
};

// Uses WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base beside the one from Bodies.
class Push : public Bodies, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ChangesVelocityByItsRule) {
    const PushCase& c = GetParam();
    Load(Ball({0, 0}, R"(, "m_mass": )" + Number(c.mass)));
    // Gravity would add about -0.196 to the vertical velocity in each step and drown the small
    // changes being measured.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D& ball = Body();
    // Starting from a velocity other than zero shows that a push adds to the motion and does not
    // replace it.
    ball.SetVelocity({1, 1});
    ball.AddForce(c.push, c.mode);
    // An impulse shows in the velocity at once, while a force waits for the next step.
    const Vector2 now = c.mode == ForceMode2D::Impulse ? c.change : Vector2();
    EXPECT_NEAR(ball.Velocity().x, 1 + now.x, 1e-5f);
    EXPECT_NEAR(ball.Velocity().y, 1 + now.y, 1e-5f);
    for (int step = 0; step < 3; ++step) {
        Steps();
        // A force acts for exactly one step; an impulse has already acted.
        EXPECT_NEAR(ball.Velocity().x, 1 + c.change.x, 1e-5f) << "step " << step;
        EXPECT_NEAR(ball.Velocity().y, 1 + c.change.y, 1e-5f) << "step " << step;
    }
}

// A force changes the velocity by force / mass * 0.02: -50 / 2.5 * 0.02 = -0.4. An impulse changes
// it by impulse / mass with no time in it: 2 / 2 = 1.
INSTANTIATE_TEST_SUITE_P(
    Physics, Push,
    ::testing::Values(PushCase{"ForceOnUnitMass", 1, ForceMode2D::Force, {10, 0}, {0.2f, 0}},
                      PushCase{"ForceOnHeavyBody", 2.5f, ForceMode2D::Force, {-50, 25}, {-0.4f, 0.2f}},
                      PushCase{"ImpulseOnUnitMass", 1, ForceMode2D::Impulse, {0, 3}, {0, 3}},
                      PushCase{"ImpulseOnHeavyBody", 2, ForceMode2D::Impulse, {2, -4}, {1, -2}}),
    [](const auto& test) { return std::string(test.param.name); });

// Stepping afterwards matters, since a force stored for later would show only then. The unchanged
// height also shows that gravity leaves a kinematic body alone.
TEST_F(Bodies, PushesDoNothingToBodiesThatAreNotDynamic) {
    Load(Ball({0, 0}, R"(, "m_body_type": "kinematic")"));
    Body().AddForce({100, 0}, ForceMode2D::Force);
    Body().AddForce({100, 0}, ForceMode2D::Impulse);
    Steps(5);
    EXPECT_EQ(Body().Velocity(), Vector2());
    EXPECT_EQ(At(), Vector3(0, 0, 0));
}

TEST_F(Bodies, StaticFrozenBodyStaysUnderGravityAndFallsWhenMadeDynamic) {
    Load(Ball({0, 5}));
    Rigidbody2D& ball = Body();
    Steps(10);
    ball.SetVelocity({0, 0});
    ball.SetBodyType(RigidbodyType2D::Static);
    const Vector3 frozen = At();
    ball.SetVelocity({3, 3}); // ignored while static
    Steps(50);
    EXPECT_EQ(At(), frozen);
    EXPECT_EQ(ball.Velocity(), Vector2());
    // The second spent frozen must not have stored up any speed. After 25 steps the ball falls at
    // 9.81 * 0.5 = 4.9 and has dropped about 1.23; stepping velocity before position gives 1.275,
    // which the tolerance of 0.06 allows for.
    ball.SetBodyType(RigidbodyType2D::Dynamic);
    Steps(25);
    EXPECT_NEAR(ball.Velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(At().y, frozen.y - 0.5f * 9.81f * 0.25f, 0.06f);
    EXPECT_EQ(At().x, frozen.x);
}

TEST_F(Bodies, KinematicFlagMovesByItsVelocityOnly) {
    Load(Ball({0, 0}));
    Rigidbody2D& ball = Body();
    ball.SetIsKinematic(true);
    EXPECT_TRUE(ball.IsKinematic());
    EXPECT_EQ(ball.BodyType(), RigidbodyType2D::Kinematic);
    ball.SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(At().x, 1.0f, 1e-4f);
    EXPECT_EQ(At().y, 0.0f);
    ball.SetIsKinematic(false);
    EXPECT_EQ(ball.BodyType(), RigidbodyType2D::Dynamic);
    // Ten steps of gravity give about -1.96, so -1 is a loose bound that shows the body is falling
    // again.
    Steps(10);
    EXPECT_LT(ball.Velocity().y, -1.0f);
}

struct CarriedCase {
    const char* name;
    const char* body_fields;
};

class Carried : public Bodies, public ::testing::WithParamInterface<CarriedCase> {};

TEST_P(Carried, ChildBodyMovesWithItsMovingParent) {
    Load(R"({"name": "Carrier", "position": [0, 0]},)" + Ball({0, 1}, GetParam().body_fields));
    GameObject* carrier = h.Find("Carrier");
    // The carrier is still at the origin and unturned, so the ball's place in it is 0, 1 whether
    // read as local or as world coordinates.
    h.Find("Ball")->SetParent(carrier);
    // The position grows by a fixed amount while the rotation is set outright, ending at 1.0, 0.4
    // and 40 degrees. Turning as well as moving catches a body that follows only its parent's
    // shift.
    for (int frame = 0; frame < 20; ++frame) {
        carrier->SetPosition(carrier->Position() + Vector3(0.05f, 0.02f, 0));
        carrier->SetRotation(Rotation::Euler(0, 0, 2.0f * static_cast<float>(frame + 1)));
        Steps();
    }
    // The ball keeps its place in the carrier: 1 unit along the carrier's turned up axis.
    const Vector3 expected = carrier->TransformPoint({0, 1, 0});
    EXPECT_NEAR(At("Carrier/Ball").x, expected.x, 1e-3f);
    EXPECT_NEAR(At("Carrier/Ball").y, expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Carried,
                         ::testing::Values(CarriedCase{"Static", R"(, "m_body_type": "static")"},
                                           CarriedCase{"Kinematic", R"(, "m_body_type": "kinematic")"},
                                           CarriedCase{"WeightlessDynamic", R"(, "m_gravity_scale": 0)"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Bodies, DynamicBallRidesAMovingPlatformItLiesOn) {
    Load(Box("Platform", {0, 0}, {4, 0.5f}, false) + "," + Ball({0.5f, 1}));
    Steps(60);
    GameObject* platform = h.Find("Platform");
    h.Find("Ball")->SetParent(platform);
    // Taken after 60 steps, when the ball has landed. Its height above the platform's centre is
    // half the thickness, the radius and the skin: 0.25 + 0.5 + 0.01 = 0.76.
    const Vector3 offset = At("Platform/Ball") - platform->Position();
    EXPECT_NEAR(offset.y, 0.25f + 0.5f + SKIN, 0.01f);
    // The platform travels 2 units across and 1 up in all, and the ball may drift no more than
    // 0.02 from its place on it.
    for (int frame = 0; frame < 100; ++frame) {
        platform->SetPosition(platform->Position() + Vector3(0.02f, 0.01f, 0));
        Steps();
    }
    const Vector3 now = At("Platform/Ball") - platform->Position();
    EXPECT_NEAR(now.x, offset.x, 0.02f);
    EXPECT_NEAR(now.y, offset.y, 0.02f);
}

// Bodies never sleep: a ball that has lain still for seconds must notice its support going.
TEST_F(Bodies, BallAtRestFallsWhenItsSupportGoes) {
    for (bool disable : {true, false}) {
        Harness world;
        ASSERT_TRUE(world.LoadText(SceneText(Box("Shelf", {0, 0}, {4, 0.5f}, false) + "," + Ball({0, 1}))));
        world.Step(150, Time::FIXED_DELTA);
        GameObject* shelf = world.Find("Shelf");
        if (disable)
            shelf->GetComponent<Collider2D>()->SetEnabled(false);
        else
            shelf->SetPosition({10, 0, 0});
        // The ball rested at about 0.76 and half a second of falling takes it down by about 1.23,
        // to roughly -0.47, so a height below 0 proves that it let go.
        world.Step(25, Time::FIXED_DELTA);
        EXPECT_LT(world.Find("Ball")->Position().y, 0.0f) << (disable ? "disabled" : "moved");
    }
}

TEST_F(Bodies, ValuesSetWhileInactiveApplyWhenActive) {
    Load(Ball({0, 0}, R"(, "m_gravity_scale": 0, "m_angular_drag": 0)", R"(, "active": false)"));
    Rigidbody2D& ball = Body();
    // Velocity, impulse and spin are all set before the body is in the world, so they must be kept
    // and be readable. The impulse of 1 on a mass of 1 adds to the velocity at once and gives 2,
    // 1.
    ball.SetVelocity({2, 0});
    ball.AddForce({0, 1}, ForceMode2D::Impulse);
    ball.SetAngularVelocity(90);
    EXPECT_EQ(ball.Velocity(), Vector2(2, 1));
    Steps(10);
    EXPECT_EQ(At(), Vector3(0, 0, 0)); // no body while inactive
    h.Find("Ball")->SetPosition({1, 1, 0});
    h.Find("Ball")->SetActive(true);
    Steps(50);
    EXPECT_NEAR(At().x, 1 + 2.0f, 1e-4f);
    EXPECT_NEAR(At().y, 1 + 1.0f, 1e-4f);
    EXPECT_NEAR(h.Find("Ball")->GetRotation().ZAngle(), 90.0f, 0.05f);
    // Deactivating keeps the motion for the next activation.
    h.Find("Ball")->SetActive(false);
    EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-5f);
    h.Find("Ball")->SetActive(true);
    Steps(50);
    EXPECT_NEAR(At().x, 5.0f, 1e-3f);
}

TEST_F(Bodies, InactiveCollidersAreNotInTheWorld) {
    Load(Ground() + "," + Box("Shelf", {0, 2}, {2, 0.5f}, false, "") + "," + Ball({0, 4}));
    h.Find("Shelf")->SetActive(false);
    Steps(100);
    EXPECT_NEAR(At().y, 0.5f + SKIN, 0.01f); // fell past the inactive shelf
    EXPECT_EQ(h.Get<ContactRecorder>("Ball")->TakeNew(), "collision Ground");
}

TEST_F(Bodies, ObjectMovedByCodeIsTeleportedAndKeepsItsVelocity) {
    Load(Ball({0, 0}, R"(, "m_gravity_scale": 0)"));
    Body().SetVelocity({1, 0});
    Steps(10);
    // The jump must not be read as motion: the ball goes on at 1 unit/s from its new place and
    // reaches 10 + 10 * 0.02 = 10.2.
    h.Find("Ball")->SetPosition({10, 10, 3});
    Steps(10);
    EXPECT_NEAR(At().x, 10.2f, 1e-4f);
    EXPECT_EQ(At().y, 10.0f);
    EXPECT_EQ(At().z, 3.0f); // depth is the scene graph's own
    EXPECT_NEAR(Body().Velocity().x, 1.0f, 1e-5f);
}

TEST_F(Bodies, GravityIsSettable) {
    Load(Ball({0, 0}));
    EXPECT_EQ(Physics2D::Gravity(), Vector2(0.0f, -9.81f));
    Physics2D::SetGravity({2, -1});
    Steps(50);
    EXPECT_NEAR(Body().Velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Body().Velocity().y, -1.0f, 1e-3f);
}

// A ball of radius 0.5 and 1 kg rolling at 2 units/s against a torque of 1 N·m slows at
// R·r / (I + m·r²) = 4/3 units/s², so it stops after 1.5 units and 1.5 s, and stays stopped.
TEST_F(Bodies, RollingResistanceStopsARollingBallWithoutTurningItBack) {
    Load(Ground() + "," + Ball({0, 0.5f + SKIN}, R"(, "m_angular_drag": 0, "m_rolling_resistance": 1)"));
    Steps(10);
    Body().SetVelocity({2, 0});
    // Matches the spin to the speed so that the ball rolls without slipping from the start: 2 /
    // 0.5 = 4 rad/s, negative because a ball rolling to the right turns clockwise.
    Body().SetAngularVelocity(-2.0f / 0.5f * Mathf::RAD2DEG);
    float slowest = 2.0f;
    // Runs for 3 s, twice the time needed to stop. The lowest speed is tracked because a short
    // roll backwards could be over before the final check.
    for (int step = 0; step < 150; ++step) {
        Steps();
        slowest = std::min(slowest, Body().Velocity().x);
    }
    EXPECT_NEAR(At().x, 1.5f, 0.05f);
    EXPECT_GT(slowest, -1e-3f) << "rolled back";
    EXPECT_NEAR(Body().Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(Body().AngularVelocity(), 0.0f, 0.1f);
}

// Only solid contacts resist: a spinning ball falling through a trigger keeps its spin and its path.
TEST_F(Bodies, RollingResistanceLeavesABodyInTheAirAlone) {
    Load(Box("Zone", {0, 0}, {4, 4}, true) + "," +
         Ball({0, 1}, R"(, "m_angular_drag": 0, "m_rolling_resistance": 5)"));
    Body().SetVelocity({1, 0});
    Body().SetAngularVelocity(180);
    // In half a second the ball drops from 1 to about -0.23 and so is still inside the zone, which
    // reaches down to -2. It overlaps the zone from the start, and that counts as one enter.
    Steps(25);
    EXPECT_NEAR(Body().AngularVelocity(), 180.0f, 1e-3f);
    EXPECT_NEAR(At().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Body().Velocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_EQ(h.Get<ContactRecorder>("Ball")->Count("enter Zone"), 1);
}

TEST_F(Bodies, InertiaFollowsTheShapeAtAnyMass) {
    // A solid ball rolls down a slope with a = g sin(angle) / 1.5, whatever its mass.
    Load(R"({"name": "Slope", "rotation": -20, "components": [
            {"type": "BoxCollider2D", "m_size": [40, 1], "m_friction": 1}]},)" +
         Ball({0, 1.2f}, R"(, "m_mass": 7, "m_angular_drag": 0)"));
    // Gives the ball time to land and roll evenly before the speed is measured over the next 0.5
    // s. The expected value is 9.81 * 0.342 / 1.5 = 2.24, whereas a ball sliding without friction
    // would reach 3.36.
    Steps(60);
    const float before = Body().Velocity().Magnitude();
    Steps(25);
    const float acceleration = (Body().Velocity().Magnitude() - before) / 0.5f;
    EXPECT_NEAR(acceleration, 9.81f * std::sin(20.0f * Mathf::DEG2RAD) / 1.5f, 0.05f);
}
} // namespace
