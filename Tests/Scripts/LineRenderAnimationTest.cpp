/*
 * Checks how a line is redrawn over time and which scene data is refused. Scenes are built as JSON
 * text, loaded into a Harness and stepped in frames of 1/64 second, a fraction a float holds
 * exactly, so 64 frames make one second without rounding. The fixture's tests call Load, then
 * Start, and read points and widths straight from the LineRenderer; the data test looks at the
 * loader's errors instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Render/LineRenderer.h"
#include "Scripts/LineRenderAnimation.h"
#include "Tests/Support/Harness.h"

namespace {
constexpr float FRAME = 1.0f / 64.0f;

std::string LineScene(const std::string& points, float duration) {
    return R"({"objects": [{"name": "Line", "id": "line", "components": [
        {"type": "LineRenderer", "m_positions": )" +
           points + R"(},
        {"type": "LineRenderAnimation", "m_line_renderer": "line", "m_animation_duration": )" +
           std::to_string(duration) + "}]}]}";
}

class LineAnimation : public ::testing::Test {
protected:
    void Load(const std::string& points, float duration) {
        ASSERT_TRUE(h.LoadText(LineScene(points, duration))) << h.log().Dump();
        line = h.Get<LineRenderer>("Line");
        h.Step(1, FRAME);
    }
    void Start() { h.Get<LineRenderAnimation>("Line")->StartLineAnimation(); }
    // Returns a copy, so a snapshot such as mid keeps its values while later frames move the line.
    std::vector<Vector3> Points() const { return line->m_positions; }

    Harness h;
    LineRenderer* line = nullptr;
};

TEST_F(LineAnimation, CollapsesOntoTheFirstPointThenGrowsEachSegmentInDurationOverPointCount) {
    Load("[[0, 0, 0], [4, 0, 0]]", 2.0f);
    Start();
    EXPECT_EQ(Points(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}})) << "collapsed before the first frame";
    EXPECT_FLOAT_EQ(line->m_start_width, 0.45f);
    EXPECT_FLOAT_EQ(line->m_end_width, 0.45f);

    h.Step(32, FRAME); // half of the 1-second segment
    // The head moves 4 units a second, so 4 * FRAME allows for one frame of travel, 0.0625, either
    // way.
    EXPECT_NEAR(Points()[1].x, 2.0f, 4.0f * FRAME + 1e-4f);
    h.Step(32, FRAME);
    EXPECT_EQ(Points()[1], Vector3(4, 0, 0)) << "the single segment takes 2 / 2 points = 1 second";
}

TEST_F(LineAnimation, LaterPointsRideOnTheHeadUntilTheirSegmentAndCoincidingPointsCostNoFrame) {
    Load("[[0, 0, 0], [3, 0, 0], [3, 0, 0], [3, 3, 0]]", 4.0f);
    Start();
    // Four points over 4 seconds give 1 second to a segment, so 32 frames bring the head to about
    // x = 1.5.
    h.Step(32, FRAME); // half of segment 0
    const std::vector<Vector3> mid = Points();
    EXPECT_GT(mid[1].x, 0.0f);
    EXPECT_EQ(mid[2], mid[1]);
    EXPECT_EQ(mid[3], mid[1]);

    // 66 frames have now run: 64 belong to segment 0, which leaves 2 for segment 2 to rise above y
    // = 0. A second spent on segment 1 would keep it at 0.
    h.Step(34, FRAME); // segment 0 done, the empty segment 1 skipped, segment 2 begun
    EXPECT_EQ(Points()[2], Vector3(3, 0, 0));
    EXPECT_GT(Points()[3].y, 0.0f);
    h.Step(64, FRAME);
    EXPECT_EQ(Points(), (std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 3, 0}}));
}

TEST_F(LineAnimation, WithOnePointOnlyTheWidthsChange) {
    Load("[[1, 2, 0]]", 2.0f);
    Start();
    h.Step(10, FRAME);
    EXPECT_EQ(Points(), (std::vector<Vector3>{{1, 2, 0}}));
    EXPECT_FLOAT_EQ(line->m_start_width, 0.45f);
}

TEST(LineAnimationData, ALineWithNoPointsOrATimeThatIsNotPositiveIsRefusedNamingTheField) {
    const struct {
        const char* points;
        float duration;
        const char* error;
    } cases[] = {
        {"[]", 1.0f, "Line: LineRenderAnimation.m_line_renderer: the line has no points"},
        // The points would be divided by 0, or the sequence would never end.
        {"[[0, 0, 0], [4, 0, 0]]", 0.0f,
         "Line: LineRenderAnimation.m_animation_duration: must be a positive"},
        {"[[0, 0, 0], [4, 0, 0]]", -2.0f,
         "Line: LineRenderAnimation.m_animation_duration: must be a positive"},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps the error count at one per load.
        Harness h;
        EXPECT_FALSE(h.LoadText(LineScene(c.points, c.duration))) << c.error;
        ASSERT_EQ(h.Errors().size(), 1u) << h.log().Dump();
        EXPECT_NE(h.Errors()[0].find(c.error), std::string::npos) << h.Errors()[0];
    }
}
} // namespace
