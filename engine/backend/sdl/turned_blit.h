// turned_blit.h: draws a turned picture (quad_shapes.h) into a buffer of 32-bit pixels, sampling
// the nearest texel at each pixel centre as SDL's triangle rasteriser does, but a row at a time
// with no per-pixel set-up. The result is blended onto the screen by SDL's blitter.
// Depends on quad_shapes.h only.
#pragma once

#include <cstdint>

#include "engine/backend/sdl/quad_shapes.h"

namespace eng {

/// A rectangle of whole pixels, origin top left.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

/// The pixels whose centres may lie inside `quad`, within `clip` (empty when none do).
PixelBox turnedBox(const RotatedQuad& quad, const PixelBox& clip);

/// Writes the pixels of `box` into `out` (`outPitch` bytes a row, top left = box's): each pixel
/// whose centre is inside `quad` gets its nearest texel of `texels` (`texelPitch` bytes a row)
/// tinted by the quad's colour as SDL modulates (channel * mod / 255); the others are cleared
/// (alpha 0). Pixels are ARGB8888 both sides.
void turnedCopy(const RotatedQuad& quad, const uint32_t* texels, int texelPitch, const PixelBox& box, uint32_t* out,
                int outPitch);

}  // namespace eng
