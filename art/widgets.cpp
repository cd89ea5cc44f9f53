// Widgets: buttons, icons, stars, digit strips and panels shared by the shell and the games.
#include "art/widgets.h"

#include "art/palette.h"

#include <cmath>

namespace art {

namespace {

// The arc runs in the direction of growing angle, clockwise on screen as y points down, and the
// head sits at the `to` end. cairo_arc adds full turns to `to` while it is below `from`.
void arrowArc(cairo_t* cr, double cx, double cy, double r, double from, double to, double width, Rgba col) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, from, to);
    setColour(cr, col);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Arrow head at the end of the arc, pointing along it.
    double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
    double tx = -std::sin(to), ty = std::cos(to);  // tangent, direction of travel
    double nx = std::cos(to), ny = std::sin(to);
    double hs = width * 1.6;
    polygon(cr, {{ex + tx * hs * 1.2, ey + ty * hs * 1.2},
                 {ex + nx * hs, ey + ny * hs},
                 {ex - nx * hs, ey - ny * hs}});
    fillFlat(cr, col);
    cairo_new_path(cr);
}

}  // namespace

// s is the icon's full size and h half of it, so shapes are laid out as fractions of h around the
// centre. The save and restore keep the line settings from leaking to the caller; cairo does not
// save the path that way, hence the new path at the end.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba col) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double h = s / 2;
    switch (icon) {
    case Icon::None: break;
    case Icon::Play:
        polygon(cr, {{cx - h * 0.55, cy - h * 0.75}, {cx + h * 0.8, cy}, {cx - h * 0.55, cy + h * 0.75}});
        fillFlat(cr, col);
        strokeLine(cr, col, s * 0.08);
        break;
    case Icon::Next:
        polygon(cr, {{cx - h * 0.8, cy - h * 0.7}, {cx + h * 0.2, cy}, {cx - h * 0.8, cy + h * 0.7}});
        fillFlat(cr, col);
        strokeLine(cr, col, s * 0.08);
        polygon(cr, {{cx - h * 0.05, cy - h * 0.7}, {cx + h * 0.95, cy}, {cx - h * 0.05, cy + h * 0.7}});
        fillFlat(cr, col);
        strokeLine(cr, col, s * 0.08);
        break;
    case Icon::Note: {
        // Two joined eighth notes.
        double lw = s * 0.1;
        cairo_new_path(cr);
        // The scale applies only while the points are laid down. Restoring before the fill keeps
        // the head an ellipse, 0.75 as high as wide, and leaves later coordinates unscaled.
        cairo_save(cr);
        cairo_translate(cr, cx - h * 0.42, cy + h * 0.5);
        cairo_scale(cr, 1.0, 0.75);
        cairo_arc(cr, 0, 0, h * 0.3, 0, 2 * M_PI);
        cairo_restore(cr);
        // Without a new sub-path, cairo would join the first head to the second with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + h * 0.5, cy + h * 0.32);
        cairo_scale(cr, 1.0, 0.75);
        cairo_arc(cr, 0, 0, h * 0.3, 0, 2 * M_PI);
        cairo_restore(cr);
        fillFlat(cr, col);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h * 0.15, cy + h * 0.5);
        cairo_line_to(cr, cx - h * 0.15, cy - h * 0.65);
        cairo_line_to(cr, cx + h * 0.78, cy - h * 0.85);
        cairo_line_to(cr, cx + h * 0.78, cy + h * 0.3);
        strokeLine(cr, col, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - h * 0.15, cy - h * 0.65);
        cairo_line_to(cr, cx + h * 0.78, cy - h * 0.85);
        strokeLine(cr, col, lw * 2.2);
        break;
    }
    case Icon::Speaker: {
        polygon(cr, {{cx - h * 0.85, cy - h * 0.28},
                     {cx - h * 0.45, cy - h * 0.28},
                     {cx + h * 0.05, cy - h * 0.72},
                     {cx + h * 0.05, cy + h * 0.72},
                     {cx - h * 0.45, cy + h * 0.28},
                     {cx - h * 0.85, cy + h * 0.28}});
        fillFlat(cr, col);
        strokeLine(cr, col, s * 0.06);
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + h * 0.1, cy, h * (0.4 + 0.38 * i), -0.9, 0.9);
            strokeLine(cr, col, s * 0.085);
        }
        break;
    }
    case Icon::Info: {
        circle(cr, cx, cy - h * 0.58, h * 0.16);
        fillFlat(cr, col);
        roundRect(cr, cx - h * 0.15, cy - h * 0.28, h * 0.3, h * 0.98, h * 0.08);
        fillFlat(cr, col);
        roundRect(cr, cx - h * 0.34, cy + h * 0.56, h * 0.68, h * 0.16, h * 0.06);
        fillFlat(cr, col);
        roundRect(cr, cx - h * 0.34, cy - h * 0.28, h * 0.36, h * 0.15, h * 0.06);
        fillFlat(cr, col);
        break;
    }
    case Icon::Question: {
        TextStyle st;
        st.size = s * 0.95;
        st.fill = col;
        // The buttons draw an icon twice, a dark offset copy first, so the glyph brings no shadow
        // of its own.
        st.shadow = false;
        text(cr, "?", cx, cy, s, s * 1.2, st);
        break;
    }
    case Icon::Reset:
    // The sweep runs from -63 to 225 degrees, 288 in all, which leaves a gap of 72 for the arrow
    // head.
    case Icon::Replay: arrowArc(cr, cx, cy, h * 0.6, -M_PI * 0.35, M_PI * 1.25, s * 0.13, col); break;
    case Icon::Menu: {
        // Three columns and two rows of tiles: the grid is 3c + 2g = 1.54 h wide and 2c + g = 0.98
        // h high, and the offsets below centre it.
        double c = h * 0.42, g = h * 0.14;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 2; ++j) {
                double x = cx - 1.5 * c - g + i * (c + g);
                double y = cy - c - g / 2 + j * (c + g);
                roundRect(cr, x, y, c, c, c * 0.25);
                fillFlat(cr, col);
            }
        }
        break;
    }
    case Icon::Back:
        polygon(cr, {{cx - h * 0.85, cy},
                     {cx - h * 0.05, cy - h * 0.7},
                     {cx - h * 0.05, cy - h * 0.28},
                     {cx + h * 0.8, cy - h * 0.28},
                     {cx + h * 0.8, cy + h * 0.28},
                     {cx - h * 0.05, cy + h * 0.28},
                     {cx - h * 0.05, cy + h * 0.7}});
        fillFlat(cr, col);
        strokeLine(cr, col, s * 0.07);
        break;
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawTextButton(Canvas& c, Rgba base, Icon icon, const std::string& label, bool pressed) {
    cairo_t* cr = c.cr();
    const double m = 3.0;  // room for the shadow and the outline
    // A pressed face moves down by 1.6, the same offset as the dark slab under a raised one, so it
    // lands where the slab was. The height gives up that 1.6 as well, and both states keep the 3
    // unit margin at the bottom.
    const double sink = pressed ? 1.6 : 0.0;
    const double x = m, y = m + sink, w = c.w() - 2 * m, h = c.h() - 2 * m - 1.6;
    const double r = h * 0.42;
    Rgba body = pressed ? darker(base, 0.18) : base;
    if (!pressed) {
        roundRect(cr, x, y + 1.6, w, h, r);
        fillFlat(cr, darker(base, 0.55));
    }
    roundRect(cr, x, y, w, h, r);
    fillVertical(cr, lighter(body, 0.25), darker(body, 0.12), y, y + h);
    strokeLine(cr, darker(base, 0.55), 2.0);
    cairo_new_path(cr);
    gloss(cr, x + 4, y + 2.5, w - 8, h - 4, r * 0.8, pressed ? 0.2 : 0.45);
    if (pressed) {
        // A faint inner shade along the top says "pushed in".
        roundRect(cr, x + 1, y + 1, w - 2, h - 2, r);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to its source, so ours can be dropped here; without
        // this the pattern would leak.
        cairo_pattern_destroy(p);
    }
    double textX = x + w / 2, textW = w - 2 * r * 0.6;
    // A 60 by 40 canvas leaves a face of 54 by 32.4, a ratio of 1.67, and takes this branch. The
    // icon fills 0.1 h to 0.5 h and the word's box 0.54 h to 0.92 h, so they do not overlap.
    if (icon != Icon::None && w / h < 2.0) {
        // Short, squarish buttons (the control bar's): icon above its word.
        const double is = h * 0.4;
        drawIcon(cr, icon, x + w / 2 + 0.8, y + h * 0.3 + 1.0, is, Rgba{0, 0, 0, 0.25});
        drawIcon(cr, icon, x + w / 2, y + h * 0.3, is, palette::kCream);
        TextStyle st = titleStyle(h * 0.33);
        st.outline = darker(base, 0.6);
        st.outlineWidth = h * 0.04;
        text(cr, label, x + w / 2, y + h * 0.73, w - 12, h * 0.38, st);
        return;
    }
    if (icon != Icon::None) {
        double is = h * 0.56;
        double ix = x + r * 0.55 + is / 2 + 2;
        drawIcon(cr, icon, ix + 0.8, y + h / 2 + 1.0, is, Rgba{0, 0, 0, 0.25});
        drawIcon(cr, icon, ix, y + h / 2, is, palette::kCream);
        // The label is centred between the icon's right edge and a right margin of 0.4 r. On a 160
        // by 57.6 canvas h is 50 and r 21: the icon ends at 44.55 and the margin starts at 148.6,
        // so textX is 96.575 and textW 100.05.
        textX = (ix + is / 2 + x + w - r * 0.4) / 2;
        textW = x + w - r * 0.4 - (ix + is / 2) - 4;
    }
    TextStyle st = titleStyle(h * 0.52);
    st.outline = darker(base, 0.6);
    st.outlineWidth = h * 0.045;
    text(cr, label, textX, y + h / 2, textW, h * 0.78, st);
}

