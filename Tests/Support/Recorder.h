#pragma once
#include <string>
#include <vector>

// A process-wide list of what happened, in order, for tests of hook and frame order.
namespace Recorder {
void Clear();
void Add(std::string entry);
const std::vector<std::string>& Entries();
// Entries joined with spaces, for readable assertions.
std::string Joined();
} // namespace Recorder
