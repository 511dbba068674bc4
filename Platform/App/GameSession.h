#pragma once
#include <memory>
#include <string>

#include "Platform/App/CommandLine.h"
#include "Platform/App/InputScript.h"
#include "Platform/Core/World.h"
#include "Platform/Data/SceneLoader.h"

// One run of the game in this process: the world with the program's modules, the content's layers and
// scene list, the first scene, and the input script: headless the frame's input, in a window
// played beside the window's. The program
// runs one; the solver runs thousands in a row, each from the same start (the fixed frame delta and
// seed make them exact).
class GameSession {
public:
    // Resets the clock, the input and the random source, and reads the script of options.input.
    GameSession(RunOptions options, ModuleList modules);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Headless input from script text in place of options.input; call before Start.
    bool SetScript(const std::string& text, std::string& error);
    // Loads the content and the first scene; false, with the reason on stderr or in the log, if bad.
    bool Start();
    // One headless frame of options.dt.
    void Step() { m_world->Frame(m_options.dt); }

    World& world() { return *m_world; }
    // The script of options.input: headless the frame's input, in a window played beside it.
    InputScript& script() { return m_script; }
    const RunOptions& options() const { return m_options; }

private:
    RunOptions m_options;
    ModuleList m_modules;
    InputScript m_script;
    std::unique_ptr<World> m_world;
    SceneLoader m_loader;
    bool m_started = false;
};
