// Balance pictures: every shape is traced from the same boxes and polygons as its body, so
// the outline the player sees is the outline that collides.
#include "art/draw_balance.h"

#include "art/palette.h"
#include "art/scenery.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

/// A bar of a bar-built shape in body terms: centre (cx, cy) and half sizes, y up, from
/// the picture's centre.
struct Bar {
    double cx, cy, hw, hh;
};

// Turns y-up centre coordinates into a y-down box with its corner at the top left. On a 100 by 60
// canvas the bar {0, -25, 50, 5} becomes x 0, y 30 + 25 - 5 = 50, 100 wide and 10 high: the bottom
// strip.
Box toBox(const Canvas& c, const Bar& b) {
    return Box{c.w() / 2 + b.cx - b.hw, c.h() / 2 - b.cy - b.hh, 2 * b.hw, 2 * b.hh};
}

/// The bars of each bar-built kind for width W, height H and thickness T.
std::vector<Bar> barsOf(BalanceShape s, double W, double H, double T) {
    // Bars of one shape meet edge to edge without overlapping. For L with W 100, H 60 and T 10,
    // the upright covers y 0 to 50 on the canvas and the foot 50 to 60.
    switch (s) {
    case BalanceShape::L:
    case BalanceShape::L2:
        return {{-(W - T) / 2, T / 2, T / 2, (H - T) / 2}, {0, -(H - T) / 2, W / 2, T / 2}};
    case BalanceShape::LL:
        // A middle bar across the full width, with an arm going up from its left end and another
        // going down from its right end. Each arm is (H - T) / 2 long, so together with the bar
        // they fill the height.
        return {{0, 0, W / 2, T / 2},
                {-(W - T) / 2, T / 2 + (H - T) / 4, T / 2, (H - T) / 4},
                {(W - T) / 2, -(T / 2 + (H - T) / 4), T / 2, (H - T) / 4}};
    case BalanceShape::U1:
    case BalanceShape::U2:
        return {{-(W - T) / 2, T / 2, T / 2, (H - T) / 2},
                {0, -(H - T) / 2, W / 2, T / 2},
                {(W - T) / 2, T / 2, T / 2, (H - T) / 2}};
    case BalanceShape::T:
    case BalanceShape::T2: return {{0, -T / 2, T / 2, (H - T) / 2}, {0, (H - T) / 2, W / 2, T / 2}};
    case BalanceShape::Gong:
        // The stem is H - 2T long, so it fits between the two crossbars.
        return {
            {0, 0, T / 2, (H - 2 * T) / 2}, {0, (H - T) / 2, W / 2, T / 2}, {0, -(H - T) / 2, W / 2, T / 2}};
    case BalanceShape::Ugong:
        // Built from T alone; W and H are ignored. The bars span 3T by 4T, so with T 10 the canvas
        // has to be 30 by 40 for the picture to fill it. The outer uprights start halfway up the
        // middle one and rise T above it.
        return {{0, 0, T / 2, T}, {-T, T, T / 2, T}, {T, T, T / 2, T}, {0, -1.5 * T, 1.5 * T, T / 2}};
    case BalanceShape::Seven:
        // The left arm hangs down to half the height and the right one runs the full height. The
        // top bar is W - 2T long and fills the gap between them.
        return {{-(W - T) / 2, H / 4, T / 2, H / 4},
                {(W - T) / 2, 0, T / 2, H / 2},
                {0, (H - T) / 2, W / 2 - T, T / 2}};
    case BalanceShape::Shi:
        // The upright runs unbroken and the crossbar is split in two around it. With W 100 and T
        // 10, the right half is centred at 27.5 with half width 22.5, so it runs from 5 to 50.
        return {{0, 0, T / 2, H / 2},
                {-(T / 2 + (W - T) / 4), 0, (W - T) / 4, T / 2},
                {T / 2 + (W - T) / 4, 0, (W - T) / 4, T / 2}};
    // Kinds drawn as outlines or polygons have no bars; drawBalanceShape sends them elsewhere
    // before this is reached.
    default: return {};
    }
}

