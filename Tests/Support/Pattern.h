#pragma once
#include <string>
#include <vector>

// Regular expressions (ECMAScript) for tests, built here so that no test file compiles <regex>.
namespace Pattern {
// Whether the whole text matches pattern.
bool Matches(const std::string& text, const std::string& pattern);
// The first match of pattern in text, then each of its groups; empty when there is none.
std::vector<std::string> Search(const std::string& text, const std::string& pattern);
} // namespace Pattern
