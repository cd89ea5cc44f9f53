// reduced_texels.h: a picture's texels averaged down by halvings, for turned pictures drawn at a
// small part of their size: sampled from texels near a pixel's own size, a pixel shows the whole
// area under it (a few samples of the full texels would skip most of it), and the texels it
// reads lie close together. Depends on quad_shapes.h only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/quad_shapes.h"

namespace eng {

/// Halvings of a picture's texels, across (u) and up (v), each axis on its own: none unless
/// either axis has over 4 texels to a pixel, then on each as many as leave fewer than 4.
struct Reduction {
    int levelU = 0, levelV = 0;
    bool none() const { return levelU == 0 && levelV == 0; }
};
Reduction reductionFor(const RotatedQuad& quad);

/// Texels of `source` (of `texels`, `texelPitch` bytes a row, ARGB8888 straight alpha) averaged
/// in blocks of 2^levelU x 2^levelV (the last row and column of blocks take what is left):
/// alpha the block's mean, colour its mean weighted by alpha (a clear texel lends none). `out`
/// gets width x height texels, rows packed.
void reduceTexels(const uint32_t* texels, int texelPitch, const SDL_Rect& source, Reduction reduction,
                  std::vector<uint32_t>& out, int& width, int& height);

/// `quad` drawn from its texels reduced by `reduction` (a width x height buffer of them).
RotatedQuad reducedQuad(const RotatedQuad& quad, Reduction reduction, int width, int height);

}  // namespace eng
