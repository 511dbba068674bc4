/*
 * Tests when a foot's contact becomes a kick and when it is passed on to the surface that was
 * touched. Contacts count only while the leg extends, and a latch on the foot allows one kick
 * until ground is left. Some tests let the leg run into the wall, while others call the trigger
 * handlers by hand with ground placed far away. Kicks and surface touches go into one recorder, so
 * their order can be compared as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Physics/BoxCollider2D.h"
#include "Scripts/Player/IFootSurface.h"
#include "Scripts/Player/LegCollisions.h"
#include "Tests/Support/LegRig.h"

namespace {
// Stands for a breakable platform or a gem.
class TestFootSurface : public Component, public IFootSurface {
    DECLARE_COMPONENT(TestFootSurface);

public:
    void OnFootTouched() override { Recorder::Add("surface"); }
};
REGISTER_COMPONENT(TestFootSurface) {}

class LegCollisionsTest : public LegRig {
protected:
    void SetUp() override {
        LegRig::SetUp();
        foot = h.Get<LegCollisions>("Player/Leg/Target/Foot");
        wall = h.Get<Collider2D>("Wall");
        // Only the wall gets a surface, so contacts with the far ground can add kicks to the
        // record but no touches.
        h.Find("Wall")->AddComponent<TestFootSurface>();
    }
    // A ground collider far from everything, for contacts fed by hand.
    Collider2D& FarGround() {
        GameObject* ground = h.world().CreateObject("FarGround");
        ground->SetLayer(Layers::GROUND);
        // Far enough from the leg that physics reports no contact of its own between them.
        ground->SetPosition({50, 50, 0});
        return *ground->AddComponent<BoxCollider2D>();
    }
    // Starts an extension that meets nothing of the scene.
    void Extend() {
        legs->OnTouchEnded({0, 1});
        // Contacts fed by hand are ignored outside an extension, so the tests that build on this
        // need it to be running.
        ASSERT_TRUE(legs->IsElonging());
    }
    // Set by a ground contact during an extension and cleared when the foot leaves ground; while
    // it is set, further ground contacts do not kick.
    bool Latched() { return FieldOf<bool>(*foot, "m_is_on_collison"); }

    LegCollisions* foot = nullptr;
    Collider2D* wall = nullptr;
};

struct EntryCase {
    const char* name;
    int layer;
    // The whole record joined by spaces, so both the order and the number of entries must match.
    const char* heard;
};

class FootEntersASurface : public LegCollisionsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FootEntersASurface, KicksOffGroundOnlyAndTellsTheSurfaceAfterTheKick) {
    // Set before the first frame, so the wall is already on the tested layer when the foot
    // arrives.
    h.Find("Wall")->SetLayer(GetParam().layer);
    Frames(1);
    legs->UpdateRotation({1, 0});
    legs->OnTouchEnded({1, 0});
    Seconds(0.3);
    EXPECT_EQ(Heard(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Layers, FootEntersASurface,
                         ::testing::Values(EntryCase{"BreakablePlatformOnGround", Layers::GROUND,
                                                     "kick surface"},
                                           EntryCase{"GemOffGround", 0, "surface"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct IdleCase {
    const char* name;
    double wait; // after the kick; negative: no release at all
};

class FootOutsideAnExtension : public LegCollisionsTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(FootOutsideAnExtension, NeitherKicksNorTellsASurface) {
    Frames(1);
    // The foot stays pinned for a quarter of a second after a kick, so 0.1 falls within that time
    // and 0.35 in the drawing back after it. A negative wait leaves the leg drawn in.
    if (GetParam().wait >= 0) {
        legs->UpdateRotation({1, 0});
        ASSERT_TRUE(KickToward({1, 0}));
        Seconds(GetParam().wait);
        ASSERT_TRUE(legs->IsRetaining());
    }
    // Drops the kick and the touch made while setting up, so only the contacts below can be heard.
    Recorder::Clear();
    Collider2D& ground = FarGround();
    // The exit comes first to clear the latch left by the kick; otherwise the latch alone could
    // explain the silence.
    foot->OnTriggerExit(*wall);
    foot->OnTriggerEnter(*wall);
    foot->OnTriggerEnter(ground);
    foot->OnTriggerStay(ground);
    EXPECT_EQ(Heard(), "");
}

INSTANTIATE_TEST_SUITE_P(States, FootOutsideAnExtension,
                         ::testing::Values(IdleCase{"DrawnIn", -1}, IdleCase{"Pinned", 0.1},
                                           IdleCase{"DrawingBack", 0.35}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LegCollisionsTest, FootThatNeverLeavesTheGroundKicksOnceUntilItLeavesAnyGround) {
    Frames(1);
    Collider2D& ground = FarGround();
    // A second ground that the foot never enters, to show that leaving it clears the latch just
    // the same.
    Collider2D& other_ground = FarGround();
    Extend();
    foot->OnTriggerEnter(ground);
    EXPECT_EQ(kicks, 1);
    EXPECT_TRUE(Latched());

    Extend(); // a release while pinned starts over at once
    foot->OnTriggerEnter(ground);
    foot->OnTriggerStay(ground);
    EXPECT_EQ(kicks, 1);
    // A contact held back by the latch does not end the extension either.
    EXPECT_TRUE(legs->IsElonging());

    foot->OnTriggerExit(*h.Get<Collider2D>("Player/Ball")); // not ground: still latched
    EXPECT_TRUE(Latched());
    foot->OnTriggerExit(other_ground); // any ground re-arms, while the first is still overlapped
    EXPECT_FALSE(Latched());
    foot->OnTriggerStay(ground); // overlapping ground when the extension runs: kicks on stay
    EXPECT_EQ(kicks, 2);
    EXPECT_EQ(Heard(), "kick kick"); // stays tell no surface
}

TEST_F(LegCollisionsTest, StayOnGroundWhileExtendingKicksButEnterIsNeeded) {
    Frames(1);
    Collider2D& ground = FarGround();
    // Switches off the kick but not the handling of contacts, so the stay below sets the latch
    // without a push.
    legs->SetIs_collision_enabled(false);
    Extend();
    foot->OnTriggerStay(ground);
    EXPECT_EQ(kicks, 0);
    EXPECT_TRUE(Latched()); // kicks were off, the contact still counts
}

TEST_F(LegCollisionsTest, FootWithoutLegsIgnoresEveryContact) {
    Frames(1);
    Collider2D& ground = FarGround();
    auto* loose = h.world().CreateObject("LooseFoot")->AddComponent<LegCollisions>();
    // The rig's own leg is extending, so the loose foot stays silent for want of legs and not
    // because nothing extends.
    Extend();
    loose->OnTriggerEnter(ground);
    loose->OnTriggerEnter(*wall);
    loose->OnTriggerStay(ground);
    loose->OnTriggerExit(ground);
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(FieldOf<bool>(*loose, "m_is_on_collison"));
}
} // namespace
