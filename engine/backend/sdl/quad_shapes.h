// quad_shapes.h: recognises the quads the engine sends (corners lower left, lower right, upper
// right, upper left, indices 0 1 2 0 2 3) that SDL's blitter can draw instead of its triangle
// rasteriser: upright ones of one colour and whole texels, and turned (rotated or skewed) ones of one colour.
// Depends on SDL2 (rectangles and flips) and render_device.h.
#pragma once

#include <SDL.h>

#include "engine/render_device.h"

namespace eng {

/// An upright quad as the blitter's source and target rectangles (pixels).
struct UprightQuad {
    SDL_Rect source;
    SDL_Rect target;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color color;
};

/// A turned picture, a parallelogram at any angle: corner `origin` (the lower left one as sent, output
/// pixels), its edges `across` (to the lower right corner) and `up` (to the upper left), and the texel
/// coordinates at its sides, `u0` at the left side to `u1` at the right, `v0` along the bottom
/// to `v1` along the top (texels of the whole texture; reversed ones flip the picture).
struct RotatedQuad {
    float originX = 0.0f, originY = 0.0f;
    float acrossX = 0.0f, acrossY = 0.0f;
    float upX = 0.0f, upY = 0.0f;
    float u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
    SDL_Rect source;  ///< the texels it shows, pixels of the texture
    Color color;
};

/// The quad at indices `q` (six of them) as an upright one; false when it is not upright, not
/// of one colour, or its texture coordinates are not whole texels of a `textureW` x `textureH`
/// texture.
bool uprightQuad(const Vertex* v, const int* q, int textureW, int textureH, UprightQuad& out);

/// The same for a parallelogram at any angle; false when the corners are not a parallelogram's
/// (to a hundredth of a pixel), the colours differ or the texels reach outside the texture.
/// Its source is the texels it touches, parts of texels included.
bool rotatedQuad(const Vertex* v, const int* q, int textureW, int textureH, RotatedQuad& out);

}  // namespace eng
