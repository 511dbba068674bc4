// Joins every world: follow cameras, the overlay's buttons and the stats label's key always (the
// game reads them headless too); the drawing step only in runs that render (a window, or a screenshot).
#include "Platform/Render/RenderModule.h"

#include <map>
#include <memory>

#include "Platform/Core/FrameTimings.h"
#include "Platform/Core/LateUpdateSystem.h"
#include "Platform/Core/World.h"
#include "Platform/Render/CameraSystem.h"
#include "Platform/Render/EventSystem.h"
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Render/RenderSystem.h"
#include "Platform/Render/StatsOverlay.h"

namespace {
struct Running {
    std::unique_ptr<CameraSystem> cameras;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<StatsOverlay> stats;
    std::unique_ptr<RenderSystem> render;
};
// Per world: a test may set up a second world while one runs.
std::map<World*, Running> g_running;

void Start(World& world, const ModuleSettings& settings) {
    Running& r = g_running[&world];
    r.cameras = std::make_unique<CameraSystem>();
    r.events = std::make_unique<EventSystem>(world);
    r.stats = std::make_unique<StatsOverlay>();
    world.AddSystem(r.cameras.get());
    world.AddSystem(r.events.get());
    world.AddSystem(r.stats.get());
    FrameTimings::Reset();
    StatsOverlay::SetShown(settings.show_stats);
    if (settings.headless && !settings.offscreen)
        return;
    r.render = std::make_unique<RenderSystem>(world, settings.content_dir + "/fonts");
    if (settings.offscreen)
        r.render->UseOffscreen(settings.screen_width, settings.screen_height);
    world.AddSystem(r.render.get());
    world.SetRendering(true);
}

void Stop(World& world) {
    auto it = g_running.find(&world);
    if (it == g_running.end())
        return;
    Running& r = it->second;
    if (r.render) {
        world.SetRendering(false);
        world.RemoveSystem(r.render.get());
    }
    world.RemoveSystem(r.stats.get());
    world.RemoveSystem(r.events.get());
    world.RemoveSystem(r.cameras.get());
    g_running.erase(it);
}
} // namespace

Module RenderModule() {
    return {"render", Start, Stop};
}

Module ParticlesModule() {
    return {
        "particles",
        [](World& world, const ModuleSettings&) {
            LateUpdateSystem<ParticleSystem>::Attach(world, ParticleSystem::SYSTEM_PRIORITY);
        },
        [](World& world) { LateUpdateSystem<ParticleSystem>::Detach(world); },
    };
}
