#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Platform/Core/ComponentRegistry.h"

// Scene-data values to and from JSON, by field kind. Parse functions return an empty text on
// success, or what is wrong.
namespace ValueParser {
bool IsReference(FieldKind kind);
std::string Parse(const FieldInfo& field, const nlohmann::json& value, void* address);
std::string ParseVector3(const nlohmann::json& value, Vector3& out, float default_z = 0.0f);
std::string ParseColor(const nlohmann::json& value, Color& out);
std::string ParseCurve(const nlohmann::json& value, Curve& out);
std::string ParseArgument(const OperationInfo& operation, const nlohmann::json& value,
                          OperationArgument& out);
// A field's current value for dumps; references as the target's path.
nlohmann::json Write(const FieldInfo& field, const void* address);
} // namespace ValueParser
