// Shell pictures. Positions written with up() are the child positions the screens place
// inside these pictures (y measured from the bottom), so the art leaves room for them.
#include "art/draw_shell.h"

#include "art/draw_balance.h"
#include "art/draw_light.h"
#include "art/draw_red.h"
#include "art/palette.h"
#include "art/scenery.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace art {

namespace {

namespace p = palette;

/// A picture drawn off to the side, to be stamped into a bigger one.
std::unique_ptr<Canvas> sketch(double w, double h, const std::function<void(Canvas&)>& draw) {
    // The caller owns the canvas, and the drawing runs before this returns, so a lambda's captures
    // need to last only for the call.
    auto c = std::make_unique<Canvas>(w, h);
    draw(*c);
    return c;
}

// Centres a block and its face on (x, y), while stamp takes a top left corner. They need separate
// canvases because a half shut eye clears pixels and would pierce the block. Both stamps share
// size, turn and alpha, which keeps the face in place. Nothing checks that family fits role;
// callers pair Leave with 1, Stay with 2 and Free with 4.
void redBlockWithFace(cairo_t* cr, RedRole role, int family, int frame, double x, double y, double size,
                      double rot = 0.0, double alpha = 1.0) {
    auto piece = sketch(200, 200, [role](Canvas& c) { drawRedPiece(c, role, false, false); });
    auto face = sketch(200, 200, [family, frame](Canvas& c) { drawRedFace(c, family, frame); });
    stamp(cr, *piece, x - size / 2, y - size / 2, size, size, rot, alpha);
    stamp(cr, *face, x - size / 2, y - size / 2, size, size, rot, alpha);
}

void skyGradient(Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
    fillVertical(c.cr(), p::kSkyTop, p::kSkyBottom, 0, c.h());
    cairo_new_path(c.cr());
}

void sunRays(cairo_t* cr, double cx, double cy, int count, double len, double alpha) {
    for (int i = 0; i < count; ++i) {
        // Each ray fills half of its share of the circle, so rays and gaps are equally wide: with
        // a count of 14 the step is about 25.7 degrees and the ray about 12.9.
        const double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        polygon(cr, {{cx, cy},
                     {cx + std::cos(a0) * len, cy + std::sin(a0) * len},
                     {cx + std::cos(a1) * len, cy + std::sin(a1) * len}});
        // The gradient is centred on the sun and reaches zero alpha at len, so the rays fade out
        // before their straight outer edges could show.
        cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, len);
        cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases only the one made
        // above; leaving it out would leak a pattern for each ray.
        cairo_pattern_destroy(pat);
    }
}

void darkPill(cairo_t* cr, double x, double y, double w, double h) {
    // A radius of half the height makes both ends half circles. The position is the top left
    // corner, so callers pass up() of the upper edge.
    roundRect(cr, x, y, w, h, h / 2);
    fillVertical(cr, hex(0x3A3158, 0.92), hex(0x221C36, 0.92), y, y + h);
    strokeLine(cr, hex(0xFFFFFF, 0.5), 1.5);
    cairo_new_path(cr);
}

/// Text squashed back: the credits panel is shown 0.5 wide and 0.42 tall, so its children
/// are drawn taller by the inverse ratio to look right on screen.
void creditText(cairo_t* cr, const std::string& s, double cx, double cy, double maxW, double maxH,
                TextStyle st, double stretch) {
    cairo_save(cr);
    // Moving the origin to the centre before scaling makes the text grow evenly around (cx, cy);
    // scaling first would shift cy as well.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, stretch);
    // The height limit is divided by the stretch because the scale multiplies it back, so the text
    // still fits maxH on the canvas.
    text(cr, s, 0, 0, maxW, maxH / stretch, st);
    cairo_restore(cr);
}

// About 1.19. It must follow the panel's on-screen scales if those change.
constexpr double kCreditStretch = 0.5 / 0.42;

}  // namespace

// ---- main menu ----

void drawMenuSky(Canvas& c) {
    cairo_t* cr = c.cr();
    skyGradient(c);
    // The rays and the glow share one centre and go on before the clouds, so the clouds drift in
    // front of the light.
    sunRays(cr, 220, c.up(240), 14, 420, 0.16);
    glow(cr, 220, c.up(240), 160, Rgba{1, 0.98, 0.85, 0.5});
    Rng rng(3);
    for (int i = 0; i < 6; ++i) {
        cloud(cr, rng.range(20, 470), rng.range(20, 190), rng.range(14, 26), Rgba{1, 1, 1, 0.9});
    }
}

// Paints no sky, so the area above the hills and toys stays clear and this can lie over a separate
// sky picture.
void drawMenuForeground(Canvas& c) {
    cairo_t* cr = c.cr();
    // The farther, paler hills come first; the nearer ones start 30 lower and cover their foot.
    hills(c, 246, 12, 1.3, 0.8, hex(0x9ED77A), hex(0x7CC35A));
    hills(c, 276, 9, 2.1, 2.4, hex(0x7CC35A), hex(0x4E8F3A));
    // Toys of the three games on the grass.
    auto wedge = sketch(106, 53, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Triangle, 0); });
    auto plank = sketch(400, 40, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Gunzi, 0); });
    auto crate = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Rect, 0); });
    auto ball = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Circle, 0); });
    // The wedge is centred at x 70, from 48 plus half of 44, and so is the plank, from 10 plus
    // half of 120. Moving one means moving the other, and the crate and ball with them.
    stamp(cr, *wedge, 48, 268, 44, 22);
    stamp(cr, *plank, 10, 259, 120, 10, -7);
    stamp(cr, *crate, 18, 232, 26, 26, -7);
    stamp(cr, *ball, 100, 234, 18, 18);
    redBlockWithFace(cr, RedRole::Leave, 1, 1, 170, 284, 26, 8);
    redBlockWithFace(cr, RedRole::Stay, 2, 0, 204, 285, 26, -4);
    auto bulb = sketch(45, 45, [](Canvas& s) { drawBulb(s, true); });
    stamp(cr, *bulb, 372, 262, 36, 36);
}

