#pragma once
#include <string>
#include <vector>

#include "Platform/App/CommandLine.h"

// The whole game as one input script, made of the levels' solutions: from the main menu of a
// fresh store a tap on Play, then each level's solution from the frame its level starts, and a tap
// on the close button of each advert the pacing shows (the level waits under it, paused). It plays
// as it composes, so the script is what the game received.
class GameComposer {
public:
    struct Result {
        std::string script;
        std::vector<int> scenes;   // the scenes after the first menu, in order, the last included
        bool back_at_menu = false; // the menu came back after the levels
        std::string stop;          // why it ended short of the menu
        long frames = 0;
    };

    explicit GameComposer(RunOptions options) : m_options(std::move(options)) {}
    Result Compose() const;

private:
    RunOptions m_options;
};
