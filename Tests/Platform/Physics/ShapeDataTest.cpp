/*
 * Checks that unusable collider and body values are stopped at both places they can enter: scene
 * data at load, and code at run time. Bad scene data makes the whole load fail with messages
 * naming file, object path and field, and leaves no objects behind. Bad values at run time must
 * not stop the simulation: setters keep the old value, a collapsed shape loses its fixture until
 * it is usable again, and a warning is logged. The load cases come from a table of component
 * entries and exact messages; the run-time cases step a scene and read the log.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/EdgeCollider2D.h"
#include "Platform/Physics/PolygonCollider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using namespace PhysicsScenes;

namespace {
struct BadShape {
    const char* name;
    const char* component; // one component entry
    const char* error;     // the whole message after "file: object: "
};

class RefusedAtLoad : public ::testing::TestWithParam<BadShape> {
protected:
    Harness h;
};

// The component sits on a child object so that the message has to give the full path, Root/Thing.
// The size check on the errors comes first because the next line indexes them, and one mistake
// must give exactly one message.
TEST_P(RefusedAtLoad, WithFileObjectAndField) {
    const BadShape& c = GetParam();
    EXPECT_FALSE(h.LoadText(SceneText(R"({"name": "Root", "children": [{"name": "Thing", "components": [)" +
                                      std::string(c.component) + "]}]}"),
                            "bad.json"));
    ASSERT_EQ(h.Errors().size(), 1u) << (h.Errors().empty() ? "" : h.Errors()[0]);
    EXPECT_EQ(h.Errors()[0], std::string("bad.json: Root/Thing: ") + c.error);
    EXPECT_TRUE(h.world().SceneRoots().empty());
}

// Several rows sit between two limits to pin which check answers. A width of 0 gets the "positive"
// message and 0.001 the minimum-size one. An offset of 2e5 is below the general limit of 1e6 but
// beyond the 100000 for offsets. A radius of 1e39 does not fit a float, so it has to be caught
// before it is narrowed. Two points make a valid open edge but not a loop.
INSTANTIATE_TEST_SUITE_P(
    Physics, RefusedAtLoad,
    ::testing::Values(
        BadShape{"ZeroWidthBox", R"({"type": "BoxCollider2D", "m_size": [0, 1]})",
                 "BoxCollider2D.m_size: width must be positive (is 0)"},
        BadShape{"NegativeHeightBox", R"({"type": "BoxCollider2D", "m_size": [1, -2]})",
                 "BoxCollider2D.m_size: height must be positive (is -2)"},
        BadShape{"TinyBox", R"({"type": "BoxCollider2D", "m_size": [0.001, 1]})",
                 "BoxCollider2D.m_size: width must be at least 0.01 (is 0.001)"},
        BadShape{"ZeroRadius", R"({"type": "CircleCollider2D", "m_radius": 0})",
                 "CircleCollider2D.m_radius: must be positive (is 0)"},
        BadShape{"RadiusBeyondFloat", R"({"type": "CircleCollider2D", "m_radius": 1e39})",
                 "CircleCollider2D.m_radius: is out of range: numbers in scene data are at most 1e6 in size"},
        BadShape{"FarOffset", R"({"type": "CircleCollider2D", "m_offset": [2e5, 0]})",
                 "CircleCollider2D.m_offset: is farther than 100000 from the origin"},
        BadShape{"TwoPointPolygon", R"({"type": "PolygonCollider2D", "m_points": [[0, 0], [1, 0]]})",
                 "PolygonCollider2D.m_points: needs 3 to 8 points (has 2)"},
        BadShape{
            "NinePointPolygon",
            R"({"type": "PolygonCollider2D", "m_points": [[1, 0], [0.77, 0.64], [0.17, 0.98], [-0.5, 0.87],
                     [-0.94, 0.34], [-0.94, -0.34], [-0.5, -0.87], [0.17, -0.98], [0.77, -0.64]]})",
            "PolygonCollider2D.m_points: needs 3 to 8 points (has 9)"},
        BadShape{"ConcavePolygon",
                 R"({"type": "PolygonCollider2D", "m_points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]})",
                 "PolygonCollider2D.m_points: is not convex"},
        BadShape{"CrossedPolygon",
                 R"({"type": "PolygonCollider2D", "m_points": [[0, 0], [2, 2], [2, 0], [0, 1]]})",
                 "PolygonCollider2D.m_points: is not convex"},
        BadShape{"FlatPolygon", R"({"type": "PolygonCollider2D", "m_points": [[0, 0], [1, 0], [2, 0]]})",
                 "PolygonCollider2D.m_points: has no area (its points lie on a line)"},
        BadShape{"DoubledPoint",
                 R"({"type": "PolygonCollider2D", "m_points": [[0, 0], [0, 0.001], [1, 0], [0, 1]]})",
                 "PolygonCollider2D.m_points: points 0 and 1 are closer than 0.01"},
        BadShape{"OnePointEdge", R"({"type": "EdgeCollider2D", "m_points": [[0, 0]]})",
                 "EdgeCollider2D.m_points: needs at least 2 points (has 1)"},
        BadShape{"TwoPointLoop",
                 R"({"type": "EdgeCollider2D", "m_points": [[0, 0], [1, 0]], "m_loop": true})",
                 "EdgeCollider2D.m_points: needs at least 3 points (has 2)"},
        BadShape{"RepeatedEdgePoint",
                 R"({"type": "EdgeCollider2D", "m_points": [[0, 0], [1, 0], [1, 0], [2, 1]]})",
                 "EdgeCollider2D.m_points: points 1 and 2 are closer than 0.01"},
        BadShape{"ZeroMass", R"({"type": "Rigidbody2D", "m_mass": 0})",
                 "Rigidbody2D.m_mass: must be positive"},
        BadShape{"NegativeRollingResistance", R"({"type": "Rigidbody2D", "m_rolling_resistance": -1})",
                 "Rigidbody2D.m_rolling_resistance: must not be negative"},
        BadShape{"UnknownBodyType", R"({"type": "Rigidbody2D", "m_body_type": "floating"})",
                 "Rigidbody2D.m_body_type: expected one of RigidbodyType2D: dynamic, kinematic, static"},
        BadShape{"OneWayWithoutUp", R"({"type": "BoxCollider2D", "m_one_way": true, "m_one_way_up": [0, 0]})",
                 "BoxCollider2D.m_one_way_up: must not be zero on a one-way collider"}),
    [](const auto& test) { return std::string(test.param.name); });

// Loading must go on past the first bad shape, so that one attempt shows all the mistakes in a
// scene.
TEST(RefusedAtLoadTogether, EveryBadShapeIsListed) {
    Harness h;
    EXPECT_FALSE(
        h.LoadText(SceneText(R"({"name": "A", "components": [{"type": "CircleCollider2D", "m_radius": -1}]},
                                     {"name": "B", "components": [{"type": "BoxCollider2D", "m_size": [1, 0]}]})")));
    EXPECT_EQ(h.Errors().size(), 2u);
}

// At run time a shape can still degenerate (scaled to nothing); it then has no fixture and the
// reason is logged, and setters refuse bad values.
TEST(DegenerateAtRunTime, ShapeScaledToNothingIsLeftOutWithAWarning) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(Ground() + "," + Ball({0, 2}))));
    // A vertical scale of 0 folds the box's top corners onto its bottom ones, which is why the
    // warning names points 0 and 3. The load checks passed, as the size itself is fine.
    h.Find("Ground")->SetLocalScale({1, 0, 1});
    h.Step(60, Time::FIXED_DELTA);
    EXPECT_TRUE(h.log().Contains(
        LogLevel::Warning, "Physics: BoxCollider2D on 'Ground' has no shape: points 0 and 3 are closer than "
                           "0.01 at the object's current scale"));
    // The ball has fallen through, so the old fixture is really gone and not just reported.
    EXPECT_LT(h.Find("Ball")->Position().y, -1.0f);
    // Restoring the scale must bring the fixture back: the ball comes to rest at its radius of 0.5
    // plus the 0.01 skin.
    h.Find("Ground")->SetLocalScale({1, 1, 1});
    h.Find("Ball")->SetPosition({0, 2, 0});
    h.Step(100, Time::FIXED_DELTA);
    EXPECT_NEAR(h.Find("Ball")->Position().y, 0.51f, 0.01f);
}

TEST(DegenerateAtRunTime, SettersRefuseBadShapes) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(R"({"name": "Thing", "components": [
        {"type": "BoxCollider2D"}, {"type": "CircleCollider2D"}, {"type": "PolygonCollider2D"}, {"type": "EdgeCollider2D"}]})")));
    GameObject* thing = h.Find("Thing");
    thing->GetComponent<BoxCollider2D>()->SetSize({-1, 1});
    // NaN compares false with everything, so a plain "less than or equal to zero" test would let
    // it through.
    thing->GetComponent<CircleCollider2D>()->SetRadius(std::nanf(""));
    thing->GetComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}});
    thing->GetComponent<EdgeCollider2D>()->SetPoints({{0, 0}}, false);
    h.Step(2, Time::FIXED_DELTA);
    // One warning per refused call; the two steps must not add any, which shows that no bad shape
    // reached the simulation.
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 4);
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning,
                                 "Physics: SetSize on 'Thing' ignored: width must be positive (is -1)"));
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Warning, "Physics: SetPoints on 'Thing' ignored: polygon is not convex"));
    // The scene gives no sizes or points, so these are the defaults: a 1 by 1 box and a polygon of
    // 4 points. The refused polygon had 5, so a count of 4 proves that it was not stored.
    EXPECT_EQ(thing->GetComponent<BoxCollider2D>()->Size(), Vector2(1, 1));
    EXPECT_EQ(thing->GetComponent<PolygonCollider2D>()->Points().size(), 4u);
}

TEST(DegenerateAtRunTime, NonFiniteValuesFromCodeAreRefused) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(Ground() + "," + Ball({0, 2}))));
    Rigidbody2D* ball = h.Get<Rigidbody2D>("Ball");
    ball->SetVelocity({INFINITY, 0});
    ball->AddForce({std::nanf(""), 0});
    // The position is set on the object and not through the body, so physics meets it only when it
    // steps. The warning therefore speaks of an unusable position instead of an ignored call.
    h.Find("Ball")->SetPosition({std::nanf(""), 0, 0});
    h.Step(100, Time::FIXED_DELTA);
    EXPECT_TRUE(
        h.log().Contains(LogLevel::Warning, "Physics: SetVelocity on 'Ball' ignored: not a finite number"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "Physics: 'Ball' has an unusable position"));
    // A single NaN or infinity inside the solver would spread to the body's other values, so a
    // finite velocity after 100 steps shows that none got in.
    EXPECT_TRUE(std::isfinite(ball->Velocity().y));
}
} // namespace