void drawMenuTriangle(Canvas& c) {
    auto wedge = sketch(106, 53, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Triangle, 0); });
    glow(c.cr(), c.w() / 2, c.h() * 0.6, c.w() * 0.55, Rgba{1, 1, 0.9, 0.45});
    stamp(c.cr(), *wedge, 2, c.h() * 0.42, c.w() - 4, c.h() * 0.5);
    auto ball = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Circle, 0); });
    // The ball's lower edge lands at 0.42 h + 2, two points below the wedge's top, so no gap shows
    // between them.
    stamp(c.cr(), *ball, c.w() / 2 - 15, c.h() * 0.42 - 28, 30, 30);
}

void drawSun(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2;
    glow(cr, cx, cy, c.w() / 2, Rgba{1, 0.95, 0.6, 0.7});
    // Twelve spikes, 30 degrees apart, run from radius 30 out to 50. Their inner corners lie on
    // the rim of the disc, which is drawn afterwards and hides the joins.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        polygon(cr, {{cx + std::cos(a - 0.12) * 30, cy + std::sin(a - 0.12) * 30},
                     {cx + std::cos(a) * 50, cy + std::sin(a) * 50},
                     {cx + std::cos(a + 0.12) * 30, cy + std::sin(a + 0.12) * 30}});
        fillFlat(cr, hex(0xFFD34D));
        cairo_new_path(cr);
    }
    circle(cr, cx, cy, 30);
    fillRadial(cr, hex(0xFFF8C8), hex(0xFFB830), cx - 8, cy - 8, 2, 34);
    strokeLine(cr, hex(0xE08A10), 2);
    cairo_new_path(cr);
}

void drawLogoBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    // Two ropes: the board hangs from the sky and floats.
    for (double x : {120.0, 390.0}) {
        cairo_move_to(cr, x, 0);
        // The ropes run to 46 while the board starts at 36, so the board, painted later, covers
        // their ends.
        cairo_line_to(cr, x, 46);
        strokeLine(cr, hex(0x7A4A22), 7);
        // A 3.5 wide light line over the 7 wide dark one leaves a dark rim of 1.75 on either side.
        strokeLine(cr, hex(0xC9915A), 3.5);
        cairo_new_path(cr);
    }
    roundRect(cr, 8, 36, c.w() - 16, c.h() - 46, 46);
    // Shadow, wood and outline all work on the one path traced above, in that order, so the wood
    // covers the shadow's middle and the outline stays on top.
    softShadow(cr, 0, 8, 10, 0.35);
    paintWood(cr, 8, 36, c.w() - 16, c.h() - 46, p::kWood, false, 61);
    strokeLine(cr, p::kWoodDark, 6);
    cairo_new_path(cr);
    roundRect(cr, 30, 58, c.w() - 60, c.h() - 90, 30);
    fillVertical(cr, hex(0xBFE6FF), hex(0xFFF4DA), 58, c.h() - 32);
    strokeLine(cr, hex(0x8A5A2B), 3);
    cairo_new_path(cr);
    // The screws are centred just outside the corners of the inner plate, so they have to be drawn
    // after it.
    for (double x : {26.0, c.w() - 26}) {
        for (double y : {54.0, c.h() - 30}) {
            circle(cr, x, y, 6);
            fillRadial(cr, hex(0xF0F0F0), hex(0x7A7A80), x - 2, y - 2, 0, 7);
            strokeLine(cr, hex(0x3A3A40), 1.2);
            cairo_new_path(cr);
        }
    }
    // One toy for each game under the title.
    const double y = c.up(118);
    auto crate = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Rect, 0); });
    auto ball = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Circle, 0); });
    // The crate spans y - 12 to y + 52 and the ball ends at y - 12, so it rests on the crate. The
    // red block, 76 high around y + 14, shares the base line at y + 52.
    stamp(cr, *crate, 78, y - 12, 64, 64);
    stamp(cr, *ball, 92, y - 52, 40, 40);
    redBlockWithFace(cr, RedRole::Leave, 1, 1, 255, y + 14, 76, 6);
    auto bulb = sketch(45, 45, [](Canvas& s) { drawBulb(s, true); });
    stamp(cr, *bulb, 355, y - 40, 96, 96);
}

