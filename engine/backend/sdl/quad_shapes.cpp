// quad_shapes.cpp: upright and rotated rectangles among the engine's quads.
#include "engine/backend/sdl/quad_shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool same(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// A picture turned by less than this over its sides (pixels) is drawn upright: its texels land
// within a quarter pixel of where they belong, without the turned filter's half-pixel softening.
// Resting pieces sit a hair off upright.
constexpr float kUprightSlack = 0.25f;
bool nearlySame(float a, float b) { return std::fabs(a - b) < kUprightSlack; }

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The pixels whose centres a triangle rasteriser would cover from `lo` to `hi`.
void coveredSpan(float lo, float hi, int& first, int& count) {
    first = static_cast<int>(std::ceil(lo - 0.5f));
    count = static_cast<int>(std::ceil(hi - 0.5f)) - first;
}

// A whole number of texels from `a` to `b` (0..1 coordinates of `size` texels), else false.
bool texelSpan(float a, float b, int size, int& first, int& count) {
    const float lo = std::min(a, b) * static_cast<float>(size),
                hi = std::max(a, b) * static_cast<float>(size);
    first = static_cast<int>(std::lround(lo));
    count = static_cast<int>(std::lround(hi)) - first;
    // Coordinates on a 2048-pixel page carry about 1e-4 texel of float error.
    constexpr float kTexelSlack = 0.01f;
    return std::fabs(lo - static_cast<float>(first)) < kTexelSlack &&
           std::fabs(hi - static_cast<float>(first + count)) < kTexelSlack && count > 0 && first >= 0 &&
           first + count <= size;
}

// The texels from `a` to `b` (0..1 coordinates of `size` texels), parts of texels included;
// false when they reach outside the texture.
bool coveringSpan(float a, float b, int size, int& first, int& count) {
    constexpr float kTexelSlack = 0.01f;
    const float lo = std::min(a, b) * static_cast<float>(size),
                hi = std::max(a, b) * static_cast<float>(size);
    first = static_cast<int>(std::floor(lo + kTexelSlack));
    count = static_cast<int>(std::ceil(hi - kTexelSlack)) - first;
    return count > 0 && first >= 0 && first + count <= size;
}

// The quad's four corners (lower left, lower right, upper right, upper left), when its indices are
// the two triangles the engine sends and its colour is one; else null.
const Vertex* corners(const Vertex* v, const int* q) {
    const int base = q[0];
    if (q[1] != base + 1 || q[2] != base + 2 || q[3] != base || q[4] != base + 2 || q[5] != base + 3)
        return nullptr;
    const Vertex* c = &v[base];
    const bool oneColour = sameColor(c[0].color, c[1].color) && sameColor(c[0].color, c[2].color) &&
                           sameColor(c[0].color, c[3].color);
    return oneColour ? c : nullptr;
}

// Texture coordinates running along the quad's edges: u from left to right, v from bottom to top.
bool alignedUv(const Vertex& ll, const Vertex& lr, const Vertex& ur, const Vertex& ul) {
    return same(ll.u, ul.u) && same(lr.u, ur.u) && same(ll.v, lr.v) && same(ur.v, ul.v);
}

}  // namespace

bool uprightQuad(const Vertex* v, const int* q, int textureW, int textureH, UprightQuad& out) {
    const Vertex* c = corners(v, q);
    if (c == nullptr) return false;
    const Vertex &ll = c[0], &lr = c[1], &ur = c[2], &ul = c[3];
    if (!nearlySame(ll.y, lr.y) || !nearlySame(ur.y, ul.y) || !nearlySame(ll.x, ul.x) ||
        !nearlySame(lr.x, ur.x)) {
        return false;
    }
    if (!alignedUv(ll, lr, ur, ul)) return false;
    // Each side where it runs on average.
    const float left = (ll.x + ul.x) * 0.5f, right = (lr.x + ur.x) * 0.5f;
    const float bottom = (ll.y + lr.y) * 0.5f, top = (ul.y + ur.y) * 0.5f;
    int x = 0, y = 0, w = 0, h = 0;
    coveredSpan(std::min(left, right), std::max(left, right), x, w);
    coveredSpan(std::min(bottom, top), std::max(bottom, top), y, h);
    if (w <= 0 || h <= 0) return false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (!texelSpan(ll.u, lr.u, textureW, sx, sw) || !texelSpan(ll.v, ul.v, textureH, sy, sh)) return false;
    out.source = SDL_Rect{sx, sy, sw, sh};
    out.target = SDL_Rect{x, y, w, h};
    int flip = SDL_FLIP_NONE;
    if ((right > left) != (lr.u > ll.u)) flip |= SDL_FLIP_HORIZONTAL;
    if ((top > bottom) != (ul.v > ll.v)) flip |= SDL_FLIP_VERTICAL;
    out.flip = static_cast<SDL_RendererFlip>(flip);
    out.color = ll.color;
    return true;
}

bool rotatedQuad(const Vertex* v, const int* q, int textureW, int textureH, RotatedQuad& out) {
    const Vertex* c = corners(v, q);
    if (c == nullptr) return false;
    const Vertex &ll = c[0], &lr = c[1], &ur = c[2], &ul = c[3];
    if (!alignedUv(ll, lr, ur, ul)) return false;
    // Edges from the lower left corner: along the bottom (e1) and up the left side (e2).
    const float e1x = lr.x - ll.x, e1y = lr.y - ll.y;
    const float e2x = ul.x - ll.x, e2y = ul.y - ll.y;
    const float w = std::sqrt(e1x * e1x + e1y * e1y);
    const float h = std::sqrt(e2x * e2x + e2y * e2y);
    if (w < 1.0f || h < 1.0f) return false;
    // An affine picture: the fourth corner closes the parallelogram of the other three.
    constexpr float kCornerSlack = 0.01f;  // pixels
    if (std::fabs(ll.x + e1x + e2x - ur.x) > kCornerSlack ||
        std::fabs(ll.y + e1y + e2y - ur.y) > kCornerSlack) {
        return false;
    }
    // Turned pictures are filtered (turned_blit.h): parts of texels at their sides are fine.
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (!coveringSpan(ll.u, lr.u, textureW, sx, sw) || !coveringSpan(ll.v, ul.v, textureH, sy, sh))
        return false;
    out.source = SDL_Rect{sx, sy, sw, sh};
    out.originX = ll.x;
    out.originY = ll.y;
    out.acrossX = e1x;
    out.acrossY = e1y;
    out.upX = e2x;
    out.upY = e2y;
    out.u0 = ll.u * static_cast<float>(textureW);
    out.u1 = lr.u * static_cast<float>(textureW);
    out.v0 = ll.v * static_cast<float>(textureH);
    out.v1 = ul.v * static_cast<float>(textureH);
    out.color = ll.color;
    return true;
}

}  // namespace eng
