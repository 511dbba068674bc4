#pragma once
#include <vector>

#include "Platform/Core/Color.h"
#include "Platform/Core/Vector.h"

// A point of a trail: where the emitter was, and the trail's colour faded by the point's age.
struct TrailPoint {
    Vector3 position; // world
    float age = 0.0f; // seconds since it was recorded
    Color color;
};

// The recent positions of an emitter, each fading out over the trail's lifetime. It holds a point
// a frame at up to MAX_POINTS_PER_SECOND frames a second; at a higher frame rate the oldest points
// go early, so a trail never grows past the room made for it.
class ParticleTrail {
public:
    static constexpr float MAX_POINTS_PER_SECOND = 120.0f;

    // Makes room for a trail of lifetime seconds (kept when it is already larger).
    void Reserve(float lifetime);
    // Ages the points by dt seconds and drops those of lifetime seconds or more; then, when
    // recording, adds position. Colours fade linearly from color to transparent over lifetime.
    void Update(float dt, float lifetime, Color color, Vector3 position, bool record);
    void Clear() { m_points.clear(); }
    // Oldest first.
    const std::vector<TrailPoint>& Points() const { return m_points; }

private:
    std::vector<TrailPoint> m_points;
    size_t m_room = 0;
};
