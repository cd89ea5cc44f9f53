// turned_blit.cpp: filtered sampling of a parallelogram, one row at a time.
#include "engine/backend/sdl/turned_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

PixelBox turnedBox(const RotatedQuad& q, const PixelBox& clip) {
    const float xs[4] = {q.originX, q.originX + q.acrossX, q.originX + q.acrossX + q.upX, q.originX + q.upX};
    const float ys[4] = {q.originY, q.originY + q.acrossY, q.originY + q.acrossY + q.upY, q.originY + q.upY};
    const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    PixelBox box;
    box.x = std::max(clip.x, static_cast<int>(std::floor(minX)));
    box.y = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    box.w = std::max(0, right - box.x);
    box.h = std::max(0, bottom - box.y);
    return box;
}

float turnedTexelsPerPixel(const RotatedQuad& q) {
    const double across = std::hypot(q.acrossX, q.acrossY), up = std::hypot(q.upX, q.upY);
    if (across <= 0.0 || up <= 0.0) return 0.0f;
    return static_cast<float>(std::max(std::fabs(q.u1 - q.u0) / across, std::fabs(q.v1 - q.v0) / up));
}

// Four samples cost four times one: only for pictures drawn at under a quarter of their texels.
int turnedSamples(float texelsPerPixel) { return texelsPerPixel <= 4.0f ? 1 : 2; }

namespace {

uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t pa = ((p >> 24) * a) / 255u;
    const uint32_t pr = (((p >> 16) & 0xFFu) * r) / 255u;
    const uint32_t pg = (((p >> 8) & 0xFFu) * g) / 255u;
    const uint32_t pb = ((p & 0xFFu) * b) / 255u;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
}

// Colour sums of samples, each channel weighted by the texel's alpha; a pixel's weights add up
// to 256, so the sums stay in 32 bits.
struct Sum {
    uint32_t a = 0, r = 0, g = 0, b = 0;
    inline __attribute__((always_inline)) void add(uint32_t texel, uint32_t weight) {
        const uint32_t wa = weight * (texel >> 24);
        a += wa;
        r += wa * ((texel >> 16) & 0xFFu);
        g += wa * ((texel >> 8) & 0xFFu);
        b += wa * (texel & 0xFFu);
    }
};

// The texels a picture is sampled from: its source rectangle, edges repeated beyond it.
struct Texels {
    const uint32_t* base = nullptr;
    int pitch = 0;
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    inline __attribute__((always_inline)) const uint32_t* row(int y) const {
        y = std::min(lastY, std::max(firstY, y));
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(base) +
                                                 static_cast<size_t>(y) * pitch);
    }
    // Linear filtering at (u, v) in texels (centres at +0.5); `shift` splits the 256 of a whole
    // pixel's weight among its samples (8 for one, 10 for four). 16.16 fixed point: no floor().
    inline __attribute__((always_inline)) void bilinear(float u, float v, int shift, Sum& sum) const {
        const int32_t ui = static_cast<int32_t>(u * 65536.0f) - 32768,
                      vi = static_cast<int32_t>(v * 65536.0f) - 32768;
        const int x0 = ui >> 16, y0 = vi >> 16;
        const uint32_t fx = static_cast<uint32_t>(ui >> 8) & 255u, fy = static_cast<uint32_t>(vi >> 8) & 255u;
        const int xa = std::min(lastX, std::max(firstX, x0)), xb = std::min(lastX, std::max(firstX, x0 + 1));
        const uint32_t* top = row(y0);
        const uint32_t* bottom = row(y0 + 1);
        // The last weight takes what rounding left over, so that an opaque picture stays opaque.
        const uint32_t w00 = ((256u - fx) * (256u - fy)) >> shift, w10 = (fx * (256u - fy)) >> shift;
        const uint32_t w01 = ((256u - fx) * fy) >> shift, w11 = (65536u >> shift) - w00 - w10 - w01;
        sum.add(top[xa], w00);
        sum.add(top[xb], w10);
        sum.add(bottom[xa], w01);
        sum.add(bottom[xb], w11);
    }
};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

