#pragma once
#include <memory>
#include <string>

#include "Platform/Core/WorldSystem.h"

class World;
class SdlRenderBackend;
class OffscreenTarget;

// The frame's drawing step: draws the world into the current backend (a window's, or an off-screen
// surface for screenshots). Exists only in runs that render.
class RenderSystem : public WorldSystem {
public:
    // fonts come from font_dir; world must outlive the system.
    RenderSystem(World& world, std::string font_dir);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void Render() override;
    // The frame number of the last Render() that drew; -1 before the first.
    long DrawnFrame() const { return m_drawn_frame; }
    // Draws into backend from now on (not owned; nullptr draws nothing).
    void SetBackend(SdlRenderBackend* backend) { m_backend = backend; }
    // Draws into an off-screen surface of this size from now on; false (logged) if it cannot be made.
    bool UseOffscreen(int width, int height);
    // The off-screen surface in use, or nullptr.
    OffscreenTarget* Offscreen() { return m_offscreen.get(); }
    const std::string& FontDir() const { return m_font_dir; }

    // The running world's render system, or nullptr when nothing renders.
    static RenderSystem* Active();

private:
    World& m_world;
    std::string m_font_dir;
    SdlRenderBackend* m_backend = nullptr;
    std::unique_ptr<OffscreenTarget> m_offscreen;
    RenderSystem* m_previous = nullptr;
    long m_drawn_frame = -1;
};
