/*
 * Turns a world into pixels in three steps: SceneDrawer builds the full list, Occlusion reduces it
 * to what shows, and Draw replays that through an SDL renderer in command order. Draw converts
 * every vertex up front because mesh commands index into the list's shared vertices. Background
 * has to run first, since it clears the output and leaves the clip set to the game's area; Draw
 * lifts that clip at the end and then closes the text cache's frame.
 */
#include "Platform/Render/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "Platform/Input/Input.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Render/Occlusion.h"
#include "Platform/Render/SceneDrawer.h"
#include "Platform/Render/TextCache.h"

namespace {
Uint8 Channel(float value) {
    // Clamped first because a value above 1 would not fit 8 bits; 0.5 becomes 127.5 and rounds to
    // 128.
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

SDL_Rect Pixels(Rect r) {
    // Rounds both edges and subtracts instead of rounding the width, so neighbouring rectangles
    // share an edge without a gap. From x 0.4 with width 10.2 the edges are 0 and 11, so the width
    // is 11, not 10.
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    return {x, y, static_cast<int>(std::lround(r.XMax())) - x, static_cast<int>(std::lround(r.YMax())) - y};
}

// Where a w × h box goes so that its anchor point lands on position.
SDL_FRect Anchored(const TextDraw& text, int w, int h) {
    // A side of -1 puts the box's left edge on position, 0 its middle and 1 its right edge: at
    // position 100 with width 40, x is 100, 80 or 60.
    const float x =
        text.position.x - static_cast<float>(w) * 0.5f * static_cast<float>(HorizontalSide(text.anchor) + 1);
    const float y =
        text.position.y - static_cast<float>(h) * 0.5f * static_cast<float>(VerticalSide(text.anchor) + 1);
    return {x, y, static_cast<float>(w), static_cast<float>(h)};
}
} // namespace

// The lists outlive the call that fills them: LastFrame returns list by reference, so what a
// caller holds changes with the next RenderWorld.
struct SdlRenderBackend::Impl {
    SDL_Renderer* renderer;
    TextCache text;
    SceneDrawer drawer;
    Occlusion occlusion;
    DrawList drawn; // the frame as built
    DrawList list;  // what of it shows
    std::vector<SDL_Vertex> vertices;

    Impl(SDL_Renderer* r, std::string font_dir) : renderer(r), text(r, std::move(font_dir)) {}

    // The bars black and, when the list asks for it, the game's area in the background colour. The
    // output is cleared each frame even where the list covers every pixel: a clear costs a software
    // rasteriser (and a tiled GPU) next to nothing and spares it reading the last frame back in.
    void Background(const DrawList& l) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer, nullptr);
        const SDL_Rect area = Pixels(l.Clip());
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        const bool bars = area.x > 0 || area.y > 0 || area.w < width || area.h < height;
        const SDL_Color bg = ToSdl(l.Background());
        // Without bars a single clear paints the whole background. With bars the clear makes them
        // black and the fill below paints the game's area; if the list hides its background, that
        // fill is left out.
        const SDL_Color clear = bars || !l.BackgroundShown() ? SDL_Color{0, 0, 0, 255} : bg;
        SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer);
        if (bars && l.BackgroundShown()) {
            SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(renderer, &area);
        }
        // Stays in force for the commands that follow, so shapes reaching past the game's area do
        // not spill onto the bars.
        SDL_RenderSetClipRect(renderer, &area);
    }

    void Mesh(const DrawList& l, const DrawList::Command& command) {
        SDL_SetRenderDrawBlendMode(renderer, command.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Draw must have filled vertices from this same list, since the command only picks a run
        // of indices into them. With no texture, the vertex colours alone give the fill.
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           l.Indices().data() + command.first, static_cast<int>(command.count));
    }

    void Text(const TextDraw& draw) {
        const TextCache::Entry* entry =
            text.Get(draw.text, draw.pixel_size, draw.bold, HorizontalSide(draw.anchor));
        if (!entry)
            return;
        const SDL_Color c = ToSdl(draw.color);
        // The colour is not part of the cache lookup, so it is applied to the texture here. SDL
        // keeps both mods on the texture, so each draw has to set them again.
        SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(entry->texture, c.a);
        const SDL_FRect box = Anchored(draw, entry->width, entry->height);
        // SDL takes the pivot relative to the box's corner; this one makes the text turn about its
        // anchor point instead of the box's middle.
        const SDL_FPoint pivot{draw.position.x - box.x, draw.position.y - box.y};
        SDL_RenderCopyExF(renderer, entry->texture, nullptr, &box, draw.angle, &pivot, SDL_FLIP_NONE);
    }
};

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, std::string font_dir)
    : m_impl(std::make_unique<Impl>(renderer, std::move(font_dir))) {}

SdlRenderBackend::~SdlRenderBackend() = default;

Vector2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::RenderWorld(const World& world) {
    const Vector2 screen(static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight()));
    m_impl->drawer.Build(world, Letterbox(screen, OutputSize()), m_impl->drawn);
    m_impl->occlusion.Apply(m_impl->drawn, m_impl->list);
    Draw(m_impl->list);
}

// Called directly, it leaves LastFrame unchanged, as only RenderWorld fills the kept list.
void SdlRenderBackend::Draw(const DrawList& list) {
    m_impl->Background(list);
    m_impl->vertices.clear();
    for (const DrawVertex& v : list.Vertices())
        m_impl->vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0.0f, 0.0f}});
    for (const DrawList::Command& command : list.Commands()) {
        if (command.is_text)
            m_impl->Text(list.Texts()[command.first]);
        else
            m_impl->Mesh(list, command);
    }
    SDL_RenderSetClipRect(m_impl->renderer, nullptr);
    m_impl->text.EndFrame();
}

const DrawList& SdlRenderBackend::LastFrame() const {
    return m_impl->list;
}

void SdlRenderBackend::Present() {
    SDL_RenderPresent(m_impl->renderer);
}
