// Light pictures. What a tap can remove is wood; what stays is metal or stone. The lit bulb
// is bright and rayed, the dark one grey glass, so lit and unlit differ in more than hue.
#include "art/draw_light.h"

#include "art/palette.h"
#include "art/scenery.h"

#include <array>
#include <cmath>
#include <vector>

namespace art {

namespace {

// The corner radius is a quarter of the height up to a limit of 4, so a board 12 high gets 3 and
// its ends don't turn into half circles.
void woodBoard(Canvas& c, uint32_t seed) {
    cairo_t* cr = c.cr();
    roundRect(cr, 0, 0, c.w(), c.h(), std::min(4.0, c.h() * 0.25));
    paintWood(cr, 0, 0, c.w(), c.h(), palette::kNightWood, false, seed);
    innerStroke(cr, hex(0x3E2410), 1.6);
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, 1.6, c.w() - 4, c.h() * 0.22);
    fillFlat(cr, Rgba{1, 0.95, 0.8, 0.18});
    cairo_new_path(cr);
}

void rivet(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    // The gradient's bright centre is shifted up and left by 0.3 of the radius, so the head looks
    // domed and lit from the same side as the other round parts.
    fillRadial(cr, hex(0xE6ECF5), hex(0x6C7890), x - r * 0.3, y - r * 0.3, 0, r * 1.2);
    // The rim scales with the rivet but stops at 0.6: a radius of 2.2 gives 0.66, while 1.8 would
    // give 0.54 and is raised.
    strokeLine(cr, hex(0x1E2436), std::max(0.6, r * 0.3));
    cairo_new_path(cr);
}

void metalPlate(Canvas& c, double radius) {
    cairo_t* cr = c.cr();
    roundRect(cr, 0, 0, c.w(), c.h(), radius);
    fillVertical(cr, hex(0xB6C2D8), hex(0x5E6A86), 0, c.h());
    innerStroke(cr, hex(0x1E2436), 1.6);
    cairo_new_path(cr);
    // Brushed lines.
    cairo_save(cr);
    // The outline is traced again because the path was cleared after the edge stroke. The clip
    // keeps the lines, which run the full width, out of the rounded corners.
    roundRect(cr, 0, 0, c.w(), c.h(), radius);
    cairo_clip(cr);
    for (double y = 2; y < c.h(); y += 2.2) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w(), y);
        strokeLine(cr, Rgba{1, 1, 1, 0.06}, 0.5);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// A domed disc with a cross on it. Both strokes of the cross are in one path and reach 0.55 of the
// radius, so they stay clear of the rim.
void pivot(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    fillRadial(cr, hex(0xF4F6FA), hex(0x7C869C), x - r * 0.3, y - r * 0.3, 0, r * 1.2);
    strokeLine(cr, hex(0x1E2436), 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 0.55, y);
    cairo_line_to(cr, x + r * 0.55, y);
    cairo_move_to(cr, x, y - r * 0.55);
    cairo_line_to(cr, x, y + r * 0.55);
    strokeLine(cr, hex(0x1E2436), 1.2);
    cairo_new_path(cr);
}

// Boxes are in canvas coordinates, y down from the top left. As with the balance bars, every box
// is painted with its faint seam first and the strong outline follows once for all of them, so no
// bar covers another's edge.
void barPiece(Canvas& c, const std::vector<Box>& bs, uint32_t seed) {
    cairo_t* cr = c.cr();
    for (const Box& b : bs) {
        cairo_new_path(cr);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        paintWood(cr, b.x, b.y, b.w, b.h, palette::kNightWood, b.h > b.w, seed++);
        strokeLine(cr, withAlpha(hex(0x3E2410), 0.4), 0.8);
    }
    boxes(cr, bs);
    innerStroke(cr, hex(0x3E2410), 2.0);
    cairo_new_path(cr);
}

// Three flattened loops at 1.0, 0.78 and 0.56 of the radius, each 0.38 as high as wide. For r 20
// the outer loop reaches 20 sideways and 7.6 up and down.
void coil(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, 0.38);
        cairo_arc(cr, 0, 0, r * (1.0 - i * 0.22), 0, 2 * M_PI);
        // Undoing the scale before the stroke keeps the wire equally thick; the path itself isn't
        // affected by the restore.
        cairo_restore(cr);
        strokeLine(cr, hex(0xE09A4A), 1.6);
    }
    cairo_new_path(cr);
}

