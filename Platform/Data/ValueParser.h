#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Platform/Core/ComponentRegistry.h"

// Scene-data values to and from JSON, by field kind. Parse functions return an empty text on
// success, or what is wrong.
namespace ValueParser {
// The largest size of any number in scene data: far beyond any level, and small enough that
// Box2D, the renderer and the sums of transforms stay finite.
inline constexpr double MAX_MAGNITUDE = 1e6;

bool IsReference(FieldKind kind);
std::string ParseFloat(const nlohmann::json& value, float& out);
// A whole number that fits an int.
std::string ParseInt(const nlohmann::json& value, int& out);
std::string Parse(const FieldInfo& field, const nlohmann::json& value, void* address);
std::string ParseVector3(const nlohmann::json& value, Vector3& out, float default_z = 0.0f);
std::string ParseColor(const nlohmann::json& value, Color& out);
std::string ParseCurve(const nlohmann::json& value, Curve& out);
std::string ParseArgument(const OperationInfo& operation, const nlohmann::json& value,
                          OperationArgument& out);
// A field's current value for dumps; references as the target's path.
nlohmann::json Write(const FieldInfo& field, const void* address);
} // namespace ValueParser
