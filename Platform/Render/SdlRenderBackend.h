#pragma once
#include <memory>
#include <string>

#include "Platform/Core/Vector.h"

struct SDL_Renderer;
class World;
class DrawList;

// Draws frames with an SDL renderer (a window's, or a software one over a surface): filled
// triangles through SDL_RenderGeometry, texts through the text cache.
class SdlRenderBackend {
public:
    // renderer is not owned and must outlive the backend; fonts come from font_dir.
    SdlRenderBackend(SDL_Renderer* renderer, std::string font_dir);
    ~SdlRenderBackend();
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // The output in pixels (a high-DPI window's drawable, not its size in points).
    Vector2 OutputSize() const;
    // Draws what shows of the world's current frame (see Occlusion), letterboxing the game's
    // screen (Input's size) into the output.
    void RenderWorld(const World& world);
    // Clears the output and draws list; does not present.
    void Draw(const DrawList& list);
    // The draw list of the last RenderWorld.
    const DrawList& LastFrame() const;
    // Shows what was drawn (windows).
    void Present();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