void drawLogo(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    const bool cn = lang == Lang::Cn;
    TextStyle top = titleStyle(cn ? 96 : 92);
    top.outlineWidth = 7;
    top.fill = p::kCream;
    text(cr, cn ? "物理" : "Physics", c.w() / 2, 72, c.w() - 30, 120, top);
    // The second word in the three games' colours.
    const char* letters[] = {"T", "R", "I", "O"};
    const char* hanzi[] = {"三", "重", "奏"};
    const Rgba colours[] = {p::kButtonOrange, p::kRed, p::kGreen, p::kBlue};
    // n must match the array used for the language: three characters for Chinese, four letters
    // otherwise.
    const int n = cn ? 3 : 4;
    const double step = cn ? 128 : 100;
    for (int i = 0; i < n; ++i) {
        TextStyle st = titleStyle(cn ? 108 : 120);
        st.outlineWidth = 8;
        // Chinese skips the first colour, so its three characters are red, green and blue, the
        // same as the last three Latin letters.
        st.fill = lighter(colours[cn ? i + 1 : i], 0.1);
        // Centres the row for odd and even counts. Four letters 100 apart sit at -150, -50, 50 and
        // 150 from the middle; dividing by an integer 2 would push them all 50 to the right.
        const double x = c.w() / 2 + (i - (n - 1) / 2.0) * step;
        const double tilt = (i % 2 == 0 ? -1 : 1) * 0.06;
        cairo_save(cr);
        // Moving the origin before turning makes each letter tilt about its own centre instead of
        // swinging around the canvas corner.
        cairo_translate(cr, x, 190);
        cairo_rotate(cr, tilt);
        text(cr, cn ? hanzi[i] : letters[i], 0, 0, step + 10, 130, st);
        cairo_restore(cr);
    }
}

// A caption over the switches, not a button: ink on the sky between two rules, no face to press.
void drawSettingsCaption(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    const double mid = h / 2;
    TextStyle st = titleStyle(lang == Lang::Cn ? 26 : 22);
    st.fill = p::kWoodDark;
    st.outline = hex(0xFFFFFF, 0.85);
    st.outlineWidth = 3;
    // Room kept for half of the word on each side of the middle. It is a fixed number, not
    // measured, so a new wording or font size needs a new value or the rules will run into the
    // text.
    const double textHalf = lang == Lang::Cn ? 30 : 68;
    for (int side = 0; side < 2; ++side) {
        const double from = side ? w / 2 + textHalf + 6 : 12;
        const double to = side ? w - 12 : w / 2 - textHalf - 6;
        cairo_move_to(cr, from, mid);
        cairo_line_to(cr, to, mid);
        strokeLine(cr, withAlpha(p::kWoodDark, 0.55), 2);
        cairo_new_path(cr);
    }
    text(cr, lang == Lang::Cn ? "设置" : "SETTINGS", w / 2, mid, w - 70, h - 12, st);
}

void drawSwitchPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, c.w() - 8, c.h() - 8, 26);
    softShadow(cr, 0, 3, 4, 0.3);
    fillVertical(cr, hex(0xFFF8EA, 0.85), hex(0xF6E2C0, 0.85), 0, c.h());
    strokeLine(cr, p::kWoodDark, 3);
    cairo_new_path(cr);
    // This line lies 5 further in than the outer edge and its radius is 5 smaller, so the two
    // corners run parallel.
    roundRect(cr, 9, 9, c.w() - 18, c.h() - 18, 21);
    strokeLine(cr, withAlpha(p::kWood, 0.5), 1.5);
    cairo_new_path(cr);
}

void drawMenuBall(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    // The margin of 4 holds the shadow, which is 3 lower, and the outer half of the 5 wide rim.
    const double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2 - 4;
    // Three segments, one per game; 40 degrees a frame loops the spin seamlessly.
    const Rgba cols[3] = {p::kRed, p::kGold, p::kBlue};
    circle(cr, cx, cy + 3, r);
    fillFlat(cr, Rgba{0, 0, 0, 0.2});
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        // Nine frames make a full turn, 9 x 40 = 360. After three the wedges line up again, but
        // each colour has moved on by one place.
        const double a0 = (frame * 40.0 + i * 120.0) * M_PI / 180.0;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a0 + 2 * M_PI / 3);
        cairo_close_path(cr);
        // The light point stays at the upper left whatever the frame, as does the highlight below,
        // so the ball turns while its lighting stands still.
        fillRadial(cr, lighter(cols[i], 0.3), cols[i], cx - r * 0.3, cy - r * 0.3, 0, r * 1.2);
        strokeLine(cr, hex(0xFFFFFF), 4);
    }
    cairo_new_path(cr);
    circle(cr, cx, cy, r * 0.18);
    fillFlat(cr, hex(0xFFFFFF));
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    // Drawn after the wedges: their 4 wide white outlines also run along the rim, and this 5 wide
    // ring hides them there, leaving only the white seams.
    strokeLine(cr, p::kInk, 5);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.3, cy - r * 0.45);
    cairo_scale(cr, r * 0.4, r * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the fill ends the uneven scale; the oval is kept, because cairo stored its
    // points already transformed.
    cairo_restore(cr);
    fillFlat(cr, Rgba{1, 1, 1, 0.45});
    cairo_new_path(cr);
}

// ---- credits ----

void drawCreditPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    roundRect(cr, 6, 6, c.w() - 12, c.h() - 12, 40);
    paintWood(cr, 6, 6, c.w() - 12, c.h() - 12, p::kWood, true, 81);
    strokeLine(cr, p::kWoodDark, 6);
    cairo_new_path(cr);
    // The paper sheet starts at 28 and the wood at 6, which leaves a wooden frame 22 wide all
    // round.
    roundRect(cr, 28, 28, c.w() - 56, c.h() - 56, 26);
    fillVertical(cr, hex(0xFFFAEE), hex(0xF7E6C4), 28, c.h() - 28);
    strokeLine(cr, hex(0x8A5A2B), 3);
    cairo_new_path(cr);
    // A rule under the title.
    cairo_move_to(cr, 80, c.up(640));
    cairo_line_to(cr, c.w() - 80, c.up(640));
    strokeLine(cr, withAlpha(p::kWood, 0.7), 3);
    cairo_new_path(cr);
}

void drawCreditIcon(Canvas& c, int which) {
    cairo_t* cr = c.cr();
    // Soft watermarks: the credits text is drawn over them.
    const double w = c.w(), h = c.h();
    if (which == 1) {
        // The bulb is fitted to the whole canvas, so the canvas proportions decide its shape; the
        // block below is stretched by the constant instead.
        auto bulb = sketch(45, 45, [](Canvas& s) { drawBulb(s, true); });
        stamp(cr, *bulb, 0, 0, w, h, 0, 0.3);
    } else {
        cairo_save(cr);
        // Centres a w x w square after it has been stretched upright. With w 100 and h 140 it
        // becomes about 119 high and starts about 10.5 down. The offset is in unscaled units, so
        // it has to come before the scale.
        cairo_translate(cr, 0, (h - w * kCreditStretch) / 2);
        cairo_scale(cr, 1.0, kCreditStretch);
        // Coordinates here are those of the w x w square, hence w / 2 for both. The size of 0.86 w
        // leaves room for the tilted corners.
        redBlockWithFace(cr, RedRole::Stay, 2, 0, w / 2, w / 2, w * 0.86, -8, 0.28);
        cairo_restore(cr);
    }
}

void drawCreditTitle(Canvas& c, Lang lang) {
    TextStyle st = titleStyle(50);
    st.fill = p::kButtonOrange;
    st.outline = p::kWoodDark;
    st.outlineWidth = 3.5;
    // The title uses the same stretch constant as the icon, so both make up for the same
    // flattening.
    creditText(c.cr(), lang == Lang::Cn ? "制作人员" : "CREDITS", c.w() / 2, c.h() / 2, c.w() - 10, c.h() - 6,
               st, kCreditStretch);
}

void drawCreditText(Canvas& c, Lang lang) {
    TextStyle st = inkStyle(lang == Lang::Cn ? 26 : 23);
    st.fill = hex(0x4A2E14);
    st.lineSpacing = 1.3;
    if (lang == Lang::Cn) {
        creditText(c.cr(),
                   "物理三重奏团队 出品\n\n物理引擎：Box2D\n窗口、声音与输入：SDL2\n画面：cairo 与 Pango\n"
                   "字体：DejaVu、文泉驿微米黑\n进度保存：SQLite\n\n每一张图、每一段声音\n都由游戏自己的代码"
                   "绘制\n\n谢谢游玩！",
                   c.w() / 2, c.h() / 2, c.w() - 8, c.h() - 6, st, kCreditStretch);
    } else {
        text(c.cr(),
             "Made by the Physics Trio team\n\nPhysics: Box2D\nWindow, sound and input: SDL2\n"
             "Pictures: cairo and Pango\nFonts: DejaVu, WenQuanYi\nProgress: SQLite\n\n"
             "Every picture and sound is\ndrawn by the game's own code\n\nThanks for playing!",
             c.w() / 2, c.h() / 2, c.w() - 8, c.h() - 6, st);
    }
}

// ---- game selection ----

void drawSelectBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    // Painted from back to front: sky, rays, glow, clouds, then the hills over whatever reaches
    // the bottom.
    skyGradient(c);
    sunRays(cr, 240, 175, 18, 400, 0.12);
    glow(cr, 240, 150, 200, Rgba{1, 1, 1, 0.35});
    Rng rng(21);
    for (int i = 0; i < 5; ++i) {
        cloud(cr, rng.range(10, 470), rng.range(20, 120), rng.range(12, 22), Rgba{1, 1, 1, 0.8});
    }
    hills(c, 282, 10, 1.6, 1.0, hex(0x9ED77A), hex(0x6FB552));
}

