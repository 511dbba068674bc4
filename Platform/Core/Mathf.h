/*
 * Stateless inline helpers for clamping, interpolation, stepping and wrapping angles.
 */
#pragma once
#include <algorithm>
#include <cmath>

// Scalar helpers shared by the engine and the game.
namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float RAD2DEG = 57.29578f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float EPSILON = 0.00001f;

inline float Clamp(float value, float min, float max) {
    // The upper bound is applied last and wins if the bounds cross: Clamp(5, 10, 0) gives 0.
    return std::min(std::max(value, min), max);
}
inline int Clamp(int value, int min, int max) {
    return std::min(std::max(value, min), max);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
// Clamped linear interpolation: t outside 0..1 gives a or b.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero and give 0 instead. Descending ends work: InverseLerp(10, 0,
    // 5) is 0.5.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
inline float MoveTowards(float current, float target, float max_delta) {
    // Landing on the target within one step prevents overshoot: from 0 to 3 by 2 gives 2, then 3.
    if (std::fabs(target - current) <= max_delta)
        return target;
    return current + (target > current ? max_delta : -max_delta);
}
// Angle in 0..360.
inline float Repeat360(float degrees) {
    // fmod keeps the input's sign, so -90 stays negative and is lifted to 270.
    float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
} // namespace Mathf
