// draw_context.cpp: quad batching for one frame.
#include "draw_context.h"

#include <algorithm>
#include <cmath>

namespace eng {

DrawContext::DrawContext(RenderDevice& device, const Affine& view) : device_(device), view_(view) {
    vertices_.reserve(1024);
    indices_.reserve(1536);
}

void DrawContext::drawQuad(const Texture* texture, BlendMode blend, const Affine& toWorld, const Rect& local,
                           const Rect& uv, Color color) {
    Affine m = view_ * toWorld;
    Vec2 px[4] = {m.apply({local.minX(), local.minY()}), m.apply({local.maxX(), local.minY()}),
                  m.apply({local.maxX(), local.maxY()}), m.apply({local.minX(), local.maxY()})};
    append(texture, blend, px, uv, color);
}

void DrawContext::drawWorldQuad(const Texture* texture, BlendMode blend, const Vec2 corners[4],
                                const Rect& uv, Color color) {
    Vec2 px[4] = {view_.apply(corners[0]), view_.apply(corners[1]), view_.apply(corners[2]),
                  view_.apply(corners[3])};
    append(texture, blend, px, uv, color);
}

namespace {

// Where u runs from `from` to `to` as a goes 0..1: the part of 0..1 inside [lo, hi] (empty: lo > hi).
void inside(float from, float to, float lo, float hi, float& a0, float& a1) {
    if (from == to) {
        a0 = 0.0f;
        a1 = from >= lo && from <= hi ? 1.0f : -1.0f;
        return;
    }
    float p = (lo - from) / (to - from), q = (hi - from) / (to - from);
    if (p > q) std::swap(p, q);
    a0 = std::max(0.0f, p);
    a1 = std::min(1.0f, q);
}

// An upright quad not at the picture's own size: a blitter stretches it from its first texel, so
// cutting it would move where its samples fall. Such quads are drawn whole.
bool stretchedUpright(const Vec2 px[4], const Rect& uv, const Texture& picture) {
    constexpr float kSlack = 1e-3f;  // pixels
    const bool upright = std::fabs(px[0].y - px[1].y) < kSlack && std::fabs(px[0].x - px[3].x) < kSlack;
    const bool sideways = std::fabs(px[0].x - px[1].x) < kSlack && std::fabs(px[0].y - px[3].y) < kSlack;
    if (!upright && !sideways) return false;
    const float across = std::hypot(px[1].x - px[0].x, px[1].y - px[0].y);
    const float up = std::hypot(px[3].x - px[0].x, px[3].y - px[0].y);
    // Texels of the texture drawn, which is larger than the picture's 2x size in the 4x set.
    const Texture& drawn = *picture.drawTexture();
    const Rect texels = picture.mapUv(uv);
    const float texelsAcross = std::fabs(texels.size.width) * static_cast<float>(drawn.pixelWidth());
    const float texelsUp = std::fabs(texels.size.height) * static_cast<float>(drawn.pixelHeight());
    return std::fabs(across - texelsAcross) > kSlack || std::fabs(up - texelsUp) > kSlack;
}

Vec2 at(const Vec2 px[4], float a, float b) {
    // Corners lower left, lower right, upper right, upper left: a along the bottom, b up the left.
    return Vec2(px[0].x + a * (px[1].x - px[0].x) + b * (px[3].x - px[0].x),
                px[0].y + a * (px[1].y - px[0].y) + b * (px[3].y - px[0].y));
}

}  // namespace

void DrawContext::append(const Texture* picture, BlendMode blend, const Vec2 given[4], const Rect& givenUv,
                         Color color) {
    if (color.a == 0) return;
    Vec2 px[4] = {given[0], given[1], given[2], given[3]};
    Rect pictureUv = givenUv;
    // A picture's clear margins cost a blend for every pixel they cover: the quad is cut to what shows.
    const Rect content = picture != nullptr ? picture->contentUv() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    if ((content.minX() > 0.0f || content.minY() > 0.0f || content.maxX() < 1.0f || content.maxY() < 1.0f) &&
        (!picture->marginsStored() || !stretchedUpright(given, givenUv, *picture))) {
        // u goes from minX() at the left side to maxX() at the right; v from maxY() at the bottom to minY()
        // at the top.
        float a0 = 0.0f, a1 = 1.0f, b0 = 0.0f, b1 = 1.0f;
        inside(givenUv.minX(), givenUv.maxX(), content.minX(), content.maxX(), a0, a1);
        inside(givenUv.maxY(), givenUv.minY(), content.minY(), content.maxY(), b0, b1);
        if (a0 >= a1 || b0 >= b1) return;
        const Vec2 ll = at(given, a0, b0), lr = at(given, a1, b0), ur = at(given, a1, b1),
                   ul = at(given, a0, b1);
        px[0] = ll;
        px[1] = lr;
        px[2] = ur;
        px[3] = ul;
        const float uL = givenUv.minX() + a0 * givenUv.size.width,
                    uR = givenUv.minX() + a1 * givenUv.size.width;
        const float vB = givenUv.maxY() - b0 * givenUv.size.height,
                    vT = givenUv.maxY() - b1 * givenUv.size.height;
        pictureUv = Rect(uL, vT, uR - uL, vB - vT);
    }
    // Batches go by the texture the backend binds: pictures on one atlas page share a batch.
    const Texture* texture = picture != nullptr ? picture->drawTexture() : nullptr;
    const Rect uv = picture != nullptr ? picture->mapUv(pictureUv) : pictureUv;
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) flush();
    texture_ = texture;
    blend_ = blend;
    int base = static_cast<int>(vertices_.size());
    // Corners go lower left, lower right, upper right, upper left; v grows downwards in the picture.
    const float us[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.x = px[i].x;
        v.y = px[i].y;
        v.color = color;
        v.u = us[i];
        v.v = vs[i];
        vertices_.push_back(v);
    }
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int q : quad) indices_.push_back(base + q);
}

void DrawContext::flush() {
    if (vertices_.empty()) return;
    device_.drawGeometry(texture_, blend_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
