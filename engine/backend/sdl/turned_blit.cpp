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

int turnedSamples(float texelsPerPixel) {
    if (texelsPerPixel <= 1.5f) return 1;
    return texelsPerPixel <= 2.5f ? 2 : 3;
}

namespace {

uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t pa = ((p >> 24) * a) / 255u;
    const uint32_t pr = (((p >> 16) & 0xFFu) * r) / 255u;
    const uint32_t pg = (((p >> 8) & 0xFFu) * g) / 255u;
    const uint32_t pb = ((p & 0xFFu) * b) / 255u;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
}

// Colour sums of samples, each channel weighted by the texel's alpha.
struct Sum {
    uint64_t a = 0, r = 0, g = 0, b = 0;
    void add(uint32_t texel, uint32_t weight) {
        const uint64_t wa = static_cast<uint64_t>(weight) * (texel >> 24);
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
    uint32_t at(int x, int y) const {
        x = std::min(lastX, std::max(firstX, x));
        y = std::min(lastY, std::max(firstY, y));
        return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(base) + static_cast<size_t>(y) * pitch)[x];
    }
    // Linear filtering at (u, v) in texels (centres at +0.5), weights out of 65536.
    void bilinear(float u, float v, uint32_t weight, Sum& sum) const {
        const float x = u - 0.5f, y = v - 0.5f;
        const float fx0 = std::floor(x), fy0 = std::floor(y);
        const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        const uint32_t fx = static_cast<uint32_t>((x - fx0) * 256.0f), fy = static_cast<uint32_t>((y - fy0) * 256.0f);
        sum.add(at(x0, y0), weight * (256u - fx) * (256u - fy) >> 8);
        sum.add(at(x0 + 1, y0), weight * fx * (256u - fy) >> 8);
        sum.add(at(x0, y0 + 1), weight * (256u - fx) * fy >> 8);
        sum.add(at(x0 + 1, y0 + 1), weight * fx * fy >> 8);
    }
};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

void turnedCopy(const RotatedQuad& q, const uint32_t* texels, int texelPitch, const PixelBox& box, uint32_t* out,
                int outPitch) {
    // A point p = origin + a * across + b * up; a and b (0..1 inside) are linear in x and y.
    const double det = static_cast<double>(q.acrossX) * q.upY - static_cast<double>(q.acrossY) * q.upX;
    const bool white = q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255;
    Texels tex{texels, texelPitch, q.source.x, q.source.x + q.source.w - 1, q.source.y, q.source.y + q.source.h - 1};
    const double across = std::hypot(q.acrossX, q.acrossY), up = std::hypot(q.upX, q.upY);
    // Pixels from a's sides (a = 0, a = 1) per unit of a, and from b's per unit of b.
    const float pixelsPerA = det == 0.0 ? 0.0f : static_cast<float>(std::fabs(det) / up);
    const float pixelsPerB = det == 0.0 ? 0.0f : static_cast<float>(std::fabs(det) / across);
    const float du = q.u1 - q.u0, dv = q.v1 - q.v0;
    const int n = turnedSamples(std::max(std::fabs(du) / static_cast<float>(across), std::fabs(dv) / static_cast<float>(up)));
    const uint32_t weight = 256u / static_cast<uint32_t>(n * n);
    // The weights of a pixel's samples add up to this many times a texel's alpha.
    const float coverPerWeight = 1.0f / static_cast<float>(weight * static_cast<uint32_t>(n * n) * 256u);
    for (int row = 0; row < box.h; ++row) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<size_t>(row) * outPitch);
        std::memset(dst, 0, static_cast<size_t>(box.w) * 4);
        if (det == 0.0) continue;
        const double cy = box.y + row + 0.5 - q.originY;
        // a(x) = a0 + da * x, b(x) = b0 + db * x over the row's pixel centres.
        const double cx0 = box.x + 0.5 - q.originX;
        const double a0 = (cx0 * q.upY - cy * q.upX) / det, da = q.upY / det;
        const double b0 = (q.acrossX * cy - q.acrossY * cx0) / det, db = -q.acrossY / det;
        // Sub-sample steps inside a pixel, in a and b.
        const double sax = da / n, sbx = db / n, say = -q.upX / det / n, sby = q.acrossX / det / n;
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
        for (int x = begin; x < end; ++x) {
            const double a = a0 + da * x, b = b0 + db * x;
            // The part of the pixel inside each side, from the centre's distance to it.
            const float cover = clamp01(0.5f + static_cast<float>(a) * pixelsPerA) *
                                clamp01(0.5f + static_cast<float>(1.0 - a) * pixelsPerA) *
                                clamp01(0.5f + static_cast<float>(b) * pixelsPerB) *
                                clamp01(0.5f + static_cast<float>(1.0 - b) * pixelsPerB);
            if (cover <= 0.0f) continue;
            Sum sum;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const double ox = sx + 0.5 - n * 0.5, oy = sy + 0.5 - n * 0.5;
                    const float sa = clamp01(static_cast<float>(a + ox * sax + oy * say));
                    const float sb = clamp01(static_cast<float>(b + ox * sbx + oy * sby));
                    tex.bilinear(q.u0 + sa * du, q.v0 + sb * dv, weight, sum);
                }
            }
            if (sum.a == 0) continue;
            const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(sum.a) * coverPerWeight * cover + 0.5f);
            if (alpha == 0) continue;
            const uint32_t r = static_cast<uint32_t>(sum.r / sum.a), g = static_cast<uint32_t>(sum.g / sum.a),
                           bl = static_cast<uint32_t>(sum.b / sum.a);
            const uint32_t pixel = (std::min(255u, alpha) << 24) | (r << 16) | (g << 8) | bl;
            dst[x] = white ? pixel : tint(pixel, q.color.r, q.color.g, q.color.b, q.color.a);
        }
    }
}

}  // namespace eng
