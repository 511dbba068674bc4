/*
 * Parses the options, runs one mode and returns its exit code. Compose and checkpoint cost come
 * first and set up their own runs; danger, forgiveness and search share one LevelTrial, which is
 * first checked to load the level. The two kick measures also need a script that finishes the
 * level, which LoadFinishedSolution establishes. Measured rows go to stdout and messages to
 * stderr, so the rows can be collected by themselves.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "Apps/Tools/Demo.h"
#include "Apps/Tools/GameComposer.h"
#include "BeamSearch.h"
#include "CheckpointCost.h"
#include "Danger.h"
#include "FirstMeetings.h"
#include "Forgiveness.h"
#include "Platform/Core/ContentFiles.h"
#include "Platform/Core/Log.h"
#include "SolveOptions.h"

namespace {
// After the script's last event the level may still play a closing cinematic.
constexpr long CLOSING_FRAMES = 3600;

// The last event's frame plus the closing time: a script ending at frame 1200 may run to 4800, an
// empty one to 3600.
long LastFrame(const InputScript& script) {
    return (script.Events().empty() ? 0 : script.Events().back().frame) + CLOSING_FRAMES;
}

// The kicks of a solution that finishes the level: measures of a script that falls short would
// count its own failure as slack or as danger.
bool LoadFinishedSolution(const SolveOptions& options, const std::string& path, std::vector<Kick>& kicks,
                          int& code) {
    // The caller returns code as the exit code when this gives false; on success code is left as
    // it was.
    InputScript script;
    std::string error;
    if (!script.Load(path, error)) {
        std::fprintf(stderr, "unipede-solve: %s\n", error.c_str());
        return code = 2, false;
    }
    // Keys are left out of kicks, so a script of keys alone stops here.
    kicks = Kicks::FromScript(script);
    if (kicks.empty()) {
        std::fprintf(stderr, "unipede-solve: %s has no kicks\n", path.c_str());
        return code = 2, false;
    }
    // The file itself is played, not the kicks read from it, so its key lines take part in this
    // check.
    RunOptions played = options.run;
    played.input = path;
    if (Demo::PlayHeadless(played, LastFrame(script)) < 0) {
        std::fprintf(stderr, "unipede-solve: %s does not finish the level\n", path.c_str());
        return code = 1, false;
    }
    return true;
}

// The index of the worst share, the first one on a tie. An empty list gives 0, which the callers
// use as an index, so there must be at least one share.
template <typename Share>
size_t Worst(const std::vector<Share>& shares, bool (*worse)(const Share&, const Share&)) {
    size_t worst = 0;
    for (size_t i = 1; i < shares.size(); ++i)
        if (worse(shares[i], shares[worst]))
            worst = i;
    return worst;
}

int MeasureForgiveness(const SolveOptions& options, const LevelTrial& trial) {
    std::vector<Kick> kicks;
    int code = 0;
    if (!LoadFinishedSolution(options, options.forgiveness, kicks, code))
        return code;
    // A short hold is just reported; the measure goes on with the kick as written.
    for (size_t i = 0; i < kicks.size(); ++i)
        if (kicks[i].HeldFrames() < Kick::HOLD_FRAMES)
            std::fprintf(stderr,
                         "unipede-solve: kick %zu (frame %ld) is held %ld frames, a person holds %ld\n",
                         i + 1, kicks[i].ReleaseFrame(), kicks[i].HeldFrames(), Kick::HOLD_FRAMES);
    const std::vector<Forgiveness::KickShare> shares = Forgiveness(trial).Measure(kicks);
    for (size_t i = 0; i < shares.size(); ++i)
        std::fprintf(stderr, "kick %zu (release at frame %ld): %d of %d\n", i + 1, shares[i].release_frame,
                     shares[i].reached, Forgiveness::TRIALS);
    const size_t worst = Worst<Forgiveness::KickShare>(
        shares, [](const Forgiveness::KickShare& a, const Forgiveness::KickShare& b) {
            return a.reached < b.reached;
        });
    // The row holds the scene, the number of kicks, the worst kick counted from 1, and its share:
    // 12 of 20 prints as 0.60.
    std::printf("| %s | %zu | %zu (frame %ld) | %.2f |\n", options.run.scene.c_str(), kicks.size(), worst + 1,
                shares[worst].release_frame, Forgiveness::Figure(shares));
    return 0;
}

// The idea each kick meets first, as the script marks it; empty for the other kicks.
std::vector<std::string> FirstMeetingIdeas(const std::string& path, const std::vector<Kick>& kicks) {
    // One entry for each kick, so that an index into kicks also finds its idea. A text that cannot
    // be read leaves them all empty, as if nothing were marked.
    std::vector<std::string> ideas(kicks.size());
    std::string text;
    if (!ContentFiles::ReadText(path, text))
        return ideas;
    for (const FirstMeetings::Meeting& meeting : FirstMeetings::FromText(text)) {
        // Matched by the exact press frame. A marked press that is no kick, such as a last one
        // without a release, is reported and left out.
        const auto kick = std::find_if(kicks.begin(), kicks.end(),
                                       [&](const Kick& k) { return k.PressFrame() == meeting.press_frame; });
        if (kick == kicks.end())
            std::fprintf(stderr, "unipede-solve: the first meeting at frame %ld (%s) starts no kick\n",
                         meeting.press_frame, meeting.idea.c_str());
        else
            ideas[static_cast<size_t>(kick - kicks.begin())] = meeting.idea;
    }
    return ideas;
}

// How the first meetings did: how many of them have a deadly angle, and the worst one's count.
std::string FirstMeetingsCell(const std::vector<Danger::KickShare>& shares,
                              const std::vector<std::string>& ideas) {
    // For marked kicks 2 and 4 with 0 and 5 deadly angles, the cell reads "1 of 2 deadly (kick 4:
    // 5 of 13)".
    int met = 0, deadly = 0;
    size_t worst = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        if (ideas[i].empty())
            continue;
        // The first marked kick is taken whatever its count; otherwise worst could stay at kick 1,
        // which may not be marked.
        if (met++ == 0 || shares[i].deadly > shares[worst].deadly)
            worst = i;
        // The comparison adds 1 or 0, counting kicks and not angles.
        deadly += shares[i].deadly > 0;
    }
    if (met == 0)
        return "none marked";
    std::string cell = std::to_string(deadly) + " of " + std::to_string(met) + " deadly";
    if (deadly > 0)
        cell += " (kick " + std::to_string(worst + 1) + ": " + std::to_string(shares[worst].deadly) + " of " +
                std::to_string(Danger::ANGLES) + ")";
    return cell;
}

int MeasureDanger(const SolveOptions& options, const LevelTrial& trial) {
    std::vector<Kick> kicks;
    int code = 0;
    if (!LoadFinishedSolution(options, options.danger, kicks, code))
        return code;
    const std::vector<Danger::KickShare> shares = Danger(trial).Measure(kicks);
    const std::vector<std::string> ideas = FirstMeetingIdeas(options.danger, kicks);
    for (size_t i = 0; i < shares.size(); ++i)
        std::fprintf(stderr, "kick %zu (release at frame %ld): %d of %d angles deadly%s%s\n", i + 1,
                     shares[i].release_frame, shares[i].deadly, Danger::ANGLES,
                     ideas[i].empty() ? "" : ", first meeting: ", ideas[i].c_str());
    // More deadly angles are worse here, while in the forgiveness measure the lower count is.
    const size_t worst = Worst<Danger::KickShare>(
        shares, [](const Danger::KickShare& a, const Danger::KickShare& b) { return a.deadly > b.deadly; });
    std::printf("| %s | %zu | %zu (frame %ld): %d of %d | %.0f %% | %s |\n", options.run.scene.c_str(),
                kicks.size(), worst + 1, shares[worst].release_frame, shares[worst].deadly, Danger::ANGLES,
                100.0f * Danger::Figure(shares), FirstMeetingsCell(shares, ideas).c_str());
    return 0;
}

// Works on the script file and reads no kicks from it, so a solution played with keys is accepted
// too.
int MeasureCheckpointCost(const SolveOptions& options) {
    InputScript script;
    std::string error;
    if (!script.Load(options.checkpoint_cost, error)) {
        std::fprintf(stderr, "unipede-solve: %s\n", error.c_str());
        return 2;
    }
    RunOptions played = options.run;
    played.input = options.checkpoint_cost;
    // No value is taken to mean that the level was not finished within LastFrame, which gives exit
    // code 1.
    const std::optional<CheckpointCost::Worst> worst = CheckpointCost(played).Measure(LastFrame(script));
    if (!worst) {
        std::fprintf(stderr, "unipede-solve: %s does not finish the level\n",
                     options.checkpoint_cost.c_str());
        return 1;
    }
    std::printf("| %s | %.1f s | frame %ld, from frame %ld (x %.1f) |\n", options.run.scene.c_str(),
                worst->seconds, worst->frame, worst->anchor, worst->ball.x);
    return 0;
}

// An empty path means standard output, which is how Search prints a solution when --out is not
// given.
bool WriteText(const std::string& path, const std::string& text) {
    if (path.empty())
        return static_cast<bool>(std::cout << text);
    std::ofstream out(path);
    if (out << text)
        return true;
    std::fprintf(stderr, "unipede-solve: cannot write %s\n", path.c_str());
    return false;
}

int Compose(const SolveOptions& options) {
    const GameComposer::Result game = GameComposer(options.run).Compose();
    // Each number brings its own leading space, so the list joins straight onto "scenes". The menu
    // at the start is not in it, but the one the game comes back to is: " 1 2 0".
    std::string scenes;
    for (int scene : game.scenes)
        scenes += " " + std::to_string(scene);
    // The "#" makes this a comment line, which the input script skips when the result is played.
    const std::string header =
        "# The whole game from the main menu of a fresh store, composed by unipede-solve "
        "--compose from the levels' solutions; scenes" +
        scenes + ", " + std::to_string(game.frames) + " frames\n";
    // Written before the check below, so a composition that stopped early still leaves its script
    // to look at, with exit code 1.
    if (!WriteText(options.compose, header + game.script))
        return 2;
    if (!game.back_at_menu) {
        std::fprintf(stderr, "unipede-solve: composed scenes%s, then stopped: %s\n", scenes.c_str(),
                     game.stop.c_str());
        return 1;
    }
    std::fprintf(stderr, "composed scenes%s: back at the menu at frame %ld\n", scenes.c_str(), game.frames);
    return 0;
}

int Search(const SolveOptions& options, const LevelTrial& trial) {
    BeamSearch search(trial, {options.beam, options.budget}, options.run.screen_width,
                      options.run.screen_height);
    const std::optional<BeamSearch::Solution> solution = search.Solve();
    // Nothing is written to --out in this case, so a file already there keeps its content.
    if (!solution) {
        std::fprintf(stderr, "unipede-solve: not solved in %ld trials (best %.1f along the level)\n",
                     search.Trials(), search.BestProgress());
        return 1;
    }
    const std::string header =
        "# Found by unipede-solve --scene " + options.run.scene + " in " + std::to_string(solution->trials) +
        " trials; the statue takes the ball at frame " + std::to_string(solution->end.rest_frame) + "\n";
    // Written before the success message, so "solved" is not reported for a solution that could
    // not be saved.
    if (!WriteText(options.out, Kicks::ToScript(solution->kicks, header)))
        return 2;
    std::fprintf(stderr, "solved in %ld trials: %zu kicks, the statue at frame %ld\n", solution->trials,
                 solution->kicks.size(), solution->end.rest_frame);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    SolveOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "unipede-solve: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(SolveOptions::Help().c_str(), stdout);
        return 0;
    }
    // The order of these tests decides when several modes are given: compose, then checkpoint
    // cost, danger and forgiveness, with the search when none is named.
    if (!options.compose.empty())
        return Compose(options);
    if (!options.checkpoint_cost.empty())
        return MeasureCheckpointCost(options);
    // Thousands of runs would repeat the level's warnings each time.
    Log::SetMinimumLevel(LogLevel::Error);
    // Danger and Forgiveness keep a reference to this object, so it must outlive them.
    const LevelTrial trial(options.run);
    // A run without kicks shows whether the level can be played at all. A scene without a
    // "Player/Ball" object also counts as not loading, since started is set after the ball is
    // found.
    if (!trial.Run({}).started) {
        std::fprintf(stderr, "unipede-solve: the level %s does not load\n", options.run.scene.c_str());
        return 2;
    }
    if (!options.danger.empty())
        return MeasureDanger(options, trial);
    return options.forgiveness.empty() ? Search(options, trial) : MeasureForgiveness(options, trial);
}
