/*
 * Keeps one list for the whole process, so tests must clear it between runs.
 */
#include "Tests/Support/Recorder.h"

namespace {
std::vector<std::string>& List() {
    // Built on first use, so other static initializers can add entries.
    static std::vector<std::string> list;
    return list;
}
} // namespace

void Recorder::Clear() {
    List().clear();
}
void Recorder::Add(std::string entry) {
    List().push_back(std::move(entry));
}
const std::vector<std::string>& Recorder::Entries() {
    return List();
}

std::string Recorder::Joined() {
    std::string out;
    for (const auto& e : List())
        out += (out.empty() ? "" : " ") + e;
    return out;
}
