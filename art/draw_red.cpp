// Red pictures. Each role has its own colour, pattern and edge, so the pieces read the
// same in greyscale: reds are striped, dark reds striped with bolts, greens dotted inside a
// double ring, blues plain.
#include "art/draw_red.h"
#include "art/text_pictures.h"

#include "art/palette.h"
#include "art/scenery.h"

#include <cmath>

namespace art {

namespace {

// Paints one game's pieces, faces, backgrounds, clouds and help panel through cairo. A piece and
// its face are separate pictures to be laid over each other, because the eyelids erase pixels to
// full transparency and would cut a hole in a piece drawn on the same surface. drawRedPiece clips
// to its outline for pattern and light, then adds edges, rings and bolts on top; drawRedFace picks
// an expression by family and frame. Pieces and help rows share the colour mapping below, so they
// change together. The cairo context is the common state: clip, dash, operator and path must be
// put back before the next shape.
Rgba roleColour(RedRole r) {
    switch (r) {
    case RedRole::Leave: return palette::kRed;
    case RedRole::LeaveHard: return palette::kDarkRed;
    case RedRole::Stay: return palette::kGreen;
    case RedRole::Free: return palette::kBlue;
    }
    // Reached only by a value outside the four enumerators, since every case above returns.
    return palette::kRed;
}

// Only traces the outline, so the caller can fill, clip or stroke it at several depths. A ball
// takes its radius from the width alone, so its picture has to be square. At inset 20 a 200 x 200
// ball gets radius 80, and a block shrinks to 160 x 160 with corner radius 6.
void piecePath(cairo_t* cr, bool ball, double w, double h, double inset) {
    if (ball) {
        circle(cr, w / 2, h / 2, w / 2 - inset);
    } else {
        roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, 16 - inset * 0.5);
    }
}

void stripes(cairo_t* cr, double w, double h, Rgba colour) {
    setColour(cr, colour);
    // Each band is 20 wide with a gap of 24 and leans right by h from bottom to top. Starting at
    // -h lets the first band reach the top left corner: with h 200 its top edge runs from 0 to 20.
    // Bands run past the picture on both sides, so the caller clips.
    for (double x = -h; x < w + h; x += 44) {
        cairo_new_path(cr);
        polygon(cr, {{x, h}, {x + 20, h}, {x + 20 + h, 0}, {x + h, 0}});
        cairo_fill(cr);
    }
}

void dots(cairo_t* cr, double w, double h, Rgba colour) {
    setColour(cr, colour);
    // The grid is fixed at 6 x 6 with a pitch of 34, odd rows shifted by half of it. Centres reach
    // 188, or 205 in odd rows, which covers a 200 x 200 picture; a larger one would stay bare at
    // the right and bottom.
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            const double x = 18 + col * 34 + (row % 2) * 17, y = 18 + row * 34;
            if (x > w + 10 || y > h + 10) continue;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void bolt(cairo_t* cr, double x, double y) {
    circle(cr, x, y, 9);
    fillRadial(cr, hex(0xF2F2F5), hex(0x8C8C98), x - 3, y - 3, 1, 10);
    strokeLine(cr, hex(0x2A2A33), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, y + 5);
    cairo_line_to(cr, x + 5, y - 5);
    strokeLine(cr, hex(0x2A2A33), 2.5);
    cairo_new_path(cr);
}

// ---- faces ----

void eye(cairo_t* cr, double x, double y, double r, double lookX, double lookY, double lid) {
    // White, outlined, with a pupil; `lid` 0 open .. 1 shut.
    if (lid >= 0.95) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - r, y);
        cairo_curve_to(cr, x - r * 0.4, y + r * 0.5, x + r * 0.4, y + r * 0.5, x + r, y);
        strokeLine(cr, hex(0x1E1420), 5);
        cairo_new_path(cr);
        return;
    }
    cairo_save(cr);
    cairo_new_path(cr);
    // The inner save holds only the stretch to 1.12 of the height. cairo fixes points as they are
    // added, so the oval survives the restore and its outline is stroked with an even pen.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 1.12);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    fillFlat(cr, hex(0xFFFFFF));
    // With the clip set to the eye, only the inner half of the 9 wide outline shows, and the pupil
    // cannot spill out when it looks aside. The outer restore lifts the clip.
    cairo_clip_preserve(cr);
    strokeLine(cr, hex(0x1E1420), 9);
    cairo_new_path(cr);
    circle(cr, x + lookX * r * 0.38, y + lookY * r * 0.38, r * 0.5);
    fillFlat(cr, hex(0x1E1420));
    cairo_new_path(cr);
    circle(cr, x + lookX * r * 0.38 - r * 0.18, y + lookY * r * 0.38 - r * 0.2, r * 0.16);
    fillFlat(cr, hex(0xFFFFFF));
    cairo_new_path(cr);
    cairo_restore(cr);
    if (lid > 0) {
        // The lid: the upper part of the eye cleared away, edged with a line.
        const double ly = y - r * 1.15 + r * 2.3 * lid;
        // CLEAR wipes colour and alpha, and stays set until the restore; without that, later
        // shapes would erase too. For r 18 at y 92 a lid of 0.3 puts the edge at 83.72. The wiped
        // box is wider than the eye and reaches up to the brows, so faces draw their eyes first.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, x - r * 1.4, y - r * 1.5, r * 2.8, ly - (y - r * 1.5));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - r * 1.05, ly);
        cairo_line_to(cr, x + r * 1.05, ly);
        strokeLine(cr, hex(0x1E1420), 6);
        cairo_new_path(cr);
    }
}

