#pragma once
#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

// Texts rasterised with the game's font (DejaVu Sans, regular and bold, from the content's fonts
// folder) into white textures of one renderer, so a colour is applied as they are drawn. Kept by
// text, size, weight and line alignment; a texture unused for a few seconds of frames is dropped.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // renderer must outlive the cache.
    TextCache(SDL_Renderer* renderer, std::string font_dir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of text (lines split at '\n', aligned to side: -1 left, 0 centre, 1 right; other
    // control characters draw nothing), or nullptr when there is no font (logged once) or nothing
    // to draw. Valid until EndFrame.
    const Entry* Get(std::string_view text, int pixel_size, bool bold, int side);
    // Drops textures no frame has used for a while.
    void EndFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
