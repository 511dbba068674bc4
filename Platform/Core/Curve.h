#pragma once
#include <cstddef>
#include <vector>

// A value curve: keys of time, value and tangents, evaluated as cubic Hermite segments and
// clamped to its first and last keys.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float in_tangent = 0.0f;
    float out_tangent = 0.0f;
};

struct Curve {
    std::vector<CurveKey> keys;

    float Evaluate(float time) const;
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value) { return Curve{{{0.0f, value, 0.0f, 0.0f}}}; }
};