Rgba colourOf(BalanceShape s) {
    switch (s) {
    case BalanceShape::Rect: return palette::kWood;
    case BalanceShape::Circle: return hex(0xD9A05B);
    case BalanceShape::Triangle: return hex(0xE0744C);
    case BalanceShape::Triangle2: return hex(0xE8B04A);
    case BalanceShape::Gunzi: return palette::kWoodLight;
    case BalanceShape::Xiepo:
    case BalanceShape::Xiepo2: return hex(0xA8703E);
    case BalanceShape::L: return hex(0x3FA7A0);
    case BalanceShape::L2: return hex(0x8D6CC9);
    case BalanceShape::LL: return hex(0x4C9BE0);
    case BalanceShape::U1: return hex(0x6BB84A);
    case BalanceShape::U2: return hex(0xF0963A);
    case BalanceShape::T: return hex(0xF2C14E);
    case BalanceShape::T2: return hex(0xEF6F5E);
    case BalanceShape::Gong: return hex(0x6474D8);
    case BalanceShape::Ugong: return hex(0x2FB5C8);
    case BalanceShape::Seven: return hex(0xE46FA6);
    case BalanceShape::Ao: return hex(0x9CCB3B);
    case BalanceShape::Shi: return hex(0xE9804D);
    }
    // Every enumerator returns above, so this line is reached only by a value outside the enum. A
    // new kind needs its own case or it comes out in plain wood.
    return palette::kWood;
}

// 3.5% of the shorter side, but at least 1.2 so thin pieces keep a visible edge: 100 by 60 gives
// 2.1, while 300 by 30 would give 1.05 and is raised to 1.2.
double outlineWidth(const Canvas& c) { return std::max(1.2, std::min(c.w(), c.h()) * 0.035); }

/// Light along the top-left edges and shade along the bottom-right, inside the path.
void bevel(cairo_t* cr, double width) {
    // Needs the shape as the current path. The clip keeps both bands inside it, so the collision
    // outline isn't widened.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    // Moving the outline down and right pulls its top-left edge into the clip, where the light
    // stroke shows up to 1.7 widths deep. At the bottom right just 0.3 of a width remains inside.
    cairo_translate(cr, width * 0.7, width * 0.7);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, width * 2);
    setColour(cr, Rgba{1, 1, 1, 0.28});
    cairo_stroke(cr);
    // Steps back past the start to a net offset of -0.7 widths, so the shade falls on the opposite
    // edges.
    cairo_translate(cr, -width * 1.4, -width * 1.4);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColour(cr, Rgba{0, 0, 0, 0.16});
    cairo_stroke(cr);
    cairo_restore(cr);
    // Cairo's restore brings back the transform and clip but not the path, which is still the
    // shifted one. It is rebuilt here in its original place because finishShape strokes it next.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// Consumes the current path. The bevel goes first so that the darker outline lies over its outer
// rim.
void finishShape(cairo_t* cr, Rgba base, double lw) {
    bevel(cr, lw * 1.4);
    innerStroke(cr, darker(base, 0.6), lw);
    cairo_new_path(cr);
}

// Points are in canvas coordinates, y down. The path traced here must survive paintWood, since the
// bevel and outline in finishShape use it again.
void drawPolygonShape(Canvas& c, const std::vector<Point>& pts, Rgba base, uint32_t seed) {
    cairo_t* cr = c.cr();
    polygon(cr, pts);
    paintWood(cr, 0, 0, c.w(), c.h(), base, false, seed);
    finishShape(cr, base, outlineWidth(c));
}