// Cards 0 to 2 show their own game; any other number falls to the question mark, so this accepts
// values that drawGameCard does not.
void drawGameIcon(Canvas& c, int card) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    switch (card) {
    case 0: {
        auto crate = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Rect, 0); });
        auto plank = sketch(400, 40, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Gunzi, 0); });
        auto tee = sketch(75, 125, [](Canvas& s) { drawBalanceShape(s, BalanceShape::T2, 25); });
        auto ball = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Circle, 0); });
        auto wedge = sketch(60, 60, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Triangle2, 0); });
        // The pile is built upwards. The crate's top at h - 58 is just under the plank's lower
        // edge at h - 56, and the wedge and ball end at h - 70 and h - 72, about the plank's upper
        // edge. Changing one height means shifting the pieces above it.
        stamp(cr, *crate, w / 2 - 28, h - 58, 56, 56);
        stamp(cr, *plank, w / 2 - 78, h - 70, 156, 14, -3);
        stamp(cr, *tee, 24, h - 118, 30, 50, -3);
        stamp(cr, *wedge, w - 62, h - 104, 34, 34);
        stamp(cr, *ball, w / 2 - 16, h - 102, 30, 30);
        break;
    }
    case 1: {
        // A red piece leaving to the right past a green piece that stays.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 16 + i * 4, 40 + i * 16);
            cairo_line_to(cr, 56 + i * 4, 40 + i * 16);
            strokeLine(cr, hex(0xEE3B36, 0.6), 4);
            cairo_new_path(cr);
        }
        redBlockWithFace(cr, RedRole::Leave, 1, 2, w - 52, 54, 62, 12);
        redBlockWithFace(cr, RedRole::Stay, 2, 1, 52, h - 40, 58, 0);
        redBlockWithFace(cr, RedRole::Free, 4, 1, 112, h - 30, 38, 0);
        break;
    }
    case 2: {
        glow(cr, w - 45, 48, 60, Rgba{1, 0.9, 0.5, 0.4});
        auto bulb = sketch(45, 45, [](Canvas& s) { drawBulb(s, true); });
        auto tx = sketch(50, 50, [](Canvas& s) { drawLightPiece(s, LightPiece::Transmitter2); });
        auto src = sketch(45, 45, [](Canvas& s) { drawLightPiece(s, LightPiece::Source); });
        // One lightning sketch serves both links, stamped at two lengths and angles.
        auto bolt = sketch(200, 30, [](Canvas& s) { drawLightning(s, 1); });
        stamp(cr, *bolt, 28, 84, 70, 22, -20);
        stamp(cr, *bolt, 72, 46, 64, 22, -42);
        // The source, transmitter and bulb go on after the lightning, so they cover its loose
        // ends.
        stamp(cr, *src, 6, h - 50, 46, 46);
        stamp(cr, *tx, 62, 52, 42, 42);
        stamp(cr, *bulb, w - 82, 6, 80, 80);
        break;
    }
    default: {
        circle(cr, w / 2, h / 2, 52);
        fillRadial(cr, hex(0xD9CCFF), hex(0x8B6CE0), w / 2 - 15, h / 2 - 20, 2, 60);
        strokeLine(cr, hex(0x3A2A70), 4);
        cairo_new_path(cr);
        TextStyle st = titleStyle(80);
        st.outlineWidth = 5;
        st.outline = hex(0x3A2A70);
        text(cr, "?", w / 2, h / 2 + 2, 90, 100, st);
        for (int i = 0; i < 3; ++i) {
            star(cr, 22 + i * 60, 18 + (i % 2) * 96, 7, 3, 4, 0);
            fillFlat(cr, hex(0xFFFFFF, 0.9));
            cairo_new_path(cr);
        }
        break;
    }
    }
}

void drawGameCard(Canvas& c, int card, Lang lang) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    struct Look {
        Rgba top, bottom, rim, titleFill;
        Words title, tagline;
    };
    const Look looks[4] = {
        {hex(0xA8DDF7),
         hex(0xFFE7BF),
         p::kWoodDark,
         p::kButtonOrange,
         {"BALANCE", "平衡"},
         {"Stack every shape", "把形状都搭上去"}},
        {hex(0xFFFFFF),
         hex(0xFFEEDD),
         hex(0xC0392B),
         p::kRed,
         {"RED AWAY", "红块出局"},
         {"Send the reds off screen", "让红块离开屏幕"}},
        {hex(0x24306A),
         hex(0x0B1030),
         hex(0x0B1030),
         p::kGlow,
         {"LIGHT UP", "点亮"},
         {"Power the bulb", "把电接到灯泡"}},
        {hex(0xE3DAFF),
         hex(0xBFAEF0),
         hex(0x3A2A70),
         p::kButtonPurple,
         {"COMING SOON", "敬请期待"},
         {"More puzzles on the way", "更多谜题即将推出"}},
    };
    // card indexes the table without a check and must be 0 to 3. The entries follow the same order
    // as the cases in drawGameIcon.
    const Look& lk = looks[card];
    roundRect(cr, 5, 5, w - 10, h - 10, 28);
    softShadow(cr, 0, 5, 5, 0.35);
    fillVertical(cr, lk.top, lk.bottom, 5, h - 5);
    strokeLine(cr, lk.rim, 5);
    cairo_new_path(cr);
    roundRect(cr, 13, 13, w - 26, h - 26, 21);
    // Card 2 has a night background, so its inner line is kept faint; at 0.7 white it would stand
    // out much more than on the pale cards.
    strokeLine(cr, Rgba{1, 1, 1, card == 2 ? 0.25 : 0.7}, 2);
    cairo_new_path(cr);
    if (card == 2) starField(c, 140, 30, 5);
    if (card == 3) {
        // Dashed inner edge: not open yet.
        const double dash[] = {12, 8};
        cairo_set_dash(cr, dash, 2, 0);
        roundRect(cr, 20, 20, w - 40, h - 40, 16);
        strokeLine(cr, withAlpha(lk.rim, 0.5), 2.5);
        // Turns dashing off again, otherwise the later lines, such as the divider in the band,
        // would come out broken.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
    }
    TextStyle st = titleStyle(lang == Lang::Cn ? 46 : 40);
    st.fill = lk.titleFill;
    st.outline = card == 2 ? hex(0x000000) : darker(lk.titleFill, 0.6);
    st.outlineWidth = 3.5;
    text(cr, lk.title.pick(lang), w / 2, 50, w - 40, 56, st);
    TextStyle tag = inkStyle(lang == Lang::Cn ? 20 : 18);
    // The other cards derive the tagline from their rim. Card 2's rim is the same near black as
    // its lower background, so it needs a light colour of its own.
    tag.fill = card == 2 ? hex(0xCFE8FF) : darker(lk.rim, 0.1);
    text(cr, lk.tagline.pick(lang), w / 2, 88, w - 40, 24, tag);
    // The band for the score and star labels the screen writes in white.
    roundRect(cr, 14, c.up(94), w - 28, 82, 18);
    // The band is 82 high from up(94), so it ends at up(12), where the gradient ends too.
    fillVertical(cr, hex(0x2B2440, 0.82), hex(0x1A1530, 0.9), c.up(94), c.up(12));
    cairo_new_path(cr);
    cairo_move_to(cr, 150, c.up(86));
    cairo_line_to(cr, 150, c.up(20));
    strokeLine(cr, Rgba{1, 1, 1, 0.25}, 2);
    cairo_new_path(cr);
    // The coming-soon card has no totals: its band says so where the numbers stand on the others.
    if (card == 3) {
        TextStyle soon = inkStyle(30);
        soon.fill = Rgba{1, 1, 1, 0.55};
        text(cr, "\u00B7 \u00B7 \u00B7", 80, c.up(36), 120, 34, soon);
        text(cr, "\u00B7 \u00B7 \u00B7", 218, c.up(36), 120, 34, soon);
    }
}

