#pragma once
#include "Platform/Core/Vector.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

// What Component::OnCollisionEnter receives: the other party of a solid contact that began in
// the last physics step. Pointers stay valid until the end of the frame.
struct Collision2D {
    Collider2D* collider = nullptr;     // the other collider
    Collider2D* own_collider = nullptr; // this side's collider
    GameObject* game_object = nullptr;  // the other collider's object
    Rigidbody2D* rigidbody = nullptr;   // the other collider's body; nullptr when it is static
    // False only when a one-way collider let the other body through from below.
    bool enabled = true;
    Vector2 point;             // world position of the contact
    Vector2 normal;            // unit, pointing from the other collider toward this one
    Vector2 relative_velocity; // the other's velocity minus this side's, at the point, as it began
    // This side's body's linear velocity as the contact began (zero when static): the step that
    // reported the contact has already solved it, so the body itself tells how it leaves.
    Vector2 velocity;
};