void turnedCopy(const RotatedQuad& q, const uint32_t* texels, int texelPitch, const PixelBox& box,
                uint32_t* out, int outPitch) {
    // A point p = origin + a * across + b * up; a and b (0..1 inside) are linear in x and y.
    const double det = static_cast<double>(q.acrossX) * q.upY - static_cast<double>(q.acrossY) * q.upX;
    const bool white = q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255;
    const Texels tex{
        texels, texelPitch, q.source.x, q.source.x + q.source.w - 1, q.source.y, q.source.y + q.source.h - 1};
    const double across = std::hypot(q.acrossX, q.acrossY), up = std::hypot(q.upX, q.upY);
    // Pixels from a's sides (a = 0, a = 1) per unit of a, and from b's per unit of b.
    const float pixelsPerA = det == 0.0 ? 0.0f : static_cast<float>(std::fabs(det) / up);
    const float pixelsPerB = det == 0.0 ? 0.0f : static_cast<float>(std::fabs(det) / across);
    const float du = q.u1 - q.u0, dv = q.v1 - q.v0;
    const int n = turnedSamples(turnedTexelsPerPixel(q));
    const int shift = n == 1 ? 8 : 10;
    for (int row = 0; row < box.h; ++row) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                                    static_cast<size_t>(row) * outPitch);
        std::memset(dst, 0, static_cast<size_t>(box.w) * 4);
        if (det == 0.0) continue;
        const double cy = box.y + row + 0.5 - q.originY;
        // a(x) = a0 + da * x, b(x) = b0 + db * x over the row's pixel centres.
        const double cx0 = box.x + 0.5 - q.originX;
        const double a0 = (cx0 * q.upY - cy * q.upX) / det, da = q.upY / det;
        const double b0 = (q.acrossX * cy - q.acrossY * cx0) / det, db = -q.acrossY / det;
        // Quarter-pixel offsets of the four samples, in a and b.
        const float ax = static_cast<float>(da) * 0.25f, bx = static_cast<float>(db) * 0.25f;
        const float ay = static_cast<float>(-q.upX / det) * 0.25f,
                    by = static_cast<float>(q.acrossX / det) * 0.25f;
        // The run of x whose pixels reach inside: centres less than a pixel outside every side.
        const double padA = 1.0 / pixelsPerA, padB = 1.0 / pixelsPerB;
        double lo = 0.0, hi = box.w;  // x in [lo, hi)
        auto limit = [&](double v0, double dvx, double pad) {
            if (dvx == 0.0) {
                if (v0 <= -pad || v0 >= 1.0 + pad) hi = lo;
                return;
            }
            double from = (-pad - v0) / dvx, to = (1.0 + pad - v0) / dvx;
            if (dvx < 0.0) std::swap(from, to);
            lo = std::max(lo, from);
            hi = std::min(hi, to);
        };
        limit(a0, da, padA);
        limit(b0, db, padB);
        const int begin = std::max(0, static_cast<int>(std::floor(lo)));
        const int end = std::min(box.w, static_cast<int>(std::ceil(hi)));
        // The pixel at x: its texels filtered, its alpha scaled by `cover`.
        auto shade = [&](int x, float a, float b, float cover) __attribute__((always_inline)) {
            Sum sum;
            if (n == 1) {
                // In 16.16 fixed point from here: the common case, kept to integer steps.
                const int32_t ui = static_cast<int32_t>((q.u0 + clamp01(a) * du) * 65536.0f) - 32768;
                const int32_t vi = static_cast<int32_t>((q.v0 + clamp01(b) * dv) * 65536.0f) - 32768;
                const int x0 = ui >> 16, y0 = vi >> 16;
                const uint32_t fx = static_cast<uint32_t>(ui >> 8) & 255u,
                               fy = static_cast<uint32_t>(vi >> 8) & 255u;
                const int xa = std::min(tex.lastX, std::max(tex.firstX, x0));
                const int xb = std::min(tex.lastX, std::max(tex.firstX, x0 + 1));
                const uint32_t* top = tex.row(y0);
                const uint32_t* bottom = tex.row(y0 + 1);
                const uint32_t t00 = top[xa], t10 = top[xb], t01 = bottom[xa], t11 = bottom[xb];
                if (t00 == t10 && t00 == t01 && t00 == t11) {
                    // One colour all round (most of a flat picture): nothing to filter.
                    if ((t00 >> 24) == 0) return;
                    uint32_t pixel = t00;
                    if (cover < 1.0f) {
                        const uint32_t alpha =
                            static_cast<uint32_t>(static_cast<float>(t00 >> 24) * cover + 0.5f);
                        if (alpha == 0) return;
                        pixel = (alpha << 24) | (t00 & 0xFFFFFFu);
                    }
                    dst[x] = white ? pixel : tint(pixel, q.color.r, q.color.g, q.color.b, q.color.a);
                    return;
                }
                const uint32_t w00 = ((256u - fx) * (256u - fy)) >> 8, w10 = (fx * (256u - fy)) >> 8;
                const uint32_t w01 = ((256u - fx) * fy) >> 8;
                sum.add(t00, w00);
                sum.add(t10, w10);
                sum.add(t01, w01);
                sum.add(t11, 256u - w00 - w10 - w01);
            } else {
                for (int k = 0; k < 4; ++k) {
                    const float ox = (k & 1) ? 1.0f : -1.0f, oy = (k & 2) ? 1.0f : -1.0f;
                    tex.bilinear(q.u0 + clamp01(a + ox * ax + oy * ay) * du,
                                 q.v0 + clamp01(b + ox * bx + oy * by) * dv, shift, sum);
                }
            }
            if (sum.a == 0) return;
            // sum.a is the alpha times the weights' total, 256.
            const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(sum.a) * (cover / 256.0f) + 0.5f);
            if (alpha == 0) return;
            // Opaque texels with weights of a whole 256 (most of a picture) divide by a constant.
            constexpr uint32_t kOpaque = 255u * 256u;
            const bool opaque = sum.a == kOpaque;
            const uint32_t r = opaque ? sum.r / kOpaque : sum.r / sum.a;
            const uint32_t g = opaque ? sum.g / kOpaque : sum.g / sum.a;
            const uint32_t bl = opaque ? sum.b / kOpaque : sum.b / sum.a;
            const uint32_t pixel = (std::min(255u, alpha) << 24) | (r << 16) | (g << 8) | bl;
            dst[x] = white ? pixel : tint(pixel, q.color.r, q.color.g, q.color.b, q.color.a);
        };
        auto at = [&](int x, float& a, float& b) {
            a = static_cast<float>(a0 + da * x);
            b = static_cast<float>(b0 + db * x);
        };
        // The part of the pixel inside each side, from the centre's distance to it.
        auto coverOf = [&](float a, float b) {
            return clamp01(0.5f + a * pixelsPerA) * clamp01(0.5f + (1.0f - a) * pixelsPerA) *
                   clamp01(0.5f + b * pixelsPerB) * clamp01(0.5f + (1.0f - b) * pixelsPerB);
        };
        auto whole = [&](int x) {
            float a, b;
            at(x, a, b);
            return 0.5f + a * pixelsPerA >= 1.0f && 0.5f + (1.0f - a) * pixelsPerA >= 1.0f &&
                   0.5f + b * pixelsPerB >= 1.0f && 0.5f + (1.0f - b) * pixelsPerB >= 1.0f;
        };
        // The run of pixels wholly inside (cover 1), found in doubles and then checked at its
        // ends as the floats see it: each side's share is monotonic along the row.
        double inLo = 0.0, inHi = box.w;
        auto inside = [&](double v0, double dvx, double pad) {
            if (dvx == 0.0) {
                if (v0 < pad || v0 > 1.0 - pad) inHi = inLo;
                return;
            }
            double from = (pad - v0) / dvx, to = (1.0 - pad - v0) / dvx;
            if (dvx < 0.0) std::swap(from, to);
            inLo = std::max(inLo, from);
            inHi = std::min(inHi, to);
        };
        inside(a0, da, 0.5 * padA);
        inside(b0, db, 0.5 * padB);
        int wholeBegin = std::max(begin, static_cast<int>(std::ceil(inLo)));
        int wholeEnd = std::min(end, static_cast<int>(std::floor(inHi)) + 1);
        while (wholeBegin < wholeEnd && !whole(wholeBegin)) ++wholeBegin;
        while (wholeEnd > wholeBegin && !whole(wholeEnd - 1)) --wholeEnd;
        if (wholeBegin >= wholeEnd) wholeBegin = wholeEnd = end;
        for (int x = begin; x < wholeBegin; ++x) {
            float a, b;
            at(x, a, b);
            const float cover = coverOf(a, b);
            if (cover > 0.0f) shade(x, a, b, cover);
        }
        for (int x = wholeBegin; x < wholeEnd; ++x) {
            float a, b;
            at(x, a, b);
            shade(x, a, b, 1.0f);
        }
        for (int x = wholeEnd; x < end; ++x) {
            float a, b;
            at(x, a, b);
            const float cover = coverOf(a, b);
            if (cover > 0.0f) shade(x, a, b, cover);
        }
    }
}

}  // namespace eng