void electricCore(cairo_t* cr, double cx, double cy, double r) {
    // The glow reaches 2.2 radii and goes down first, so that the core stays crisp on top of it.
    glow(cr, cx, cy, r * 2.2, withAlpha(palette::kSpark, 0.55));
    circle(cr, cx, cy, r);
    fillRadial(cr, hex(0xFFFFFF), palette::kSpark, cx - r * 0.2, cy - r * 0.2, 0, r);
    strokeLine(cr, hex(0x1B6F8F), 1.0);
    cairo_new_path(cr);
}

// The size s is the full height of the bolt, from 0.5 above the centre to 0.5 below; the width is
// 0.64 of it. The outline is 5% of s, so it keeps its proportion at any size.
void boltSymbol(cairo_t* cr, double cx, double cy, double s, Rgba fill) {
    polygon(cr, {{cx + s * 0.1, cy - s * 0.5},
                 {cx - s * 0.32, cy + s * 0.08},
                 {cx - s * 0.02, cy + s * 0.08},
                 {cx - s * 0.12, cy + s * 0.5},
                 {cx + s * 0.32, cy - s * 0.1},
                 {cx + s * 0.02, cy - s * 0.1}});
    fillFlat(cr, fill);
    strokeLine(cr, hex(0x3A2A00), s * 0.05);
    cairo_new_path(cr);
}

}  // namespace