void drawRoundButton(Canvas& c, Rgba base, Icon icon, bool off, bool pressed) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2 + (pressed ? 1.2 : 0.0);
    const double r = std::min(c.w(), c.h()) / 2 - 3.0;
    // Off greys the body first and pressing darkens the result, so the two states combine; slab
    // and outline still follow base.
    Rgba body = off ? mix(base, hex(0x9A98A6), 0.75) : base;
    if (pressed) body = darker(body, 0.18);
    if (!pressed) {
        circle(cr, cx, cy + 1.4, r);
        fillFlat(cr, darker(base, 0.6));
    }
    circle(cr, cx, cy, r);
    fillRadial(cr, lighter(body, 0.35), darker(body, 0.1), cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.3);
    strokeLine(cr, darker(base, 0.55), 2.0);
    cairo_new_path(cr);
    // Gloss cap.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, r * 0.72, r * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // The cap's own scaling is already undone, so the gradient is in canvas units. It covers the
    // cap's height, from about 0.84 r above the centre down to the centre, where it has faded out.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r * 0.85, 0, cy);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, pressed ? 0.25 : 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double s = r * 1.15;
    drawIcon(cr, icon, cx + 0.6, cy + 0.9, s, Rgba{0, 0, 0, 0.25});
    drawIcon(cr, icon, cx, cy, s, off ? hex(0xECEAF2) : palette::kCream);
    if (off) {
        // A slash, so "off" reads without colour.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.62, cy - r * 0.62);
        cairo_line_to(cr, cx + r * 0.62, cy + r * 0.62);
        // Both strokes use one path: the wide ink goes first, and the narrower red over it leaves
        // an ink edge 0.06 r wide on either side.
        strokeLine(cr, palette::kInk, r * 0.26);
        strokeLine(cr, hex(0xF2554A), r * 0.14);
        cairo_new_path(cr);
    }
}

