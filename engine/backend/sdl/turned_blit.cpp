// turned_blit.cpp: nearest-texel sampling of a parallelogram, one row at a time.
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
    // Pixel x has its centre at x + 0.5.
    PixelBox box;
    box.x = std::max(clip.x, static_cast<int>(std::floor(minX)));
    box.y = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    box.w = std::max(0, right - box.x);
    box.h = std::max(0, bottom - box.y);
    return box;
}

namespace {

uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t pa = ((p >> 24) * a) / 255u;
    const uint32_t pr = (((p >> 16) & 0xFFu) * r) / 255u;
    const uint32_t pg = (((p >> 8) & 0xFFu) * g) / 255u;
    const uint32_t pb = ((p & 0xFFu) * b) / 255u;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
}

}  // namespace

void turnedCopy(const RotatedQuad& q, const uint32_t* texels, int texelPitch, const PixelBox& box, uint32_t* out,
                int outPitch) {
    // A point p = origin + a * across + b * up; a and b (0..1 inside) are linear in x and y.
    const double det = static_cast<double>(q.acrossX) * q.upY - static_cast<double>(q.acrossY) * q.upX;
    const bool white = q.color.r == 255 && q.color.g == 255 && q.color.b == 255 && q.color.a == 255;
    const int firstX = q.source.x, lastX = q.source.x + q.source.w - 1;
    const int firstY = q.source.y, lastY = q.source.y + q.source.h - 1;
    for (int row = 0; row < box.h; ++row) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<size_t>(row) * outPitch);
        std::memset(dst, 0, static_cast<size_t>(box.w) * 4);
        if (det == 0.0) continue;
        const double cy = box.y + row + 0.5 - q.originY;
        // a(x) = a0 + da * x, b(x) = b0 + db * x over the row's pixel centres.
        const double cx0 = box.x + 0.5 - q.originX;
        const double a0 = (cx0 * q.upY - cy * q.upX) / det, da = q.upY / det;
        const double b0 = (q.acrossX * cy - q.acrossY * cx0) / det, db = -q.acrossY / det;
        // The run of x with 0 <= a < 1 and 0 <= b < 1: solved once, then stepped.
        double lo = 0.0, hi = box.w;  // x in [lo, hi)
        auto limit = [&](double v0, double dv) {
            if (dv == 0.0) {
                if (v0 < 0.0 || v0 >= 1.0) hi = lo;
                return;
            }
            double from = (0.0 - v0) / dv, to = (1.0 - v0) / dv;
            if (dv < 0.0) std::swap(from, to);
            lo = std::max(lo, from);
            hi = std::min(hi, to);
        };
        limit(a0, da);
        limit(b0, db);
        int begin = static_cast<int>(std::ceil(lo));
        int end = static_cast<int>(std::ceil(hi));
        begin = std::max(0, begin);
        end = std::min(box.w, end);
        const double du = (q.u1 - q.u0), dv = (q.v1 - q.v0);
        for (int x = begin; x < end; ++x) {
            const double a = a0 + da * x, b = b0 + db * x;
            // Rounding at the ends of the run may reach a hair outside: those pixels stay clear.
            if (a < 0.0 || a >= 1.0 || b < 0.0 || b >= 1.0) continue;
            const int tx = std::min(lastX, std::max(firstX, static_cast<int>(std::floor(q.u0 + a * du))));
            const int ty = std::min(lastY, std::max(firstY, static_cast<int>(std::floor(q.v0 + b * dv))));
            const uint32_t texel =
                reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(texels) + static_cast<size_t>(ty) * texelPitch)[tx];
            dst[x] = white ? texel : tint(texel, q.color.r, q.color.g, q.color.b, q.color.a);
        }
    }
}

}  // namespace eng