// Each case paints the whole picture, base first and details on top. There is no default, so a
// kind without a case leaves the canvas as it was.
void drawLightPiece(Canvas& c, LightPiece piece) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    switch (piece) {
    case LightPiece::Wood:
        woodBoard(c, 3);
        for (double x : {8.0, w - 8}) rivet(cr, x, h / 2, 2.2);
        break;
    case LightPiece::Wood2:
        // Steel girder: it stays.
        metalPlate(c, 3);
        // Spacing is fixed and the count follows the length: a girder 70 wide gets rivets at 10,
        // 38 and 66.
        for (double x = 10; x < w; x += 28) rivet(cr, x, h / 2, 2.4);
        break;
    case LightPiece::Rect2:
        metalPlate(c, 4);
        for (double x : {7.0, w - 7}) {
            for (double y : {7.0, h - 7}) rivet(cr, x, y, 2.6);
        }
        roundRect(cr, 14, 14, w - 28, h - 28, 3);
        strokeLine(cr, hex(0x2A3248, 0.7), 1.4);
        cairo_new_path(cr);
        break;
    case LightPiece::Brick: {
        cairo_rectangle(cr, 0, 0, w, h);
        // This darker fill stays visible as the joints, because each stone is drawn 1.2 points
        // smaller on every side.
        fillVertical(cr, hex(0x7F7A8E), hex(0x4E4A5E), 0, h);
        cairo_new_path(cr);
        // Two courses of stone, offset.
        for (int row = 0; row < 2; ++row) {
            const double y = row * h / 2;
            // The lower course starts half a stone to the left, so its joints fall in the middle
            // of the stones above. The canvas edge cuts off the overhang.
            for (double x = row ? -20 : 0; x < w; x += 40) {
                roundRect(cr, x + 1.2, y + 1.2, 40 - 2.4, h / 2 - 2.4, 2.5);
                // The seed depends on position alone, so a stone keeps its shade when the wall
                // gets longer. The 1000 keeps the sum positive before the unsigned cast: x -20 in
                // row 1 gives -140 + 131 + 1000 = 991.
                Rng rng(static_cast<uint32_t>(x * 7 + row * 131 + 1000));
                fillVertical(cr, lighter(hex(0x8C879C), rng.range(0, 0.15)), hex(0x5C576C), y, y + h / 2);
                cairo_new_path(cr);
            }
        }
        cairo_rectangle(cr, 0, 0, w, h);
        innerStroke(cr, hex(0x23202E), 1.6);
        cairo_new_path(cr);
        break;
    }
    case LightPiece::Source: {
        roundRect(cr, 0, 0, w, h, 6);
        fillVertical(cr, hex(0x3B4A78), hex(0x1A2140), 0, h);
        innerStroke(cr, hex(0x0B0F20), 1.6);
        cairo_new_path(cr);
        // The screen runs from 0.16 to 0.86 of the height, so its middle is slightly below the
        // centre; the glow and bolt are moved down a point to match.
        roundRect(cr, w * 0.14, h * 0.16, w * 0.72, h * 0.7, 4);
        fillFlat(cr, hex(0x0E1630));
        strokeLine(cr, palette::kSpark, 1.2);
        cairo_new_path(cr);
        glow(cr, w / 2, h / 2 + 1, w * 0.45, withAlpha(palette::kGlow, 0.55));
        boltSymbol(cr, w / 2, h / 2 + 1, h * 0.58, palette::kGlow);
        // Terminals.
        for (double x : {w * 0.3, w * 0.7}) {
            roundRect(cr, x - 3, 1.5, 6, 4, 1);
            fillFlat(cr, hex(0xC9D3E6));
            cairo_new_path(cr);
        }
        break;
    }
    case LightPiece::Transmitter: {
        metalPlate(c, 8);
        roundRect(cr, 5, 5, w - 10, h - 10, 5);
        fillRadial(cr, hex(0x2F8FB0), hex(0x0E2A40), w / 2, h / 2, 0, w * 0.5);
        cairo_new_path(cr);
        // The coil must come before the core, whose glow and disc lie over the loops and make them
        // seem to pass behind it.
        coil(cr, w / 2, h / 2, w * 0.34);
        electricCore(cr, w / 2, h / 2, w * 0.15);
        for (double x : {4.5, w - 4.5}) {
            for (double y : {4.5, h - 4.5}) rivet(cr, x, y, 1.8);
        }
        break;
    }
    case LightPiece::Transmitter2: {
        // Width sets the radius on both axes, so this picture expects a square canvas.
        const double r = w / 2;
        circle(cr, r, r, r);
        fillRadial(cr, hex(0xC8D2E6), hex(0x4A5672), r * 0.7, r * 0.6, 0, r * 1.1);
        innerStroke(cr, hex(0x1E2436), 1.6);
        cairo_new_path(cr);
        circle(cr, r, r, r * 0.72);
        fillRadial(cr, hex(0x2F8FB0), hex(0x0E2A40), r, r, 0, r * 0.72);
        cairo_new_path(cr);
        coil(cr, r, r, r * 0.6);
        // The core's glow reaches 2.2 * 0.26 = 0.57 of the radius, which stays within the blue
        // face at 0.72.
        electricCore(cr, r, r, r * 0.26);
        cairo_new_path(cr);
        // A radius of 0.86 is midway between the face at 0.72 and the outer edge at 1, which puts
        // the highlight in the middle of the metal rim.
        cairo_arc(cr, r, r, r * 0.86, M_PI * 1.1, M_PI * 1.5);
        strokeLine(cr, Rgba{1, 1, 1, 0.5}, 1.4);
        cairo_new_path(cr);
        break;
    }
    case LightPiece::WoodJoint:
        woodBoard(c, 17);
        // The hinge radius is 0.36 of the height, so the disc takes up 72% of it and wood stays
        // visible above and below.
        pivot(cr, w / 2, h / 2, h * 0.36);
        break;
    case LightPiece::HalfWoodJoint:
        // The hinge sits 2.5 points in from the positive-x end of the piece.
        woodBoard(c, 19);
        pivot(cr, w - 8, h / 2, h * 0.36);
        break;
    case LightPiece::L1:
    case LightPiece::ShapeT: {
        // Arms 0.24 of the height, as the levels' L and T bodies are built (kBarPieceArm).
        const double arm = 0.24 * h;
        if (piece == LightPiece::L1) {
            // Upright and foot meet without overlapping: on an 80 by 100 canvas the arm is 24, the
            // upright covers y 0 to 76 and the foot 76 to 100.
            barPiece(c, {{0, 0, arm, h - arm}, {0, h - arm, w, arm}}, 23);
        } else {
            // The stem starts under the crossbar and is centred: for 80 by 100 it runs from x 28
            // to 52 and from y 24 to 100.
            barPiece(c, {{0, 0, w, arm}, {w / 2 - arm / 2, arm, arm, h - arm}}, 29);
        }
        break;
    }
    case LightPiece::LJoint:
        // The arm ends 20 points above the bottom, which leaves a clear corner for the hinge.
        barPiece(c, {{0, 0, w, 20}, {w - 20, 20, 20, h - 40}}, 31);
        // The hinge at the box's lower right corner, below the arm's end.
        cairo_move_to(cr, w - 10, h - 20);
        cairo_line_to(cr, w - 8, h - 9);
        strokeLine(cr, hex(0x7C869C), 3.0);
        cairo_new_path(cr);
        // Drawn after the link so that the disc hides the link's lower end. At 8 points from both
        // edges, a radius of 6.5 still leaves room for the rim.
        pivot(cr, w - 8, h - 8, 6.5);
        break;
    case LightPiece::Pin: {
        const double r = w / 2;
        circle(cr, r, r, r);
        fillRadial(cr, hex(0xF4F6FA), hex(0x5E6A86), r * 0.7, r * 0.65, 0, r * 1.1);
        innerStroke(cr, hex(0x1E2436), 1.4);
        cairo_new_path(cr);
        circle(cr, r, r, r * 0.3);
        fillFlat(cr, hex(0x2A3248));
        cairo_new_path(cr);
        break;
    }
    }
}

