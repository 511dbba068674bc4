#pragma once
#include <string>

// Process-wide flags the game adds to every dump line (the joystick's input switch).
namespace DumpFlags {
void Add(const std::string& name, bool (*read)());
} // namespace DumpFlags
