/*
 * Draws worlds into a memory surface through SDL's software renderer and copies the result out as
 * tightly packed RGBA. The backend is made last, and only if the surface and renderer exist, so
 * the other methods need to test it alone.
 */
#include "Platform/Render/OffscreenTarget.h"

#include <SDL.h>

#include <cstring>

#include "Platform/Core/Log.h"
#include "Platform/Render/SdlRenderBackend.h"

OffscreenTarget::OffscreenTarget(int width, int height, std::string font_dir) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (!m_renderer) {
        Log::Error("Render: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " off-screen surface: " + SDL_GetError());
        return;
    }
    m_backend = std::make_unique<SdlRenderBackend>(m_renderer, std::move(font_dir));
}

OffscreenTarget::~OffscreenTarget() {
    // The order is the reverse of creation: the backend uses the renderer and the renderer draws
    // into the surface, so each goes before what it depends on.
    m_backend.reset();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

void OffscreenTarget::Render(const World& world) {
    if (m_backend)
        m_backend->RenderWorld(world);
}

RgbaImage OffscreenTarget::ReadPixels() const {
    RgbaImage image;
    if (!m_backend)
        return image;
    image.width = m_surface->w;
    image.height = m_surface->h;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    const size_t row = static_cast<size_t>(image.width) * 4;
    SDL_LockSurface(m_surface);
    // Copied row by row because the surface's pitch, its byte step between rows, may be larger
    // than width * 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[y * row],
                    static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch, row);
    SDL_UnlockSurface(m_surface);
    return image;
}
