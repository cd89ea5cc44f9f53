// reduced_texels.cpp: box-filtered halvings of a picture's texels.
#include "engine/backend/sdl/reduced_texels.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Down to between 2 and 4 texels a pixel, where one filtered sample still shows as much detail
// as four of the full texels did, and no more blur.
int halvings(float texelsPerPixel) {
    int level = 0;
    // 10 texels a pixel become 5, then 2.5, giving level 2. The cap of 12 limits a block to 4096
    // texels a side.
    while (texelsPerPixel >= 4.0f && level < 12) {
        texelsPerPixel *= 0.5f;
        ++level;
    }
    return level;
}

}  // namespace

Reduction reductionFor(const RotatedQuad& q) {
    const float across = std::hypot(q.acrossX, q.acrossY), up = std::hypot(q.upX, q.upY);
    // Written as negations so that NaN lengths are turned away along with zero ones.
    if (!(across > 0.0f) || !(up > 0.0f)) return Reduction();
    const float u = std::fabs(q.u1 - q.u0) / across, v = std::fabs(q.v1 - q.v0) / up;
    // Once either axis exceeds 4, both are reduced by their own ratio: 4 across and 8 up give
    // levels 1 and 2.
    if (!(std::max(u, v) > 4.0f)) return Reduction();
    return Reduction{halvings(u), halvings(v)};
}

void reduceTexels(const uint32_t* texels, int texelPitch, const SDL_Rect& source, Reduction reduction,
                  std::vector<uint32_t>& out, int& width, int& height) {
    const int blockW = 1 << reduction.levelU, blockH = 1 << reduction.levelV;
    // Rounded up, so a partial block at the edge is kept: 10 texels at level 2 make 3 blocks, the
    // last one 2 texels wide.
    width = std::max(1, (source.w + blockW - 1) >> reduction.levelU);
    height = std::max(1, (source.h + blockH - 1) >> reduction.levelV);
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    for (int by = 0; by < height; ++by) {
        const int y0 = source.y + by * blockH, y1 = std::min(source.y + source.h, y0 + blockH);
        for (int bx = 0; bx < width; ++bx) {
            const int x0 = source.x + bx * blockW, x1 = std::min(source.x + source.w, x0 + blockW);
            uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y) {
                const uint32_t* row = reinterpret_cast<const uint32_t*>(
                    reinterpret_cast<const uint8_t*>(texels) + static_cast<size_t>(y) * texelPitch);
                for (int x = x0; x < x1; ++x) {
                    const uint32_t t = row[x], ta = t >> 24;
                    a += ta;
                    // Colours are weighted by alpha, so clear texels do not darken edges. An
                    // opaque red texel beside a clear one averages to alpha 128 with red still
                    // 255.
                    r += ta * ((t >> 16) & 0xFFu);
                    g += ta * ((t >> 8) & 0xFFu);
                    b += ta * (t & 0xFFu);
                }
            }
            // Counts the texels really inside the source, so a cut-off edge block is not faded by
            // the missing ones.
            const uint64_t count = static_cast<uint64_t>(std::max(1, (x1 - x0) * (y1 - y0)));
            if (a == 0) continue;
            const uint32_t alpha = static_cast<uint32_t>((a + count / 2) / count);
            const auto channel = [&](uint64_t sum) { return static_cast<uint32_t>((sum + a / 2) / a); };
            out[static_cast<size_t>(by) * width + bx] =
                (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
        }
    }
}

RotatedQuad reducedQuad(const RotatedQuad& quad, Reduction reduction, int width, int height) {
    RotatedQuad q = quad;
    const float su = 1.0f / static_cast<float>(1 << reduction.levelU),
                sv = 1.0f / static_cast<float>(1 << reduction.levelV);
    // Blocks are counted from the source's corner, so that offset comes off before scaling: u0 =
    // 20 with source.x = 16 at level 2 becomes 1. The corner and edges in output pixels stay as
    // they were.
    q.u0 = (quad.u0 - static_cast<float>(quad.source.x)) * su;
    q.u1 = (quad.u1 - static_cast<float>(quad.source.x)) * su;
    q.v0 = (quad.v0 - static_cast<float>(quad.source.y)) * sv;
    q.v1 = (quad.v1 - static_cast<float>(quad.source.y)) * sv;
    q.source = SDL_Rect{0, 0, width, height};
    return q;
}

}  // namespace eng
