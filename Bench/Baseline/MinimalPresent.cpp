// The least a windowed SDL program does before its first frame shows: the game's window and
// renderer, one clear and one present. The start-up benchmark compares the game against it.
// With --draw it also draws what SDL's renderer draws for any 2D game before that present: one
// opaque and one blended geometry call and one textured quad. The GL driver compiles its pixel
// shaders for them, which no program that draws escapes; the memory benchmark compares against that.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
const auto g_start = std::chrono::steady_clock::now();
constexpr int TEXTURE_SIDE = 16;

void DrawTriangle(SDL_Renderer* renderer, SDL_BlendMode mode, SDL_Color color, float x) {
    const SDL_Vertex corners[3] = {{{x, 100.0f}, color, {0.0f, 0.0f}},
                                   {{x + 200.0f, 100.0f}, color, {0.0f, 0.0f}},
                                   {{x, 300.0f}, color, {0.0f, 0.0f}}};
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, nullptr, corners, 3, nullptr, 0);
}

// A half-transparent white square, tinted and turned as a text's texture is; null when it cannot be made.
SDL_Texture* DrawTexturedQuad(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             TEXTURE_SIDE, TEXTURE_SIDE);
    if (!texture)
        return nullptr;
    const std::vector<Uint32> pixels(TEXTURE_SIDE * TEXTURE_SIDE, 0x80ffffffu);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), TEXTURE_SIDE * sizeof(Uint32));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 200, 100);
    const SDL_FRect box{500.0f, 100.0f, 200.0f, 200.0f};
    SDL_RenderCopyExF(renderer, texture, nullptr, &box, 10.0, nullptr, SDL_FLIP_NONE);
    return texture;
}
} // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "MinimalPresent: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("Unipede", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                          720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "MinimalPresent: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = nullptr;
    if (draw) {
        DrawTriangle(renderer, SDL_BLENDMODE_NONE, {40, 120, 60, 255}, 100.0f);
        DrawTriangle(renderer, SDL_BLENDMODE_BLEND, {200, 220, 255, 128}, 200.0f);
        texture = DrawTexturedQuad(renderer);
        if (!texture) {
            std::fprintf(stderr, "MinimalPresent: %s\n", SDL_GetError());
            return 2;
        }
    }
    SDL_RenderPresent(renderer);
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - g_start;
    std::fprintf(stderr, "[info] Timings: first frame presented %.1f ms after start\n", since.count());
    if (texture)
        SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
