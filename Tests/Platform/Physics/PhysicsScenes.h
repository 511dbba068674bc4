#pragma once
#include <string>

#include "Platform/Core/Vector.h"

// Scene-data builders for the physics scenarios: a 40-unit static ground on the ground layer
// (top at y = 0), dynamic balls of radius 0.5, boxes and triggers, each with a ContactRecorder.
namespace PhysicsScenes {
inline std::string Number(float v) {
    return std::to_string(v);
}
inline std::string At(Vector2 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + "]";
}

// {"objects": [objects]}.
inline std::string SceneText(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

inline std::string Ground() {
    return R"({"name": "Ground", "layer": 8, "position": [0, -0.5], "components": [
        {"type": "BoxCollider2D", "m_size": [40, 1]}, {"type": "ContactRecorder"}]})";
}

// A ball with extra Rigidbody2D fields (", ..." text) and extra object properties.
inline std::string Ball(Vector2 position, const std::string& body_fields = "",
                        const std::string& object_extra = "") {
    return R"({"name": "Ball", "tag": "Player", "position": )" + At(position) + object_extra +
           R"(, "components": [{"type": "Rigidbody2D")" + body_fields +
           R"(}, {"type": "CircleCollider2D", "m_radius": 0.5}, {"type": "ContactRecorder"}]})";
}

// A body-less box collider (static, following its transform), trigger or solid.
inline std::string Box(const std::string& name, Vector2 position, Vector2 size, bool trigger,
                       const std::string& collider_fields = "") {
    return R"({"name": ")" + name + R"(", "position": )" + At(position) +
           R"(, "components": [{"type": "BoxCollider2D", "m_size": )" + At(size) + R"(, "m_is_trigger": )" +
           (trigger ? "true" : "false") + collider_fields + R"(}, {"type": "ContactRecorder"}]})";
}
} // namespace PhysicsScenes
