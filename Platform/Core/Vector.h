/*
 * Provides plain value types for 2D and 3D float arithmetic. Operations return new values; only
 * the compound assignments change their object, each by way of the matching binary operator.
 * Lengths, distances and unit vectors build on Magnitude, and == compares components exactly,
 * without a tolerance.
 */
#pragma once
#include "Platform/Core/Mathf.h"

// 2D vector of 32-bit floats: world units, or screen pixels for joystick offsets.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared, provided the limit is squared too: (3,
    // 4) gives 25, to be held against 5 * 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Unit vector, or zero when the length is EPSILON or less.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > Mathf::EPSILON ? Vector2(x / length, y / length) : Vector2();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float max_delta);

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// 3D vector of 32-bit floats; the game's positions keep z.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 may stand where a Vector3 is expected; z becomes 0, which loses
    // the depth of a position that went through XY().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        const float length = Magnitude();
        // A length of EPSILON or less gives zero instead of a division by almost nothing, so
        // callers must not count on a result of length 1.
        return length > Mathf::EPSILON ? Vector3(x / length, y / length, z / length) : Vector3();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of the arguments matters: (1, 0, 0) and (0, 1, 0) give (0, 0, 1), and swapping
        // them gives (0, 0, -1).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_delta);
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

inline Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float max_delta) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    // Returning target itself avoids overshoot and rounding, so callers can test arrival with ==.
    // The zero test matters only for a negative max_delta, where equal points would otherwise
    // divide by zero.
    if (distance <= max_delta || distance == 0.0f)
        return target;
    // From (0, 0) towards (3, 4) with max_delta 2, distance is 5 and the step is (1.2, 1.6). A
    // negative max_delta moves away from target.
    return current + delta / distance * max_delta;
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float max_delta) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= max_delta || distance == 0.0f)
        return target;
    // Here z counts towards the distance, so a difference in depth uses up part of max_delta.
    return current + delta / distance * max_delta;
}