// Works in two passes: each bar is painted on its own, then all the boxes form one path that gets
// a single finish. Finishing inside the loop would let a later bar cover its neighbour's edge.
void drawBars(Canvas& c, BalanceShape s, double T) {
    cairo_t* cr = c.cr();
    const Rgba base = colourOf(s);
    const std::vector<Bar> bars = barsOf(s, c.w(), c.h(), T);
    std::vector<Box> bs;
    uint32_t seed = 7;
    for (const Bar& b : bars) {
        const Box bx = toBox(c, b);
        bs.push_back(bx);
        cairo_new_path(cr);
        cairo_rectangle(cr, bx.x, bx.y, bx.w, bx.h);
        // The flag is true for bars taller than they are wide, so a square bar counts as lying
        // flat. The seed goes up with each bar, from 7.
        paintWood(cr, bx.x, bx.y, bx.w, bx.h, base, bx.h > bx.w, seed++);
        // A faint seam shows how the piece is built.
        setColour(cr, withAlpha(darker(base, 0.5), 0.35));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    boxes(cr, bs);
    finishShape(cr, base, outlineWidth(c) * 0.8);
}

void drawRectShape(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba base = colourOf(BalanceShape::Rect);
    roundRect(cr, 0, 0, c.w(), c.h(), 2.5);
    paintWood(cr, 0, 0, c.w(), c.h(), base, false, 3);
    finishShape(cr, base, outlineWidth(c));
    // An inset panel and corner pegs make it read as a crate.
    const double m = c.w() * 0.16;
    roundRect(cr, m, m, c.w() - 2 * m, c.h() - 2 * m, 2);
    strokeLine(cr, withAlpha(darker(base, 0.45), 0.55), 1.2);
    // The helpers' path is cleared by hand after each part; otherwise the panel outline would be
    // stroked again together with the diagonal.
    cairo_new_path(cr);
    cairo_move_to(cr, m, c.h() - m);
    cairo_line_to(cr, c.w() - m, m);
    strokeLine(cr, withAlpha(darker(base, 0.45), 0.4), 1.2);
    cairo_new_path(cr);
    for (double px : {m * 0.5, c.w() - m * 0.5}) {
        for (double py : {m * 0.5, c.h() - m * 0.5}) {
            circle(cr, px, py, 1.6);
            fillFlat(cr, darker(base, 0.55));
            cairo_new_path(cr);
        }
    }
}

void drawCircleShape(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba base = colourOf(BalanceShape::Circle);
    // The radius comes from the width alone, so the canvas has to be square for the log to fill
    // it.
    const double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2;
    // A log end: bark, rings and a heart.
    circle(cr, cx, cy, r);
    fillFlat(cr, hex(0x7A4A22));
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.86);
    fillRadial(cr, lighter(base, 0.35), base, cx - r * 0.2, cy - r * 0.25, 0, r);
    cairo_new_path(cr);
    for (int i = 1; i <= 4; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        // Each ring drifts a little right and up, which keeps the rings from being perfectly
        // concentric. With r 50 they measure 9, 18, 27 and 36, inside the pale wood that ends at
        // 43.
        cairo_translate(cr, cx + i * 0.4, cy - i * 0.3);
        cairo_scale(cr, 1.0, 0.96);
        cairo_arc(cr, 0, 0, r * 0.18 * i, 0, 2 * M_PI);
        // The squash is undone before stroking, so it bends the ring but leaves the line equally
        // thick all round.
        cairo_restore(cr);
        strokeLine(cr, withAlpha(darker(base, 0.35), 0.45), 1.0);
    }
    cairo_new_path(cr);
    circle(cr, cx + 1, cy - 1, r * 0.07);
    fillFlat(cr, darker(base, 0.4));
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    innerStroke(cr, hex(0x4A2A10), outlineWidth(c));
    cairo_new_path(cr);
    // Highlight arc.
    cairo_arc(cr, cx, cy, r * 0.72, M_PI * 1.1, M_PI * 1.45);
    strokeLine(cr, Rgba{1, 1, 1, 0.4}, 2.0);
    cairo_new_path(cr);
}

