/*
 * Checks that the same scene, run twice for the same number of frames, gives bit-identical motion.
 * Course builds the scene text, RunCourse plays it in a new Harness and feeds each body's state
 * after each frame into one running hash, and the test compares the final hashes.
 */
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

#include "Platform/Physics/Rigidbody2D.h"
#include "Tests/Platform/Physics/PhysicsScenes.h"
#include "Tests/Support/Harness.h"

using namespace PhysicsScenes;

namespace {
// Balls tumbling over a box, a polygon, a chain, a one-way shelf and a trigger.
std::string Course() {
    std::string objects = Ground() + "," + Box("Step", {1, 0.5f}, {2, 1}, false) + "," +
                          Box("Shelf", {-2, 3}, {3, 0.2f}, false, R"(, "m_one_way": true)") + "," +
                          Box("Gate", {0, 2}, {1, 4}, true) + "," +
                          R"({"name": "Wedge", "position": [-3, 0], "components": [
                              {"type": "PolygonCollider2D", "m_points": [[0, 0], [2, 0], [0, 1.5]]}]},
                             {"name": "Hill", "components": [
                              {"type": "EdgeCollider2D", "m_points": [[3, 0], [5, 1], [7, 0.5], [9, 2]]}]})";
    // Positions are staggered and masses run from 1 to 3.5, so the balls land at different times.
    for (int i = 0; i < 6; ++i)
        objects += "," + Ball({-3.0f + 1.1f * static_cast<float>(i), 4.0f + 0.7f * static_cast<float>(i)},
                              R"(, "m_mass": )" + Number(1.0f + 0.5f * static_cast<float>(i)));
    return objects;
}

// Works on the bit pattern, so even a difference in the last bit of a float changes the hash.
// Order counts too.
uint64_t Mix(uint64_t hash, float value) {
    hash ^= std::bit_cast<uint32_t>(value);
    return hash * 1099511628211ull;
}

// A hash of every body's pose and velocity after each of frames frames.
uint64_t RunCourse(int frames) {
    Harness h;
    EXPECT_TRUE(h.LoadText(SceneText(Course())));
    std::vector<Rigidbody2D*> bodies;
    // Collected once; both runs must list the bodies in the same order for their hashes to match.
    h.world().FindObjectsByType(bodies);
    uint64_t hash = 14695981039346656037ull;
    for (int frame = 0; frame < frames; ++frame) {
        h.Step();
        for (Rigidbody2D* body : bodies) {
            const Vector3 p = body->gameObject().Position();
            for (float value : {p.x, p.y, body->gameObject().GetRotation().ZAngle(), body->Velocity().x,
                                body->Velocity().y, body->AngularVelocity()})
                hash = Mix(hash, value);
        }
    }
    return hash;
}

TEST(PhysicsDeterminism, SameSceneSameFramesSameBodyStates) {
    const uint64_t first = RunCourse(300);
    EXPECT_EQ(RunCourse(300), first);
    EXPECT_NE(RunCourse(299), first); // the hash does see the motion
}
} // namespace
