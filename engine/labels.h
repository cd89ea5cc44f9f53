// labels.h: text on screen. A digit-strip label draws each character from a picture of equal
// cells that starts at a first character; a font label renders text with a TrueType font from
// the asset folder.
#pragma once

#include <memory>
#include <string>

#include "node.h"
#include "render_device.h"
#include "sprite.h"

namespace eng {

class LabelAtlas : public Node {
public:
    /// `cellWidth` x `cellHeight` in points; the strip holds `firstChar`, the characters after it
    /// up to '9', then one extra cell for '-'.
    static Ref<LabelAtlas> create(const std::string& text, const std::string& file, float cellWidth,
                                  float cellHeight, char firstChar);
    LabelAtlas();
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fileName() const { return file_; }
    /// Cell index of `ch`, or -1 when the strip has no cell for it (drawn as a blank).
    int cellIndex(char ch) const;

    void draw(DrawContext& ctx, const Affine& toWorld) override;
    std::string describe() const override { return "LabelAtlas(" + file_ + ":" + text_ + ")"; }

private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    std::string text_;
    float cellW_ = 0.0f;
    float cellH_ = 0.0f;
    char first_ = '0';
    int cells_ = 0;
};

class LabelTTF : public Node {
public:
    /// `fontName` names a font file in the asset folder ("Dom" -> "Dom.ttf"); size in points.
    static Ref<LabelTTF> create(const std::string& text, const std::string& fontName, float fontSize);
    LabelTTF();
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setColor(Color c) { color_ = Color{c.r, c.g, c.b, 255}; }

    void draw(DrawContext& ctx, const Affine& toWorld) override;
    std::string describe() const override { return "LabelTTF(" + text_ + ")"; }

private:
    void render();

    std::shared_ptr<Texture> texture_;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
    Color color_;
    int pixelsPerPoint_ = 2;  ///< of the picture set the text was rendered for
};

}  // namespace eng
