/*
 * Solves a two-bone leg inside small JSON scenes and measures where the joints end up. LegScene
 * writes the scene text, a Harness loads it, a test moves the object named Target, steps once and
 * reads the positions of hip, knee and foot back by their paths. The geometry is checked with the
 * hip at (1, -2), for targets within reach, too far and too near. The last two tests cover the
 * order of solver and animator within a frame and the errors a badly wired chain gives at load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorControllerReader.h"
#include "Platform/Animation/TwoBoneIK.h"
#include "Tests/Support/Harness.h"

namespace {
// These repeat the child positions written in LegScene (knee at 2, foot at 1.5), so change both
// together. They bound what the foot can reach: from 2 - 1.5 = 0.5 to 2 + 1.5 = 3.5 units from the
// hip.
constexpr float UPPER = 2.0f;
constexpr float LOWER = 1.5f;

// A leg under a rig with the given rotation and x scale: hip at the rig's origin, knee 2 units
// and foot 1.5 units further along the rig's x axis; the target is a root object.
std::string LegScene(float rig_rotation, float rig_scale_x, int bend) {
    // The hip has no position of its own, so it stays at the rig's (1, -2) under any rotation or
    // mirroring; the tests below use that point as a constant.
    return R"({"objects": [
      {"name": "Rig", "position": [1, -2], "rotation": )" +
           std::to_string(rig_rotation) + R"(, "scale": [)" + std::to_string(rig_scale_x) + R"(, 1],
       "children": [{"name": "Hip", "id": "hip", "rotation": 15,
         "components": [{"type": "TwoBoneIK", "m_upper": "hip", "m_lower": "knee", "m_end": "foot",
                         "m_target": "target", "m_bend_direction": )" +
           std::to_string(bend) + R"(}],
         "children": [{"name": "Knee", "id": "knee", "position": [2, 0], "rotation": -40,
           "children": [{"name": "Foot", "id": "foot", "position": [1.5, 0]}]}]}]},
      {"name": "Target", "id": "target", "position": [0, 0]}]})";
}

struct Leg {
    Vector2 hip, knee, foot;
};

// Holds one harness for the tests that need a single scene: call Load first, then Reach as often
// as needed. Tests that vary the rig or the bend build their own harness for each scene instead.
class TwoBoneIKTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE can only be used in a function without a return value.
    void Load(float rig_rotation = 0.0f, float rig_scale_x = 1.0f, int bend = 1) {
        ASSERT_TRUE(h.LoadText(LegScene(rig_rotation, rig_scale_x, bend))) << h.log().Dump();
    }
    // Steps exactly once between moving the target and reading the joints, so a solver that lagged
    // a frame behind would show up as a miss.
    Leg Reach(Vector2 target) {
        h.Find("Target")->SetPosition(target);
        h.Step();
        return {h.Find("Rig/Hip")->Position().XY(), h.Find("Rig/Hip/Knee")->Position().XY(),
                h.Find("Rig/Hip/Knee/Foot")->Position().XY()};
    }
    Harness h;
};

// The z part of the 3D cross product: positive when b points to the left of a. For a = (1, 0) and
// b = (0, 1) it is 1 * 1 - 0 * 0 = 1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

TEST_F(TwoBoneIKTest, TheFootReachesAReachableTargetUnderAnyParent) {
    struct Rig {
        float rotation;
        float scale_x;
    };
    // A scale of -1 mirrors the rig, which reverses the sense of local rotations; the last case
    // combines that with a turn.
    const Rig rigs[] = {{0, 1}, {37, 1}, {180, 1}, {-120, 1}, {0, -1}, {65, -1}};
    // Offsets from the hip, between about 0.71 and 3.04 units long, so each lies inside the 0.5 to
    // 3.5 the leg can reach.
    const Vector2 offsets[] = {{3, 0.5f}, {-1, 2}, {0.2f, -1.0f}, {-2.5f, -1.5f}, {0.7f, 0.1f}};
    for (const Rig& rig : rigs)
        for (int bend : {1, -1}) {
            // Rotation, scale and bend are part of the scene text, so each combination needs a
            // fresh load. The five targets then share that scene without a reload in between.
            Harness fresh;
            ASSERT_TRUE(fresh.LoadText(LegScene(rig.rotation, rig.scale_x, bend))) << fresh.log().Dump();
            for (const Vector2 offset : offsets) {
                const Vector2 target = Vector2(1, -2) + offset;
                SCOPED_TRACE("rig " + std::to_string(rig.rotation) + " scale " + std::to_string(rig.scale_x) +
                             " bend " + std::to_string(bend) + " target " + std::to_string(target.x) + "," +
                             std::to_string(target.y));
                fresh.Find("Target")->SetPosition(target);
                fresh.Step();
                const Vector2 foot = fresh.Find("Rig/Hip/Knee/Foot")->Position().XY();
                EXPECT_LT(Vector2::Distance(foot, target), 1e-3f);
                const Vector2 knee = fresh.Find("Rig/Hip/Knee")->Position().XY();
                // A foot on the target alone would not prove a proper solve, since stretched bones
                // could get there too. fabs is needed because a mirrored scale of -1 still leaves
                // a length of 2.
                EXPECT_NEAR(Vector2::Distance(Vector2(1, -2), knee), UPPER * std::fabs(rig.scale_x), 1e-3f)
                    << "bones keep their lengths";
            }
        }
}

TEST_F(TwoBoneIKTest, TheBendDirectionChoosesTheKneesSide) {
    for (int bend : {1, -1}) {
        Harness fresh;
        ASSERT_TRUE(fresh.LoadText(LegScene(30, 1, bend)));
        for (const Vector2 target : {Vector2(3, -1), Vector2(-1, 0), Vector2(1.5f, -4.0f)}) {
            fresh.Find("Target")->SetPosition(target);
            fresh.Step();
            const Vector2 hip(1, -2);
            const Vector2 knee = fresh.Find("Rig/Hip/Knee")->Position().XY();
            // The size of this product is the hip-to-target distance times the knee's distance
            // from that line. For target (3, -1) that is about 2.24 * 1.31 = 2.9, far above the
            // 0.1 threshold, so only the sign decides.
            const float side = Cross(target - hip, knee - hip);
            // Multiplying by the bend makes the expected sign positive for both values.
            EXPECT_GT(side * static_cast<float>(bend), 0.1f)
                << "bend " << bend << ": 1 puts the knee left of hip-to-target, -1 right";
        }
    }
}

TEST_F(TwoBoneIKTest, AnUnreachableTargetGetsTheLegStretchedStraightTowardIt) {
    Load(37);
    // These lie about 10.3, 9.2 and 4 units from the hip, past the full 3.5. For (1, 2) the knee
    // belongs at (1, 0) and the foot at (1, 1.5).
    for (const Vector2 target : {Vector2(10, 3), Vector2(-6, -8), Vector2(1, 2)}) {
        const Leg leg = Reach(target);
        const Vector2 toward = (target - leg.hip).Normalized();
        EXPECT_LT(Vector2::Distance(leg.knee, leg.hip + toward * UPPER), 1e-3f);
        EXPECT_LT(Vector2::Distance(leg.foot, leg.hip + toward * (UPPER + LOWER)), 1e-3f);
    }
}

TEST_F(TwoBoneIKTest, ATargetTooCloseGetsTheFootAsNearAsTheBonesAllow) {
    Load();
    const Leg leg = Reach({1.2f, -2.0f}); // 0.2 from the hip; the foot cannot come nearer than 0.5
    EXPECT_NEAR(Vector2::Distance(leg.foot, leg.hip), UPPER - LOWER, 1e-3f);
    // The foot must also be on the target's side of the hip: there it is 0.5 - 0.2 = 0.3 away,
    // while on the opposite side it would be 0.7 away.
    EXPECT_LT(Vector2::Distance(leg.foot, Vector2(1.2f, -2.0f)), 0.3f + 1e-3f);
}

TEST_F(TwoBoneIKTest, AMovingTargetIsFollowedEveryFrame) {
    Load();
    for (int i = 0; i < 10; ++i) {
        // An ellipse around the hip with half-axes 3 and 2, so the target stays 2 to 3 units away
        // and within reach on each frame.
        const Vector2 target(1.0f + 3.0f * std::cos(i * 0.4f), -2.0f + 2.0f * std::sin(i * 0.4f));
        EXPECT_LT(Vector2::Distance(Reach(target).foot, target), 1e-3f) << i;
    }
}

// An animator moving the target in the same frame comes first, so the foot is on it at once.
TEST(TwoBoneIKOrder, RunsAfterTheAnimators) {
    std::vector<std::string> errors;
    auto controller = AnimatorControllerReader::Read(
        R"({"states": [{"name": "Swing", "length": 1,
            "tracks": [{"property": "position", "keys": [[0, [3, -2]], [1, [1, 1]]]}]}]})",
        "IKTestSwing", "IKTestSwing.json", errors);
    ASSERT_TRUE(controller);
    // The scene refers to the controller by name, so it is registered before the scene is loaded.
    AssetLibrary::Add(AnimatorController::ASSET_TYPE, controller);
    Harness h;
    std::string scene = LegScene(0, 1, 1);
    // The 19 characters replaced are the target's position and its closing brace; the new text
    // brings its own brace. The brace in the search text ties the match to the end of the Target
    // object.
    scene.replace(
        scene.find(R"("position": [0, 0]})"), 19,
        R"("position": [0, 0], "components": [{"type": "Animator", "m_controller": "IKTestSwing"}]})");
    ASSERT_TRUE(h.LoadText(scene)) << h.log().Dump();
    // Five steps of 0.125 s cover 0.625 s of the 1 s clip, so the target is still travelling. The
    // straight path between its keys stays 1.66 to 3 units from the hip, within reach.
    for (int i = 0; i < 5; ++i) {
        h.Step(1, 0.125f);
        EXPECT_LT(Vector3::Distance(h.Find("Rig/Hip/Knee/Foot")->Position(), h.Find("Target")->Position()),
                  1e-3f)
            << i;
    }
}

TEST(TwoBoneIKValidation, AChainThatIsNotOneLimbIsRefused) {
    // The foot hangs directly under the hip and the knee is a separate root at the hip's own
    // place, which breaks both parent links and leaves the upper bone without length.
    Harness h;
    EXPECT_FALSE(h.LoadText(R"({"objects": [
      {"name": "Hip", "id": "hip", "components": [{"type": "TwoBoneIK", "m_upper": "hip", "m_lower": "knee",
                                                   "m_end": "foot", "m_target": "hip", "m_bend_direction": 0}],
       "children": [{"name": "Foot", "id": "foot", "position": [1, 0]}]},
      {"name": "Knee", "id": "knee"}]})"));
    // Compares the whole list, so one load must report all four problems, in this order, rather
    // than stop at the first. Using the hip as its own target adds no error.
    EXPECT_EQ(
        h.Errors(),
        (std::vector<std::string>{
            "test-scene: Hip: TwoBoneIK.m_bend_direction: must be 1 or -1",
            "test-scene: Hip: TwoBoneIK.m_lower: must lie below the upper bone",
            "test-scene: Hip: TwoBoneIK.m_end: must lie below the lower bone",
            "test-scene: Hip: TwoBoneIK.m_lower: the upper bone has no length: the lower bone sits on it",
        }));
}
} // namespace
