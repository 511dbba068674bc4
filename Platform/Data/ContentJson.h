#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Parses the JSON of a content file (comments allowed). Refuses text that nests deeper than
// MAX_DEPTH, which the recursive readers, copies and writers of a document could not hold.
namespace ContentJson {
inline constexpr int MAX_DEPTH = 400;
// False with what is wrong in error ("malformed JSON: ...", shortened).
[[nodiscard]] bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
} // namespace ContentJson