// Both states share the same glass, filament path and base. Only the lit one gets a glow and rays,
// which are painted first so the glass covers their inner part.
void drawBulb(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    const double cx = w / 2, cy = h * 0.4, r = w * 0.3;
    if (lit) {
        glow(cr, cx, cy, w * 0.55, Rgba{1.0, 0.93, 0.55, 0.9});
        // Rays.
        for (int i = 0; i < 10; ++i) {
            // Ten rays 36 degrees apart, turned by 18 so that none points straight sideways. They
            // end at 1.62 radii, which is 0.486 of the width, just inside the canvas edge.
            const double a = i * M_PI / 5 + M_PI / 10;
            cairo_move_to(cr, cx + std::cos(a) * r * 1.25, cy + std::sin(a) * r * 1.25);
            cairo_line_to(cr, cx + std::cos(a) * r * 1.62, cy + std::sin(a) * r * 1.62);
            strokeLine(cr, hex(0xFFF6C0), 1.8);
            cairo_new_path(cr);
        }
    }
    // Glass.
    cairo_new_path(cr);
    // The arc runs clockwise from the lower left over the top to the lower right, leaving a gap
    // below. The lines narrow from there to the neck at 0.74 of the height, and closing the path
    // draws the left side.
    cairo_arc(cr, cx, cy, r, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, cx + r * 0.42, h * 0.74);
    cairo_line_to(cr, cx - r * 0.42, h * 0.74);
    cairo_close_path(cr);
    if (lit) {
        fillRadial(cr, hex(0xFFFFFF), hex(0xFFD84D), cx, cy, 0, r * 1.2);
        strokeLine(cr, hex(0xB07A00), 1.3);
    } else {
        fillRadial(cr, hex(0x8C93A8, 0.9), hex(0x3A4058, 0.95), cx - r * 0.3, cy - r * 0.3, 0, r * 1.3);
        strokeLine(cr, hex(0x151A2C), 1.3);
    }
    cairo_new_path(cr);
    // Filament.
    cairo_move_to(cr, cx - r * 0.3, h * 0.72);
    cairo_line_to(cr, cx - r * 0.3, cy + r * 0.1);
    for (int i = 0; i < 4; ++i) {
        // Even steps go up and odd steps down by 0.18 of the radius, at offsets of -0.225, -0.075,
        // 0.075 and 0.225 radii. Together with the two supports this makes one continuous wire.
        cairo_line_to(cr, cx - r * 0.3 + (i + 0.5) * r * 0.15, cy - r * 0.18 * (i % 2 ? -1 : 1));
    }
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.1);
    cairo_line_to(cr, cx + r * 0.3, h * 0.72);
    strokeLine(cr, lit ? hex(0xFF8A00) : hex(0x20243A), 1.1);
    cairo_new_path(cr);
    if (!lit) {
        cairo_arc(cr, cx, cy, r * 0.7, M_PI * 1.1, M_PI * 1.45);
        strokeLine(cr, Rgba{1, 1, 1, 0.35}, 1.3);
        cairo_new_path(cr);
    }
    // Screw base.
    for (int i = 0; i < 3; ++i) {
        // The three turns are 3.2 points high whatever the canvas size, and the contact below
        // starts where they end, at 9.6. With its 2.4 points the base needs 12 below the neck, so
        // a canvas under about 47 points high would cut it off.
        roundRect(cr, cx - r * 0.5, h * 0.74 + i * 3.2, r, 3.2, 1.4);
        fillVertical(cr, hex(0xD8DEEA), hex(0x7C869C), h * 0.74 + i * 3.2, h * 0.74 + i * 3.2 + 3.2);
        strokeLine(cr, hex(0x2A3248), 0.6);
        cairo_new_path(cr);
    }
    roundRect(cr, cx - r * 0.22, h * 0.74 + 9.6, r * 0.44, 2.4, 1);
    fillFlat(cr, hex(0x2A3248));
    cairo_new_path(cr);
}

