#pragma once
#include "Platform/Core/Vector.h"

// An orientation as a unit quaternion. The game's objects turn about z, but the
// full form keeps Euler round trips and interpolation honest.
struct Rotation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Rotation() = default;
    constexpr Rotation(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Rotation Identity() { return {}; }
    // From Euler angles in degrees, applied z, then x, then y.
    static Rotation Euler(float x_degrees, float y_degrees, float z_degrees);
    static Rotation Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Rotation AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, each in 0..360.
    Vector3 EulerAngles() const;
    // The z angle in degrees, in 0..360 (the angle of a 2D object).
    float ZAngle() const { return EulerAngles().z; }

    static float Dot(Rotation a, Rotation b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle between two rotations in degrees.
    static float Angle(Rotation a, Rotation b);
    // Normalized linear interpolation along the shorter arc, t clamped to 0..1.
    static Rotation Nlerp(Rotation a, Rotation b, float t);
    // Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Rotation Slerp(Rotation a, Rotation b, float t);
    // Turns from toward to by at most max_degrees; within a negligible angle it is to.
    static Rotation RotateTowards(Rotation from, Rotation to, float max_degrees);

    Rotation Normalized() const;
    Rotation Inverse() const { return {-x, -y, -z, w}; }
    Rotation operator*(Rotation o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Rotation&) const = default;
};
