/*
 * Compiles the pattern anew at each call; a malformed one throws std::regex_error.
 */
#include "Tests/Support/Pattern.h"

#include <regex>

bool Pattern::Matches(const std::string& text, const std::string& pattern) {
    return std::regex_match(text, std::regex(pattern));
}

// A group that took no part gives an empty string.
std::vector<std::string> Pattern::Search(const std::string& text, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(pattern)))
        return {};
    return {match.begin(), match.end()};
}
