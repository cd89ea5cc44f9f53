// picture_handle.h: a picture as nodes hold it: its size in 2x pixels whatever set it is drawn
// from, so that the texture cache can move every held picture to the 4x set (or back) when the
// window's pixels per point change, without the nodes noticing. Depends on render_device.h.
#pragma once

#include <memory>

#include "render_device.h"

namespace eng {

class PictureHandle : public Texture {
public:
    /// `texture` holds the pixels at `pixelsPerPoint` (2 or 4); the handle reports the size the
    /// picture has at 2 pixels per point.
    PictureHandle(std::shared_ptr<Texture> texture, int pixelsPerPoint);

    /// Draws from `texture` (at `pixelsPerPoint`) from now on; the 2x size follows it.
    void rebind(std::shared_ptr<Texture> texture, int pixelsPerPoint);
    /// Draws `nothing` (a clear texture) from now on, keeping its size: for a picture whose
    /// screen is leaving, so that its pixels can be freed before the next screen loads.
    void letGo(std::shared_ptr<Texture> nothing) { texture_ = std::move(nothing); }
    /// The texture drawn now, and the pixels per point of its set.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    int setPixelsPerPoint() const { return pixelsPerPoint_; }

    const Texture* drawTexture() const override { return texture_->drawTexture(); }
    Rect mapUv(const Rect& uv) const override { return texture_->mapUv(uv); }
    Rect contentUv() const override { return texture_->contentUv(); }
    bool marginsStored() const override { return texture_->marginsStored(); }

private:
    std::shared_ptr<Texture> texture_;
    int pixelsPerPoint_ = 2;
};

}  // namespace eng
