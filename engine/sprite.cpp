// sprite.cpp: picture nodes.
#include "sprite.h"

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
    ctx.drawQuad(texture_.get(), blend_, toWorld, Rect(0, 0, size.width, size.height), uv, c);
}

}  // namespace eng
