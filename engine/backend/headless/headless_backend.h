// headless_backend.h: drawing without a window: an SDL software renderer on a memory surface.
// Needs no display and no SDL video subsystem; screenshots come from the surface's pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_render_device.h"

struct SDL_Surface;

namespace eng {

class HeadlessBackend {
public:
    static constexpr int kDefaultWidth = 960;   ///< pixels
    static constexpr int kDefaultHeight = 640;  ///< pixels

    /// A surface of `width` x `height` pixels. Aborts with a message if SDL cannot make one
    /// (out of memory): nothing can be drawn without it.
    explicit HeadlessBackend(int width = kDefaultWidth, int height = kDefaultHeight);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    /// Owned by the backend, valid while it lives.
    SdlRenderDevice& device() { return *device_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel (x right, y down) of the last drawn frame as bytes R, G, B, A.
    uint32_t pixelAt(int x, int y) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace eng
