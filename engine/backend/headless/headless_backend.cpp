// headless_backend.cpp: software surface + SDL_CreateSoftwareRenderer.
// Depends on SDL2 (no video subsystem).
#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace eng {

// Makes a memory surface and a software renderer that draws into it, then wraps the renderer in
// the device that callers draw through. Sizes of zero or less fall back to the defaults. pixelAt
// reads the surface directly, so it sees whatever was drawn last.
HeadlessBackend::HeadlessBackend(int width, int height)
    : width_(width > 0 ? width : kDefaultWidth), height_(height > 0 ? height : kDefaultHeight) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "headless: cannot make a %d x %d drawing surface: %s\n", width_, height_,
                     SDL_GetError());
        std::abort();
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer, true);
}

HeadlessBackend::~HeadlessBackend() {
    device_.reset();  // the renderer draws into the surface: it goes first
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

uint32_t HeadlessBackend::pixelAt(int x, int y) const {
    // Outside the surface the answer is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows are pitch bytes apart, which may exceed width times 4.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint32_t raw = 0;
    SDL_memcpy(&raw, row + static_cast<size_t>(x) * 4, 4);
    uint8_t rgba[4] = {0, 0, 0, 0};
    // Unpacking through the surface's format gives R, G, B, A in memory order on any byte order.
    SDL_GetRGBA(raw, surface_->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    uint32_t pixel = 0;
    SDL_memcpy(&pixel, rgba, 4);
    return pixel;
}

}  // namespace eng