void brow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeLine(cr, hex(0x1E1420), 8);
    cairo_new_path(cr);
}

void smile(cairo_t* cr, double cx, double cy, double w, double depth, bool open) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_curve_to(cr, cx - w / 4, cy + depth, cx + w / 4, cy + depth, cx + w / 2, cy);
    if (open) {
        cairo_curve_to(cr, cx + w / 4, cy + depth * 0.35, cx - w / 4, cy + depth * 0.35, cx - w / 2, cy);
        cairo_close_path(cr);
        fillFlat(cr, hex(0x5A1020));
        strokeLine(cr, hex(0x1E1420), 6);
    } else {
        strokeLine(cr, hex(0x1E1420), 7);
    }
    cairo_new_path(cr);
}

// Takes frames 0 to 3, the size of the look table, with no check. Frame 3 is the blink, so its
// look entry goes unused.
void redFace(cairo_t* cr, int frame) {
    // Cheeky and eager to go: eyes glance about, grin wide.
    const double look[4][2] = {{-0.6, 0.6}, {0, 0.8}, {0.6, 0.6}, {0, 0.8}};
    const double lid = frame == 3 ? 1.0 : 0.0;
    eye(cr, 72, 88, 20, look[frame][0], look[frame][1], lid);
    eye(cr, 128, 88, 20, look[frame][0], look[frame][1], lid);
    brow(cr, 55, 58, 86, 62);
    brow(cr, 114, 62, 145, 58);
    smile(cr, 100, 124, 64, 30, true);
}

void greenFace(cairo_t* cr, int frame) {
    // Worried about falling off: raised brows, small mouth, a bead of sweat, a tremble.
    const double shake[7] = {0, -3, 3, -2, 2, 0, 0};
    // One offset moves eyes, brows, mouth and drop together, so the face trembles as a whole. The
    // table limits frames to 0 to 6; the last two hold still and frame 5 blinks.
    const double dx = shake[frame];
    const double lid = frame == 5 ? 1.0 : 0.0;
    eye(cr, 72 + dx, 90, 19, 0, -0.5, lid);
    eye(cr, 128 + dx, 90, 19, 0, -0.5, lid);
    brow(cr, 54 + dx, 62, 86 + dx, 52);
    brow(cr, 114 + dx, 52, 146 + dx, 62);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 100 + dx, 130);
    cairo_scale(cr, 1.0, frame % 2 == 0 ? 1.2 : 0.8);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    cairo_restore(cr);
    fillFlat(cr, hex(0x5A1020));
    strokeLine(cr, hex(0x1E1420), 5);
    cairo_new_path(cr);
    // Sweat drop.
    const double sy = 56 + (frame % 3) * 4;
    // The drop slides by frame % 3: sy is 56, 60, 64, then 56 again.
    cairo_move_to(cr, 160 + dx, sy - 14);
    cairo_curve_to(cr, 152 + dx, sy, 152 + dx, sy + 8, 160 + dx, sy + 8);
    cairo_curve_to(cr, 168 + dx, sy + 8, 168 + dx, sy, 160 + dx, sy - 14);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xBFE9FF));
    strokeLine(cr, hex(0x1E1420), 3);
    cairo_new_path(cr);
}

