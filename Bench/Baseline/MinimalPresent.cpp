// The least a windowed SDL program does before its first frame shows: the game's window and
// renderer, one clear and one present. The start-up benchmark compares the game against it.
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {
const auto g_start = std::chrono::steady_clock::now();
}

int main(int, char**) {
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
    SDL_RenderPresent(renderer);
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - g_start;
    std::fprintf(stderr, "[info] Timings: first frame presented %.1f ms after start\n", since.count());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