void drawRangeCircle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2, r = c.w() / 2;
    circle(cr, cx, cy, r - 2);
    // Clear out to 0.4 of the radius and then rising towards 0.12, so that what lies in the middle
    // of the range stays easy to see.
    fillRadial(cr, withAlpha(palette::kSpark, 0.0), withAlpha(palette::kSpark, 0.12), cx, cy, r * 0.4, r);
    cairo_new_path(cr);
    // The range edge: a glow ring and a dashed bright line.
    circle(cr, cx, cy, r - 3);
    // Six points wide on a circle of radius r - 3, so the ring's outer edge touches the canvas
    // edge exactly and isn't cut.
    strokeLine(cr, withAlpha(palette::kSpark, 0.35), 6);
    cairo_new_path(cr);
    const double dash[] = {8, 5};
    cairo_set_dash(cr, dash, 2, 0);
    circle(cr, cx, cy, r - 3);
    strokeLine(cr, withAlpha(hex(0xE6FBFF), 0.75), 2.2);
    // The dash pattern is part of the context's state and would carry over to whatever is stroked
    // next on this canvas.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
}

void drawLightning(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), mid = h / 2;
    // The seed comes from the frame number, so each frame has its own zigzag and drawing a frame
    // again gives the same one.
    Rng rng(101 + frame * 17);
    std::vector<Point> pts;
    const int segs = 14;
    for (int i = 0; i <= segs; ++i) {
        const double x = w * i / segs;
        // Both ends are held at mid height, so the bolt meets its end points in the same place in
        // every frame. The points between stray at most 0.3 of the height.
        const double y = (i == 0 || i == segs) ? mid : mid + rng.range(-h * 0.3, h * 0.3);
        pts.push_back({x, y});
    }
    auto trace = [&](double dy) {
        cairo_new_path(cr);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i == 0) {
                cairo_move_to(cr, pts[i].x, pts[i].y + dy);
            } else {
                cairo_line_to(cr, pts[i].x, pts[i].y + dy);
            }
        }
    };
    trace(0);
    // One path is stroked four times from wide and faint to narrow and white. The reverse order
    // would bury the bright core under the glow.
    strokeLine(cr, withAlpha(palette::kSpark, 0.2), 16);
    strokeLine(cr, withAlpha(palette::kSpark, 0.45), 8);
    strokeLine(cr, hex(0xBFF4FF), 4.5);
    strokeLine(cr, hex(0xFFFFFF), 2.0);
    cairo_new_path(cr);
    // A thin branch.
    const int from = 3 + frame * 3;
    cairo_move_to(cr, pts[from].x, pts[from].y);
    cairo_line_to(cr, pts[from].x + 9, pts[from].y + (frame % 2 ? 8 : -8));
    cairo_line_to(cr, pts[from].x + 16, pts[from].y + (frame % 2 ? 6 : -11));
    strokeLine(cr, withAlpha(palette::kSpark, 0.7), 1.2);
    cairo_new_path(cr);
}