void darkRedFace(cairo_t* cr, int frame) {
    // Stubborn: low brows, gritted teeth, a puff of steam.
    const double lid = 0.3;
    eye(cr, 72, 92, 18, 0, 0.3, lid);
    eye(cr, 128, 92, 18, 0, 0.3, lid);
    const double lift = frame == 1 ? -4 : 0;
    // Only the outer brow ends rise in frame 1, from 62 to 58; the inner ends stay at 76 and keep
    // the scowl.
    brow(cr, 52, 62 + lift, 88, 76);
    brow(cr, 112, 76, 148, 62 + lift);
    roundRect(cr, 70, 120, 60, 24, 8);
    fillFlat(cr, hex(0xFFFFFF));
    strokeLine(cr, hex(0x1E1420), 6);
    cairo_new_path(cr);
    for (double x : {85.0, 100.0, 115.0}) {
        cairo_move_to(cr, x, 121);
        cairo_line_to(cr, x, 143);
        strokeLine(cr, hex(0x1E1420), 3);
        cairo_new_path(cr);
    }
    cairo_move_to(cr, 71, 132);
    cairo_line_to(cr, 129, 132);
    strokeLine(cr, hex(0x1E1420), 3);
    cairo_new_path(cr);
    if (frame == 2) {
        cloud(cr, 160, 44, 12, Rgba{1, 1, 1, 0.85});
    }
}

void blueFace(cairo_t* cr, int frame) {
    // Calm and sleepy: it does not mind where it ends up.
    const double lids[5] = {0.45, 0.6, 0.8, 1.0, 0.6};
    // Frames run from 0 to 4, the length of the lid table; the eyes sink shut by frame 3 and half
    // open again in frame 4.
    eye(cr, 72, 92, 18, 0, 0.2, lids[frame]);
    eye(cr, 128, 92, 18, 0, 0.2, lids[frame]);
    smile(cr, 100, 128, 40, 14, false);
    if (frame >= 2) {
        TextStyle st;
        // The letter grows and drifts up to the right: size 28 at (166, 50) in frame 2, size 34 at
        // (172, 40) in frame 4.
        st.size = 22 + frame * 3;
        st.fill = hex(0xFFFFFF);
        st.outline = hex(0x1E1420);
        st.outlineWidth = 2.5;
        st.shadow = false;
        text(cr, "z", 160 + frame * 3, 60 - frame * 5, 40, 40, st);
    }
}

}  // namespace

