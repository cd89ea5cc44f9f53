// opaque_runs.h: where a picture's pixels are fully opaque, found once from its pixels, so that
// the software drawing can copy instead of blend. Depends on SDL2's surfaces.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng {

/// Where a picture is fully opaque: per row, the runs of pixels with alpha 255. Found once from
/// the pixels when the texture is made, so that a draw can ask about any rectangle of it (an
/// atlas region, a cell) without reading pixels.
class OpaqueRuns {
public:
    /// Reads the alpha of a 32-bit surface (no alpha channel: all opaque).
    void scan(SDL_Surface* surface);
    /// The same a band of rows at a time: begin(), rows() for every row top to bottom, end().
    /// `alphaMask` picks the alpha bits of a pixel (0: no alpha, all opaque).
    void begin(int width, int height, uint32_t alphaMask);
    void rows(const void* pixels, int pitch, int count);
    void end();
    /// True when every pixel of the rectangle (pixels, origin top left) is opaque.
    bool covers(int x, int y, int w, int h) const;

private:
    enum class Kind { None, All, Rows };
    Kind kind_ = Kind::None;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> rowFirst_;  ///< per row, its first run in runs_; one more at the end
    std::vector<uint16_t> runs_;      ///< begin and end (exclusive) of each run, in pixels
    // While scanning:
    uint32_t mask_ = 0;
    bool all_ = true;
    bool any_ = false;
    bool skip_ = false;  ///< not a layout the runs can describe
};

}  // namespace eng
