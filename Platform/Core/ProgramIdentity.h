#pragma once
#include <string>

// Who the program on the platform is: the platform names no game of its own.
struct ProgramIdentity {
    std::string name;  // the command, the prefix of its messages and the data folder's maker
    std::string title; // the window's title and the data folder's own name
    // The help's paragraph under the usage line, and the lines of the options that run the
    // program's own tools; each ends with a line break.
    std::string about;
    std::string tool_options;
};
