#pragma once
#include <string>

#include "Platform/App/CommandLine.h"

// The options of unipede-solve: its own, and the game's (--scene, --content, --screen, --seed,
// --dt, ...) for the level's runs, which are always headless.
struct SolveOptions {
    RunOptions run;
    std::string out;             // the solution's input script; empty: standard output
    std::string forgiveness;     // a solution to measure instead of searching
    std::string danger;          // a solution whose kicks' danger to measure
    std::string checkpoint_cost; // a solution along which to measure what a death costs
    std::string compose;         // the whole game's script to write instead of searching
    long budget = 20000;
    int beam = 6;
    bool help = false;

    bool Parse(int argc, const char* const* argv, std::string& error);
    static std::string Help();
};