// The variant picks the layers: 2 is sky alone, 3 is hills alone on whatever the canvas already
// holds, and others get both. Variant 1 also has its own sky colours and the aurora.
void drawLightBackground(Canvas& c, int variant) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    if (variant != 3) {
        Rgba top = palette::kNightTop, bottom = palette::kNightBottom;
        if (variant == 1) {
            top = hex(0x0C0A26);
            bottom = hex(0x3A2460);
        }
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, top, bottom, 0, h);
        cairo_new_path(cr);
        starField(c, h * 0.85, 110, 7 + variant * 13);
        if (variant == 1) {
            // A soft aurora ribbon.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, -20, 120 + i * 14);
                // The ribbons run from x -20 to 500, so on a 480-wide picture their ends are out
                // of sight. Each pass is narrower and stronger than the last: 26, 20 and 14 wide
                // at opacity 0.06, 0.08 and 0.10.
                cairo_curve_to(cr, 120, 40 + i * 10, 300, 170 - i * 8, 500, 70 + i * 12);
                strokeLine(cr, Rgba{0.4, 1.0, 0.8, 0.06 + 0.02 * i}, 26 - i * 6);
            }
            cairo_new_path(cr);
        }
        if (variant == 2) return;  // the sky behind "game2_3fg"
    }
    // Far hills, then a near ridge with a few lit windows far away.
    hills(c, 250, 14, 1.4, variant * 1.1, hex(0x232C5C), hex(0x161C3E));
    hills(c, 282, 10, 2.4, variant * 0.7 + 1.0, hex(0x141A36), hex(0x0C1026));
    Rng rng(300 + variant);
    for (int i = 0; i < 9; ++i) {
        // The range keeps the windows low, on the near ridge, which is painted before them. A
        // wider range could put lights in the sky.
        const double x = rng.range(10, 470), y = rng.range(292, 312);
        glow(cr, x, y, 6, Rgba{1.0, 0.85, 0.4, 0.5});
        cairo_rectangle(cr, x - 1, y - 1, 2, 2);
        fillFlat(cr, hex(0xFFE39A));
        cairo_new_path(cr);
    }
}

// Two states of one picture: frame 0 has the smaller, weaker halo, and any other frame the larger
// one. The disc and its spots stay the same, so switching frames looks like a shimmer and not a
// movement.
void drawMoon(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2, cy = c.h() / 2;
    glow(cr, cx, cy, frame == 0 ? 42 : 45, Rgba{1.0, 0.96, 0.8, frame == 0 ? 0.45 : 0.6});
    circle(cr, cx, cy, 24);
    fillRadial(cr, hex(0xFFFBEA), hex(0xF2DFA0), cx - 6, cy - 6, 2, 26);
    cairo_new_path(cr);
    // Each triple is an offset from the moon's centre followed by a radius. The furthest spot, at
    // (5, 10), reaches about 14 points out, well within the disc of 24.
    for (const auto& cr3 : {std::array<double, 3>{-8, 4, 5}, {7, -6, 3.5}, {5, 10, 3}}) {
        circle(cr, cx + cr3[0], cy + cr3[1], cr3[2]);
        fillFlat(cr, hex(0xD9C480, 0.5));
        cairo_new_path(cr);
    }
    // A twinkle beside the moon that comes and goes.
    const double sx = cx - 34, sy = cy + 24, s = frame == 0 ? 3.0 : 6.0;
    star(cr, sx, sy, s, s * 0.25, 4, 0);
    fillFlat(cr, hex(0xFFFFFF, 0.9));
    cairo_new_path(cr);
}

}  // namespace art
