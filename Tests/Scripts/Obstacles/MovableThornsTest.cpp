/*
 * Walks a thorn around waypoints and checks the order of visits, the speed, the rests, pauses and
 * the refusal of bad data. WalkScene turns a Walk into scene text, which the fixture loads while
 * keeping the waypoints for comparison. StandingOn maps the thorn's position to a waypoint index,
 * and Visits condenses many frames into the list of indexes reached. The refused walks go through
 * the same WalkScene, so they differ from a good scene only in the values they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/LineRenderer.h"
#include "Scripts/Obstacles/MovableThorns.h"
#include "Tests/Support/Harness.h"

namespace {
// A power of two, so at speed 4 a step is exactly 1/16 unit and a 2 unit segment takes exactly 32
// steps, with no rounding to add or drop a frame.
constexpr float FRAME = 1.0f / 64.0f;

// The defaults form a valid walk, and tests override single fields. The last waypoint also differs
// in depth, so the default walk covers movement in z too.
struct Walk {
    std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {2, 2, 1}};
    int start_point = 0;
    float speed = 4.0f;
};

// Six decimals are written, so 4 becomes 4.000000; anything finer than a millionth would be lost
// on the way into the scene.
std::string Number(float value) {
    return std::to_string(value);
}

// Waypoints "P0".., the thorn, and its mover with the guide line.
std::string WalkScene(const Walk& w) {
    std::string objects;
    std::string ids;
    for (size_t i = 0; i < w.points.size(); ++i) {
        const Vector3 p = w.points[i];
        const std::string name = "P" + std::to_string(i);
        // The trailing comma is fine after the last waypoint too, because the Thorn object follows
        // it in the list.
        objects += R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "position": [)" + Number(p.x) +
                   ", " + Number(p.y) + ", " + Number(p.z) + "]},";
        // Here the comma goes in front, from the second id on, since nothing follows the last one.
        // Three waypoints give "P0", "P1", "P2".
        ids += (i ? ", \"" : "\"") + name + "\"";
    }
    // The thorn is written at (9, 9), off the default waypoints, so finding it on one after
    // loading shows that the mover put it there.
    return R"({"objects": [)" + objects + R"(
        {"name": "Thorn", "id": "thorn", "position": [9, 9], "components": [{"type": "Thorns"}]},
        {"name": "Mover", "id": "mover", "components": [
            {"type": "LineRenderer"},
            {"type": "MovableThorns", "m_thorn": "thorn", "m_points": [)" +
           ids + R"(], "m_speed": )" + Number(w.speed) + R"(, "m_guide_line": "mover", "m_start_point": )" +
           std::to_string(w.start_point) + "}]}]}";
}

class ThornWalk : public ::testing::Test {
protected:
    // The time scale is static and outlives the harness; a test that stopped time would otherwise
    // freeze the tests after it.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Load(const Walk& walk = {}) {
        ASSERT_TRUE(h.LoadText(WalkScene(walk))) << h.log().Dump();
        // Copied from the walk and not read from the scene, so moving a waypoint object later does
        // not change what StandingOn compares with.
        points = walk.points;
        thorn = h.Find("Thorn");
    }
    // Reads the field through the registry's description of the component. The address comes
    // without a type, so the cast to int must follow the field's declaration.
    int NextPointIndex() {
        MovableThorns& mover = *h.Get<MovableThorns>("Mover");
        return *static_cast<int*>(
            ComponentRegistry::Find(mover)->FindField("m_next_point_index")->address(mover));
    }
    // The waypoint the thorn stands on, or -1.
    int StandingOn() const {
        // The limit is on the squared distance, so it means 0.00001 units, far below one step.
        // Where waypoints share a place, the lowest index is returned.
        for (size_t i = 0; i < points.size(); ++i)
            if ((thorn->Position() - points[i]).SqrMagnitude() < 1e-10f)
                return static_cast<int>(i);
        return -1;
    }
    // The waypoints stood on, frame after frame, each stay counted once.
    std::vector<int> Visits(int frames, float dt = FRAME) {
        // The list opens with wherever the thorn is now, which is -1 if it is between waypoints.
        std::vector<int> visits{StandingOn()};
        for (int i = 0; i < frames; ++i) {
            h.Step(1, dt);
            const int on = StandingOn();
            if (on >= 0 && on != visits.back())
                visits.push_back(on);
        }
        return visits;
    }

    Harness h;
    std::vector<Vector3> points;
    GameObject* thorn = nullptr;
};

TEST_F(ThornWalk, LoopsFromTheLastWaypointStraightBackToTheFirst) {
    Load();
    EXPECT_EQ(StandingOn(), 0) << "placed on the start point in the creation hook";
    EXPECT_EQ(NextPointIndex(), 1);
    // Lengths in the plane of 2, 2 and 2.83 take 32, 32 and 46 steps, and with a rest at each
    // waypoint a lap is 113 frames. The 320 frames hold two laps and the walk to the last
    // waypoint, reached at 292.
    EXPECT_EQ(Visits(64 * 5), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST_F(ThornWalk, StartsAtItsStartPointHeadingForTheNext) {
    Load({.start_point = 1});
    EXPECT_EQ(StandingOn(), 1);
    EXPECT_EQ(Visits(64 * 2), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(ThornWalk, KeepsItsSpeedInThePlaneAndRestsAFrameAtEachWaypoint) {
    Load();
    std::vector<float> steps;
    // Two segments of one rest and 32 steps each make 66 frames. If depth counted towards the
    // length, the second segment would be 2.24 units long and the thorn would arrive late.
    for (int i = 0; i < 66; ++i) {
        const Vector3 before = thorn->Position();
        h.Step(1, FRAME);
        steps.push_back(Vector2::Distance(before.XY(), thorn->Position().XY()));
    }
    // A→B and B→C take 32 frames of travel each; B→C's depth does not slow it. Frame 0 is the rest
    // at the start point; 33 the rest at B.
    const float step = 4.0f * FRAME;
    for (int i = 0; i < 66; ++i) {
        const bool at_rest = i == 0 || i == 33;
        EXPECT_NEAR(steps[i], at_rest ? 0.0f : step, 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(StandingOn(), 2);
    EXPECT_FLOAT_EQ(thorn->Position().z, 1.0f);
}

TEST_F(ThornWalk, LongFramesNeverOvershoot) {
    Load();
    std::vector<int> visits{StandingOn()};
    // A step of 0.3 s at speed 4 is 1.2 units, so the second step of a 2 unit segment would reach
    // 2.4 if it were not cut off at the waypoint.
    for (int i = 0; i < 20; ++i) {
        // Read before the step, because the step may reach the waypoint and move the index on.
        const int heading = NextPointIndex();
        h.Step(1, 0.3f);
        // Toward B along x, toward C along y: never past either.
        const float along = heading == 1 ? thorn->Position().x : heading == 2 ? thorn->Position().y : 0.0f;
        EXPECT_LE(along, 2.0f) << "frame " << i;
        if (StandingOn() >= 0 && StandingOn() != visits.back())
            visits.push_back(StandingOn());
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST_F(ThornWalk, WaypointsAtOnePlaceEndTheirSegmentOnItsFirstStep) {
    Load({.points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}});
    // Samples the index at the end of each frame. Index 2 must not show up, while 3 and 0 must,
    // which proves that the walk carried on past the pair.
    std::vector<int> headings;
    for (int i = 0; i < 64 * 3; ++i) {
        h.Step(1, FRAME);
        headings.push_back(NextPointIndex());
    }
    EXPECT_EQ(std::count(headings.begin(), headings.end(), 2), 0)
        << "the second of the pair is passed at once";
    EXPECT_GT(std::count(headings.begin(), headings.end(), 3), 0);
    EXPECT_GT(std::count(headings.begin(), headings.end(), 0), 0);
}

TEST_F(ThornWalk, SegmentOnlyInDepthWaitsOutAPausedFrameThenTakesNoTime) {
    // The creation hook runs before any time has passed: its first step is a paused frame too.
    Time::SetTimeScale(0.0f);
    Load({.points = {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}}});
    h.Step(5, FRAME);
    EXPECT_EQ(thorn->Position(), Vector3(0, 0, 0));
    Time::SetTimeScale(1.0f);
    // The depth segment has no length in the plane and takes no travel time, so 40 frames are
    // enough for it, the rests and the 32 steps to the last waypoint.
    EXPECT_EQ(Visits(40), (std::vector<int>{0, 1, 2}));
}

TEST_F(ThornWalk, HaltsWhileTimeStands) {
    Load();
    h.Step(10, FRAME);
    Time::SetTimeScale(0.0f);
    h.Step(1, FRAME); // the step already taken lands
    const Vector3 at = thorn->Position();
    h.Step(30, FRAME);
    EXPECT_EQ(thorn->Position(), at);
}

TEST_F(ThornWalk, HeadsForWhereItsWaypointStoodAtTheSegmentStart) {
    Load();
    h.Step(8, FRAME);
    GameObject& b = *h.Find("P1");
    b.SetPosition(Vector3(2, 1));
    // The frame limit only matters if the thorn does not arrive; the segment itself takes 32
    // steps.
    while (thorn->Position().x < 2.0f && h.Frame() < 100) {
        h.Step(1, FRAME);
        EXPECT_EQ(thorn->Position().y, 0.0f) << "on the line to B's old place";
    }
    h.Step(1, FRAME);
    EXPECT_EQ(thorn->Position(), Vector3(2, 1)) << "placed on B's new place at the end";
}

TEST_F(ThornWalk, GuideLineRunsThroughTheWaypoints) {
    Load();
    const LineRenderer& line = *h.Get<LineRenderer>("Mover");
    // Three positions for three waypoints: the line gets no extra point leading back to the first.
    // A wrong count stops the test before the positions are read.
    ASSERT_EQ(line.PositionCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(line.GetPosition(i), points[i]);
}

struct BadWalk {
    const char* name;
    Walk walk;
    const char* error;
};

class BadThornWalk : public ::testing::TestWithParam<BadWalk> {};

// One mistake must give one message and no follow-up errors. The thorn is valid in these scenes,
// so its absence shows that a refused load leaves out the good objects too.
TEST_P(BadThornWalk, IsRefusedAtLoadNamingTheField) {
    Harness h;
    EXPECT_FALSE(h.LoadText(WalkScene(GetParam().walk)));
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find(GetParam().error), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(h.Find("Thorn"), nullptr) << "nothing is half-loaded";
}

// Each case spoils one field of the default walk. With three waypoints a start point of 2 is the
// last one, and only 0 and 1 are accepted.
INSTANTIATE_TEST_SUITE_P(
    MovableThorns, BadThornWalk,
    ::testing::Values(
        BadWalk{"OneWaypoint",
                {.points = {{0, 0, 0}}},
                "Mover: MovableThorns.m_points: needs at least two waypoints"},
        BadWalk{"AllAtOnePlace",
                {.points = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}},
                "Mover: MovableThorns.m_points: the waypoints all stand at one place"},
        BadWalk{"StartOnTheLastWaypoint", {.start_point = 2}, "MovableThorns.m_start_point: must be 0 to 1"},
        BadWalk{"NegativeStart", {.start_point = -1}, "MovableThorns.m_start_point: must be 0 to 1"},
        BadWalk{"StandingStill", {.speed = 0.0f}, "MovableThorns.m_speed: must be positive"},
        BadWalk{"Backwards", {.speed = -2.0f}, "MovableThorns.m_speed: must be positive"}),
    [](const ::testing::TestParamInfo<BadWalk>& param) { return std::string(param.param.name); });
} // namespace
