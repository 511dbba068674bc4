#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

// A quick reader for the usual content file: plain strings (no escapes), numbers that need no
// range checks, comments, nesting below a depth. It builds the same document as nlohmann's parser
// and gives up on anything else, which the full parser then reads (and reports, when malformed).
namespace PlainJsonReader {
// False, with out unspecified, when the text is not plain enough to read here.
[[nodiscard]] bool Read(std::string_view text, nlohmann::json& out, int max_depth);
// The texts of the elements of the array under key in the object that is the whole text, once the
// whole text is found plain (each element then reads with max_depth - 2); nothing when the text is
// not plain, not an object, or has no such array (its last value under key counts).
std::optional<std::vector<std::string_view>> Elements(std::string_view text, std::string_view key,
                                                      int max_depth);
} // namespace PlainJsonReader
