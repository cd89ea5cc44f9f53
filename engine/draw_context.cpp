// draw_context.cpp: quad batching for one frame.
#include "draw_context.h"

namespace eng {

DrawContext::DrawContext(RenderDevice& device, const Affine& view) : device_(device), view_(view) {
    vertices_.reserve(1024);
    indices_.reserve(1536);
}

void DrawContext::drawQuad(const Texture* texture, BlendMode blend, const Affine& toWorld,
                           const Rect& local, const Rect& uv, Color color) {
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

void DrawContext::append(const Texture* picture, BlendMode blend, const Vec2 px[4], const Rect& pictureUv,
                         Color color) {
    if (color.a == 0) return;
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
