/*
 * Checks how follow cameras steer the scene's main camera, using one JSON scene loaded into a
 * Harness. The tests move or switch objects, step frames so that the cameras update, then read
 * positions back. The first step is special: it puts the camera straight on its target without
 * damping, so the tests about damped or frozen movement take one step before they move the ball.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Core/Time.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/FollowCamera.h"
#include "Platform/Render/FollowCameraBody.h"
#include "Tests/Support/Harness.h"

namespace {
const char* SCENE = R"({"objects": [
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Ball", "id": "ball", "position": [0, 0]},
    {"name": "Follow", "tag": "PlayerCamera",
     "components": [{"type": "FollowCamera", "m_follow": "ball"},
                    {"type": "FollowCameraBody", "m_offset": [1, 2, -10], "m_damping": [0.5, 2]}]},
    {"name": "Shot", "position": [50, 60, -10], "active": false, "components": [{"type": "FollowCamera"}]}
]})";

class FollowCameraFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.LoadText(SCENE)) << h.log().Dump(); }
    Vector3 CameraAt() { return h.Find("Main Camera")->Position(); }
    Harness h;
};

TEST_F(FollowCameraFixture, FirstFrameLandsAtTheOffsetAndDrivesTheMainCamera) {
    h.Find("Ball")->SetPosition({5, 3, 0});
    h.Step(1);
    EXPECT_EQ(CameraAt(), Vector3(6, 5, -10));
    EXPECT_EQ(h.Find("Follow")->Position(), Vector3(6, 5, -10));
}

// After `damping` seconds a gap is down to 1%, at 60 frames per second as at 20.
TEST(FollowCameraDamping, ClosesAllButOnePercentInItsSecondsAtAnyFrameRate) {
    // The ball starts at the origin, so moving it shifts the target from (1, 2) to (11, 12). After
    // 0.5 s the x axis has had its full damping time and is 1% of 10 = 0.1 short. The y axis has
    // had a quarter of its 2 s, which leaves 10 · 0.01^0.25, about 3.16.
    for (const float dt : {1.0f / 60.0f, 1.0f / 20.0f}) {
        Harness h;
        ASSERT_TRUE(h.LoadText(SCENE));
        h.Step(1, dt);
        h.Find("Ball")->SetPosition({10, 10, 0}); // a gap of 10 on both axes
        h.StepSeconds(0.5, dt);
        const Vector3 camera = h.Find("Main Camera")->Position();
        EXPECT_NEAR(11.0f - camera.x, 0.1f, 0.01f) << "x, damping 0.5 s, dt " << dt;
        EXPECT_NEAR(12.0f - camera.y, 10.0f * std::pow(0.01f, 0.25f), 0.05f) << "y, damping 2 s, dt " << dt;
        EXPECT_FLOAT_EQ(camera.z, -10.0f) << "z follows at once";
    }
}

TEST_F(FollowCameraFixture, WrittenOffsetAndZeroDampingApplyAtOnce) {
    h.Step(1);
    FollowCameraBody* body = h.Get<FollowCamera>("Follow")->GetBody();
    ASSERT_NE(body, nullptr);
    // Without damping a single frame covers the whole gap: (2, 2) + (-3, 1) gives (-1, 3).
    body->m_damping = {0, 0};
    body->m_offset = {-3, 1, -10};
    h.Find("Ball")->SetPosition({2, 2, 0});
    h.Step(1);
    EXPECT_EQ(CameraAt(), Vector3(-1, 3, -10));
}

TEST_F(FollowCameraFixture, StandsStillAtTimeScaleZero) {
    h.Step(1);
    h.Find("Ball")->SetPosition({8, 0, 0});
    Time::SetTimeScale(0.0f);
    h.Step(30);
    // The time scale is static and outlives the test, so it goes back to 1 here. The camera must
    // still hold the offset from the ball's old place at the origin, although its target is now
    // (9, 2).
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(CameraAt(), Vector3(1, 2, -10));
}

TEST_F(FollowCameraFixture, ASwitchedOnCameraTakesOverAndThePreviousComesBack) {
    h.Step(1);
    h.Find("Shot")->SetActive(true); // no body: a fixed shot at its own position
    h.Step(1);
    EXPECT_EQ(FollowCamera::Live(), h.Get<FollowCamera>("Shot"));
    EXPECT_EQ(CameraAt(), Vector3(50, 60, -10));
    h.Find("Shot")->SetActive(false);
    h.Find("Ball")->SetPosition({4, 4, 0});
    // Zero damping lets the returning camera reach (4, 4) + (1, 2) = (5, 6) within the one step
    // that follows.
    h.Get<FollowCamera>("Follow")->GetBody()->m_damping = {0, 0};
    h.Step(1);
    EXPECT_EQ(CameraAt(), Vector3(5, 6, -10));
}

TEST_F(FollowCameraFixture, ACameraThatFollowCamerasDoNotDriveStays) {
    h.Get<Camera>("Main Camera")->m_follow_cameras_drive = false;
    h.Find("Ball")->SetPosition({5, 3, 0});
    h.Step(3);
    EXPECT_EQ(CameraAt(), Vector3(0, 0, -10));
    EXPECT_EQ(h.Find("Follow")->Position(), Vector3(6, 5, -10)) << "the follow camera itself still follows";
}

TEST_F(FollowCameraFixture, IsFoundByItsTagAndItsBodyMayBeMissing) {
    GameObject* tagged = h.world().FindWithTag("PlayerCamera");
    ASSERT_NE(tagged, nullptr);
    EXPECT_NE(tagged->GetComponent<FollowCamera>()->GetBody(), nullptr);
    EXPECT_EQ(h.Get<FollowCamera>("Shot")->GetBody(), nullptr);
}
} // namespace
