/*
 * Feeds the scene loader one faulty camera component at a time and checks that the load fails with
 * a single, exact error. Each case supplies the component's JSON and the expected message; the
 * test body splices the JSON into a scene that is otherwise valid.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tests/Support/Harness.h"

namespace {
struct BadData {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    const char* component; // on the object "Zone", beside a follow camera "camera" with a body
    const char* error;     // what the loader says after the file and the object
};

class CameraSceneData : public ::testing::TestWithParam<BadData> {};

TEST_P(CameraSceneData, IsRefusedNamingTheObjectAndTheField) {
    Harness h;
    // "camera" has a body and "bare" has none, so a case picks a good or a bad reference by id.
    // The ball gives m_target something to resolve to, which keeps the field under test the sole
    // cause of refusal.
    const std::string scene = R"({"objects": [
        {"name": "Camera", "id": "camera", "components": [{"type": "FollowCamera"}, {"type": "FollowCameraBody"}]},
        {"name": "Bare", "id": "bare", "components": [{"type": "FollowCamera"}]},
        {"name": "Ball", "id": "ball", "components": [{"type": "Rigidbody2D"}]},
        {"name": "Zone", "components": [)" +
                              std::string(GetParam().component) + "]}]}";
    EXPECT_FALSE(h.LoadText(scene));
    // Stops the test here if the count is off, since reading element 0 of an empty list would be
    // undefined.
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_EQ(h.Errors()[0], std::string("test-scene: Zone: ") + GetParam().error);
}

// Every case has one wrong value and keeps its other given fields valid, because a second error
// would break the count of one. NegativeDamping, for instance, still passes a duration of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraSceneData,
    ::testing::Values(
        BadData{"NoTransition",
                R"({"type": "CameraChanger", "m_camera": "camera", "m_transition_duration": 0})",
                "CameraChanger.m_transition_duration: must be positive"},
        BadData{"ChangerCameraWithoutBody",
                R"({"type": "CameraChanger", "m_camera": "bare", "m_transition_duration": 1})",
                "CameraChanger.m_camera: the follow camera needs a FollowCameraBody"},
        BadData{"NegativeRate", R"({"type": "CameraModifier", "m_modifier_duration": -2})",
                "CameraModifier.m_modifier_duration: must be positive"},
        BadData{"NegativeDamping", R"({"type": "CameraModifier", "m_modifier_duration": 1, "y_damping": -1})",
                "CameraModifier.y_damping: must not be negative"},
        BadData{
            "NegativeSpeed",
            R"({"type": "CameraLookAhead", "m_camera": "camera", "m_target": "ball", "m_camera_movement_speed": -3})",
            "CameraLookAhead.m_camera_movement_speed: must not be negative"},
        BadData{
            "NegativeLimit",
            R"({"type": "CameraLookAhead", "m_camera": "camera", "m_target": "ball", "m_max_camera_offset": -1})",
            "CameraLookAhead.m_max_camera_offset: must not be negative"},
        BadData{"LookAheadCameraWithoutBody",
                R"({"type": "CameraLookAhead", "m_camera": "bare", "m_target": "ball"})",
                "CameraLookAhead.m_camera: the follow camera needs a FollowCameraBody"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
} // namespace
