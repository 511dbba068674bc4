/*
 * Runs a frame's drawing as draw, present, then note the frame number, and keeps one process-wide
 * pointer to the active system.
 */
#include "Platform/Render/RenderSystem.h"

#include "Platform/Core/Time.h"
#include "Platform/Render/OffscreenTarget.h"
#include "Platform/Render/SdlRenderBackend.h"

namespace {
RenderSystem* g_active = nullptr;
}

RenderSystem::RenderSystem(World& world, std::string font_dir)
    : m_world(world), m_font_dir(std::move(font_dir)), m_previous(g_active) {
    g_active = this;
}

RenderSystem::~RenderSystem() {
    // Hands back to the system that was active at construction, so nested systems must be
    // destroyed in reverse order of creation.
    g_active = m_previous;
}

RenderSystem* RenderSystem::Active() {
    return g_active;
}

void RenderSystem::Render() {
    if (!m_backend)
        return;
    m_backend->RenderWorld(m_world);
    m_backend->Present();
    m_drawn_frame = Time::FrameCount();
}

bool RenderSystem::UseOffscreen(int width, int height) {
    auto target = std::make_unique<OffscreenTarget>(width, height, m_font_dir);
    if (!target->IsValid())
        return false;
    // Destroys any earlier target, so m_backend is pointed at the new one straight after.
    m_offscreen = std::move(target);
    m_backend = m_offscreen->Backend();
    return true;
}
