#pragma once
#include <memory>
#include <string>

#include "Platform/Render/RgbaImage.h"

class World;
class SdlRenderBackend;
struct SDL_Surface;
struct SDL_Renderer;

// An RGBA surface of a fixed size with a software renderer: frames drawn with no display
// (screenshots, tests).
class OffscreenTarget {
public:
    // Logs an error and stays invalid when the surface or renderer cannot be made.
    OffscreenTarget(int width, int height, std::string font_dir);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool IsValid() const { return m_backend != nullptr; }
    // nullptr when invalid.
    SdlRenderBackend* Backend() { return m_backend.get(); }
    // Draws the world's current frame into the surface (nothing when invalid).
    void Render(const World& world);
    // The surface's pixels as last drawn; empty when invalid.
    RgbaImage ReadPixels() const;

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderBackend> m_backend;
};
