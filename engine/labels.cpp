// labels.cpp: digit-strip and font labels.
#include "labels.h"

#include "draw_context.h"
#include "log.h"
#include "stage.h"

namespace eng {

// --- LabelAtlas ---

Ref<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& file, float cellWidth,
                                   float cellHeight, char firstChar) {
    auto l = std::make_shared<LabelAtlas>();
    l->file_ = file;
    l->texture_ = Stage::current().textures().get(file);
    l->cellW_ = cellWidth;
    l->cellH_ = cellHeight;
    l->first_ = firstChar;
    // A placeholder picture or a cell width of zero leaves `cells_` at 0, and `draw` then draws
    // nothing.
    if (cellWidth > 0 && !l->texture_->isPlaceholder()) {
        // The 0.01 keeps a quotient that float error leaves just short of a whole number from
        // losing a cell: 10.9999 becomes 11, not 10.
        l->cells_ = static_cast<int>(l->texture_->pixelWidth() / (cellWidth * kPixelsPerPoint) + 0.01f);
    }
    l->setString(text);
    return l;
}

LabelAtlas::LabelAtlas() { setAnchorPoint(Vec2(0, 0)); }

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    // Characters without a cell count too, so the width matches the slots `draw` steps through: "1
    // 2" with cells 10 points wide is 30 points.
    setContentSize(Size(cellW_ * static_cast<float>(text_.size()), cellH_));
}

int LabelAtlas::cellIndex(char ch) const {
    // The cell after the last digit holds the minus sign.
    const int minusCell = '9' - first_ + 1;
    // With `first_` '0' the minus cell is 57 - 48 + 1 = 10, '7' gives 7 and '-' gives 10.
    int index = ch == '-' ? minusCell : ch - first_;
    // The last test stops ':', the character after '9', from being drawn as the minus sign. The
    // test against `cells_` covers strips too short to hold the cell.
    if (index < 0 || index >= cells_ || (ch != '-' && index >= minusCell)) return -1;
    return index;
}

void LabelAtlas::draw(DrawContext& ctx, const Affine& toWorld) {
    if (!texture_ || opacity() == 0 || cells_ <= 0) return;
    const float tw = static_cast<float>(texture_->pixelWidth());
    const float cellU = cellW_ * kPixelsPerPoint / tw;
    // Capped at 1 so a cell height greater than the picture's does not sample past its edge.
    const float cellV =
        std::min(1.0f, cellH_ * kPixelsPerPoint / static_cast<float>(texture_->pixelHeight()));
    Color c{255, 255, 255, opacity()};
    for (size_t i = 0; i < text_.size(); ++i) {
        int cell = cellIndex(text_[i]);
        // The position comes from `i`, so a skipped character still leaves a gap one cell wide.
        if (cell < 0) continue;
        Rect uv(cellU * static_cast<float>(cell), 0.0f, cellU, cellV);
        Rect local(cellW_ * static_cast<float>(i), 0.0f, cellW_, cellH_);
        ctx.drawQuad(texture_.get(), BlendMode::Alpha, toWorld, local, uv, c);
    }
}

// --- LabelTTF ---

Ref<LabelTTF> LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto l = std::make_shared<LabelTTF>();
    l->fontName_ = fontName;
    l->fontSize_ = fontSize;
    l->text_ = text;
    l->render();
    return l;
}

LabelTTF::LabelTTF() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void LabelTTF::setString(const std::string& text) {
    // The same text is rendered again only while there is no texture, which gives a font that
    // failed to load another try.
    if (text == text_ && texture_) return;
    text_ = text;
    render();
}

void LabelTTF::render() {
    Stage& stage = Stage::current();
    std::string file = fontName_;
    if (file.find('.') == std::string::npos) file += ".ttf";
    // Dropped first, so empty text or a failed render cannot leave the old picture showing.
    texture_.reset();
    // Text is as sharp as the pictures beside it: rendered at the set's pixels per point.
    pixelsPerPoint_ = stage.textures().pixelsPerPoint();
    const float ppp = static_cast<float>(pixelsPerPoint_);
    if (!text_.empty()) {
        // Adding 0.5 rounds the pixel size to the nearest whole: 12.3 points at 2 pixels per point
        // is 24.6, so 25.
        texture_ =
            stage.device().renderText(stage.assetPath(file), static_cast<int>(fontSize_ * ppp + 0.5f), text_);
        if (!texture_) {
            if (stage.textures().noteMissing(file)) log("missing font: %s (text not drawn)", file.c_str());
        }
    }
    if (texture_) {
        setContentSize(Size(static_cast<float>(texture_->pixelWidth()) / ppp,
                            static_cast<float>(texture_->pixelHeight()) / ppp));
    } else {
        // Without a picture the box is an estimate, 0.6 of the font size per byte: "abc" at 20
        // points gives 36 x 20.
        setContentSize(Size(fontSize_ * 0.6f * static_cast<float>(text_.size()), fontSize_));
    }
}

void LabelTTF::draw(DrawContext& ctx, const Affine& toWorld) {
    // The picture set's density can change after rendering, so the text is rendered anew at the
    // next draw.
    if (Stage::exists() && Stage::current().textures().pixelsPerPoint() != pixelsPerPoint_) render();
    if (!texture_ || opacity() == 0) return;
    Color c = color_;
    c.a = opacity();
    Size s = contentSize();
    ctx.drawQuad(texture_.get(), BlendMode::Alpha, toWorld, Rect(0, 0, s.width, s.height), Rect(0, 0, 1, 1),
                 c);
}

}  // namespace eng
