/*
 * Samples a keyed curve: outside the keys it holds the end value, inside it blends the two
 * surrounding keys. The search relies on keys sorted by ascending time.
 */
#include "Platform/Core/Curve.h"

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    std::size_t i = 1;
    while (keys[i].time < time)
        ++i;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Tangents are slopes per unit of time, so span scales them. Linear(0, 0, 2, 10) has slope 5,
    // and at time 1 this gives 1.25 + 5 - 1.25 = 5.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.out_tangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.in_tangent;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}
