/*
 * Writes a small platformer scene as JSON, loads it through the harness and drives it one physics
 * step per frame. The scene's parts refer to one another by id: the controller and the dash name
 * "keys" and "effect", the on-screen button names "character". Tests script input with Play,
 * sample the motion with Velocities and measure jumps with RiseFrames. The accessors look the
 * character up anew at each call, so they need a scene that loaded.
 */
#include "Tests/Support/KitWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/PlatformerKit/PlayerPlatformerController.h"
#include "Tests/Support/Fields.h"

namespace {
using json = nlohmann::json;

// Overrides replace whole top-level fields and leave the others at their defaults:
// {"m_can_double_jump": false} changes that one alone, while a new curve replaces all the points
// of the old. Anything but a JSON object is ignored.
json Controller(const json& overrides) {
    json c = {{"type", "PlayerPlatformerController"},
              {"m_joystick", "keys"},
              {"m_movement_speed", 5},
              {"m_movement_aceleration", 2},
              {"m_movement_desaceleration", 1},
              {"m_speed_reduction_on_air_curve", json::array({json::array({0, 1}), json::array({1, 0.5})})},
              {"m_air_desaceleration_time", 0.5},
              {"m_jump_force", KitWorld::JUMP_FORCE},
              {"m_double_jump_force", KitWorld::DOUBLE_JUMP_FORCE},
              {"m_max_jump_time", 0.4},
              {"m_min_jump_time", 0.1},
              {"m_jump_speed_curve", 1},
              {"m_can_double_jump", true},
              {"m_minimun_air_speed", 0.2}};
    if (overrides.is_object())
        c.update(overrides);
    return c;
}

// Takes overrides by the same rule as Controller. The effect is the character's child with id
// "effect", which starts inactive.
json Dash(const json& overrides) {
    json d = {{"type", "Dash"},
              {"m_joystick", "keys"},
              {"m_dash_force", 30},
              {"m_dash_time", 0.2},
              {"m_particle_effect", "effect"}};
    if (overrides.is_object())
        d.update(overrides);
    return d;
}

// Press and release call two operations on the same component. The target is the mobile input, so
// this canvas belongs only in a scene built with mobile set.
json JumpButton() {
    const json target = {{"object", "character"}, {"type", "PlayerInputPlatformerMobile"}};
    return {
        {"name", "Canvas"},
        {"components", json::array({{{"type", "Canvas"}}})},
        {"children",
         json::array(
             {{{"name", "JumpButton"},
               {"position", json::array({1180, 100})},
               {"components",
                json::array({{{"type", "Image"}, {"m_shape", "circle"}, {"m_size", {120, 120}}},
                             {{"type", "Button"},
                              {"m_on_down", {{{"target", target}, {"operation", "OnJumpButtonDown"}}}},
                              {"m_on_up", {{{"target", target}, {"operation", "OnJumpButtonUp"}}}}}})}}})}};
}

// With the default start the box's centre is at y 0.52 and its half height is 0.5, so it begins
// 0.02 above the ground's top and settles in the first frames.
std::string KitScene(const KitOptions& o) {
    // Just one of the two input components goes on the character; the joystick object is there in
    // both cases, as movement reads it either way.
    const json input = o.mobile ? json{{"type", "PlayerInputPlatformerMobile"}}
                                : json{{"type", "PlayerInputPlatformerPC"},
                                       {"m_jump_key", "space"},
                                       {"m_dash_key", "leftshift"},
                                       {"m_attack_key", "x"}};
    json character = {
        {"name", "Character"},
        {"id", "character"},
        {"position", {o.start.x, o.start.y}},
        {"components", json::array({{{"type", "Rigidbody2D"}, {"m_fixed_rotation", true}},
                                    {{"type", "BoxCollider2D"}, {"m_size", {1, 1}}},
                                    input,
                                    {{"type", "IsTouchingGround"},
                                     {"m_ground_mask", {"Ground"}},
                                     {"m_jump_raycast_distance", 0.6},
                                     {"m_jump_raycast_amplitude", 0.4}},
                                    Controller(o.controller),
                                    Dash(o.dash)})},
        {"children", json::array({{{"name", "DashEffect"}, {"id", "effect"}, {"active", false}}})}};
    json objects = json::array(
        {{{"name", "Ground"},
          {"layer", "Ground"},
          {"position", {0, -0.5}},
          {"components", json::array({{{"type", "BoxCollider2D"}, {"m_size", {40, 1}}}})}},
         {{"name", "Keys"}, {"id", "keys"}, {"components", json::array({{{"type", "JoystickPC"}}})}},
         character});
    if (o.mobile)
        objects.push_back(JumpButton());
    return json{{"objects", objects}}.dump();
}
} // namespace

// A failed load is only noted here; check Loaded() before using the accessors, which dereference
// what they find.
KitWorld::KitWorld(const KitOptions& options) {
    m_loaded = h.LoadText(KitScene(options));
}

// Frame numbers in the script are relative to the call, while the harness counts from its own
// start, so they are shifted by the frames already stepped. After 30 frames, a line that begins
// with 5 is passed on beginning with 35. The new script replaces the previous one, including input
// it had yet to deliver.
void KitWorld::Play(const std::string& script, int frames) {
    std::istringstream lines(script);
    std::string shifted;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        long frame = 0;
        std::string rest;
        // Lines need to open with a frame number: if this read fails, frame is 0 and rest stays
        // empty, losing the line's text.
        words >> frame;
        // The rest keeps its leading space, which separates it from the new number.
        std::getline(words, rest);
        shifted += std::to_string(frame + h.Frame()) + rest + "\n";
    }
    EXPECT_TRUE(h.SetInput(shifted)) << shifted;
    h.Step(frames, DT);
}

std::vector<Vector2> KitWorld::Velocities(int frames) {
    std::vector<Vector2> out;
    for (int i = 0; i < frames; ++i) {
        h.Step(1, DT);
        out.push_back(Body().Velocity());
    }
    return out;
}

// Counts matches wherever they fall, not just an unbroken run: upward speeds 8, 8, 7.6 with force
// 8 give 2. The tolerance absorbs float rounding yet is far smaller than the gap between the two
// jump forces.
int KitWorld::RiseFrames(const std::vector<Vector2>& velocities, float force) {
    int frames = 0;
    for (const Vector2& v : velocities)
        frames += std::fabs(v.y - force) < 1e-4f;
    return frames;
}

GameObject& KitWorld::Character() {
    return *h.Find("Character");
}

PlayerPlatformerController& KitWorld::Controller() {
    return *Character().GetComponent<PlayerPlatformerController>();
}

Rigidbody2D& KitWorld::Body() {
    return *Character().GetComponent<Rigidbody2D>();
}

// Read by field name, so the string has to match the controller's field.
float KitWorld::Speed() {
    return FieldOf<float>(Controller(), "m_current_speed_normalized");
}
