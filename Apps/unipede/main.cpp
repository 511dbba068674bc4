#include "Apps/Tools/Demo.h"
#include "Apps/Tools/GameIdentity.h"
#include "Apps/Tools/GameModules.h"
#include "Apps/Tools/LevelMap.h"
#include "Platform/App/GameApp.h"

// The game on the platform's modules of GameModules(); --demo and --map run its tools instead.
int main(int argc, char** argv) {
    RunOptions options;
    options.program = GameIdentity();
    if (const std::optional<int> exit_code = GameApp::Parse(argc, argv, options))
        return *exit_code;
    if (options.demo)
        return Demo::Main(options);
    if (!options.map.empty())
        return LevelMap::Write(options);
    return GameApp::Run(options, GameModules());
}