void drawRedPiece(Canvas& c, RedRole role, bool ball, bool fixed) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    Rgba base = roleColour(role);
    if (fixed) base = mix(base, hex(0xFFFFFF), 0.45);
    // Taken from the role colour rather than the paled base, so a fixed piece keeps a dark
    // outline.
    const Rgba edge = darker(roleColour(role), 0.55);

    piecePath(cr, ball, w, h, 0);
    fillVertical(cr, lighter(base, 0.18), darker(base, 0.08), 0, h);
    cairo_save(cr);
    // Keeps pattern and light inside the shape. cairo_clip also uses up the path, which is why the
    // outline is traced again for the edges after the restore.
    cairo_clip(cr);
    switch (role) {
    case RedRole::Leave:
        // On the pale fixed pieces the stripes turn dark so they still show in grey.
        stripes(cr, w, h, fixed ? withAlpha(roleColour(role), 0.55) : withAlpha(lighter(base, 0.45), 0.75));
        break;
    case RedRole::LeaveHard: stripes(cr, w, h, withAlpha(darker(base, 0.45), 0.8)); break;
    case RedRole::Stay:
        dots(cr, w, h, fixed ? withAlpha(roleColour(role), 0.6) : withAlpha(lighter(base, 0.5), 0.8));
        break;
    case RedRole::Free: break;
    }
    // Soft top light.
    cairo_rectangle(cr, 0, 0, w, h * 0.5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);

    // Edges: greens carry a white double ring, fixed pieces a dashed inner line.
    piecePath(cr, ball, w, h, 0);
    innerStroke(cr, edge, role == RedRole::LeaveHard ? 12 : 8);
    cairo_new_path(cr);
    if (role == RedRole::Stay) {
        piecePath(cr, ball, w, h, 20);
        strokeLine(cr, hex(0xFFFFFF, 0.95), 9);
        cairo_new_path(cr);
    }
    if (fixed) {
        // The white ring at inset 20 is 9 wide and covers 15.5 to 24.5, so on greens the dashes
        // move in to 36.
        piecePath(cr, ball, w, h, role == RedRole::Stay ? 36 : 20);
        const double dash[] = {14, 10};
        cairo_set_dash(cr, dash, 2, 0);
        strokeLine(cr, withAlpha(edge, 0.8), 5);
        // The dash pattern stays on the context until it is reset, and would break up the lines
        // drawn next.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
    }
    if (role == RedRole::LeaveHard) {
        // Bolts: this piece cannot be tapped away.
        if (ball) {
            for (int i = 0; i < 4; ++i) {
                const double a = M_PI / 4 + i * M_PI / 2;
                bolt(cr, w / 2 + std::cos(a) * 70, h / 2 + std::sin(a) * 70);
            }
        } else {
            for (double x : {26.0, w - 26}) {
                for (double y : {26.0, h - 26}) bolt(cr, x, y);
            }
        }
    }
}

void drawRedFace(Canvas& c, int family, int frame) {
    cairo_t* cr = c.cr();
    switch (family) {
    case 1: redFace(cr, frame); break;
    case 2: greenFace(cr, frame); break;
    case 3: darkRedFace(cr, frame); break;
    default: blueFace(cr, frame); break;
    }
}

void drawRedBackground(Canvas& c, int variant, bool skyOnly) {
    cairo_t* cr = c.cr();
    // Variant 1 comes in two layers: a full sky, or the meadows alone with nothing painted behind
    // them. The other variants ignore skyOnly and fill the whole canvas.
    if (variant == 1) {
        if (skyOnly) {
            cairo_rectangle(cr, 0, 0, c.w(), c.h());
            fillVertical(cr, hex(0xCFEAFF), hex(0xFFF6E6), 0, c.h());
            cairo_new_path(cr);
            glow(cr, 400, 60, 110, Rgba{1, 0.97, 0.8, 0.8});
            Rng rng(5);
            for (int i = 0; i < 5; ++i) {
                cloud(cr, rng.range(60, 460), rng.range(30, 170), rng.range(16, 28), Rgba{1, 1, 1, 0.9});
            }
            return;
        }
        // Foreground over the sky: soft meadows and a few flowers.
        hills(c, 262, 10, 1.2, 0.4, hex(0xCBEBB4), hex(0xE9F7D8));
        hills(c, 290, 8, 2.0, 2.2, hex(0xB3E09A), hex(0xD8F0C4));
        Rng rng(9);
        // The flowers sit at y 296 to 318. Anything added to this layer has to stay within
        // kRedMeadowsHeight of the bottom.
        for (int i = 0; i < 26; ++i) {
            const double x = rng.range(0, 480), y = rng.range(296, 318);
            const Rgba col = i % 3 == 0 ? hex(0xFFFFFF) : i % 3 == 1 ? hex(0xFFD7E6) : hex(0xFFF1A8);
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                circle(cr, x + std::cos(a) * 2.2, y + std::sin(a) * 2.2, 1.7);
                fillFlat(cr, col);
                cairo_new_path(cr);
            }
            circle(cr, x, y, 1.2);
            fillFlat(cr, hex(0xF2B233));
            cairo_new_path(cr);
        }
        return;
    }
    // Light paper grounds with big soft shapes; the pieces stay the brightest things.
    const Rgba top = variant == 2 ? hex(0xFFF5E9) : hex(0xF1F6FF);
    const Rgba bottom = variant == 2 ? hex(0xF6E2CC) : hex(0xE2ECF8);
    cairo_rectangle(cr, 0, 0, c.w(), c.h());
    fillVertical(cr, top, bottom, 0, c.h());
    cairo_new_path(cr);
    Rng rng(variant * 31);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(0, 480), y = rng.range(0, 320), r = rng.range(30, 90);
        circle(cr, x, y, r);
        fillFlat(cr, variant == 2 ? Rgba{1, 0.85, 0.7, 0.18} : Rgba{0.75, 0.85, 1.0, 0.22});
        cairo_new_path(cr);
    }
    setColour(cr, variant == 2 ? Rgba{0.6, 0.4, 0.2, 0.07} : Rgba{0.2, 0.3, 0.6, 0.07});
    // The colour set above stays the source through all the fills. The grid gives 20 columns, 12
    // to 468, and 13 rows, 12 to 300.
    for (double x = 12; x < 480; x += 24) {
        for (double y = 12; y < 320; y += 24) {
            circle(cr, x, y, 1.4);
            cairo_fill(cr);
        }
    }
}

