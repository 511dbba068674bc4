#pragma once
#include "Platform/Core/Color.h"
#include "Platform/Core/Vector.h"

// One live particle of a ParticleSystem. The renderer reads position, size and color.
struct Particle {
    Vector3 position;  // world position, as of the system's last update
    float size = 0.0f; // diameter in world units
    Color color;
    // Simulation state: position and velocity in the system's simulation space (world, or
    // the emitter's local space), and age and lifetime in seconds.
    Vector3 simulated;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
};
