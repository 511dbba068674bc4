#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

// A quick reader for the usual content file: plain strings (no escapes), numbers that need no
// range checks, comments, nesting below a depth. It builds the same document as nlohmann's parser
// and gives up on anything else, which the full parser then reads (and reports, when malformed).
namespace PlainJsonReader {
// False, with out unspecified, when the text is not plain enough to read here.
[[nodiscard]] bool Read(std::string_view text, nlohmann::json& out, int max_depth);
} // namespace PlainJsonReader