// ---- level selection ----

void drawPageBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    // Only the panel is painted and the rest stays clear. It spans x 34 to 446 and up(292) to
    // up(92), centred on x 240.
    roundRect(cr, 34, c.up(292), 412, 200, 26);
    fillFlat(cr, hex(0xFFF8E8, 0.55));
    strokeLine(cr, hex(0xFFFFFF, 0.9), 3);
    cairo_new_path(cr);
    // The inner line is 6 in on every side: x 40 to 440, up(286) to up(98).
    roundRect(cr, 40, c.up(286), 400, 188, 21);
    strokeLine(cr, withAlpha(p::kWood, 0.45), 1.5);
    cairo_new_path(cr);
}

void drawLevelCell(Canvas& c, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    // The two states share outline and shadow but nothing else; each branch paints the whole cell.
    if (open) {
        roundRect(cr, 4, 4, w - 8, h - 8, 18);
        softShadow(cr, 0, 3, 3, 0.3);
        fillVertical(cr, hex(0xFFE79A), hex(0xFFB347), 4, h - 4);
        strokeLine(cr, hex(0x9A5400), 3.5);
        cairo_new_path(cr);
        gloss(cr, 10, 8, w - 20, h * 0.6, 14, 0.45);
        // A dark tray for the three small stars at y 27.
        roundRect(cr, 9, c.up(46), w - 18, 38, 13);
        // The tray runs from up(46) to up(8), so its middle is up(27), the line the stars stand
        // on. Move both together.
        fillFlat(cr, hex(0x4A2A08, 0.55));
        cairo_new_path(cr);
    } else {
        roundRect(cr, 4, 4, w - 8, h - 8, 18);
        softShadow(cr, 0, 3, 3, 0.3);
        fillVertical(cr, hex(0xA9B3C8), hex(0x6C7890), 4, h - 4);
        strokeLine(cr, hex(0x3A4258), 3.5);
        cairo_new_path(cr);
        // Padlock: a locked cell differs in shape, not only in colour.
        const double cx = w / 2, cy = h / 2 + 8;
        cairo_new_path(cr);
        // With y pointing down, the sweep from pi to 2 pi passes over the top and forms the bow.
        // The path is emptied first because cairo_arc would otherwise draw a line from the last
        // point.
        cairo_arc(cr, cx, cy - 12, 17, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + 17, cy);
        // The left leg is a separate stroke that starts at the bottom and meets the start of the
        // bow.
        cairo_move_to(cr, cx - 17, cy);
        cairo_line_to(cr, cx - 17, cy - 12);
        strokeLine(cr, hex(0x2E3446), 9);
        strokeLine(cr, hex(0xDDE3EE), 4.5);
        cairo_new_path(cr);
        // The body starts at cy - 4 while the legs end at cy, so drawing it second hides their cut
        // ends.
        roundRect(cr, cx - 26, cy - 4, 52, 40, 8);
        fillVertical(cr, hex(0xFFD766), hex(0xE0A020), cy - 4, cy + 36);
        strokeLine(cr, hex(0x6A4400), 3);
        cairo_new_path(cr);
        circle(cr, cx, cy + 12, 5);
        fillFlat(cr, hex(0x6A4400));
        cairo_new_path(cr);
        // The slot starts inside the round hole and reaches cy + 24, so the two fills merge into
        // one keyhole.
        cairo_rectangle(cr, cx - 2, cy + 13, 4, 11);
        fillFlat(cr, hex(0x6A4400));
        cairo_new_path(cr);
    }
}

// ---- results ----

// Shared by the win and the loss: no confetti in it, the win's particle burst celebrates.
void drawResultBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    // The brightest point is at (240, 150), the same centre the rays use below; they have to move
    // together.
    fillRadial(cr, hex(0x8FD3FF), hex(0x3A78C8), 240, 150, 20, 320);
    cairo_new_path(cr);
    sunRays(cr, 240, 150, 16, 380, 0.14);
}

