// picture_handle.cpp: a held picture that can change sets.
#include "picture_handle.h"

namespace eng {

namespace {
// The 2x size of a side of `pixels` at `pixelsPerPoint`: the 4x set's pictures are exactly twice.
int twoX(int pixels, int pixelsPerPoint) { return pixelsPerPoint > 2 ? pixels * 2 / pixelsPerPoint : pixels; }
}  // namespace

PictureHandle::PictureHandle(std::shared_ptr<Texture> texture, int pixelsPerPoint)
    : Texture(twoX(texture->pixelWidth(), pixelsPerPoint), twoX(texture->pixelHeight(), pixelsPerPoint),
              texture->isPlaceholder()),
      texture_(std::move(texture)),
      pixelsPerPoint_(pixelsPerPoint) {}

void PictureHandle::rebind(std::shared_ptr<Texture> texture, int pixelsPerPoint) {
    width_ = twoX(texture->pixelWidth(), pixelsPerPoint);
    height_ = twoX(texture->pixelHeight(), pixelsPerPoint);
    placeholder_ = texture->isPlaceholder();
    texture_ = std::move(texture);
    pixelsPerPoint_ = pixelsPerPoint;
}

}  // namespace eng
