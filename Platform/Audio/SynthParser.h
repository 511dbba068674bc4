#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Audio/SynthDefinition.h"

// What one definition file holds: the good definitions, and one message per bad one.
struct SynthParseResult {
    std::vector<ClipDefinition> clips;
    std::vector<std::string> errors;
};

// Reads sound definitions from the JSON text of one file (format: Content/audio/README.md).
// A bad definition is left out with a message naming it, the field and the reason.
class SynthParser {
public:
    [[nodiscard]] static SynthParseResult Parse(std::string_view json_text);
};