void drawSuccessPanel(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    drawPanel(c, 8, 34, p::kPanel, p::kWood);
    // Top row: game/level digits at (94, 289); best caption, digits and stars to the right.
    darkPill(cr, 26, c.up(311), 134, 44);
    // Spans up(306) to up(250) and x 166 to 392. The pill before it has its middle at up(289), in
    // line with the level digits.
    darkPill(cr, 166, c.up(306), 226, 56);
    TextStyle title = titleStyle(lang == Lang::Cn ? 42 : 38);
    title.fill = p::kGold;
    title.outline = hex(0x7A3E00);
    title.outlineWidth = 3;
    text(cr, lang == Lang::Cn ? "过关啦！" : "LEVEL CLEAR!", c.w() / 2, c.up(208), c.w() - 80, 52, title);
    // The score board: "SCORE" at (215, 143), white digits at (140, 92), stars at y 95.
    roundRect(cr, 36, c.up(172), c.w() - 72, 122, 22);
    fillVertical(cr, hex(0x2F2850, 0.95), hex(0x1C1733, 0.95), c.up(172), c.up(50));
    strokeLine(cr, hex(0xFFFFFF, 0.4), 2);
    cairo_new_path(cr);
    // Only Chinese paints the caption into the picture; in the other case that spot on the board
    // stays empty here.
    if (lang == Lang::Cn) {
        TextStyle st = titleStyle(30);
        st.outlineWidth = 0;
        text(cr, "得分", 215, c.up(143), 120, 36, st);
    }
}

void drawFailPanel(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    drawPanel(c, 8, 34, hex(0xEEF2FA), hex(0x6C7FA8));
    // Same place and size as the first pill on the success panel, so the level digits fit both
    // panels at one position.
    darkPill(cr, 26, c.up(311), 134, 44);
    TextStyle title = titleStyle(lang == Lang::Cn ? 38 : 34);
    title.fill = hex(0xFFB0A0);
    title.outline = hex(0x5A1A10);
    title.outlineWidth = 3;
    text(cr, lang == Lang::Cn ? "哎呀！再试一次" : "OOPS! TRY AGAIN", 200, c.up(213), 300, 46, title);
    // A soft stage behind the picture of the fall.
    roundRect(cr, 60, c.up(190), 292, 132, 24);
    // Spans x 60 to 352 and up(190) to up(58), below the title, which is centred on up(213).
    fillFlat(cr, hex(0xD6DEEE, 0.8));
    cairo_new_path(cr);
}

void drawFailPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    // A ledge, and a crate tumbling off it.
    roundRect(cr, 12, 78, 112, 18, 4);
    fillVertical(cr, p::kStone, p::kStoneDark, 78, 96);
    strokeLine(cr, hex(0x3E3830), 2);
    cairo_new_path(cr);
    const double dash[] = {5, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 96, 62);
    // The dashed arc leaves from above the ledge, which ends at x 124, and comes down to (186, 96)
    // beyond it.
    cairo_curve_to(cr, 140, 30, 175, 40, 186, 96);
    strokeLine(cr, hex(0x6C7FA8), 2.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    auto crate = sketch(64, 64, [](Canvas& s) { drawBalanceShape(s, BalanceShape::Rect, 0); });
    // Stamped after the trail, so the tilted crate covers the part of the arc behind it.
    stamp(cr, *crate, 160, 42, 40, 40, 28);
    polygon(cr, {{200, 96}, {214, 96}, {207, 110}});
    fillFlat(cr, hex(0x6C7FA8));
    cairo_new_path(cr);
    // Three short strokes, each 10 to the right and 6 up, stepped down and right beside the crate
    // to suggest its movement.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 206 + i * 8, 30 + i * 6);
        cairo_line_to(cr, 216 + i * 8, 24 + i * 6);
        strokeLine(cr, hex(0x6C7FA8, 0.7), 2.5);
        cairo_new_path(cr);
    }
}

void drawFailIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    // Five points are left around the disc for half of the outline and for the shadow, which is 3
    // lower.
    const double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2 - 5;
    circle(cr, cx, cy, r);
    softShadow(cr, 0, 3, 3, 0.3);
    fillRadial(cr, hex(0xC8D4EE), hex(0x6C7FA8), cx - 10, cy - 12, 2, r * 1.2);
    strokeLine(cr, hex(0x2E3A5A), 3.5);
    cairo_new_path(cr);
    for (double x : {cx - 13, cx + 13}) {
        circle(cr, x, cy - 6, 5);
        fillFlat(cr, hex(0x1E2440));
        cairo_new_path(cr);
    }
    cairo_move_to(cr, cx - 15, cy + 18);
    // The middle control points are 10 higher on screen than the ends, so the mouth arches upward
    // into a frown.
    cairo_curve_to(cr, cx - 6, cy + 8, cx + 6, cy + 8, cx + 15, cy + 18);
    strokeLine(cr, hex(0x1E2440), 4);
    cairo_new_path(cr);
    // The tear starts just below the right eye, whose lower edge is at cy - 1. The two curves meet
    // again at this point and close the shape.
    cairo_move_to(cr, cx + 14, cy + 1);
    cairo_curve_to(cr, cx + 10, cy + 8, cx + 12, cy + 12, cx + 15, cy + 12);
    cairo_curve_to(cr, cx + 18, cy + 12, cx + 20, cy + 8, cx + 14, cy + 1);
    fillFlat(cr, hex(0xBFE9FF));
    strokeLine(cr, hex(0x1E2440), 1.5);
    cairo_new_path(cr);
}

