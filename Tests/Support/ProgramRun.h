#pragma once
#include <string>

// The game's binary run through the shell: `environment` goes before it (variables, `env -u`,
// `timeout`), `args` after. Its output and its saved data stay in a folder of this call's own, so
// that tests running side by side never read each other's output nor touch the player's progress.
// Returns the exit code.
int RunProgram(const std::string& environment, const std::string& args, std::string& output);
