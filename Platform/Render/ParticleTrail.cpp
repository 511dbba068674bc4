/*
 * Ages, drops, records and recolours an emitter's past positions, in that order, so a new point
 * starts at full colour.
 */
#include "Platform/Render/ParticleTrail.h"

#include <algorithm>
#include <cmath>

// A lifetime of 0.5 s makes room for 60 + 2 points.
void ParticleTrail::Reserve(float lifetime) {
    // One point more for the one recorded in the frame the oldest reaches its lifetime.
    const auto points = static_cast<size_t>(std::ceil(std::max(lifetime, 0.0f) * MAX_POINTS_PER_SECOND)) + 2;
    m_room = std::max(m_room, points);
    m_points.reserve(m_room);
}

void ParticleTrail::Update(float dt, float lifetime, Color color, Vector3 position, bool record) {
    for (TrailPoint& point : m_points)
        point.age += dt;
    std::erase_if(m_points, [lifetime](const TrailPoint& point) { return point.age >= lifetime; });
    if (record && lifetime > 0.0f) {
        if (!m_points.empty() && m_points.size() >= m_room)
            m_points.erase(m_points.begin());
        m_points.push_back({position, 0.0f, color});
    }
    // No division by zero: with lifetime 0 the steps above leave no points.
    for (TrailPoint& point : m_points) {
        point.color = color;
        point.color.a = color.a * (1.0f - point.age / lifetime);
    }
}