void drawBestCaption(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    // A crown and the word, in the left part: the best digits sit to the lower right.
    const double y = 15;
    // The middle tip is at 6 and the outer two at 9, with dips at 15 and the base at 23.
    polygon(cr, {{16, y + 8}, {16, y - 6}, {22, y}, {28, y - 9}, {34, y}, {40, y - 6}, {40, y + 8}});
    fillVertical(cr, hex(0xFFF0A0), p::kGold, y - 9, y + 8);
    strokeLine(cr, hex(0x7A3E00), 1.5);
    cairo_new_path(cr);
    TextStyle st = titleStyle(lang == Lang::Cn ? 20 : 18);
    st.fill = p::kGold;
    st.outline = hex(0x3A2000);
    st.outlineWidth = 1.5;
    // The box is 48 wide around x 66, so it starts at 42, two points after the crown ends.
    text(cr, lang == Lang::Cn ? "最佳" : "BEST", 66, y, 48, 24, st);
}

// ---- in-game frame ----

void drawControlBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 4, 4, w - 8, h - 8, 26);
    fillVertical(cr, hex(0x3A3158, 0.88), hex(0x1E1A30, 0.88), 0, h);
    strokeLine(cr, hex(0xC9915A), 4);
    cairo_new_path(cr);
    // Six points further in than the outer edge with a radius 6 smaller, so the corners stay
    // parallel.
    roundRect(cr, 10, 10, w - 20, h - 20, 20);
    strokeLine(cr, hex(0xFFFFFF, 0.18), 2);
    cairo_new_path(cr);
    // Dividers between the buttons and the read-outs.
    for (double yUp : {448.0, 184.0}) {
        cairo_move_to(cr, 20, c.up(yUp));
        cairo_line_to(cr, w - 20, c.up(yUp));
        strokeLine(cr, hex(0xFFFFFF, 0.22), 2);
        cairo_new_path(cr);
    }
}

// Draws a wooden plate with a label above a dark window for the read-out. windowDrop shifts the
// window down from the middle of the picture, and must leave room above it for the word. plateLeft
// lets the plate sit away from the canvas edge, so readoutX is a canvas position, not one relative
// to the plate.
void drawReadoutPlate(Canvas& c, const char* word, double windowDrop, double plateLeft, double readoutX) {
    cairo_t* cr = c.cr();
    const double h = c.h();
    const double plateW = kReadoutPlateWidth;
    roundRect(cr, plateLeft + 2, 2, plateW - 4, h - 4, 12);
    fillVertical(cr, hex(0xC98B4F), hex(0x8A5A2B), 2, h - 2);
    strokeLine(cr, hex(0x4A2A10), 2);
    cairo_new_path(cr);
    const double wy = h / 2 + windowDrop;  // the read-out's centre
    // The window is centred on the read-out, as far as the plate allows.
    const double half = std::min(readoutX - (plateLeft + 4), plateLeft + plateW - 4 - readoutX);
    roundRect(cr, readoutX - half, wy - 17, 2 * half, 34, 9);
    fillFlat(cr, hex(0x1A1426));
    strokeLine(cr, hex(0xFFE7B0, 0.5), 1.5);
    cairo_new_path(cr);
    TextStyle st = titleStyle(20);
    st.outline = hex(0x4A2A10);
    st.outlineWidth = 1.8;
    const double top = wy - 17;
    // The word is centred in the strip between the plate's upper edge and the window. With h 70
    // and a drop of 10 the window starts at 28, so the word sits around y 16 in a box 24 high.
    text(cr, word, plateLeft + plateW / 2, (2 + top) / 2 + 1, plateW - 12, top - 4, st);
}

void drawClock(Canvas& c) {
    cairo_t* cr = c.cr();
    // The centre is measured from the bottom. Radius 108 plus half of the 18 wide line reaches
    // 117, which leaves 6 points below the ring.
    const double cx = c.w() / 2, cy = c.up(123), r = 108;
    // A stopwatch; the screen draws it faint, so it is bold and simple.
    roundRect(cr, cx - 20, 2, 40, 22, 6);
    fillFlat(cr, hex(0xFFFFFF));
    strokeLine(cr, p::kInk, 5);
    cairo_new_path(cr);
    // A light face: the clock is shown faint over the play field and must not fog it.
    circle(cr, cx, cy, r);
    fillFlat(cr, hex(0xFFFFFF, 0.3));
    // The white line is 18 wide and the ink over it 10, so a white edge of 4 remains on both sides
    // and the ring reads on light and dark ground.
    strokeLine(cr, hex(0xFFFFFF), 18);
    strokeLine(cr, p::kInk, 10);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // The marks run from radius 94 in to 80, clear of the ring, whose inner edge is at 99.
        // Every third mark is twice as thick, which gives the four quarters.
        cairo_move_to(cr, cx + std::cos(a) * (r - 14), cy + std::sin(a) * (r - 14));
        cairo_line_to(cr, cx + std::cos(a) * (r - 28), cy + std::sin(a) * (r - 28));
        strokeLine(cr, p::kInk, i % 3 == 0 ? 8 : 4);
        cairo_new_path(cr);
    }
}

}  // namespace art
