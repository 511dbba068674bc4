#pragma once
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class Collider2D;

// Turns a collider into Box2D fixtures on a body: its shape placed in the body's frame through
// the object's transform (position, rotation, scale), checked, then built.
namespace FixtureBuilder {
// The fixtures (none, with a warning, when the placed shape is degenerate); user_data marks them.
std::vector<b2Fixture*> Build(const Collider2D& collider, b2Body& body, uintptr_t user_data);
} // namespace FixtureBuilder
