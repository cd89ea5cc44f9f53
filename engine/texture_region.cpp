// texture_region.cpp: coordinates of a picture on its atlas page.
#include "texture_region.h"

namespace eng {

TextureRegion::TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect)
    : TextureRegion(std::move(page), pixelRect,
                    Rect(0.0f, 0.0f, pixelRect.size.width, pixelRect.size.height)) {}

TextureRegion::TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect, const Rect& content)
    : TextureRegion(std::move(page), pixelRect, content, pixelRect.size) {}

TextureRegion::TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect, const Rect& content,
                             const Size& size)
    : Texture(static_cast<int>(size.width), static_cast<int>(size.height), false),
      page_(std::move(page)),
      rect_(pixelRect),
      content_(content) {}

Rect TextureRegion::mapUv(const Rect& uv) const {
    // The page has a gutter of repeated edge pixels round every picture, so coordinates on the
    // picture's own edges sample what the picture's own file would (clamped to its edge).
    const float pw = static_cast<float>(page_->pixelWidth());
    const float ph = static_cast<float>(page_->pixelHeight());
    const float x = rect_.minX() + uv.minX() * rect_.size.width;
    const float y = rect_.minY() + uv.minY() * rect_.size.height;
    return Rect(x / pw, y / ph, uv.size.width * rect_.size.width / pw,
                uv.size.height * rect_.size.height / ph);
}

Rect TextureRegion::contentUv() const {
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    return Rect(content_.minX() / w, content_.minY() / h, content_.size.width / w, content_.size.height / h);
}

}  // namespace eng
