/*
 * Tests leg movements started by a script instead of a touch: extending for a given time, with or
 * without a return, and drawing back alone. A scripted extension switches kicks off, but its foot
 * still latches and still tells the surface it meets. The tests start a movement, let time pass
 * and compare the target's height, which runs from -0.2 when drawn in to -1.2 when fully out.
 */
#include <gtest/gtest.h>

#include "Scripts/Player/IFootSurface.h"
#include "Scripts/Player/LegCollisions.h"
#include "Scripts/Player/LegsAnimation.h"
#include "Tests/Support/LegRig.h"

namespace {
class ScriptedSurface : public Component, public IFootSurface {
    DECLARE_COMPONENT(ScriptedSurface);

public:
    void OnFootTouched() override { Recorder::Add("surface"); }
};
REGISTER_COMPONENT(ScriptedSurface) {}

class LegsAnimationTest : public LegRig {
protected:
    void SetUp() override {
        LegRig::SetUp();
        animation = h.Get<LegsAnimation>("Player/Leg");
        h.Find("Wall")->AddComponent<ScriptedSurface>();
        // Runs the first frame here, so each test starts with a leg that is already set up.
        Frames(1);
    }
    bool Latched() {
        return FieldOf<bool>(*h.Get<LegCollisions>("Player/Leg/Target/Foot"), "m_is_on_collison");
    }

    LegsAnimation* animation = nullptr;
};

TEST_F(LegsAnimationTest, ScriptedExtensionTurnsTheIdleLegAndHoldsItOut) {
    animation->ElongLeg({1, 0}, 0.7f, false);
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
    EXPECT_TRUE(legs->IsElonging());
    EXPECT_TRUE(JointedLegShown());
    // The 0.7 s of the extension and a little more, to be past its end.
    Seconds(0.72);
    EXPECT_FALSE(legs->IsElonging());
    EXPECT_TRUE(legs->IsRetaining());
    // Much longer than the quarter second for which a kick pins the foot: without a return the leg
    // stays out.
    Seconds(1.0);
    EXPECT_TRUE(legs->IsRetaining());
    EXPECT_TRUE(JointedLegShown());
    EXPECT_NEAR(Target().y, -1.2f, 1e-5f);
}

TEST_F(LegsAnimationTest, ScriptedExtensionIntoGroundLatchesAndTellsTheSurfaceButNeverKicks) {
    animation->ElongLeg({1, 0}, 0.2f, false);
    Seconds(0.3);
    EXPECT_EQ(Heard(), "surface");
    EXPECT_TRUE(Latched());
    EXPECT_EQ(body->Velocity(), Vector2());
    // Kicks are still off after the extension has ended, which is why the ordinary release below
    // does not push the ball.
    EXPECT_FALSE(legs->Is_collision_enabled());

    legs->OnTouchEnded({1, 0}); // a later ordinary release: out of the wall and into it again
    Seconds(0.4);
    EXPECT_EQ(kicks, 0);
    EXPECT_EQ(Heard(), "surface surface");
}

TEST_F(LegsAnimationTest, ScriptedExtensionWithReturnDrawsTheLegBackIn) {
    animation->ElongLeg({1, 0}, 0.2f, true);
    // 0.2 s out and about half of the 0.2 s back, so the leg is on its way in; the next 0.15 s
    // take it past the end at 0.4 s.
    Seconds(0.3);
    EXPECT_TRUE(legs->IsRetaining());
    EXPECT_LT(Target().y, -0.2f);
    Seconds(0.15);
    EXPECT_FALSE(legs->IsRetaining());
    EXPECT_TRUE(DrawnInLegShown());
    EXPECT_NEAR(Target().y, -0.2f, 1e-5f);
}

TEST_F(LegsAnimationTest, ReturnLegDrawsBackFromTheEndMarkerAndEndsKicking) {
    animation->ReturnLeg(0.2f);
    EXPECT_FALSE(legs->Is_collision_enabled());
    // The target is at the far end at once, before any frame has run.
    EXPECT_NEAR(Target().y, -1.2f, 1e-5f);
    Seconds(0.25);
    EXPECT_TRUE(DrawnInLegShown());
    EXPECT_NEAR(Target().y, -0.2f, 1e-5f);
}

TEST_F(LegsAnimationTest, ScriptedExtensionDoesNotTurnABusyLeg) {
    legs->UpdateRotation({1, 0});
    ASSERT_TRUE(KickToward({1, 0}));
    animation->ElongLeg({0, -1}, 0.2f, false);
    // The direction (0, -1) would turn an idle leg to 0 degrees, so 90 shows that the pinned leg
    // kept its angle.
    EXPECT_NEAR(LegAngle(), 90.0f, 1e-3f);
}
} // namespace
