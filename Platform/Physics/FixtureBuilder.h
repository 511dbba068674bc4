#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class b2Body;
class b2Fixture;
class Collider2D;

// Turns a collider into Box2D fixtures on a body: its shape placed in the body's frame through
// the object's transform (position, rotation, scale), checked, then built.
namespace FixtureBuilder {
// A collider's fixtures: one, or a chain's two (one each way round), kept without the heap.
class Fixtures {
public:
    void Add(b2Fixture* fixture) { m_items[m_count++] = fixture; }
    void Clear() { m_count = 0; }
    bool Empty() const { return m_count == 0; }
    b2Fixture* const* begin() const { return m_items.data(); }
    b2Fixture* const* end() const { return m_items.data() + m_count; }

private:
    std::array<b2Fixture*, 2> m_items{};
    size_t m_count = 0;
};

// The fixtures (none, with a warning, when the placed shape is degenerate); user_data marks them.
Fixtures Build(const Collider2D& collider, b2Body& body, uintptr_t user_data);
// The object's layer as the fixture was last filtered with. It is kept in the fixture's filter
// data, which only the physics' own contact filter reads, so contacts read it off Box2D's memory.
int LayerOf(const b2Fixture& fixture);
// A new layer; Box2D asks the contact filter again.
void SetLayer(b2Fixture& fixture, int layer);
} // namespace FixtureBuilder
