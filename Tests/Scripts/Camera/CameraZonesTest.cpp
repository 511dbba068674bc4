/*
 * Drives the two camera zones, CameraChanger and CameraModifier, by handing them trigger contacts
 * directly and stepping frames of a chosen length. Both move the offset of the shared player
 * camera body from where it stands at entry toward a target, and the modifier moves the y damping
 * as well. They end differently: the changer can stop short of its target, while the modifier
 * lands on it. Load must come first, since it sets the frame length that Step uses.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/FollowCameraBody.h"
#include "Scripts/Camera/CameraChanger.h"
#include "Scripts/Camera/CameraModifier.h"
#include "Tests/Support/Harness.h"

namespace {
// The player camera at offset (0, 0, -10) with damping (1, 1); a changer toward x = 10 over 0.25 s,
// a modifier toward y = 4 and damping 0.2 at rate rate; the ball and the foot that may enter them.
std::string Scene(const std::string& rate, bool camera_tagged, bool marked_modifying) {
    // The ball and the foot stand 50 units from the zones, leaving Enter as the source of
    // contacts. The rate is pasted in as JSON text. The changer refers to the camera by id,
    // whereas the modifier has no such field and depends on the camera's tag.
    return R"({"objects": [
        {"name": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "PlayerCamera", "id": "camera", "tag": ")" +
           std::string(camera_tagged ? "PlayerCamera" : "Untagged") + R"(", "components": [
            {"type": "FollowCamera"}, {"type": "FollowCameraBody", "m_offset": [0, 0, -10]}]},
        {"name": "Changer", "components": [{"type": "BoxCollider2D", "m_is_trigger": true},
            {"type": "CameraChanger", "m_camera": "camera", "m_offset": [10, 0, -10], "m_transition_duration": 0.25}]},
        {"name": "Modifier", "components": [{"type": "BoxCollider2D", "m_is_trigger": true},
            {"type": "CameraModifier", "m_camera_offset": [0, 4, -10], "y_damping": 0.2, "is_modifying": )" +
           (marked_modifying ? "true" : "false") + R"(, "m_modifier_duration": )" + rate + R"(}]},
        {"name": "Ball", "tag": "Player", "position": [50, 0], "components": [{"type": "CircleCollider2D"}]},
        {"name": "Foot", "tag": "Foot", "position": [50, 0], "components": [{"type": "CircleCollider2D"}]}]})";
}

class Zones : public ::testing::Test {
protected:
    void Load(const std::string& rate, float dt, bool camera_tagged = true, bool marked_modifying = false) {
        ASSERT_TRUE(h.LoadText(Scene(rate, camera_tagged, marked_modifying))) << h.log().Dump();
        m_dt = dt;
        // One frame passes before any entry, so the frame counts in the tests start at Enter.
        Step();
    }
    void Step(int frames = 1) { h.Step(frames, m_dt); }
    // The contact, as the physics step would deliver it.
    void Enter(const char* zone, const char* other = "Ball") {
        Collider2D& collider = *h.Get<Collider2D>(other);
        // A null result means that the zone has no changer, and the contact then goes to its
        // modifier.
        if (auto* changer = h.Get<CameraChanger>(zone))
            changer->OnTriggerEnter(collider);
        else
            h.Get<CameraModifier>(zone)->OnTriggerEnter(collider);
    }
    FollowCameraBody& Body() { return *h.Get<FollowCameraBody>("PlayerCamera"); }

    Harness h;
    float m_dt = 0.0f;
};

// NOTE: progress 0, 0.4, 0.8 and then 1.2, which ends the change before it moves the camera.
TEST_F(Zones, ChangerStopsTheFrameBeforeItsProgressPassesOne) {
    Load("1", 0.1f);
    Enter("Changer", "Foot");
    Step();
    EXPECT_EQ(Body().m_offset.x, 0.0f) << "only the ball starts a change";
    // The entry itself leaves the offset alone; the first move comes with the next frame, 0.1 /
    // 0.25 = 0.4 of the way to 10.
    Enter("Changer");
    EXPECT_EQ(Body().m_offset.x, 0.0f);
    Step();
    EXPECT_NEAR(Body().m_offset.x, 4.0f, 1e-4f);
    Step();
    EXPECT_NEAR(Body().m_offset.x, 8.0f, 1e-4f);
    // The extra frames show that the offset stays at 8 and is not snapped to the target of 10.
    Step(3);
    EXPECT_NEAR(Body().m_offset.x, 8.0f, 1e-4f);
    EXPECT_EQ(Body().m_offset.z, -10.0f);
}

TEST_F(Zones, ASecondEntryRunsASecondChangeFromWhereTheFirstHadGot) {
    Load("1", 0.1f);
    Enter("Changer");
    Step();
    Enter("Changer"); // from 4: to 4 + 0.8 * (10 - 4) by its own last move
    // In this frame the first change writes 8, then the second overwrites it with 4 + 0.4 * 6 =
    // 6.4.
    Step();
    EXPECT_NEAR(Body().m_offset.x, 6.4f, 1e-4f) << "both write; the later one last";
    // The first change has run out, so the second alone goes on to 4 + 0.8 * 6 = 8.8 and ends
    // there.
    Step(4);
    EXPECT_NEAR(Body().m_offset.x, 8.8f, 1e-4f);
}

struct RateCase {
    const char* name;
    const char* rate;
    float dt;
    int frames; // to reach the targets: 1 / (rate * dt)
};

class ModifierRate : public Zones, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ModifierRate, ReachesItsTargetsExactlyAfterOneOverTheRateSeconds) {
    const RateCase& c = GetParam();
    Load(c.rate, c.dt);
    Enter("Modifier");
    // One frame short of the end: with rate 4 progress is 0.75, giving an offset of 3 and a
    // damping of 0.4.
    Step(c.frames - 1);
    EXPECT_LT(Body().m_offset.y, 4.0f);
    EXPECT_GT(Body().m_damping.y, 0.2f);
    Step();
    // Exact equality works because the progress per frame, 0.5 * 0.25 = 0.125 or 4 * 0.0625 =
    // 0.25, has an exact binary form and adds up to 1 without rounding. Other rates or frame
    // lengths may need a tolerance.
    EXPECT_EQ(Body().m_offset.y, 4.0f);
    EXPECT_FLOAT_EQ(Body().m_damping.y, 0.2f);
    EXPECT_EQ(Body().m_damping.x, 1.0f);
    Step(5);
    EXPECT_EQ(Body().m_offset.y, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, ModifierRate,
                         ::testing::Values(RateCase{"HalfTakesTwoSeconds", "0.5", 0.25f, 8},
                                           RateCase{"FourTakesAQuarterSecond", "4", 0.0625f, 4}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Zones, OverlappingModificationsBothEndExactlyOnTheTargets) {
    Load("4", 0.0625f);
    Enter("Modifier");
    Step(2);
    Enter("Modifier"); // from 2, half way
    // The first modification reaches 4, but the second, half way from 2 to 4, then writes 3.
    Step(2);
    EXPECT_FLOAT_EQ(Body().m_offset.y, 3.0f) << "the first is there, but the later one writes last";
    Step(2);
    EXPECT_EQ(Body().m_offset.y, 4.0f);
    Step(5);
    EXPECT_EQ(Body().m_offset.y, 4.0f);
}

struct IgnoredCase {
    const char* name;
    const char* other;
    bool marked_modifying;
};

class ModifierIgnores : public Zones, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(ModifierIgnores, TheEntry) {
    Load("4", 0.0625f, true, GetParam().marked_modifying);
    Enter("Modifier", GetParam().other);
    // Twice the four frames that a modification at this rate needs, so a late start would show
    // too.
    Step(8);
    EXPECT_EQ(Body().m_offset.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Entries, ModifierIgnores,
                         ::testing::Values(IgnoredCase{"OfTheFoot", "Foot", false},
                                           IgnoredCase{"OfTheBallWhileMarkedModifying", "Ball", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Zones, ModifierWithoutThePlayerCameraSaysSoAndStaysInert) {
    // A missing tag does not make the load fail; it is reported in the log, and the later entry
    // must then do nothing.
    Load("4", 0.0625f, false);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error, "CameraModifier::Player camera not found"));
    Enter("Modifier");
    Step(8);
    EXPECT_EQ(Body().m_offset.y, 0.0f);
}
} // namespace
