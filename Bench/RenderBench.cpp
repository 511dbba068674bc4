// The windowed frame of every level, as a player's window draws it: each level's replay played
// through, every SAMPLE-th frame drawn and presented in a window (under a virtual X display,
// Mesa's software GL), with the process's CPU time of those frames (the GL driver's threads
// included) and their wall-clock time, and the overdraw, triangles and geometry calls of their draw lists;
// the floor under them (a window cleared and presented); and how smooth the ball is drawn in level 1's replay
// at 60 and 120 frames a second: the frames in which it moves yet is drawn where it was drawn before.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "Apps/Tools/ReplayCatalog.h"
#include "Bench/Support/DrawStats.h"
#include "Platform/App/GameApp.h"
#include "Platform/Core/DrawnPose.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/RenderSystem.h"
#include "Platform/Render/SdlRenderBackend.h"
#include "Tests/Support/FreshRun.h"
#include "Tests/Support/Harness.h"
#include "Tests/Support/TextFile.h"

namespace {
constexpr int SAMPLE = 8;
constexpr int WIDTH = 1280, HEIGHT = 720;

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A window and its renderer as the game opens them.
class Window {
public:
    Window() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        m_window = SDL_CreateWindow("Unipede", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                    SDL_WINDOW_ALLOW_HIGHDPI);
        if (m_window)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    }
    ~Window() {
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Renderer* Renderer() const { return m_renderer; }
    std::string Driver() const {
        SDL_RendererInfo info{};
        return m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0 ? info.name : "none";
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
    double cpu = 0.0, wall = 0.0, overdraw = 0.0, overdraw_max = 0.0, triangles = 0.0, calls = 0.0;
    long triangles_max = 0;
    int frames = 0;

    void Add(double seconds, double wall_seconds, const DrawStats& stats) {
        cpu += seconds;
        wall += wall_seconds;
        overdraw += stats.overdraw;
        overdraw_max = std::max(overdraw_max, stats.overdraw);
        triangles += static_cast<double>(stats.triangles);
        triangles_max = std::max(triangles_max, stats.triangles);
        calls += static_cast<double>(stats.geometry_calls);
        ++frames;
    }
    void Report(benchmark::State& state) const {
        const double n = std::max(frames, 1);
        state.SetIterationTime(cpu / n);
        state.counters["wall_ms"] = wall / n * 1e3;
        state.counters["overdraw"] = overdraw / n;
        state.counters["overdraw_max"] = overdraw_max;
        state.counters["triangles"] = triangles / n;
        state.counters["triangles_max"] = static_cast<double>(triangles_max);
        state.counters["geometry_calls"] = calls / n;
        state.counters["frames"] = frames;
    }
};

void BM_WindowedFrame(benchmark::State& state, const Replay& replay) {
    Window window;
    if (!window.Renderer()) {
        state.SkipWithError(("no window: " + std::string(SDL_GetError())).c_str());
        return;
    }
    state.SetLabel(window.Driver());
    for (auto _ : state) {
        FreshRun fresh;
        Harness h;
        SdlRenderBackend backend(window.Renderer(), GameApp::DefaultContentDir() + "/fonts");
        RenderSystem render(h.world(), GameApp::DefaultContentDir() + "/fonts");
        render.SetBackend(&backend);
        h.world().AddSystem(&render);
        if (!h.world().LoadSceneNow(replay.scene_index) || !h.SetInput(ReadFile(replay.script))) {
            state.SkipWithError("the replay does not load");
            return;
        }
        Figures figures;
        for (int frame = 0; frame < replay.frames; ++frame) {
            const bool drawn = frame % SAMPLE == 0;
            h.world().SetRendering(drawn);
            const double start = ProcessSeconds(), wall_start = WallSeconds();
            h.Step();
            if (drawn)
                figures.Add(ProcessSeconds() - start, WallSeconds() - wall_start,
                            DrawStats::Of(backend.LastFrame()));
        }
        h.world().SetRendering(false);
        h.world().RemoveSystem(&render);
        figures.Report(state);
    }
}
// The floor under every frame: the window cleared and presented, nothing drawn.
void BM_EmptyFrame(benchmark::State& state) {
    Window window;
    if (!window.Renderer()) {
        state.SkipWithError(("no window: " + std::string(SDL_GetError())).c_str());
        return;
    }
    for (auto _ : state) {
        const double start = ProcessSeconds();
        SDL_SetRenderDrawColor(window.Renderer(), 40, 60, 90, 255);
        SDL_RenderClear(window.Renderer());
        SDL_RenderPresent(window.Renderer());
        state.SetIterationTime(ProcessSeconds() - start);
    }
    state.SetLabel(window.Driver());
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// Frames of a replay in which the ball moves (faster than a unit a second) but its drawn position,
// or its stepped one, stays where it was the frame before.
void BM_BallRepeats(benchmark::State& state, const Replay& replay) {
    const float dt = 1.0f / static_cast<float>(state.range(0));
    long moving = 0, drawn_repeats = 0, stepped_repeats = 0;
    for (auto _ : state) {
        FreshRun fresh;
        Harness h;
        if (!h.world().LoadSceneNow(replay.scene_index) || !h.SetInput(ReadFile(replay.script))) {
            state.SkipWithError("the replay does not load");
            return;
        }
        Vector2 drawn, stepped;
        for (int frame = 0; frame < replay.frames; ++frame) {
            h.Step(1, dt);
            const GameObject* ball = h.world().FindWithTag("Player");
            const Rigidbody2D* body = ball ? ball->GetComponent<Rigidbody2D>() : nullptr;
            if (!body)
                continue;
            const Vector2 now_drawn = DrawnPose::DrawnPosition(*ball), now_stepped = ball->Position().XY();
            if (body->Velocity().Magnitude() > 1.0f) {
                ++moving;
                drawn_repeats += now_drawn == drawn;
                stepped_repeats += now_stepped == stepped;
            }
            drawn = now_drawn;
            stepped = now_stepped;
        }
    }
    state.counters["moving_frames"] = static_cast<double>(moving);
    state.counters["drawn_repeats"] = static_cast<double>(drawn_repeats);
    state.counters["stepped_repeats"] = static_cast<double>(stepped_repeats);
}
} // namespace

int main(int argc, char** argv) {
    static const std::vector<Replay> replays = ReplayCatalog::InFolder(GameApp::DefaultContentDir());
    for (const Replay& replay : replays)
        if (replay.name == "level01")
            benchmark::RegisterBenchmark("BM_BallRepeats/level01", BM_BallRepeats, replay)
                ->ArgName("hz")
                ->Arg(60)
                ->Arg(120)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    for (const Replay& replay : replays)
        if (replay.scene_index > 0)
            benchmark::RegisterBenchmark(("BM_WindowedFrame/" + replay.name).c_str(), BM_WindowedFrame,
                                         replay)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