void drawPlank(Canvas& c) {
    cairo_t* cr = c.cr();
    const Rgba base = colourOf(BalanceShape::Gunzi);
    roundRect(cr, 0, 0, c.w(), c.h(), 3);
    paintWood(cr, 0, 0, c.w(), c.h(), base, false, 11);
    finishShape(cr, base, outlineWidth(c));
    // Two boards and nails at the ends.
    cairo_move_to(cr, 4, c.h() / 2);
    cairo_line_to(cr, c.w() - 4, c.h() / 2);
    strokeLine(cr, withAlpha(darker(base, 0.45), 0.45), 1.2);
    cairo_new_path(cr);
    for (double x : {10.0, c.w() - 10.0}) {
        // One nail per board: with a height of 30 they sit at 8.1 and 21.9, on either side of the
        // seam at 15.
        for (double y : {c.h() * 0.27, c.h() * 0.73}) {
            circle(cr, x, y, 2.0);
            fillFlat(cr, hex(0x6B6B70));
            strokeLine(cr, hex(0x3A3A40), 0.6);
            cairo_new_path(cr);
        }
    }
}

void drawAo(Canvas& c) {
    const double w = c.w(), h = c.h();
    // The top edge dips to the exact centre of the canvas, giving a V notch between the two upper
    // corners.
    drawPolygonShape(c, {{0, 0}, {w / 2, h / 2}, {w, 0}, {w, h}, {0, h}}, colourOf(BalanceShape::Ao), 21);
}

}  // namespace

// The thickness matters only to the bar-built kinds that fall through to default; the other kinds
// take their outline from the canvas size.
void drawBalanceShape(Canvas& c, BalanceShape s, double t) {
    const double w = c.w(), h = c.h();
    switch (s) {
    case BalanceShape::Rect: drawRectShape(c); break;
    case BalanceShape::Circle: drawCircleShape(c); break;
    case BalanceShape::Gunzi: drawPlank(c); break;
    case BalanceShape::Triangle: drawPolygonShape(c, {{w / 2, 0}, {w, h}, {0, h}}, colourOf(s), 5); break;
    case BalanceShape::Triangle2:
    // Both kinds have the right angle at the lower left and share a seed, so colour is what tells
    // them apart. Xiepo2 below is the mirror image.
    case BalanceShape::Xiepo: drawPolygonShape(c, {{0, 0}, {w, h}, {0, h}}, colourOf(s), 9); break;
    case BalanceShape::Xiepo2: drawPolygonShape(c, {{w, 0}, {w, h}, {0, h}}, colourOf(s), 13); break;
    case BalanceShape::Ao: drawAo(c); break;
    default: drawBars(c, s, t); break;
    }
}

// Painted back to front: sky, sun, clouds, far and near hills, mist, low clouds. Positions are
// fixed numbers laid out for 480 by 320 and don't scale with the canvas. Variants other than 2 and
// 3 use the default colours.
void drawBalanceBackground(Canvas& c, int variant) {
    cairo_t* cr = c.cr();
    Rgba top = palette::kBalanceSkyTop, bottom = palette::kBalanceSkyBottom;
    Rgba far = hex(0x9FB7D9), near = hex(0x7F9CC4);
    double sunX = 380, sunY = 70;
    if (variant == 2) {
        top = hex(0x6FB6E8);
        bottom = hex(0xFFF1C9);
        far = hex(0xA9C4A0);
        near = hex(0x86AE7C);
        sunX = 90;
        sunY = 60;
    } else if (variant == 3) {
        top = hex(0x6C8FD6);
        bottom = hex(0xFFC9A0);
        far = hex(0xB49AC4);
        near = hex(0x9A7FB3);
        sunX = 300;
        sunY = 150;
    }
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    fillVertical(cr, top, bottom, 0, c.h());
    cairo_new_path(cr);
    glow(cr, sunX, sunY, 120, Rgba{1.0, 0.95, 0.75, 0.55});
    circle(cr, sunX, sunY, 26);
    fillRadial(cr, hex(0xFFFBE0), hex(0xFFE08A), sunX - 6, sunY - 6, 2, 30);
    cairo_new_path(cr);
    // One generator serves both cloud loops, so changing the number of clouds in the sky also
    // moves those in the mist.
    Rng rng(40 + variant);
    for (int i = 0; i < 5; ++i) {
        cloud(cr, rng.range(40, 460), rng.range(30, 150), rng.range(14, 26), Rgba{1, 1, 1, 0.85});
    }
    hills(c, 215, 18, 1.5, variant * 1.7, withAlpha(far, 0.9), withAlpha(lighter(far, 0.35), 0.9));
    hills(c, 250, 14, 2.3, variant * 0.9 + 2.0, near, lighter(near, 0.45));
    // The valley floor fades into mist: below the screen is a fall, not a floor.
    cairo_rectangle(cr, 0, 230, c.w(), 90);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 230, 0, 320);
    // White fades in from nothing at y 230 to 0.75 at 320; halfway, at 275, it is 0.375. The clear
    // start hides the upper edge of the rectangle.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.75);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    for (int i = 0; i < 4; ++i) {
        cloud(cr, rng.range(0, 480), rng.range(292, 318), rng.range(22, 34), Rgba{1, 1, 1, 0.9});
    }
}

