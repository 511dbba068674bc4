#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Core/Vector.h"
#include "Tests/Support/Harness.h"

class PlayerPlatformerController;
class Rigidbody2D;

// A character of the platformer kit resting on a ledge of ground 40 units wide (x -20..20, its top
// at y 0), a unit box whose probes reach 0.6 down, 0.4 to either side, stepped one physics step per
// frame. It runs from the keys (or
// a stick) through a JoystickPC, jumps with space, dashes with left shift; with the mobile input
// its jump comes from an on-screen button at pixel (1180, 100) in place of the keys.
struct KitOptions {
    bool mobile = false;
    nlohmann::json controller = nlohmann::json::object(); // fields over the defaults below
    nlohmann::json dash = nlohmann::json::object();
    Vector2 start{0.0f, 0.52f};
};

class KitWorld {
public:
    // Controller defaults: speed 5, acceleration 2 and deceleration 1 per second, jump force 8,
    // double jump force 6, rise 0.1 to 0.4 s on a flat curve, air control 0.5 s from 1 down to 0.5,
    // lowest air speed 0.2, double jump on. Dash: force 30 for 0.2 s.
    static constexpr float JUMP_FORCE = 8.0f;
    static constexpr float DOUBLE_JUMP_FORCE = 6.0f;
    static constexpr float DT = 0.02f;

    explicit KitWorld(const KitOptions& options = {});

    // Plays the input script from the next frame on (frame numbers count from 0 of the world) for frames.
    void Play(const std::string& script, int frames);
    // Steps frames and returns the character's velocity at the end of each.
    std::vector<Vector2> Velocities(int frames);
    // Frames whose end found the rise holding the upward speed at force.
    static int RiseFrames(const std::vector<Vector2>& velocities, float force);

    GameObject& Character();
    PlayerPlatformerController& Controller();
    Rigidbody2D& Body();
    float Speed();
    bool Loaded() const { return m_loaded; }

    Harness h;

private:
    bool m_loaded = false;
};