void drawStarPicture(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2 + c.h() * 0.04;
    const double r = std::min(c.w(), c.h()) / 2 - 1.5;
    // The floor keeps the outline visible on small stars: r = 18.5 gives 2.22, while r = 6.5 would
    // give 0.78 and gets 1.2.
    const double lw = std::max(1.2, r * 0.12);
    if (lit) {
        glow(cr, cx, cy, r * 1.05, withAlpha(palette::kGold, 0.35));
        star(cr, cx, cy, r * 0.92, r * 0.42, 5);
        fillRadial(cr, hex(0xFFF2A8), palette::kGold, cx - r * 0.2, cy - r * 0.3, 0, r);
        strokeLine(cr, hex(0xB86E00), lw);
        cairo_new_path(cr);
        star(cr, cx - r * 0.06, cy - r * 0.1, r * 0.45, r * 0.2, 5);
        fillFlat(cr, Rgba{1, 1, 1, 0.45});
        cairo_new_path(cr);
    } else {
        // Hollow and pale: an unlit star differs in shape as well as colour.
        star(cr, cx, cy, r * 0.92, r * 0.42, 5);
        fillFlat(cr, hex(0x6E6880, 0.55));
        strokeLine(cr, hex(0xE6E2EE), lw);
        cairo_new_path(cr);
        star(cr, cx, cy, r * 0.5, r * 0.23, 5);
        fillFlat(cr, hex(0x2B2440, 0.35));
        cairo_new_path(cr);
    }
}

