#pragma once
#include <optional>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/Core/Module.h"

// The program: sets up a world with the given modules, the content and the first scene, then runs
// frames headless (fixed delta, input script, dumps), off-screen or in a window.
class GameApp {
public:
    static std::string DefaultContentDir();

    // Fills options from the arguments, the content folder defaulted; options.program, given,
    // names the messages and the help. An exit code where the run
    // ends here: 2 on a bad argument (the reason on stderr), 0 after --help.
    [[nodiscard]] static std::optional<int> Parse(int argc, const char* const* argv, RunOptions& options);
    // Runs the game; the process's exit code.
    static int Run(const RunOptions& options, const ModuleList& modules);
    // Parses the arguments of the program and runs.
    static int Main(int argc, const char* const* argv, const ProgramIdentity& program,
                    const ModuleList& modules);
};
