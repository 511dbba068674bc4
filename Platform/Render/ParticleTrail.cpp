/*
 * Ages, drops, adds and recolours an emitter's trail points in one step.
 */
#include "Platform/Render/ParticleTrail.h"

#include <algorithm>

void ParticleTrail::Update(float dt, float lifetime, Color color, Vector3 position, bool record) {
    for (TrailPoint& point : m_points)
        point.age += dt;
    // Dropping comes before the fade, so age / lifetime stays below 1 and a lifetime of 0 leaves
    // no point to divide for.
    std::erase_if(m_points, [lifetime](const TrailPoint& point) { return point.age >= lifetime; });
    if (record && lifetime > 0.0f)
        m_points.push_back({position, 0.0f, color});
    for (TrailPoint& point : m_points) {
        point.color = color;
        point.color.a = color.a * (1.0f - point.age / lifetime);
    }
}