// Cell i starts at i * cellW and the minus follows the 9. From '0' that makes 11 cells with the
// minus in cell 10; from '1' it makes 10 with the minus in cell 9. The canvas must be wide enough
// for them all.
void drawDigitStrip(Canvas& c, char first, double cellW, double cellH, Rgba fill, Rgba outline, Rgba shade) {
    cairo_t* cr = c.cr();
    std::string chars;
    for (char ch = first; ch <= '9'; ++ch) chars.push_back(ch);
    chars.push_back('-');
    for (size_t i = 0; i < chars.size(); ++i) {
        const double x0 = i * cellW;
        cairo_save(cr);
        // Each cell is its own clip, so a wide outline cannot bleed into the neighbouring digit.
        cairo_rectangle(cr, x0, 0, cellW, cellH);
        cairo_clip(cr);
        TextStyle st;
        st.size = cellH * 0.95;
        st.fill = fill;
        st.outline = outline;
        st.outlineWidth = cellH * 0.05;
        st.shadow = false;
        const std::string glyph(1, chars[i]);
        // A soft under-shade gives the digits depth without a second colour.
        TextStyle sh = st;
        // Fill and outline take the same colour, giving a plain silhouette that the real digit is
        // then drawn over.
        sh.fill = shade;
        sh.outline = shade;
        text(cr, glyph, x0 + cellW / 2 + cellH * 0.02, cellH / 2 + cellH * 0.045, cellW * 0.92, cellH * 1.02,
             sh);
        text(cr, glyph, x0 + cellW / 2, cellH / 2, cellW * 0.92, cellH * 1.02, st);
        cairo_restore(cr);
    }
}

// digit must be 0 to 9: the character is found by adding it to '0', and 10 would give a colon.
void drawDigit(Canvas& c, int digit) {
    TextStyle st;
    st.size = c.h() * 1.0;
    st.fill = palette::kCream;
    st.outline = palette::kInk;
    st.outlineWidth = c.h() * 0.06;
    st.shadow = true;
    text(c.cr(), std::string(1, static_cast<char>('0' + digit)), c.w() / 2, c.h() / 2, c.w() - 2,
         c.h() * 1.05, st);
}

// Lays down a full-size rim and puts the body on top, so the rim is what stays visible around it.
// inset is the free border left for the shadow, which is scaled from it.
void drawPanel(Canvas& c, double inset, double radius, Rgba body, Rgba rim) {
    cairo_t* cr = c.cr();
    const double x = inset, y = inset, w = c.w() - 2 * inset, h = c.h() - 2 * inset;
    roundRect(cr, x, y, w, h, radius);
    softShadow(cr, 0, 3, inset * 0.8, 0.35);
    fillVertical(cr, lighter(rim, 0.2), darker(rim, 0.15), y, y + h);
    strokeLine(cr, darker(rim, 0.5), 2.0);
    // The rim is b wide, at least 5. For radius 20, b is 7 and the inner radius 15.8; for radius
    // 10, b is 5 and the inner radius 7. A radius of 3 or more keeps the inner one from going
    // negative.
    const double b = std::max(5.0, radius * 0.35);
    roundRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, radius - b * 0.6);
    fillVertical(cr, lighter(body, 0.35), body, y + b, y + h - b);
    strokeLine(cr, darker(rim, 0.35), 1.5);
    cairo_new_path(cr);
}

// The outline is 8% of the size, so 25 gives 2. The text buttons replace its colour and width with
// their own.
TextStyle titleStyle(double size) {
    TextStyle st;
    st.size = size;
    st.fill = palette::kCream;
    st.outline = palette::kInk;
    st.outlineWidth = size * 0.08;
    st.shadow = true;
    return st;
}

// The lesson cards' cardText starts from this style and swaps the fill, so a change here reaches
// them too.
TextStyle inkStyle(double size) {
    TextStyle st;
    st.size = size;
    st.fill = palette::kInk;
    st.shadow = false;
    return st;
}

}  // namespace art
