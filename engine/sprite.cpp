// sprite.cpp: picture nodes.
#include "sprite.h"

#include <algorithm>
#include <cmath>

#include "draw_context.h"
#include "stage.h"

namespace eng {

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
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    Rect uv(u0, v0, u1 - u0, v1 - v0);
    Color c = color_;
    c.a = opacity();
    const Size size = contentSize();
    const float sx = std::fabs(scaleX()), sy = std::fabs(scaleY());
    if ((capLeft_ <= 0.0f && capRight_ <= 0.0f) || sx <= 0.0f || std::fabs(sx - sy) < 1e-4f) {
        ctx.drawQuad(texture_.get(), blend_, toWorld, Rect(0, 0, size.width, size.height), uv, c);
        return;
    }
    // In the sprite's own units an end drawn sy / sx as wide keeps its shape on screen; ends that
    // would overlap share the width.
    float left = capLeft_ * sy / sx, right = capRight_ * sy / sx;
    if (left + right > size.width) {
        const float fit = size.width / (left + right);
        left *= fit;
        right *= fit;
    }
    auto uAt = [&](float points) { return u0 + (u1 - u0) * points / size.width; };
    const float uLeft = uAt(capLeft_), uRight = uAt(size.width - capRight_);
    // The middle reaches a whole 2x texel or more under each end, so the ends' smoothed inner
    // edges lie over it rather than over what is behind.
    const float under = std::ceil(kPixelsPerPoint / sx) / kPixelsPerPoint;
    const float midFrom = std::max(0.0f, left - under), midTo = std::min(size.width, size.width - right + under);
    // The middle's own stretch carried on under the ends.
    const float midWidth = size.width - right - left;
    const float uPerPoint = midWidth > 0.0f ? (uRight - uLeft) / midWidth : 0.0f;
    const float uMidFrom = uLeft - (left - midFrom) * uPerPoint, uMidTo = uRight + (midTo - (size.width - right)) * uPerPoint;
    const auto piece = [&](float from, float to, float ua, float ub) {
        if (to <= from) return;
        ctx.drawQuad(texture_.get(), blend_, toWorld, Rect(from, 0, to - from, size.height),
                     Rect(ua, uv.minY(), ub - ua, uv.size.height), c);
    };
    if (period_ > 0.0f && midWidth > 0.0f) {
        // Whole repeats of the first period, each a little stretched or squeezed to fill; each
        // reaches under the next as the middle does under the ends.
        const int count = std::max(1, static_cast<int>(std::lround(midWidth * sx / (period_ * sy))));
        const float each = midWidth / static_cast<float>(count);
        const float uPeriod = (u1 - u0) * period_ / size.width;
        const float uPerTile = uPeriod / each;
        for (int i = 0; i < count; ++i) {
            const float from = std::max(0.0f, left + each * static_cast<float>(i) - under);
            const float to = std::min(size.width, left + each * static_cast<float>(i + 1) + under);
            const float start = left + each * static_cast<float>(i);
            piece(from, to, uLeft + (from - start) * uPerTile, uLeft + (to - start) * uPerTile);
        }
    } else {
        piece(midFrom, midTo, uMidFrom, uMidTo);
    }
    piece(0.0f, left, u0, uLeft);
    piece(size.width - right, size.width, uRight, u1);
}

}  // namespace eng
