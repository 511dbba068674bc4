/*
 * Splits the command line in two: the tool's own options are taken here, and the remaining words
 * are gathered for the game's parser, which fills run. Defaults for run are set before that parser
 * and the headless flag after it, so the game's options can replace the first but not the second.
 */
#include "SolveOptions.h"

#include <charconv>
#include <vector>

#include "Apps/Tools/GameIdentity.h"

namespace {
// The whole text must be a number: "20x", an empty text, "0" and a value too large for T fail. A
// refused text can still have written out, as "20x" writes 20, so the caller must stop on false.
template <typename T>
bool ParsePositive(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end && out > 0;
}
} // namespace

bool SolveOptions::Parse(int argc, const char* const* argv, std::string& error) {
    // The game's parser expects the program's name first, as main receives it.
    std::vector<const char*> game{argv[0]};
    run.program = GameIdentity();
    run.scene = "1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Lists the options that take a value and must match the branches below. One left out here
        // would read past the last argument when its value is missing; one without a branch would
        // be dropped and its value handed to the game.
        const bool own = arg == "--out" || arg == "--budget" || arg == "--beam" || arg == "--forgiveness" ||
                         arg == "--danger" || arg == "--checkpoint-cost" || arg == "--compose";
        if (own && i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // A branch steps i over the value it takes. For --budget and --beam that happens inside
        // the condition: a good number makes the condition false, and the chain then ends without
        // effect because own is true.
        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--out")
            out = argv[++i];
        else if (arg == "--forgiveness")
            forgiveness = argv[++i];
        else if (arg == "--danger")
            danger = argv[++i];
        else if (arg == "--checkpoint-cost")
            checkpoint_cost = argv[++i];
        else if (arg == "--compose")
            compose = argv[++i];
        else if (arg == "--budget" && !ParsePositive(argv[++i], budget))
            return error = "--budget takes a whole number of trials, at least 1", false;
        else if (arg == "--beam" && !ParsePositive(argv[++i], beam))
            return error = "--beam takes a whole number of nodes, at least 1", false;
        else if (!own)
            game.push_back(argv[i]);
    }
    // Runs even after --help, so a wrong game option is reported instead of the help text.
    if (!CommandLine::Parse(static_cast<int>(game.size()), game.data(), run, error))
        return false;
    run.headless = true;
    return true;
}

// The numbers in this text (20000 trials, a beam of 6, 20 trials by 3 frames and 5 degrees, 13
// angles, 8 frames) are written by hand and must follow the constants and defaults they repeat.
std::string SolveOptions::Help() {
    return R"(Usage: unipede-solve [options]

Searches kick sequences headless from a level's start and writes the first that reaches the
statue as an input script for unipede --input. Each trial plays the level from its start in
this process; a beam of the furthest positions along the level's guide path (its "GuidePath"
object, or the start, the checkpoints and the statue) is kept, deaths penalized.

Options:
  --scene INDEX|FILE   the level: an index of Content/scenes.json or a scene file (default 1)
  --out FILE           write the solution here (default: standard output)
  --budget N           trials at most (default 20000)
  --beam N             positions kept after each kick (default 6)
  --forgiveness FILE   measure the solution in FILE instead of searching: for each kick, 20
                       seeded trials move its release by up to 3 frames and turn its aim by
                       up to 5 degrees (the whole drag made earlier or later); prints a
                       table row with the worst kick's share
  --danger FILE        measure the solution in FILE instead of searching: for each kick, the
                       share of 13 launch angles (0 to 180 degrees by 15, a 100-pixel drag
                       held 8 frames) after which the ball dies within 15 seconds; prints
                       each kick's share and a table row with the level's; a kick whose
                       "touch began" line follows a line "# first meeting: <idea>" is named
                       with its idea, and the row says how the first meetings did
  --checkpoint-cost FILE
                       play the solution in FILE and print the most play a death along it
                       costs: the time since the ball last stood where a reset puts it back
  --compose FILE       write the whole game's script to FILE instead of searching: from the
                       main menu of a fresh store a tap on Play, each level's solution
                       (Content/replays/levelNN.txt) from the frame its level starts, a tap
                       on each advert's close button, until the menu comes back
  --content DIR, --screen WxH, --seed N, --dt SECONDS
                       as for unipede (the screen decides where the drags are)
  -h, --help           this text

A progress bar is drawn on stderr when it is a terminal. Exit codes: 0 solved (or measured),
1 not solved within the budget (or measured on a script that does not finish the level, or
composed short of the menu), 2 bad arguments or a level that does not load.
)";
}
