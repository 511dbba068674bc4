// Whole processes, as a player starts them: the headless game's first frame against --help, the
// level-1 replay against real time, and the window's first present against a minimal SDL
// program that opens the same window and renderer; with the peak memory of each. The window's
// peak is held against the minimal program drawing what any 2D game draws (--draw).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
const std::string CONTENT = UNIPEDE_SOURCE_DIR "/Content";
constexpr int REPLAY_FRAMES = 3400;

struct Run {
    double seconds = 0.0; // to the marker line on stderr, or else to the exit
    double peak_mib = 0.0;
    bool ok = false;
};

// Runs argv with stdout dropped, until it exits; the time is taken when a stderr line holds
// marker (when one is given).
Run Spawn(const std::vector<std::string>& args, const std::string& marker = "") {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    Run run;
    Clock::time_point seen = {};
    std::string text;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
        if (!marker.empty() && seen == Clock::time_point() && text.find(marker) != std::string::npos)
            seen = Clock::now();
    }
    ::close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || ::wait4(child, &status, 0, &usage) != child)
        return run;
    const Clock::time_point end = marker.empty() ? Clock::now() : seen;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && end != Clock::time_point();
    run.seconds = std::chrono::duration<double>(end - start).count();
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, const std::string& marker = "") {
    double peak = 0.0;
    for (auto _ : state) {
        const Run run = Spawn(args, marker);
        if (!run.ok) {
            state.SkipWithError(("did not run: " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peak_mib);
    }
    state.counters["peak_mib"] = peak;
}

void BM_Help(benchmark::State& state) {
    Measure(state, {UNIPEDE_BINARY, "--help"});
}
void BM_HeadlessFirstFrame(benchmark::State& state) {
    Measure(state, {UNIPEDE_BINARY, "--headless", "--scene", "1", "--frames", "1"});
}
void BM_Level1Replay(benchmark::State& state) {
    Measure(state, {UNIPEDE_BINARY, "--headless", "--scene", "1", "--input", CONTENT + "/replays/level01.txt",
                    "--frames", std::to_string(REPLAY_FRAMES)});
    state.counters["game_seconds"] = REPLAY_FRAMES / 60.0;
}
void BM_MinimalFirstPresent(benchmark::State& state) {
    Measure(state, {UNIPEDE_MINIMAL_PRESENT}, "Timings: first frame presented");
}
// The window's peak memory is held against this one: a present of nothing compiles no pixel shader.
void BM_MinimalDrawnPresent(benchmark::State& state) {
    Measure(state, {UNIPEDE_MINIMAL_PRESENT, "--draw"}, "Timings: first frame presented");
}
void BM_WindowFirstPresent(benchmark::State& state) {
    Measure(state, {UNIPEDE_BINARY, "--scene", "1", "--frames", "2", "--timings"},
            "Timings: first frame presented");
}
// Five seconds of level 1 in the window, for its peak memory (the median of three runs).
void BM_WindowRun(benchmark::State& state) {
    Measure(state, {UNIPEDE_BINARY, "--scene", "1", "--frames", "300"});
}

void Processes(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_Help)->Apply(Processes);
BENCHMARK(BM_HeadlessFirstFrame)->Apply(Processes);
BENCHMARK(BM_Level1Replay)->Apply(Processes);
BENCHMARK(BM_MinimalFirstPresent)->Apply(Processes);
BENCHMARK(BM_MinimalDrawnPresent)->Apply(Processes);
BENCHMARK(BM_WindowFirstPresent)->Apply(Processes);
BENCHMARK(BM_WindowRun)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    // Without a display the windows open on SDL's off-screen driver, for both programs alike.
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display))
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
