// turned_blit.h: draws a turned picture (quad_shapes.h) into a buffer of 32-bit pixels, a row at
// a time with no per-pixel set-up: texels filtered linearly (four samples a pixel when the
// picture is drawn at under a quarter of its texels), and the quad's own edges covered by the part of each
// pixel inside them, so outlines neither step nor leave spikes. The result is blended onto the
// screen by SDL's blitter. Depends on quad_shapes.h only.
#pragma once

#include <cstdint>

#include "engine/backend/sdl/quad_shapes.h"

namespace eng {

/// A rectangle of whole pixels, origin top left.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

/// The pixels `quad` covers any part of, within `clip` (empty when none).
PixelBox turnedBox(const RotatedQuad& quad, const PixelBox& clip);

/// Texels of the quad's source to a pixel of it, along its side where they lie closest.
float turnedTexelsPerPixel(const RotatedQuad& quad);

/// Samples a side of a pixel takes when the picture has `texelsPerPixel` texels to it (1 or 2).
int turnedSamples(float texelsPerPixel);

/// Writes the pixels of `box` into `out` (`outPitch` bytes a row, top left = box's): each pixel
/// gets the texels of `texels` (`texelPitch` bytes a row, inside the quad's source rectangle)
/// around the points it samples, weighted by their alpha (straight alpha: a clear texel lends no
/// colour), its alpha scaled by the part of the pixel inside the quad, then tinted by the quad's
/// colour as SDL modulates (channel * mod / 255); pixels wholly outside are cleared (alpha 0).
/// Pixels are ARGB8888 both sides.
void turnedCopy(const RotatedQuad& quad, const uint32_t* texels, int texelPitch, const PixelBox& box,
                uint32_t* out, int outPitch);

}  // namespace eng
