/*
 * Casts rays and overlap circles into a small stack of colliders and checks what they report.
 * Stack supplies the same scene to the tests here: a ground, a solid crate on another layer and a
 * trigger that queries must pass over. The Ray suite varies the layer mask with one fixed ray,
 * while the single tests cover reach, unusable input, objects moved between steps and the choice
 * among overlapping colliders. Physics2D is called statically, so a Harness must have loaded the
 * scene first.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using namespace PhysicsScenes;

namespace {

// Ground (layer Ground) with its top at 0, a crate (Default) on it from 2 to 3 and a ground-layer
// trigger above that.
std::string Stack() {
    // Zone covers y 4.5 to 5.5, so a ray coming down from y = 10 crosses the trigger before it
    // meets the crate at 3. A query that counted triggers would therefore report Zone first.
    return Ground() + "," + Box("Crate", {0, 2.5f}, {1, 1}, false) + "," +
           R"({"name": "Zone", "layer": 8, "position": [0, 5], "components": [
               {"type": "BoxCollider2D", "m_size": [1, 1], "m_is_trigger": true}]})";
}

// Sets one bit per layer, so Only(8) is 256. The layer must be 0 to 31, since shifting a 32-bit
// value further is undefined.
LayerMask Only(int layer) {
    return LayerMask{1u << layer};
}

struct RayCase {
    const char* name;
    LayerMask mask;
    const char* hit; // object name, or "" for none
    float surface;   // y of the surface hit
};

class Ray : public ::testing::TestWithParam<RayCase> {
protected:
    Harness h;
};

TEST_P(Ray, HitsTheClosestSolidColliderOnTheMasksLayers) {
    const RayCase& c = GetParam();
    ASSERT_TRUE(h.LoadText(SceneText(Stack())));
    // The direction has length 2 on purpose. The distances below are still in world units: the
    // crate's top at 3 must give 10 - 3 = 7, not 3.5, so the direction's length must not scale the
    // result.
    const RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -2}, 20, c.mask);
    if (std::string(c.hit).empty()) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
    EXPECT_NEAR(hit.point.y, c.surface, 1e-3f); // rays meet the shape itself, not its skin
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 10.0f - c.surface, 1e-3f);
}

// With the default mask the ray could reach both solids, and the crate at 3 wins because it is
// nearer than the ground at 0. GroundOnly must go straight through the crate.
INSTANTIATE_TEST_SUITE_P(Physics, Ray,
                         ::testing::Values(RayCase{"GroundOnly", Only(Layers::GROUND), "Ground", 0},
                                           RayCase{"DefaultOnly", Only(0), "Crate", 3},
                                           RayCase{"Everything", LayerMask{}, "Crate", 3},
                                           RayCase{"NoLayerThere", Only(11), "", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RaycastLimits, ShortRayMissesAndBadInputHitsNothing) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(Stack())));
    // The crate's top is 7 units below the origin: a reach of 6.5 ends at y = 3.5 and misses,
    // while 7.5 ends at 2.5 and hits.
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, 6.5f));
    EXPECT_TRUE(Physics2D::Raycast({0, 10}, {0, -1}, 7.5f));
    // From here on, a zero direction, a zero length, a NaN origin and an infinite length must each
    // give an empty hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, 0}, 20));
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, 0));
    EXPECT_FALSE(Physics2D::Raycast({std::nanf(""), 10}, {0, -1}, 20));
    EXPECT_FALSE(Physics2D::Raycast({0, 10}, {0, -1}, INFINITY));
    // From inside the crate the ray does not hit the crate itself.
    EXPECT_FALSE(Physics2D::Raycast({0, 2.5f}, {0, -1}, 20, Only(0)));
}

TEST(RaycastLimits, SeesObjectsMovedSinceTheLastStep) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(Stack())));
    h.Step(2, Time::FIXED_DELTA);
    // No step follows the move, so the query itself has to take account of the new transform.
    // Centred at 0.5 with height 1, the crate now has its top at 1.
    h.Find("Crate")->SetPosition({5, 0.5f, 0});
    const RaycastHit2D hit = Physics2D::Raycast({5, 10}, {0, -1}, 20, Only(0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST(OverlapCircleQuery, FindsTheFirstSolidColliderOnTheMask) {
    Harness h;
    ASSERT_TRUE(h.LoadText(SceneText(Stack())));
    // The circle spans y -1 to 5 and touches ground, crate and trigger. Its centre lies on the
    // crate, yet Ground is expected, so the choice does not go by distance.
    Collider2D* both = Physics2D::OverlapCircle({0, 2}, 3);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->gameObject().Name(), "Ground"); // created first
    Collider2D* crate = Physics2D::OverlapCircle({0, 2}, 3, Only(0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->gameObject().Name(), "Crate");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 5}, 0.2f), nullptr); // only the trigger is there
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, -1), nullptr);
}
} // namespace
