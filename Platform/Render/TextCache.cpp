/*
 * Rasterises strings into white textures and hands the same texture back while it stays in use.
 * Get strips control characters, builds a key from the text and its style, and on a miss has Make
 * render it with a face that Font opens once per size and weight. Each lookup stamps its entry
 * with the frame counter; EndFrame advances that counter and destroys the entries left behind, so
 * it belongs after the frame's drawing.
 */
#include "Platform/Render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <unordered_map>

#include "Platform/Core/Log.h"
#include "Platform/Core/Utf8.h"

namespace {
// Counted in EndFrame calls: an entry last used at frame 10 survives until the counter reaches
// 131, the first value more than 120 ahead.
constexpr long UNUSED_FRAMES = 120;
constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";

struct Cached {
    TextCache::Entry entry;
    long last_used = 0;
};
} // namespace

struct TextCache::Impl {
    SDL_Renderer* renderer = nullptr;
    std::string font_dir;
    bool ttf_ready = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, Cached> textures;
    // Holds paths, not sizes, so a face that fails at several sizes is logged once.
    std::set<std::string> missing_fonts;
    long frame = 0;

    TTF_Font* Font(int pixel_size, bool bold) {
        auto it = fonts.find({pixel_size, bold});
        if (it != fonts.end())
            return it->second;
        const std::string path = font_dir + "/" + (bold ? BOLD_FONT : REGULAR_FONT);
        TTF_Font* font = ttf_ready ? TTF_OpenFont(path.c_str(), pixel_size) : nullptr;
        if (!font && missing_fonts.insert(path).second)
            Log::Error("Render: cannot open the font '" + path + "': " + TTF_GetError());
        // A failed open is stored as null too, so the same size and weight does not go back to the
        // disk on every new text.
        fonts[{pixel_size, bold}] = font;
        return font;
    }

    TextCache::Entry Make(const std::string& text, int pixel_size, bool bold, int side) {
        TTF_Font* font = Font(pixel_size, bold);
        if (!font)
            return {};
        // The alignment is state of the font object, which texts of every side share, so it is set
        // again before each render.
        TTF_SetFontWrappedAlign(font, side < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : side > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 breaks lines only at newlines, never to fit a width.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!surface)
            return {};
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        const TextCache::Entry entry{texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return entry;
    }
};

TextCache::TextCache(SDL_Renderer* renderer, std::string font_dir) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
    m_impl->font_dir = std::move(font_dir);
    m_impl->ttf_ready = TTF_Init() == 0;
    if (!m_impl->ttf_ready)
        Log::Error(std::string("Render: cannot start the font library: ") + TTF_GetError());
}

// Textures go while their renderer still exists, and fonts are closed before TTF_Quit, after which
// they could no longer be closed validly.
TextCache::~TextCache() {
    for (auto& [key, cached] : m_impl->textures)
        if (cached.entry.texture)
            SDL_DestroyTexture(cached.entry.texture);
    for (auto& [key, font] : m_impl->fonts)
        if (font)
            TTF_CloseFont(font);
    if (m_impl->ttf_ready)
        TTF_Quit();
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixel_size, bool bold, int side) {
    // The font draws a box for a control character (a table's carriage return): they have no glyph.
    const std::string drawn = Utf8::WithoutControlCharacters(text);
    if (drawn.empty() || pixel_size <= 0)
        return nullptr;
    std::string key = drawn;
    // Keeps the end of the text apart from the size: without it "A1" at size 2 and "A" at size 12,
    // both bold and centred, would share the key "A12b0".
    key += '\0';
    key += std::to_string(pixel_size) + (bold ? "b" : "r") + std::to_string(side);
    auto it = m_impl->textures.find(key);
    if (it == m_impl->textures.end())
        it = m_impl->textures.emplace(key, Cached{m_impl->Make(drawn, pixel_size, bold, side), 0}).first;
    it->second.last_used = m_impl->frame;
    // Failed renders stay cached with a null texture and come back as nullptr. A returned pointer
    // survives later insertions in the same frame, because unordered_map does not move its
    // elements when it grows.
    return it->second.entry.texture ? &it->second.entry : nullptr;
}

void TextCache::EndFrame() {
    ++m_impl->frame;
    std::erase_if(m_impl->textures, [this](auto& item) {
        const bool stale = m_impl->frame - item.second.last_used > UNUSED_FRAMES;
        if (stale && item.second.entry.texture)
            SDL_DestroyTexture(item.second.entry.texture);
        return stale;
    });
}
