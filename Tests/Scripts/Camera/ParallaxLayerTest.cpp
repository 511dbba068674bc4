/*
 * Checks that parallax layers shift by their multiplier times the camera's movement, and that they
 * do so on physics steps. The parameterized test compares each layer's position before and after a
 * camera move, and a separate test splits one physics step over two frames. Both load the same
 * scene, in which the layers differ in multiplier, axes and reference camera position.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Time.h"
#include "Tests/Support/Harness.h"

namespace {
// The main camera at (2, 1, -10) and layers at (5, 5) that follow it by their multipliers.
constexpr const char* SCENE = R"({"objects": [
    {"name": "MainCamera", "position": [2, 1, -10], "components": [{"type": "Camera"}]},
    {"name": "Fixed", "position": [5, 5], "components": [{"type": "ParallaxLayer", "m_multiplier": 0}]},
    {"name": "OnScreen", "position": [5, 5], "components": [{"type": "ParallaxLayer", "m_multiplier": 1}]},
    {"name": "Half", "position": [5, 5], "components": [{"type": "ParallaxLayer", "m_multiplier": 0.5}]},
    {"name": "HalfAcross", "position": [5, 5],
     "components": [{"type": "ParallaxLayer", "m_multiplier": 0.5, "m_horizontalOnly": true}]},
    {"name": "FromTheOrigin", "position": [5, 5],
     "components": [{"type": "ParallaxLayer", "m_multiplier": 0.5, "m_use_current_camera_pos": false,
                     "m_start_camera_pos": [0, 0, 0]}]}
]})";

struct LayerCase {
    // Serves both as the object to find in the scene and as the test's name, so it must match a
    // scene object and stay a plain identifier.
    const char* path;
    Vector3 first_tick;   // the camera where it was
    Vector3 after_a_move; // the camera 10 right and 4 up
};

class Parallax : public ::testing::TestWithParam<LayerCase> {
protected:
    // A fatal failure here makes the framework skip the test body, which would otherwise look up
    // objects in a scene that did not load.
    void SetUp() override { ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump(); }
    void PhysicsStep() { h.Step(1, Time::FIXED_DELTA); }
    Vector3 Layer() { return h.Find(GetParam().path)->Position(); }
    // Shifts the camera at once between steps, so the next physics step sees the whole distance.
    void MoveCamera(Vector3 by) {
        GameObject& camera = *h.Find("MainCamera");
        camera.SetPosition(camera.Position() + by);
    }

    Harness h;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_P(Parallax, TakesItsShareOfTheCamerasMovement) {
    PhysicsStep();
    ExpectNear(Layer(), GetParam().first_tick);
    MoveCamera({10, 4, 0});
    PhysicsStep();
    ExpectNear(Layer(), GetParam().after_a_move);
}

// Half moves by (10, 4) * 0.5 = (5, 2), and HalfAcross drops the y part. FromTheOrigin measures
// from (0, 0, 0), so its first tick already adds (2, 1, -10) * 0.5 = (1, 0.5, -5), z included; the
// move then adds (5, 2).
INSTANTIATE_TEST_SUITE_P(Layers, Parallax,
                         ::testing::Values(LayerCase{"Fixed", {5, 5, 0}, {5, 5, 0}},
                                           LayerCase{"OnScreen", {5, 5, 0}, {15, 9, 0}},
                                           LayerCase{"Half", {5, 5, 0}, {10, 7, 0}},
                                           LayerCase{"HalfAcross", {5, 5, 0}, {10, 5, 0}},
                                           // It jumps on the first tick: the camera is not at the origin.
                                           LayerCase{"FromTheOrigin", {6, 5.5f, -5}, {11, 7.5f, -5}}),
                         [](const auto& param_info) { return std::string(param_info.param.path); });

TEST(ParallaxTicks, ALayerMovesOnPhysicsTicksNotOnFrames) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump();
    // A full physics step with the camera still at x = 2 leaves the layer at 5 and no part of a
    // step pending.
    h.Step(1, Time::FIXED_DELTA);
    h.Find("MainCamera")->SetPosition({12, 1, -10});
    h.Step(1, Time::FIXED_DELTA / 2); // no physics step in this frame
    EXPECT_EQ(h.Find("OnScreen")->Position().x, 5.0f);
    // The second half frame completes a fixed step, and the layer takes the camera's whole move of
    // 10 at once: 5 + 10 = 15.
    h.Step(1, Time::FIXED_DELTA / 2);
    EXPECT_NEAR(h.Find("OnScreen")->Position().x, 15.0f, 1e-4f);
}
} // namespace
