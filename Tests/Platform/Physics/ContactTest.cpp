/*
 * Runs small JSON scenes through the physics in fixed steps and checks which contact events the
 * objects hear, with what collision data, and where the bodies end up. A test loads its scene
 * through the Contacts fixture, may then set gravity, velocities or components, steps, and reads
 * the ContactRecorders. Loading has to come before any lookup, since the lookups dereference what
 * they find. TakeNew consumes entries while Count and WithoutStays see the whole history, so the
 * placing of TakeNew calls decides what an expectation covers. Three parameterized suites repeat
 * one scenario over a table of cases.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Platform/Physics/ContactRecorder.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using namespace PhysicsScenes;

namespace {
// The polygon skin Box2D adds around boxes.
constexpr float SKIN = 0.01f;

class Contacts : public ::testing::Test {
protected:
    // A refused scene fails the test with the first load error as its message. ASSERT_TRUE returns
    // from Load alone, so the calling test still runs on.
    void Load(const std::string& objects) {
        ASSERT_TRUE(h.LoadText(SceneText(objects))) << (h.Errors().empty() ? "" : h.Errors()[0]);
    }
    // One physics step per frame.
    void Steps(int count = 1) { h.Step(count, Time::FIXED_DELTA); }
    // The path must lead to an existing object that has the component, and it changes with the
    // parent: a ball put under Carrier is found as "Carrier/Ball".
    ContactRecorder& Recorder(const std::string& path) { return *h.Get<ContactRecorder>(path); }
    Rigidbody2D& Body(const std::string& path) { return *h.Get<Rigidbody2D>(path); }
    float X(const std::string& path) { return h.Find(path)->Position().x; }
    // Reads the events from the start without consuming them, so TakeNew is unaffected. It suits
    // tests in which the number of stays depends on how fast the ball falls.
    static std::string WithoutStays(const ContactRecorder& recorder) {
        std::string joined;
        for (const std::string& entry : recorder.events)
            if (entry.rfind("stay ", 0) != 0)
                joined += (joined.empty() ? "" : " ") + entry;
        return joined;
    }

    // gtest builds a new fixture for each test, so loaded objects and their recorded events do not
    // carry over.
    Harness h;
};

TEST_F(Contacts, BallDroppedOnGroundCollidesOnceAndComesToRest) {
    Load(Ground() + "," + Ball({0, 2}));
    // A step is 0.02 s (5 units per second move a ball 0.1 in the trigger test below), so this is
    // 3 s: enough to fall, land and settle.
    Steps(150);
    ContactRecorder& ball = Recorder("Ball");
    // The ball lies on the ground for most of the run, yet a lasting contact must be reported just
    // once, to both sides.
    EXPECT_EQ(ball.TakeNew(), "collision Ground");
    EXPECT_EQ(Recorder("Ground").TakeNew(), "collision Ball");
    ASSERT_EQ(ball.collisions.size(), 1u);
    const Collision2D& hit = ball.collisions[0];
    EXPECT_TRUE(hit.enabled);
    EXPECT_EQ(hit.game_object, h.Find("Ground"));
    // The ground has no Rigidbody2D, so the ball's record carries a null body and the ground's own
    // record below a zero velocity.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // Seen from the ball the ground comes up at the impact speed, sqrt(2 g h) for a 1.5 fall.
    EXPECT_NEAR(hit.relative_velocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
    // And the ball's own velocity as it came down.
    EXPECT_NEAR(hit.velocity.y, -std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
    // The same hit from the other side: the normal flips from +1 to -1, and the body is now the
    // ball's.
    const Collision2D& mirror = Recorder("Ground").collisions.at(0);
    EXPECT_NEAR(mirror.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(mirror.velocity, Vector2());
    EXPECT_EQ(mirror.rigidbody, &Body("Ball"));
    EXPECT_NEAR(h.Find("Ball")->Position().y, 0.5f + SKIN, 0.01f);
    EXPECT_NEAR(Body("Ball").Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(Contacts, BallThatBouncesOffWithinOneStepStillCollidesEveryLanding) {
    Load(Ground() + R"(, {"name": "Ball", "position": [0, 2.5], "components": [{"type": "Rigidbody2D"},
        {"type": "CircleCollider2D", "m_radius": 0.5, "m_bounciness": 0.6}, {"type": "ContactRecorder"}]})");
    Body("Ball").SetVelocity({0, -9});
    int landings = 0;
    // A landing is counted when one step turns a fall faster than 1 into a rise faster than 1. The
    // comparison below therefore needs the run to end before rebounds get that weak, as a softer
    // bounce would be recorded but not counted.
    for (int step = 0; step < 150; ++step) {
        const float before = Body("Ball").Velocity().y;
        Steps();
        landings += before < -1.0f && Body("Ball").Velocity().y > 1.0f;
    }
    ASSERT_GE(landings, 2);
    std::string expected;
    for (int i = 0; i < landings; ++i)
        expected += (i ? " " : "") + std::string("collision Ground");
    EXPECT_EQ(WithoutStays(Recorder("Ball")), expected);
}

// Box2D meets and bounces it inside one step: at the end of the step the shapes have parted.
TEST_F(Contacts, BallThatBouncesAwayWithinOneStepHasStillCollided) {
    // The ball's lower edge starts at 0.4 and drops 0.12 per step, so it hits during the fourth
    // step. Without gravity it arrives at exactly -6, which allows the exact comparison of the
    // recorded velocity, and it never falls back for a second hit. Bounciness 0.1 turns 6 into a
    // rebound of about 0.6, just above the 0.5 checked at the end.
    Load(Ground() + R"(, {"name": "Ball", "position": [0, 0.9], "components": [
        {"type": "Rigidbody2D", "m_gravity_scale": 0}, {"type": "CircleCollider2D", "m_friction": 0.6, "m_bounciness": 0.1},
        {"type": "ContactRecorder"}]})");
    Body("Ball").SetVelocity({1, -6});
    Steps(10);
    EXPECT_EQ(Recorder("Ball").TakeNew(), "collision Ground");
    ASSERT_EQ(Recorder("Ball").collisions.size(), 1u);
    EXPECT_FLOAT_EQ(Recorder("Ball").collisions[0].velocity.y, -6.0f);
    EXPECT_GT(Body("Ball").Velocity().y, 0.5f);
}

TEST_F(Contacts, TriggerReportsEnterThenAStayEveryOverlappingStepThenExit) {
    // Starting at 0.05 puts the ball at 1.95, 2.05 and so on, so no position comes close enough to
    // the overlap limits, 1.99 and 4.01, for rounding to change the expected event.
    Load(Box("Gate", {3, 0}, {1, 1}, true) + "," + Ball({0.05f, 0}));
    Physics2D::SetGravity({0, 0});
    Body("Ball").SetVelocity({5, 0});
    bool was_inside = false;
    int stays = 0;
    for (int step = 0; step < 45; ++step) {
        Steps();
        // The limit is half the gate, 0.5, plus the ball's radius, 0.5, plus the skin. Positions
        // 2.05 to 3.95 are inside, which makes 20 steps: one enter and 19 stays.
        const bool inside = std::fabs(X("Ball") - 3.0f) < 1.0f + SKIN;
        std::string expected;
        if (inside)
            expected = was_inside ? "stay" : "enter";
        else if (was_inside)
            expected = "exit";
        stays += expected == "stay";
        // Taking the new events after each step also proves that nothing extra is heard, including
        // in the steps before the enter and after the exit.
        EXPECT_EQ(Recorder("Ball").TakeNew(), expected.empty() ? "" : expected + " Gate") << "step " << step;
        EXPECT_EQ(Recorder("Gate").TakeNew(), expected.empty() ? "" : expected + " Ball") << "step " << step;
        was_inside = inside;
    }
    EXPECT_EQ(stays, 19); // 20 overlapping steps of 0.1 units
}

enum class Ending { DisableCollider, DeactivateObject, DestroyObject };
struct EndingCase {
    const char* name;
    const char* ended; // the object whose collider goes
    const char* other; // the one that hears the exit
    Ending how;
};

class OverlapEnding : public Contacts, public ::testing::WithParamInterface<EndingCase> {};

// The overlap ends between steps because one side goes away, not because anything moves. The
// survivor must hear a single exit that still names the lost object, even a destroyed one. Events
// are read three steps later, so the test accepts an exit sent at once as well as one sent by the
// next step.
TEST_P(OverlapEnding, EndsTheOverlapWithOneExit) {
    const EndingCase& c = GetParam();
    Load(Box("Gate", {0, 0}, {3, 3}, true) + "," + Ball({0, 0}));
    Physics2D::SetGravity({0, 0});
    Steps(3);
    ContactRecorder& other = Recorder(c.other);
    const std::string other_name = std::string(c.ended);
    EXPECT_EQ(other.TakeNew(), "enter " + other_name + " stay " + other_name + " stay " + other_name);
    GameObject* ended = h.Find(c.ended);
    switch (c.how) {
    case Ending::DisableCollider:
        ended->GetComponent<Collider2D>()->SetEnabled(false);
        break;
    case Ending::DeactivateObject:
        ended->SetActive(false);
        break;
    case Ending::DestroyObject:
        h.world().Destroy(ended);
        break;
    }
    Steps(3);
    EXPECT_EQ(other.TakeNew(), "exit " + other_name);
}

// Each of the three endings is applied once to the trigger and once to the ball. The lambda turns
// the name field into the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Physics, OverlapEnding,
    ::testing::Values(EndingCase{"TriggerDisabled", "Gate", "Ball", Ending::DisableCollider},
                      EndingCase{"TriggerDeactivated", "Gate", "Ball", Ending::DeactivateObject},
                      EndingCase{"TriggerDestroyed", "Gate", "Ball", Ending::DestroyObject},
                      EndingCase{"BallColliderDisabled", "Ball", "Gate", Ending::DisableCollider},
                      EndingCase{"BallDeactivated", "Ball", "Gate", Ending::DeactivateObject},
                      EndingCase{"BallDestroyed", "Ball", "Gate", Ending::DestroyObject}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Contacts, ReenabledTriggerEntersAgain) {
    Load(Box("Gate", {0, 0}, {3, 3}, true) + "," + Ball({0, 0}));
    Physics2D::SetGravity({0, 0});
    Steps(2);
    Collider2D* gate = h.Find("Gate")->GetComponent<Collider2D>();
    gate->SetEnabled(false);
    Steps(2);
    gate->SetEnabled(true);
    Steps(2);
    // Two steps per phase: enter and stay, then one exit followed by a silent step, then a fresh
    // enter and stay.
    EXPECT_EQ(Recorder("Ball").TakeNew(), "enter Gate stay Gate exit Gate enter Gate stay Gate");
}

struct FootCase {
    const char* name;
    // The text is spliced in front of the collider entry, so a non-empty value must bring its own
    // trailing comma.
    const char* foot_body; // Rigidbody2D entry, or "" for none
    bool meets_ground;
};

class FootTrigger : public Contacts, public ::testing::WithParamInterface<FootCase> {};

// The foot is moved by code each frame, like the leg moves it; ground is static and body-less.
TEST_P(FootTrigger, MovedByCodeIntoStaticGround) {
    const FootCase& c = GetParam();
    Load(
        Ground() + R"(, {"name": "Foot", "tag": "Foot", "position": [0, 1.5], "components": [)" +
        c.foot_body +
        R"({"type": "CircleCollider2D", "m_radius": 0.2, "m_is_trigger": true}, {"type": "ContactRecorder"}]})");
    GameObject* foot = h.Find("Foot");
    // Long enough for a sleeping body to fall asleep: the foot must still notice the ground.
    Steps(100);
    // An exact comparison is possible because physics must leave a foot alone that only code
    // moves.
    EXPECT_EQ(foot->Position().y, 1.5f);
    // Fifteen moves of 0.1 bring the foot from 1.5 down to 0. With radius 0.2 it reaches the
    // ground's top at about 0.2, so it stays in contact for the last few frames.
    for (int frame = 0; frame < 15; ++frame) {
        foot->SetPosition(foot->Position() - Vector3(0, 0.1f, 0));
        Steps();
    }
    Steps(2);
    foot->SetPosition({0, 1.5f, 0});
    Steps(2);
    const std::string heard = Recorder("Foot").TakeNew();
    if (c.meets_ground) {
        // Only the beginning is compared, since the number of stays depends on whether the frame
        // at 0.2, where the foot just touches, already counts.
        EXPECT_EQ(heard.rfind("enter Ground stay Ground", 0), 0u) << heard;
        EXPECT_EQ(Recorder("Foot").Count("enter Ground"), 1);
        EXPECT_EQ(Recorder("Foot").Count("exit Ground"), 1);
        EXPECT_EQ(Recorder("Ground").Count("enter Foot"), 1);
        // "exit Ground" has 11 characters, so this checks that the exit is the last thing heard.
        EXPECT_EQ(heard.substr(heard.size() - 11), "exit Ground");
    } else {
        EXPECT_EQ(heard, "");
    }
}

// Against the static, body-less ground only the kinematic body with full kinematic contacts hears
// anything. A plain kinematic body and a collider without a body, static itself, must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Physics, FootTrigger,
    ::testing::Values(
        FootCase{
            "FullKinematicContacts",
            R"({"type": "Rigidbody2D", "m_body_type": "kinematic", "m_use_full_kinematic_contacts": true},)",
            true},
        FootCase{"PlainKinematic", R"({"type": "Rigidbody2D", "m_body_type": "kinematic"},)", false},
        FootCase{"NoBody", "", false}),
    [](const auto& test) { return std::string(test.param.name); });

// Box2D drops a body's contacts when its type changes and makes none between two static bodies,
// but the overlap heard by scripts has to run on unbroken through both.
TEST_F(Contacts, BodyTypeChangesInsideATriggerEndNoOverlapAndStartNoneTwice) {
    Load(Box("Gate", {0, 0}, {4, 4}, true) + "," + Ball({0, 0}));
    Physics2D::SetGravity({0, 0});
    Rigidbody2D& ball = Body("Ball");
    Steps(2);
    for (RigidbodyType2D type :
         {RigidbodyType2D::Static, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic,
          RigidbodyType2D::Static, RigidbodyType2D::Dynamic}) {
        ball.SetBodyType(type);
        Steps(3);
    }
    ContactRecorder& recorder = Recorder("Ball");
    EXPECT_EQ(recorder.Count("enter Gate"), 1);
    EXPECT_EQ(recorder.Count("exit Gate"), 0);
    // One stay comes from the second of the first two steps and 15 from five type changes with
    // three steps each.
    EXPECT_EQ(recorder.Count("stay Gate"), 16); // every step after the enter
    // Discards the history so that the last check sees only what leaving the gate causes.
    recorder.TakeNew();
    h.Find("Ball")->SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(recorder.TakeNew(), "exit Gate");
}

TEST_F(Contacts, FrozenBallCarriedOutOfATriggerExitsWhenItLeaves) {
    Load(Box("Gate", {0, 0}, {4, 4}, true) + "," + R"({"name": "Carrier", "position": [0, 0]},)" +
         Ball({0, 0}));
    Physics2D::SetGravity({0, 0});
    Steps(2);
    // The enter was heard while the ball was dynamic. From here on it moves only because its
    // parent does, and the exit must still come.
    Body("Ball").SetBodyType(RigidbodyType2D::Static);
    GameObject* carrier = h.Find("Carrier");
    h.Find("Ball")->SetParent(carrier);
    ContactRecorder& ball = Recorder("Carrier/Ball");
    for (int frame = 0; frame < 60; ++frame) {
        carrier->SetPosition(carrier->Position() + Vector3(0.1f, 0, 0));
        Steps();
        // Checked every frame, so an early exit fails as well as a late one. At x = 2.5 the ball's
        // left edge is at 2.0, still within the skin; at 2.6 it is out.
        const bool exited = ball.Count("exit Gate") == 1;
        // Apart once the ball's left edge passed the gate's right edge (and its skin).
        EXPECT_EQ(exited, X("Carrier/Ball") - 0.5f > 2.0f + SKIN) << "x " << X("Carrier/Ball");
    }
    EXPECT_EQ(ball.Count("enter Gate"), 1);
}

TEST_F(Contacts, OneWayPlatformLetsTheBallUpThroughAndCarriesItOnTheWayDown) {
    // The platform spans 2.9 to 3.1. A launch at 10 peaks near 5.1, well above the resting height
    // of 3.61, so the ball clears the platform before it comes down. There is no ground, so a ball
    // that was let through again would fall out of reach of the last check.
    Load(Box("Platform", {0, 3}, {4, 0.2f}, false, R"(, "m_one_way": true)") + "," + Ball({0, 0}));
    Body("Ball").SetVelocity({0, 10});
    Steps(250);
    ContactRecorder& ball = Recorder("Ball");
    EXPECT_EQ(ball.TakeNew(), "collision Platform collision Platform");
    ASSERT_EQ(ball.collisions.size(), 2u);
    // Passing through is still reported as a collision, marked as not enabled, and the platform's
    // own record agrees.
    EXPECT_FALSE(ball.collisions[0].enabled); // from below, going up
    EXPECT_TRUE(ball.collisions[1].enabled);  // landing from above
    EXPECT_FALSE(Recorder("Platform").collisions.at(0).enabled);
    EXPECT_NEAR(h.Find("Ball")->Position().y, 3.1f + 0.5f + SKIN, 0.01f);
}

TEST_F(Contacts, TurnedOneWayPlatformUsesItsOwnUp) {
    // Turned upside down: the ball falling onto it from above passes, as from its underside.
    Load(Box("Platform", {0, 0}, {4, 0.2f}, false, R"(, "m_one_way": true)") + "," + Ball({0, 2}));
    h.Find("Platform")->SetRotation(Rotation::Euler(0, 0, 180));
    Steps(100);
    ASSERT_EQ(Recorder("Ball").collisions.size(), 1u);
    EXPECT_FALSE(Recorder("Ball").collisions[0].enabled);
    // Two seconds of free fall carry the ball far below -3; had the platform held it, it would
    // rest near 0.6.
    EXPECT_LT(h.Find("Ball")->Position().y, -3.0f);
}

enum class Reaction {
    DestroyOther,
    DeactivateOther,
    DisableOtherCollider,
    DestroySelf,
    ReparentAndMoveOther
};
struct ReactionCase {
    const char* name;
    Reaction reaction;
    // What each side hears over the whole run. The ball's text is compared only if the ball can
    // still be found afterwards.
    const char* gate_hears;
    const char* ball_hears;
};

class CallbackReaction : public Contacts, public ::testing::WithParamInterface<ReactionCase> {};

// The gate (created first, so told first) acts on its enter; everything after stays consistent.
TEST_P(CallbackReaction, InsideAnEnterIsSafe) {
    const ReactionCase& c = GetParam();
    Load(Box("Gate", {3, 0}, {1, 1}, true) + "," + R"({"name": "Holder", "position": [0, 0]},)" +
         Ball({0.05f, 0}));
    Physics2D::SetGravity({0, 0});
    Body("Ball").SetVelocity({5, 0});
    // Kept here: the gate may destroy itself.
    std::string gate_heard;
    Recorder("Gate").action = [&](ContactRecorder& self, const std::string& entry, Collider2D& other) {
        gate_heard += (gate_heard.empty() ? "" : " ") + entry;
        // Reacting to the enter alone keeps the exit that follows from triggering the reaction a
        // second time.
        if (entry != "enter Ball")
            return;
        GameObject& ball = other.gameObject();
        switch (c.reaction) {
        case Reaction::DestroyOther:
            h.world().Destroy(&ball);
            break;
        case Reaction::DeactivateOther:
            ball.SetActive(false);
            break;
        case Reaction::DisableOtherCollider:
            other.SetEnabled(false);
            break;
        case Reaction::DestroySelf:
            h.world().Destroy(&self.gameObject());
            break;
        case Reaction::ReparentAndMoveOther:
            ball.SetParent(h.Find("Holder"));
            // The ball keeps its speed of 5. It enters at about step 20, and the 40 steps left
            // carry it from -5 to about -1, short of the gate, so no second enter occurs.
            ball.SetPosition({-5, 0, 0});
            break;
        }
    };
    Steps(60);
    EXPECT_EQ(gate_heard, c.gate_hears);
    if (GameObject* ball = h.Find(c.reaction == Reaction::ReparentAndMoveOther ? "Holder/Ball" : "Ball")) {
        EXPECT_EQ(ball->GetComponent<ContactRecorder>()->TakeNew(), c.ball_hears);
    }
}

// Where the ball is destroyed or deactivated, its turn never comes and it hears nothing. With only
// its collider disabled it still hears a matching enter and exit. A gate that destroys itself
// hears no exit, but the ball does.
INSTANTIATE_TEST_SUITE_P(
    Physics, CallbackReaction,
    ::testing::Values(ReactionCase{"DestroyOther", Reaction::DestroyOther, "enter Ball exit Ball", ""},
                      ReactionCase{"DeactivateOther", Reaction::DeactivateOther, "enter Ball exit Ball", ""},
                      ReactionCase{"DisableOtherCollider", Reaction::DisableOtherCollider,
                                   "enter Ball exit Ball", "enter Gate exit Gate"},
                      ReactionCase{"DestroySelf", Reaction::DestroySelf, "enter Ball",
                                   "enter Gate exit Gate"},
                      ReactionCase{"ReparentAndMoveOther", Reaction::ReparentAndMoveOther,
                                   "enter Ball exit Ball", "enter Gate exit Gate"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Contacts, ChildCollidersReportToTheirObjectAndToTheBodyObject) {
    Load(Box("Gate", {0, 3}, {1, 1}, true) + "," + Ground() + "," +
         R"({"name": "Ball", "position": [0, 5], "components": [
                {"type": "Rigidbody2D"}, {"type": "ContactRecorder"}],
             "children": [{"name": "Shell", "components": [
                {"type": "CircleCollider2D", "m_radius": 0.5}, {"type": "ContactRecorder"}]}]})");
    Steps(100);
    // The collider sits on Shell and the body on Ball; both objects must hear the same events in
    // the same order.
    for (const char* path : {"Ball/Shell", "Ball"}) {
        EXPECT_EQ(WithoutStays(Recorder(path)), "enter Gate exit Gate collision Ground") << path;
        EXPECT_GT(Recorder(path).Count("stay Gate"), 5) << path;
    }
    // The other side is told once, with the name of the collider's object and not that of the
    // body's.
    EXPECT_EQ(Recorder("Ground").TakeNew(), "collision Shell");
    EXPECT_NEAR(h.Find("Ball")->Position().y, 0.5f + SKIN, 0.01f);
}

TEST_F(Contacts, LayersThatDoNotCollideNeverMeet) {
    Layers::SetCollide(Layers::NameToLayer("Player"), Layers::GROUND, false);
    // The gate stays on its default layer, so hearing it shows that the filter works per pair of
    // layers and does not silence the ball altogether.
    Load(Ground() + "," + Box("Gate", {0, 0}, {2, 2}, true) + "," +
         Ball({0, 2}, "", R"(, "layer": "Player")"));
    Steps(100);
    EXPECT_EQ(WithoutStays(Recorder("Ball")), "enter Gate exit Gate");
    EXPECT_LT(h.Find("Ball")->Position().y, -5.0f);
}

TEST_F(Contacts, LayerChangedAtRunTimeRefilters) {
    Load(Ground() + "," + Ball({0, 0.5f}));
    // Lets the ball settle into a live contact first. The layer change has to break that contact
    // too, or the ball would stay on the ground.
    Steps(20);
    Layers::SetCollide(Layers::NameToLayer("Player"), Layers::GROUND, false);
    h.Find("Ball")->SetLayer(Layers::NameToLayer("Player"));
    Steps(50);
    EXPECT_LT(h.Find("Ball")->Position().y, -1.0f);
}
} // namespace
