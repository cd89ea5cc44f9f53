// sprite.h: a node that draws one picture (or a rectangle of one) at its natural size.
// Pictures are made at 2 pixels per point, so a 128 x 64 pixel file is 64 x 32 points.
#pragma once

#include <memory>
#include <string>

#include "node.h"
#include "render_device.h"

namespace eng {

constexpr float kPixelsPerPoint = 2.0f;

class Sprite : public Node {
public:
    /// Loads `file` through the current stage's texture cache (a placeholder when missing).
    static Ref<Sprite> create(const std::string& file);
    /// `pixelRect` (origin top left, pixels) selects part of the texture; empty means all of it.
    static Ref<Sprite> createWithTexture(std::shared_ptr<Texture> texture, Rect pixelRect = Rect());
    Sprite();

    /// Replaces the picture and takes its natural size (frame animations, digit cells).
    void setTexture(std::shared_ptr<Texture> texture, Rect pixelRect = Rect());
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// File the picture came from ("" when made from a texture).
    const std::string& fileName() const { return file_; }
    /// File of the picture shown now (changes with frame animations).
    std::string shownFile() const;

    /// Tint multiplied into the picture (white keeps it as drawn).
    void setColor(Color c) { color_ = Color{c.r, c.g, c.b, 255}; }
    Color color() const { return color_; }
    void setBlendMode(BlendMode b) { blend_ = b; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    /// Ends of the picture (points of its own width, left and right) that keep their
    /// proportions when the sprite is stretched across: each end is drawn as wide as the
    /// sprite's y scale makes it tall and the middle stretches to fill (screws stay round).
    /// 0, 0 (the default) stretches the whole picture.
    /// `period` (points of the picture, 0 for none): the middle repeats the part of that width
    /// after the left end as many whole times as fit in proportion (a row of rivets stays round).
    void setCaps(float left, float right, float period = 0.0f) {
        capLeft_ = left;
        capRight_ = right;
        period_ = period;
    }
    /// The picture's four corners, `inset` points of it square, keep their proportions however
    /// the sprite is stretched: drawn at the smaller of its two scales, the edges between them
    /// stretched along their length and the middle both ways (a crate's corner pegs stay round).
    /// Takes the place of setCaps(); 0 (the default) stretches the whole picture.
    void setCorners(float inset) { corner_ = inset; }

    void draw(DrawContext& ctx, const Affine& toWorld) override;
    std::string describe() const override { return "Sprite(" + shownFile() + ")"; }

private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    Rect pixelRect_;
    Color color_;
    BlendMode blend_ = BlendMode::Alpha;
    bool flipX_ = false;
    bool flipY_ = false;
    float capLeft_ = 0.0f;
    float capRight_ = 0.0f;
    float period_ = 0.0f;
    float corner_ = 0.0f;
};

}  // namespace eng
