// texture_region.h: a picture that lies on an atlas page: its own size, drawn from the page.
// Depends on render_device.h. The region keeps its page alive.
#pragma once

#include <memory>

#include "render_device.h"

namespace eng {

class TextureRegion : public Texture {
public:
    /// `pixelRect` (origin top left, pixels) is where the picture lies on `page`; outside
    /// `content` (pixels of the picture, origin top left) every pixel of it is clear.
    TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect);
    TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect, const Rect& content);
    /// A picture of `size` pixels held on the page as the smaller `pixelRect` (`content` in the
    /// page's pixels).
    TextureRegion(std::shared_ptr<Texture> page, const Rect& pixelRect, const Rect& content,
                  const Size& size);

    const std::shared_ptr<Texture>& page() const { return page_; }
    /// Where the picture lies on its page, in pixels.
    const Rect& pixelRect() const { return rect_; }

    const Texture* drawTexture() const override { return page_->drawTexture(); }
    Rect mapUv(const Rect& uv) const override;
    Rect contentUv() const override;
    bool marginsStored() const override { return marginsStored_; }
    /// The page holds only the content: the picture's margins lie on other pictures or off the page.
    void holdContentOnly() { marginsStored_ = false; }

private:
    std::shared_ptr<Texture> page_;
    Rect rect_;
    Rect content_;  ///< pixels of the picture on the page, the clear margins left out
    bool marginsStored_ = true;
};

}  // namespace eng
