/*
 * Follows the level's end at the statue, from the ball's contact to the talisman. The tests call
 * LevelEnder::OnTriggerEnter directly with a chosen collider, then step the LevelFlowWorld until a
 * child of the statue is switched on or off and compare the times. The stages are the draw-in of
 * the ball, the leg's insertion, the freed eye with the end event, and the talisman. The fixture
 * attaches its sound recorders after loading, and switches joystick input back on afterwards,
 * because the ending leaves that static switch off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/ParticleSystem.h"
#include "Scripts/Joystick/TouchMovableJoystick.h"
#include "Scripts/Player/Legs.h"
#include "Tests/Support/LevelFlowWorld.h"
#include "Tests/Support/PlayedSounds.h"

namespace {
using Strings = std::vector<std::string>;
constexpr double FRAME = LevelFlowWorld::FRAME;
const Vector2 FINAL_POSITION(52, -1); // the statue's spot, in the kit

class Statue : public ::testing::Test {
protected:
    void TearDown() override { TouchMovableJoystick::ToggleInput(true); }

    void Load(LevelSetup setup = {}) {
        ASSERT_TRUE(w.Load(setup)) << w.h.log().Dump();
        // Runs the start hooks, so that "levelStarted" is already reported before a test touches
        // the statue. Ended() counts on that.
        w.Step();
        inserted = std::make_unique<PlayedSounds>(*Source("statue_insert"));
        freed = std::make_unique<PlayedSounds>(*Source("statue_free"));
    }
    // The two sources are told apart by their order among the statue's components: the insertion
    // sound is first, the freeing sound second.
    AudioSource* Source(const std::string& id) {
        std::vector<AudioSource*> sources;
        w.h.Find("Kit/Statue")->GetComponents(sources);
        return id == "statue_insert" ? sources[0] : sources[1];
    }
    Collider2D& BallCollider() { return *w.Ball().GetComponent<Collider2D>(); }
    bool Shown(const std::string& child) { return w.h.Find("Kit/Statue/" + child)->ActiveSelf(); }
    Legs& Leg() { return *w.h.Get<Legs>("Kit/Player/Leg"); }
    // The first report is "levelStarted", so a second one means completion as long as the test
    // lets no death happen.
    bool Ended() const { return w.Reported().size() == 2; }

    LevelFlowWorld w;
    std::unique_ptr<PlayedSounds> inserted;
    std::unique_ptr<PlayedSounds> freed;
};

TEST_F(Statue, TakesTheBallDrawsItInInsertsTheLegFreesTheEyeThenEndsTheLevelAndShowsTheTalisman) {
    Load();
    Rigidbody2D& body = *w.Ball().GetComponent<Rigidbody2D>();
    body.SetVelocity(Vector2(4, 1));
    body.SetAngularVelocity(90);
    w.Ball().SetRotation(Rotation::Euler(0, 0, 120));
    // Taken just before the contact, since the draw-in is timed from there.
    const double t0 = Time::TimeSinceStartPrecise();
    w.Ender().OnTriggerEnter(BallCollider());

    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(body.Velocity(), Vector2());
    EXPECT_EQ(body.AngularVelocity(), 0.0f);

    const double arrived = w.When([&] { return Shown("Camera"); });
    EXPECT_NEAR(arrived - t0, 1.0 / 3.0, 2 * FRAME);
    const float left = Vector2::Distance(w.Ball().Position().XY(), FINAL_POSITION);
    // The draw-in covers three times the whole way per second, which is why it lasts 1/3 s. This
    // is the part covered in one frame of the roughly 55 units from the ball's scene position to
    // the spot, and the most that may remain.
    const float step = 3.0f * static_cast<float>(FRAME) * Vector2::Distance(Vector2(-3, 0), FINAL_POSITION);
    EXPECT_GT(left, 0.0f) << "the draw-in stops short of the spot";
    EXPECT_LE(left, step);
    // The turn back to upright runs at the same rate: of 120 degrees, at most one frame's share
    // may be left, plus a small tolerance.
    EXPECT_LT(Rotation::Angle(w.Ball().GetRotation(), Rotation::Identity()), 120.0f * 3.0f * FRAME + 0.1f);
    EXPECT_TRUE(Leg().IsElonging());
    EXPECT_FALSE(Leg().Is_collision_enabled());
    EXPECT_EQ(inserted->Joined(), "leg_inserted*");
    EXPECT_TRUE(Shown("DarkEye"));

    const double freed_at = w.When([&] { return !Shown("DarkEye"); });
    // The dark eye goes out one second after the arrival, and the checks below all read that same
    // frame.
    EXPECT_NEAR(freed_at - arrived, 1.0, FRAME + 1e-9);
    EXPECT_TRUE(Shown("GoodEye"));
    EXPECT_TRUE(Shown("Explosion"));
    EXPECT_EQ(freed->Joined(), "explosion*");
    EXPECT_TRUE(Ended()) << "the end event comes with the freed eye";

    ParticleSystem& aura = *w.h.Get<ParticleSystem>("Kit/Statue/Aura");
    w.Step(32);
    EXPECT_NEAR(aura.TrailLifetime(), 0.5f, 2 * FRAME);
    const double talisman_at = w.When([&] { return Shown("Talisman"); });
    EXPECT_NEAR(talisman_at - freed_at, 1.2, FRAME + 1e-9);
    w.Step(40);
    EXPECT_GT(aura.TrailLifetime(), 0.0f) << "the last lifetime written is the last positive one";
    EXPECT_LE(aura.TrailLifetime(), FRAME);
    // Nothing hands control back after the talisman: the ball stays kinematic and input stays off.
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
}

struct FlagsCase {
    const char* name;
    bool leg;
    bool talisman;
};

class StatueFlags : public Statue, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(StatueFlags, LegAndTalismanPartsPlayOnlyWhenSet) {
    const FlagsCase& c = GetParam();
    Load({.do_leg_animation = c.leg, .do_talisman_animation = c.talisman});
    w.Ender().OnTriggerEnter(BallCollider());
    const double arrived = w.When([&] { return Shown("Camera"); });
    const double ended = w.When([&] { return Ended(); });
    // The second between arrival and end belongs to the leg's part. Without it the end event
    // follows the arrival directly.
    EXPECT_NEAR(ended - arrived, c.leg ? 1.0 : 0.0, FRAME + 1e-9);
    EXPECT_EQ(Leg().IsElonging() || Leg().IsRetaining(), c.leg);
    // Freeing the eye is part of the leg's animation, so without the leg the dark eye is still on
    // after the end.
    EXPECT_EQ(Shown("DarkEye"), !c.leg);
    EXPECT_EQ(Shown("GoodEye"), c.leg);
    EXPECT_EQ(Shown("Explosion"), c.leg);
    // One insertion sound and one freeing sound with the leg, none without it.
    EXPECT_EQ(inserted->Count() + freed->Count(), c.leg ? 2u : 0u);
    // The talisman is due 1.2 s after the end event; the extra frame makes its absence in the last
    // case meaningful.
    w.StepSeconds(1.2 + FRAME);
    EXPECT_EQ(Shown("Talisman"), c.talisman);
}

INSTANTIATE_TEST_SUITE_P(LevelEnder, StatueFlags,
                         ::testing::Values(FlagsCase{"Both", true, true},
                                           FlagsCase{"NoLegAnimation", false, true},
                                           FlagsCase{"NoTalisman", true, false}),
                         [](const ::testing::TestParamInfo<FlagsCase>& param) {
                             return std::string(param.param.name);
                         });

// Other "Player" objects: one with a controller of its own, one without; and an untagged one.
constexpr const char* OTHERS = R"(,
    {"name": "Twin", "tag": "Player", "position": [40, 0], "components": [
        {"type": "Rigidbody2D", "m_gravity_scale": 0}, {"type": "CircleCollider2D"},
        {"type": "PlayerMovementController"}]},
    {"name": "Shell", "tag": "Player", "components": [{"type": "CircleCollider2D"}]},
    {"name": "Rock", "position": [44, 0], "components": [
        {"type": "Rigidbody2D", "m_gravity_scale": 0}, {"type": "CircleCollider2D"},
        {"type": "PlayerMovementController"}]})";

TEST_F(Statue, StartsOnceAnySecondContactOfThePlayerDoesNothing) {
    Load({.last_objects = OTHERS});
    w.Ender().OnTriggerEnter(BallCollider());
    // Five frames in, the draw-in is still running, so the repeated contacts arrive in the middle
    // of the sequence.
    w.Step(5);
    w.Ender().OnTriggerEnter(BallCollider());
    w.Ender().OnTriggerEnter(*w.h.Get<Collider2D>("Twin"));
    w.StepSeconds(3.0);
    // The twin is tagged and has a controller, so it could have started the ending by itself. A
    // draw-in would have moved it off (40, 0) and made its body kinematic.
    EXPECT_EQ(Vector2::Distance(w.h.Find("Twin")->Position().XY(), Vector2(40, 0)), 0.0f);
    EXPECT_FALSE(w.h.Get<Rigidbody2D>("Twin")->IsKinematic());
    EXPECT_EQ(inserted->Count(), 1u);
    EXPECT_EQ(w.Reported(), (Strings{"levelStarted", "levelCompleted"}));
}

TEST_F(Statue, PlayerWithoutAControllerIsLoggedAndALaterContactStillStarts) {
    Load({.last_objects = OTHERS});
    w.Ender().OnTriggerEnter(*w.h.Get<Collider2D>("Shell"));
    w.Ender().OnTriggerEnter(*w.h.Get<Collider2D>("Rock"));
    // The single error belongs to Shell, which is tagged but has no controller. Rock has a
    // controller but no tag and is passed over without a message. The text is compared letter for
    // letter.
    EXPECT_EQ(w.h.log().Texts(LogLevel::Error),
              Strings{"Player Gameobject does not have a player movement controller scrip"});
    EXPECT_TRUE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_FALSE(w.h.Get<Rigidbody2D>("Rock")->IsKinematic());
    // Far longer than the 1/3 s draw-in, so a sequence started by mistake would have switched the
    // camera on.
    w.StepSeconds(2.0);
    EXPECT_FALSE(Shown("Camera"));

    w.Ender().OnTriggerEnter(BallCollider());
    EXPECT_FALSE(TouchMovableJoystick::IsInputEnabled());
    EXPECT_GT(w.When([&] { return Ended(); }), 0.0);
}
} // namespace
