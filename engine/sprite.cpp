// sprite.cpp: picture nodes.
#include "sprite.h"

#include <algorithm>
#include <cmath>

#include "draw_context.h"
#include "stage.h"
#include "stretch_spans.h"

namespace eng {

// Turns a texture, or a pixel rectangle of one, into textured quads for the draw context. Both
// factories go through setTexture(), which fixes the pixel rectangle and the content size that
// draw() later reads. draw() derives texture coordinates from that rectangle, then emits either
// one quad or, with caps or corners under uneven scaling, a grid of quads from stretchSpans().
Ref<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(Stage::current().textures().get(file));
    s->file_ = file;
    return s;
}

Ref<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture, Rect pixelRect) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture), pixelRect);
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void Sprite::setTexture(std::shared_ptr<Texture> texture, Rect pixelRect) {
    texture_ = std::move(texture);
    // Without a texture the size drops to zero as well, and draw() returns early.
    if (!texture_) {
        pixelRect_ = Rect();
        setContentSize(Size());
        return;
    }
    if (pixelRect.size.width <= 0 || pixelRect.size.height <= 0) {
        pixelRect = Rect(0, 0, static_cast<float>(texture_->pixelWidth()),
                         static_cast<float>(texture_->pixelHeight()));
    }
    pixelRect_ = pixelRect;
    setContentSize(Size(pixelRect.size.width / kPixelsPerPoint, pixelRect.size.height / kPixelsPerPoint));
}

std::string Sprite::shownFile() const {
    // setTexture() leaves file_ alone, so after a picture swap only the texture's own name is
    // current.
    if (texture_ && !texture_->sourceFile().empty()) return texture_->sourceFile();
    return file_;
}

void Sprite::draw(DrawContext& ctx, const Affine& toWorld) {
    if (!texture_ || opacity() == 0) return;
    const float tw = static_cast<float>(texture_->pixelWidth());
    const float th = static_cast<float>(texture_->pixelHeight());
    if (tw <= 0 || th <= 0) return;
    float u0 = pixelRect_.minX() / tw, u1 = pixelRect_.maxX() / tw;
    float v0 = pixelRect_.minY() / th, v1 = pixelRect_.maxY() / th;
    // Swapping the ends makes the extent below negative: u from 0.25 to 0.75 becomes start 0.75,
    // width -0.5, which mirrors the picture.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Rect uv(u0, v0, u1 - u0, v1 - v0);
    Color c = color_;
    c.a = opacity();
    const Size size = contentSize();
    const float sx = std::fabs(scaleX()), sy = std::fabs(scaleY());
    const bool capped = corner_ > 0.0f || capLeft_ > 0.0f || capRight_ > 0.0f;
    // Equal scales distort nothing, so one quad will do; a zero scale must stop here because the
    // ratios below divide by sx and sy.
    if (!capped || sx <= 0.0f || sy <= 0.0f || std::fabs(sx - sy) < 1e-4f) {
        ctx.drawQuad(texture_.get(), blend_, toWorld, Rect(0, 0, size.width, size.height), uv, c);
        return;
    }
    // In the sprite's own units an end drawn (kept scale) / (this axis's scale) as long keeps its
    // shape on screen. v runs from the bottom (v1) up to the top (v0).
    std::vector<StretchSpan> across, up;
    if (corner_ > 0.0f) {
        // With sx 3 and sy 1, kept is 1: a 12-point corner spans 4 units across and 12 up, so 12
        // by 12 once scaled.
        const float kept = std::min(sx, sy);
        across = stretchSpans(size.width, sx, kept / sx, corner_, corner_, 0.0f, u0, u1);
        up = stretchSpans(size.height, sy, kept / sy, corner_, corner_, 0.0f, v1, v0);
    } else {
        across = stretchSpans(size.width, sx, sy / sx, capLeft_, capRight_, period_, u0, u1);
        // One full-height row that is not an end, so with caps the last pass finds nothing to
        // draw.
        up = {{0.0f, size.height, v1, v0, false}};
    }
    // The middle first, then the edges over it, the corners last.
    for (int ends = 0; ends <= 2; ++ends) {
        for (const StretchSpan& y : up) {
            for (const StretchSpan& x : across) {
                // Each end counts one: 0 is the middle, 1 an edge, 2 a corner.
                if (static_cast<int>(x.end) + static_cast<int>(y.end) != ends || x.to <= x.from ||
                    y.to <= y.from)
                    continue;
                ctx.drawQuad(texture_.get(), blend_, toWorld,
                             Rect(x.from, y.from, x.to - x.from, y.to - y.from),
                             Rect(x.ta, y.tb, x.tb - x.ta, y.ta - y.tb), c);
            }
        }
    }
}

}  // namespace eng
