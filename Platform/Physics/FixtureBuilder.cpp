#include "Platform/Physics/FixtureBuilder.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/ShapeCheck.h"

namespace {
// The shape being built and its vertices: kept from one build to the next, so a switch-on does not
// allocate them again.
ColliderShape& ShapeScratch() {
    static thread_local ColliderShape shape;
    return shape;
}
std::vector<b2Vec2>& VertexScratch() {
    static thread_local std::vector<b2Vec2> vertices;
    return vertices;
}

// The collider's shape moved from its object's local space into the body's frame.
const ColliderShape& Place(const Collider2D& collider, const b2Body& body) {
    const GameObject& object = collider.gameObject();
    ColliderShape& shape = ShapeScratch();
    collider.ShapeInto(shape);
    for (Vector2& p : shape.points) {
        const Vector3 world = object.TransformPoint(Vector3(p));
        const b2Vec2 local = b2MulT(body.GetTransform(), b2Vec2(world.x, world.y));
        p = {local.x, local.y};
    }
    const Vector3 scale = object.LossyScale();
    shape.radius *= std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

std::vector<b2Vec2>& Vertices(const std::vector<Vector2>& points) {
    std::vector<b2Vec2>& vertices = VertexScratch();
    vertices.clear();
    for (Vector2 p : points)
        vertices.emplace_back(p.x, p.y);
    return vertices;
}

// One winding of a chain; Box2D's chains are solid from one side only.
void MakeChain(b2ChainShape& chain, const std::vector<b2Vec2>& v, bool loop) {
    const int32 count = static_cast<int32>(v.size());
    if (loop) {
        chain.CreateLoop(v.data(), count);
        return;
    }
    // Ghost vertices continue the end segments straight on, so the ends have no corner.
    const b2Vec2 before = v[0] + (v[0] - v[1]);
    const b2Vec2 after = v[count - 1] + (v[count - 1] - v[count - 2]);
    chain.CreateChain(v.data(), count, before, after);
}

b2FixtureDef Definition(const Collider2D& collider, uintptr_t user_data) {
    b2FixtureDef def;
    def.friction = collider.Friction();
    def.restitution = collider.Bounciness();
    // Triggers weigh nothing; the body's mass is scaled from the solid shapes.
    def.density = collider.IsTrigger() ? 0.0f : 1.0f;
    def.isSensor = collider.IsTrigger();
    def.filter.groupIndex = static_cast<int16>(collider.gameObject().Layer());
    def.userData.pointer = user_data;
    return def;
}
} // namespace

namespace FixtureBuilder {

int LayerOf(const b2Fixture& fixture) {
    return fixture.GetFilterData().groupIndex;
}

void SetLayer(b2Fixture& fixture, int layer) {
    b2Filter filter = fixture.GetFilterData();
    filter.groupIndex = static_cast<int16>(layer);
    fixture.SetFilterData(filter);
}

Fixtures Build(const Collider2D& collider, b2Body& body, uintptr_t user_data) {
    const ColliderShape& shape = Place(collider, body);
    if (std::string error = ShapeCheck::Shape(shape); !error.empty()) {
        Log::Warning("Physics: " + collider.TypeName() + " on '" + collider.gameObject().Path() +
                     "' has no shape: " + error + " at the object's current scale");
        return {};
    }
    b2FixtureDef def = Definition(collider, user_data);
    Fixtures fixtures;
    switch (shape.kind) {
    case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = {shape.points[0].x, shape.points[0].y};
        circle.m_radius = shape.radius;
        def.shape = &circle;
        fixtures.Add(body.CreateFixture(&def));
        break;
    }
    case ColliderShape::Kind::Polygon: {
        const std::vector<b2Vec2>& vertices = Vertices(shape.points);
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        def.shape = &polygon;
        fixtures.Add(body.CreateFixture(&def));
        break;
    }
    case ColliderShape::Kind::Chain: {
        // Both windings, so the chain is solid from both sides and still smooth at its joints.
        std::vector<b2Vec2>& vertices = Vertices(shape.points);
        for (int pass = 0; pass < 2; ++pass) {
            b2ChainShape chain;
            MakeChain(chain, vertices, shape.loop);
            def.shape = &chain;
            fixtures.Add(body.CreateFixture(&def));
            std::reverse(vertices.begin(), vertices.end());
        }
        break;
    }
    }
    return fixtures;
}
} // namespace FixtureBuilder
