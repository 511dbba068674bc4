/*
 * Loads small scenes that each hold one bad component entry and expects the loader to refuse them
 * with an error naming the field, then checks the shape geometry helpers directly. The scene cases
 * go through a Harness and its error list, while the geometry cases call ShapeGeometry with plain
 * values and need no scene. Both are table driven: a row carries its input and the expected
 * result, and its name identifies it when it fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Render/ShapeGeometry.h"
#include "Tests/Support/Harness.h"

namespace {
// The name becomes part of the generated test's name, so it must be unique and hold only letters,
// digits and underscores. The error is matched as a substring, so a row may give just the part it
// cares about.
struct BadCase {
    const char* name;
    const char* component; // one component entry
    const char* error;
};

class BadRenderData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRenderData, IsRefusedNamingTheField) {
    Harness h;
    // The entry is pasted in as raw JSON, so it must be a complete object. The closing brackets
    // end the component list, the object, the object list and the scene.
    const std::string scene =
        std::string(R"({"objects": [{"name": "Thing", "components": [)") + GetParam().component + "]}]}";
    EXPECT_FALSE(h.LoadText(scene, "bad.json"));
    bool found = false;
    // One matching error is enough, so a scene that reports further problems still passes.
    for (const std::string& e : h.Errors())
        found = found || e.find(GetParam().error) != std::string::npos;
    EXPECT_TRUE(found) << "missing: " << GetParam().error << "\n" << h.log().Dump();
}

// The first row also pins the file and object prefix of the message. The later rows start at the
// component or field name and leave that prefix unchecked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRenderData,
    ::testing::Values(
        BadCase{"ZeroSize", R"({"type": "SpriteRenderer", "m_size": [0, 1]})",
                "bad.json: Thing: SpriteRenderer.m_size: must be positive"},
        BadCase{"NegativeImageSize", R"({"type": "Image", "m_size": [10, -1]})",
                "Image.m_size: must be positive"},
        BadCase{
            "ConcavePolygon",
            R"({"type": "SpriteRenderer", "m_shape": "polygon", "m_points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]]})",
            "SpriteRenderer.m_points: a polygon needs at least 3 points forming a convex shape"},
        BadCase{"TwoPointPolygon",
                R"({"type": "SpriteRenderer", "m_shape": "polygon", "m_points": [[0, 0], [1, 0]]})",
                "SpriteRenderer.m_points: a polygon needs"},
        BadCase{"UnknownShape", R"({"type": "SpriteRenderer", "m_shape": "star"})",
                "SpriteRenderer.m_shape: expected one of Shape"},
        BadCase{"NegativeOutline", R"({"type": "SpriteRenderer", "m_outline_width": -0.1})",
                "m_outline_width: must not be negative"},
        BadCase{"NegativeLineWidth", R"({"type": "LineRenderer", "m_end_width": -1})",
                "LineRenderer.m_end_width: must not be negative"},
        BadCase{"ZeroFontSize", R"({"type": "TextLabel", "m_font_size": 0})",
                "TextLabel.m_font_size: must be positive"},
        BadCase{"UnknownAlignment", R"({"type": "TextLabel", "m_alignment": "top"})",
                "TextLabel.m_alignment: expected one of TextAnchor"},
        BadCase{"CameraSize", R"({"type": "Camera", "m_orthographic_size": -2})",
                "Camera.m_orthographic_size: must be positive"},
        BadCase{"NegativeDamping", R"({"type": "FollowCameraBody", "m_damping": [1, -1]})",
                "FollowCameraBody.m_damping: must not be negative"},
        BadCase{"ButtonBindingToNothing",
                R"({"type": "Button", "m_on_click": [{"target": "ghost", "operation": "Ping"}]})",
                "Button.m_on_click: no object with id 'ghost'"}),
    [](const auto& test) { return std::string(test.param.name); });

struct ConvexCase {
    const char* name;
    std::vector<Vector2> points;
    bool convex;
};

// Covers both windings, since the triangle runs counter-clockwise and the square clockwise.
// Collinear points are allowed along a side, but a shape with no area, a repeated point or fewer
// than three points is refused.
TEST(ShapeGeometry, ConvexPolygonsAreTold) {
    // The star's five corners all turn the same way, so a test of turn signs alone would accept
    // it; it fails because its outline goes round twice. The dented shape fails on signs: the turn
    // at (2, 0) has cross product 1, the one at (1, 0.5) has -2.
    const ConvexCase cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"with a straight run", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
        {"dented", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false},
        {"star turning twice",
         {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
         false},
        {"all on a line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"a repeated point", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
    };
    for (const ConvexCase& c : cases)
        EXPECT_EQ(ShapeGeometry::IsConvex(c.points), c.convex) << c.name;
}

// Points are relative to the shape's centre, so a box of size 2 by 1 reaches from -1 to 1 and from
// -0.5 to 0.5.
struct ContainsCase {
    const char* name;
    ShapeParams params;
    Vector2 point;
    bool inside;
};

TEST(ShapeGeometry, HitTestsFollowEachShape) {
    // The polygon rows keep a pointer to this vector, so it must live as long as the table.
    static const std::vector<Vector2> triangle{{-1, -1}, {1, -1}, {0, 1}};
    // Edges count as inside: (1, 0.5) is exactly the box's corner. For the 4 by 2 ellipse, (1.5 /
    // 2)² + (0.9 / 1)² is about 1.37, above 1 and so outside. The rounded box's corner circle is
    // centred at (0.5, 0.5), and (0.95, 0.95) lies about 0.64 from it, beyond the radius of 0.5.
    // The tall capsule has the same radius with its cap centred at (0, 1), so (0.45, 1.45) misses
    // by the same amount.
    const ContainsCase cases[] = {
        {"box edge", {Shape::Box, {2, 1}}, {1, 0.5f}, true},
        {"beyond box", {Shape::Box, {2, 1}}, {1.01f, 0}, false},
        {"ellipse along its long axis", {Shape::Circle, {4, 2}}, {1.9f, 0}, true},
        {"ellipse's box corner", {Shape::Circle, {4, 2}}, {1.5f, 0.9f}, false},
        {"rounded box's cut corner", {Shape::RoundedBox, {2, 2}, 0.5f}, {0.95f, 0.95f}, false},
        {"rounded box's side", {Shape::RoundedBox, {2, 2}, 0.5f}, {0.95f, 0.4f}, true},
        {"tall capsule's cap", {Shape::Capsule, {1, 3}}, {0, 1.45f}, true},
        {"tall capsule's box corner", {Shape::Capsule, {1, 3}}, {0.45f, 1.45f}, false},
        {"wide capsule's side", {Shape::Capsule, {3, 1}}, {1.4f, 0.1f}, true},
        {"inside the triangle", {Shape::Polygon, {1, 1}, 0, &triangle}, {0, 0}, true},
        {"beside its apex", {Shape::Polygon, {1, 1}, 0, &triangle}, {0.5f, 0.9f}, false},
    };
    for (const ContainsCase& c : cases)
        EXPECT_EQ(ShapeGeometry::Contains(c.params, c.point), c.inside) << c.name;
}
// Sizes multiply down the tree (size, scales, pixels per unit) and may pass what a float holds.
TEST(ShapeGeometry, CircleSegmentsStayInRangeForAnySize) {
    // Zero and negative sizes must share one count.
    EXPECT_EQ(ShapeGeometry::CircleSegments(0.0f), ShapeGeometry::CircleSegments(-5.0f));
    // The count has an upper limit that 1e9 already reaches. Infinity and NaN must land on it too,
    // because converting either to an integer is undefined in C++.
    EXPECT_EQ(ShapeGeometry::CircleSegments(INFINITY), ShapeGeometry::CircleSegments(1e9f));
    EXPECT_EQ(ShapeGeometry::CircleSegments(NAN), ShapeGeometry::CircleSegments(1e9f));
    // Guards against a constant result, which would satisfy the three equalities above.
    EXPECT_GT(ShapeGeometry::CircleSegments(1e9f), ShapeGeometry::CircleSegments(10.0f));
}
} // namespace