void drawRedCloud(Canvas& c, int variant) {
    cloud(c.cr(), c.w() / 2 - 6, c.h() / 2 + 4, 24 + variant * 2, Rgba{1, 1, 1, 0.95});
}

void drawRedHelpPanel(Canvas& c, Lang lang) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 4, 4, w - 8, h - 8, 40);
    softShadow(cr, 0, 6, 8, 0.3);
    fillVertical(cr, hex(0xFFFDF7, 0.97), hex(0xFFF1DD, 0.97), 0, h);
    strokeLine(cr, hex(0xC0392B), 8);
    cairo_new_path(cr);
    // Rows line up with the four samples the screen puts down the left edge.
    struct Row {
        double yUp;
        RedRole role;
        Words words;
    };
    const Row rows[] = {
        {610,
         RedRole::Leave,
         {"Red, striped: tap it away.\nEvery red must leave the screen.",
          "红色条纹块：点击消除。\n所有红块都要离开屏幕。"}},
        {500,
         RedRole::LeaveHard,
         {"Dark red, bolted: can't be tapped,\nbut it must leave too. Clear its way.",
          "深红钉子块：不能点击，\n但也要离开屏幕。给它让路。"}},
        {390,
         RedRole::Stay,
         {"Green, dotted: must stay on the screen.\nDon't let it fall off!",
          "绿色圆点块：必须留在屏幕上，\n别让它掉出去！"}},
        {280,
         RedRole::Free,
         {"Blue, plain: doesn't matter.\nTap it away or let it go.",
          "蓝色素块：无关紧要，\n可以点掉，也可以不管。"}},
    };
    for (const Row& r : rows) {
        const double y = c.up(r.yUp);
        roundRect(cr, 96, y - 44, w - 130, 88, 24);
        fillFlat(cr, withAlpha(mix(roleColour(r.role), hex(0xFFFFFF), 0.82), 0.9));
        strokeLine(cr, withAlpha(roleColour(r.role), 0.8), 3);
        cairo_new_path(cr);
        TextStyle st = inkStyle(34);
        st.align = Align::Left;
        // The text box is 28 in from both row ends: it starts at 124 and stops at w - 62, while
        // the row stops at w - 34.
        text(cr, r.words.pick(lang), 96 + 28 + (w - 186) / 2, y, w - 186, 80, st);
    }
    // The rule that ties it together, below the rows.
    const Words rule = {
        "Pieces drift the way their faces look down.\n"
        "Win: all reds gone, all greens still on screen.",
        "每块都朝脸的下方漂移。\n红块全部离开、绿块都在屏幕上就过关。"};
    // The box spans up(222) to up(52), just under the last row, which ends at up(236).
    roundRect(cr, 120, c.up(222), w - 150, 170, 26);
    fillFlat(cr, hex(0x2B2440, 0.92));
    cairo_new_path(cr);
    TextStyle st = titleStyle(46);
    st.outlineWidth = 0;
    st.fill = hex(0xFFF3C4);
    st.lineSpacing = 1.15;
    text(cr, rule.pick(lang), 120 + (w - 150) / 2, c.up(155), w - 190, 110, st);
    TextStyle controls = inkStyle(24);
    controls.fill = hex(0xD9D2F0);
    text(cr, controlsWords(1, lang), 120 + (w - 150) / 2, c.up(78), w - 190, 34, controls);
}

}  // namespace art
