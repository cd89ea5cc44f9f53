// bare_start.cpp: a bare SDL window-and-renderer start, timed.
#include "engine/backend/sdl/bare_start.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

namespace eng {

// Starts SDL video, makes a window and a renderer, presents one black frame and returns the
// seconds that took, then tears it all down. The clock is read before the teardown, so closing
// does not count. A failure gives -1.0 with SDL's message in `error`; on success `error` is left
// untouched.
double bareWindowStartSeconds(int width, int height, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return -1.0;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = nullptr;
    if (window != nullptr) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool headless = driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
        if (!headless) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Headless drivers come straight here, without asking for vsync; elsewhere this is the
        // second try.
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    double seconds = -1.0;
    if (renderer != nullptr) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        // Read before the cleanup below, whose SDL calls could replace the message.
        error = SDL_GetError();
    }
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return seconds;
}

}  // namespace eng
