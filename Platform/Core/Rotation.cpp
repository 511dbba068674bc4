/*
 * Builds, combines and interpolates rotations held as quaternions, with angles in degrees outside
 * and radians inside. Builders and blends normalize their results, because turning a vector and
 * reading Euler angles hold only for unit length. A quaternion and its negation are the same
 * rotation, so Angle and the blends allow for a negative dot product.
 */
#include "Platform/Core/Rotation.h"

Rotation Rotation::Euler(float x_degrees, float y_degrees, float z_degrees) {
    // A quaternion holds half the turn's angle. In the product below the right factor acts first,
    // hence z, then x, then y.
    const float hx = x_degrees * Mathf::DEG2RAD * 0.5f;
    const float hy = y_degrees * Mathf::DEG2RAD * 0.5f;
    const float hz = z_degrees * Mathf::DEG2RAD * 0.5f;
    const Rotation qx(std::sin(hx), 0, 0, std::cos(hx));
    const Rotation qy(0, std::sin(hy), 0, std::cos(hy));
    const Rotation qz(0, 0, std::sin(hz), std::cos(hz));
    return (qy * qx * qz).Normalized();
}

Rotation Rotation::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float h = degrees * Mathf::DEG2RAD * 0.5f;
    const float s = std::sin(h);
    return Rotation(n.x * s, n.y * s, n.z * s, std::cos(h)).Normalized();
}

Vector3 Rotation::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const float sin_x = Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = ±90 degrees y and z turn about the same axis and only their combination is left, so
    // y takes it all: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sin_x) > 0.99999f) {
        ex = std::copysign(Mathf::PI / 2.0f, sin_x);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sin_x);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {Mathf::Repeat360(ex * Mathf::RAD2DEG), Mathf::Repeat360(ey * Mathf::RAD2DEG),
            Mathf::Repeat360(ez * Mathf::RAD2DEG)};
}

float Rotation::Angle(Rotation a, Rotation b) {
    // The dot product is the cosine of half the angle. Rounding can lift it past 1, where acos
    // gives NaN.
    const float d = std::fabs(Dot(a, b));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * Mathf::RAD2DEG;
}

Rotation Rotation::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < Mathf::EPSILON)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

Rotation Rotation::Nlerp(Rotation a, Rotation b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Rotation(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                    a.w + (sign * b.w - a.w) * t)
        .Normalized();
}

Rotation Rotation::Slerp(Rotation a, Rotation b, float t) {
    t = Mathf::Clamp01(t);
    float cos_theta = Dot(a, b);
    if (cos_theta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cos_theta = -cos_theta;
    }
    // Below about 3.6 degrees of turn sin_theta nears zero and the divisions lose precision; the
    // linear blend is practically equal there.
    if (cos_theta > 0.9995f)
        return Nlerp(a, b, t);
    const float theta = std::acos(cos_theta);
    const float sin_theta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sin_theta;
    const float wb = std::sin(t * theta) / sin_theta;
    return Rotation(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Rotation Rotation::RotateTowards(Rotation from, Rotation to, float max_degrees) {
    const float angle = Angle(from, to);
    // Within a negligible angle the target is taken as it is.
    if (std::fabs(Dot(from, to)) > 0.999999f || angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The test above has ruled out a zero
    // divisor.
    return Slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Rotation Rotation::operator*(Rotation o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Rotation::operator*(Vector3 v) const {
    const Vector3 q(x, y, z);
    // Expands q * v * inverse(q) for a unit quaternion, without forming the two products.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}
