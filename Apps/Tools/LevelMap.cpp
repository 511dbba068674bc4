/*
 * Draws a level through separate sessions that share only plain values. Write has BallPath replay
 * the input and sample the ball, then loads the scene without input to measure its ground, because
 * the image size must be in the options before the drawing session starts. That last session steps
 * once, is framed by FrameLevel, steps again, and its off-screen pixels go into the PNG.
 */
#include "Apps/Tools/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Apps/Tools/Demo.h"
#include "Apps/Tools/GameModules.h"
#include "Platform/App/GameSession.h"
#include "Platform/App/PngWriter.h"
#include "Platform/Physics/EdgeCollider2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/OffscreenTarget.h"
#include "Platform/Render/RenderSystem.h"

namespace {
constexpr long PATH_EVERY = 2;
constexpr float PATH_WIDTH = 0.12f;
constexpr Color PATH_COLOR{1.0f, 0.45f, 0.1f, 0.9f};
constexpr int PATH_ORDER = 10000; // over everything in the world
constexpr int LARGEST_SIDE = 16384;
// Further than the ball flies between two samples: it was put back at a respawn point.
constexpr float RESPAWN_JUMP = 1.5f;

// Starts inside out, so the first point added sets both corners and Empty needs to compare only
// one axis. The lower start value is lowest(), since min() of a float is its smallest positive
// normal number.
struct Bounds {
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    void Add(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Empty() const { return min.x > max.x; }
};

// The ground: every edge collider's points, and the path.
Bounds LevelBounds(const World& world, const std::vector<Vector2>& path) {
    Bounds bounds;
    std::vector<EdgeCollider2D*> edges;
    world.FindObjectsByType(edges);
    for (const EdgeCollider2D* edge : edges)
        for (Vector2 point : edge->Points())
            bounds.Add(edge->gameObject().Position().XY() + edge->Offset() + point);
    // Flights above the ground widen the picture too, so the drawn path is not cut off.
    for (Vector2 point : path)
        bounds.Add(point);
    return bounds;
}

// Without input the scene stays as it is at its start, whatever replay the path came from. Write
// sets the screenshot again on its own copy, for the drawing session only.
RunOptions SceneOnly(const RunOptions& options) {
    RunOptions o = options;
    o.input.clear();
    o.headless = true;
    o.screenshot.clear();
    return o;
}

// The path cut where the ball jumped back to a respawn point.
std::vector<std::vector<Vector2>> Runs(const std::vector<Vector2>& path) {
    // One run exists from the start, so back() is valid for the first point. An empty path yields
    // a single empty run, which DrawRun ignores.
    std::vector<std::vector<Vector2>> runs(1);
    for (size_t i = 0; i < path.size(); ++i) {
        // Samples at x = 0, 1, 5 and 5.5 on one height lie 1, 4 and 0.5 apart: only the 4 exceeds
        // the limit, which gives the runs {0, 1} and {5, 5.5}.
        if (i > 0 && Vector2::Distance(path[i - 1], path[i]) > RESPAWN_JUMP)
            runs.emplace_back();
        runs.back().push_back(path[i]);
    }
    return runs;
}

void DrawRun(World& world, const std::vector<Vector2>& run) {
    if (run.size() < 2)
        return;
    LineRenderer* line = world.CreateObject("MapPath")->AddComponent<LineRenderer>();
    for (Vector2 point : run)
        line->m_positions.push_back({point.x, point.y, 0.0f});
    line->m_start_width = line->m_end_width = PATH_WIDTH;
    line->m_color = PATH_COLOR;
    line->m_round_caps = true;
    line->m_sorting_order = PATH_ORDER;
}

// The view over the whole level, the overlay hidden and the path drawn in.
void FrameLevel(World& world, const Bounds& bounds, const std::vector<Vector2>& path) {
    std::vector<Canvas*> canvases;
    world.FindObjectsByType(canvases);
    for (Canvas* canvas : canvases)
        canvas->gameObject().SetActive(false);
    if (Camera* camera = Camera::Main()) {
        camera->m_follow_cameras_drive = false;
        // The orthographic size is half the view's height: bounds 20 units high give 10. The width
        // follows from the image's proportions, which Write takes from the same bounds.
        camera->m_orthographic_size = (bounds.max.y - bounds.min.y) / 2;
        const Vector2 center = (bounds.min + bounds.max) * 0.5f;
        camera->gameObject().SetPosition({center.x, center.y, camera->gameObject().Position().z});
    }
    for (const std::vector<Vector2>& run : Runs(path))
        DrawRun(world, run);
}
} // namespace

std::vector<Vector2> LevelMap::BallPath(const RunOptions& options) {
    std::vector<Vector2> path;
    if (options.input.empty())
        return path;
    RunOptions o = options;
    o.headless = true;
    o.screenshot.clear();
    GameSession session(o, GameModules());
    if (!session.Start())
        return path;
    World& world = session.world();
    const int scene = world.ActiveSceneIndex();
    const long frames = options.frames > 0 ? options.frames : Demo::LONGEST_LEVEL_FRAMES;
    for (long frame = 0; frame < frames && world.ActiveSceneIndex() == scene && !world.QuitRequested();
         ++frame) {
        session.Step();
        // Looked up again after each step, so no pointer is kept across a step that may replace
        // the scene's objects.
        const GameObject* ball = world.FindWithTag("Player");
        // Even frames only: the default limit of 36000 frames gives at most 18000 points.
        if (ball && frame % PATH_EVERY == 0)
            path.push_back(ball->Position().XY());
    }
    return path;
}

int LevelMap::Write(const RunOptions& options) {
    const std::vector<Vector2> path = BallPath(options);
    Bounds bounds;
    {
        // The inner block ends the probe session before the drawing session is created; only the
        // bounds outlive it.
        GameSession probe(SceneOnly(options), GameModules());
        if (!probe.Start())
            return 2;
        bounds = LevelBounds(probe.world(), path);
    }
    if (bounds.Empty()) {
        std::fprintf(stderr, "unipede: the scene has no ground to draw a map of\n");
        return 2;
    }
    // This has to come after the Empty check, because adding a point to empty bounds makes them
    // look filled.
    bounds.Add(bounds.min - Vector2(MARGIN, MARGIN));
    bounds.Add(bounds.max + Vector2(MARGIN, MARGIN));
    RunOptions o = SceneOnly(options);
    o.screenshot = options.map; // renders off-screen
    // Ground 100 units wide becomes 103 with both margins, so 2472 pixels at 24 a unit. The cap
    // takes over at about 682 units.
    o.screen_width =
        std::min(LARGEST_SIDE, static_cast<int>(std::ceil((bounds.max.x - bounds.min.x) * PIXELS_PER_UNIT)));
    o.screen_height =
        std::min(LARGEST_SIDE, static_cast<int>(std::ceil((bounds.max.y - bounds.min.y) * PIXELS_PER_UNIT)));
    GameSession session(o, GameModules());
    if (!session.Start())
        return 2;
    // The first frame runs the start hooks: obstacles put their paths in place.
    session.Step();
    FrameLevel(session.world(), bounds, path);
    // The view, the hidden canvases and the path lines were set after the first frame, so a second
    // one is needed to get them into the target before its pixels are read.
    session.Step();
    RenderSystem* render = RenderSystem::Active();
    OffscreenTarget* target = render ? render->Offscreen() : nullptr;
    if (!target || !PngWriter::Write(options.map, target->ReadPixels())) {
        std::fprintf(stderr, "unipede: cannot write the map %s\n", options.map.c_str());
        return 2;
    }
    return 0;
}
