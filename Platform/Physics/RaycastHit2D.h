#pragma once
#include "Platform/Core/Vector.h"

class Collider2D;

// The closest hit of a ray cast; empty (false) when the ray hit nothing. The collider pointer
// stays valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;         // world position of the hit
    Vector2 normal;        // unit surface normal at the hit
    float distance = 0.0f; // from the ray's origin, in world units

    explicit operator bool() const { return collider != nullptr; }
};