void drawTrayShelf(Canvas& c) {
    cairo_t* cr = c.cr();
    // Only the lower part is on screen: a glass case with a wooden sill under it. The sill lies
    // below the tallest icon the row centres on one line, so no icon hangs through it.
    const double railY = c.h() - 12;
    // The case starts above the canvas and runs past its right side, so just the left and bottom
    // edges show. Its bottom lies 1 point under the sill's top to leave no gap: on a canvas 60
    // high the case ends at 49 and the sill covers 48 to 59.
    roundRect(cr, 2, -40, c.w() + 40, railY + 40 + 1, 28);
    fillVertical(cr, Rgba{1, 1, 1, 0.35}, Rgba{1, 0.97, 0.9, 0.7}, 0, c.h());
    strokeLine(cr, Rgba{1, 1, 1, 0.9}, 4.0);
    cairo_new_path(cr);
    roundRect(cr, 10, railY, c.w() + 20, 11, 5);
    paintWood(cr, 10, railY, c.w() + 20, 11, palette::kWood, false, 77);
    strokeLine(cr, palette::kWoodDark, 2.0);
    cairo_new_path(cr);
}

// Parts are painted in order and each hides the joint of an earlier one: the fist from y 72 covers
// the finger's end at 98, and the cuff from 136 covers the fist's at 140. Heights are fixed and
// sideways positions hang on the centre, so the canvas needs about 168 points of height.
void drawFinger(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    const Rgba skin = hex(0xFFD2B0), edge = hex(0x8A4B2E);
    // Index finger pointing up, its tip at the top centre.
    roundRect(cr, w / 2 - 13, 3, 26, 95, 13);
    fillVertical(cr, lighter(skin, 0.2), skin, 0, 100);
    strokeLine(cr, edge, 3.0);
    cairo_new_path(cr);
    roundRect(cr, w / 2 - 7, 9, 14, 16, 6);
    fillFlat(cr, Rgba{1, 1, 1, 0.55});
    cairo_new_path(cr);
    // Fist with folded fingers.
    roundRect(cr, w / 2 - 34, 72, 70, 68, 22);
    fillVertical(cr, skin, darker(skin, 0.08), 72, 140);
    strokeLine(cr, edge, 3.0);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        const double y = 86 + i * 15;
        // Creases at y 86, 101 and 116 stay right of centre, leaving the left of the fist to the
        // thumb.
        cairo_move_to(cr, w / 2 + 2, y);
        cairo_line_to(cr, w / 2 + 32, y);
        strokeLine(cr, withAlpha(edge, 0.7), 2.2);
        cairo_new_path(cr);
    }
    // Thumb across the front.
    roundRect(cr, w / 2 - 40, 92, 38, 22, 11);
    fillFlat(cr, lighter(skin, 0.08));
    strokeLine(cr, edge, 2.6);
    cairo_new_path(cr);
    // Cuff.
    roundRect(cr, w / 2 - 32, 136, 64, 30, 8);
    fillVertical(cr, hex(0x5B8DEF), hex(0x3C64C8), 136, 166);
    strokeLine(cr, hex(0x1F3A80), 3.0);
    cairo_new_path(cr);
}

}  // namespace art
