/*
 * Checks the ground probe of the platformer character and the static events built on it. The
 * parameterized test places a bare probe around the edges of a platform and asks it directly,
 * while the event test walks and jumps a whole character and counts landings and departures. The
 * last test compares listener counts before, during and after a character's life, because static
 * events outlive the worlds whose components listen to them.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Event.h"
#include "Scripts/PlatformerKit/Dash.h"
#include "Scripts/PlatformerKit/IsTouchingGround.h"
#include "Scripts/PlatformerKit/PlayerInputPlatformer.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/KitWorld.h"

namespace {
struct ProbeCase {
    const char* name;
    float x, y; // of the probing object; the ground's top is at y 0 from x -5 to 5
    bool grounded;
};

class GroundProbe : public ::testing::TestWithParam<ProbeCase> {};

// Three rays 0.6 long: from the object, then 0.4 to its right, then 0.4 to its left.
TEST_P(GroundProbe, AnyOfTheThreeRaysHittingGroundCounts) {
    const ProbeCase& c = GetParam();
    Harness h;
    // Both colliders have their top at y 0 (centre -0.5, half height 0.5), but the wall reaches to
    // x 20 on either side. Only the layer mask keeps it from counting as ground.
    ASSERT_TRUE(h.LoadText(R"({"objects": [
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5],
         "components": [{"type": "BoxCollider2D", "m_size": [10, 1]}]},
        {"name": "Wall", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "m_size": [40, 1]}]},
        {"name": "Feet", "position": [)" +
                           std::to_string(c.x) + ", " + std::to_string(c.y) + R"(],
         "components": [{"type": "IsTouchingGround", "m_ground_mask": ["Ground"],
                         "m_jump_raycast_distance": 0.6, "m_jump_raycast_amplitude": 0.4}]}]})"))
        << h.log().Dump();
    EXPECT_EQ(h.Get<IsTouchingGround>("Feet")->IsPlayerTouchingGround(), c.grounded);
}

// At x 5.3 the left ray starts at 4.9, above the ground; at 5.45 it starts at 5.05, just beyond
// the edge. In height, 0.5 is within the ray length of 0.6 and 0.65 is not.
INSTANTIATE_TEST_SUITE_P(Positions, GroundProbe,
                         ::testing::Values(ProbeCase{"Above", 0, 0.5f, true},
                                           ProbeCase{"TooHigh", 0, 0.65f, false},
                                           ProbeCase{"PastTheRightEdgeTheLeftRayHits", 5.3f, 0.5f, true},
                                           ProbeCase{"PastTheLeftEdgeTheRightRayHits", -5.3f, 0.5f, true},
                                           // The collider beyond is on a layer the mask leaves out.
                                           ProbeCase{"BeyondBothOuterRays", 5.45f, 0.5f, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Counts the raises of the two static ground events.
struct GroundEvents {
    int touched = 0;
    int left = 0;
    // The handlers capture this, so the object must stay where it was created for as long as it is
    // subscribed.
    Subscription on_touched = IsTouchingGround::OnGroundTouchedEvent.Add([this] { ++touched; });
    Subscription on_left = IsTouchingGround::OnStopTouchingGroundEvent.Add([this] { ++left; });
};

TEST(GroundEvents, RaisedOnEveryTurnEachWayStartingFromAirborne) {
    // Subscribed before the world exists, so that the landing on the very first tick is counted.
    GroundEvents events;
    KitWorld kit({false, {}, {}, {18, 0.52f}});
    ASSERT_TRUE(kit.Loaded()) << kit.h.log().Dump();
    kit.h.Step(1, KitWorld::DT);
    EXPECT_EQ(events.touched, 1) << "the first tick on the ground is a landing";
    // Standing for 20 more frames raises nothing: the events mark a change, not a state.
    kit.h.Step(20, KitWorld::DT);
    EXPECT_EQ(events.touched, 1);
    EXPECT_EQ(events.left, 0);
    kit.Play("0 key space down\n1 key space up", 5);
    EXPECT_EQ(events.left, 1);
    kit.h.Step(100, KitWorld::DT);
    EXPECT_EQ(events.touched, 2);
    kit.Play("0 key right down", 60); // walks off the ledge's end at x 20
    EXPECT_EQ(events.left, 2);
    // The character is falling beyond the ledge, so the departure has no landing to match it yet.
    EXPECT_EQ(events.touched, 2);
}

TEST(KitListeners, GoWithTheirComponents) {
    // The events are shared by the whole process, so the test compares with the counts found at
    // the start instead of assuming zero.
    const size_t jump = PlayerInputPlatformer::OnJumpKeyDownEvent.ListenerCount();
    const size_t dash = PlayerInputPlatformer::OnDashKeyDownEvent.ListenerCount();
    const size_t ground = IsTouchingGround::OnGroundTouchedEvent.ListenerCount();
    {
        KitWorld kit;
        ASSERT_TRUE(kit.Loaded()) << kit.h.log().Dump();
        EXPECT_EQ(PlayerInputPlatformer::OnJumpKeyDownEvent.ListenerCount(), jump + 1);
        EXPECT_EQ(PlayerInputPlatformer::OnDashKeyDownEvent.ListenerCount(), dash + 1);
        EXPECT_EQ(IsTouchingGround::OnGroundTouchedEvent.ListenerCount(), ground + 1);
        kit.h.world().Destroy(&kit.Character());
        // The counts are read one step after the Destroy call, while the world itself still
        // exists, so it is the character's removal that is tested.
        kit.h.Step(1, KitWorld::DT);
        EXPECT_EQ(PlayerInputPlatformer::OnJumpKeyDownEvent.ListenerCount(), jump);
        EXPECT_EQ(PlayerInputPlatformer::OnDashKeyDownEvent.ListenerCount(), dash);
        EXPECT_EQ(IsTouchingGround::OnGroundTouchedEvent.ListenerCount(), ground);
    }
    // Nothing is left to hear them.
    PlayerInputPlatformer::OnJumpKeyDownEvent.Raise();
    // The block above has ended and its world is gone, so a handler left behind would run on a
    // destroyed component.
    PlayerInputPlatformer::OnDashKeyDownEvent.Raise();
    IsTouchingGround::OnGroundTouchedEvent.Raise();
}
} // namespace
