// Joins physics to every world and adds each body's state to the headless dump.
#include <nlohmann/json.hpp>

#include "Platform/App/DumpWriter.h"
#include "Platform/App/Module.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/PhysicsSystem.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {
constexpr int PHYSICS_MODULE_PRIORITY = 10;

std::string BodyTypeName(RigidbodyType2D type) {
    // Uses the names registered for scene data, so Static gives "static". The "?" remains for a
    // value without a registered name.
    if (const EnumInfo* info = ComponentRegistry::FindEnum(typeid(RigidbodyType2D)))
        for (const auto& [name, value] : info->values)
            if (value == static_cast<int>(type))
                return name;
    return "?";
}

void DumpBody(const GameObject& object, nlohmann::json& entry) {
    const Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
    if (!body)
        return;
    // The getters read Box2D while the body is simulated, so the dump shows live motion, with the
    // spin in degrees per second.
    const Vector2 v = body->Velocity();
    entry["body"] = {{"type", BodyTypeName(body->BodyType())},
                     {"velocity", nlohmann::json::array({v.x, v.y})},
                     {"angularVelocity", body->AngularVelocity()}};
}

// The constant exists so that its initializer registers the module; Start and Stop then run with
// the world they are given.
[[maybe_unused]] const bool s_module = Modules::Add(
    {"physics", PHYSICS_MODULE_PRIORITY, [](World& world, const RunOptions&) { PhysicsSystem::Start(world); },
     [](World& world) { PhysicsSystem::Stop(world); }});
// The comma drops the hook call's result and gives the constant a value.
[[maybe_unused]] const bool s_dump = (DumpWriter::AddObjectHook(DumpBody), true);
} // namespace
