// art_mockups: composes the game's screens from the asset folder with the positions and
// scales the screens use, so the art can be judged at the size the game shows it.
//   art_mockups ASSET_DIR OUT_DIR
#include "art/canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Renders each screen as a tree of nodes. The screen functions build node lists through small
// helpers, and main hands each list to one Painter, which draws it on a 480 x 320 point area and
// writes a PNG. A child's position counts from the lower left corner of its parent's picture, and
// it inherits the parent's scale and rotation. List order is drawing order, and children are
// painted after their parent. Loaded pictures stay in the Painter's cache, shared by all the
// screens of a run.
struct Node {
    std::string picture;      ///< empty: no picture (a menu or a label holder)
    double x = 0, y = 0;      ///< in the parent's content points, y up
    double sx = 1, sy = 1;
    double rot = 0;           ///< degrees, clockwise
    double opacity = 1;
    std::string digits;       ///< digit label text, drawn from `strip`
    std::string strip;
    double cellW = 0, cellH = 0;
    char first = '.';
    std::string font;         ///< font label text
    double fontSize = 0;
    std::vector<Node> kids;
};

Node pic(const std::string& name, double x, double y, double s = 1, double rot = 0) {
    Node n;
    n.picture = name;
    n.x = x;
    n.y = y;
    n.sx = n.sy = s;
    n.rot = rot;
    return n;
}

// Builds a node whose text is cut from a strip of equal cells, cw x ch points each. `first` is the
// character in the leftmost cell; the others are found by their distance from it, so it must match
// the strip.
Node digits(const std::string& strip, char first, double cw, double ch, const std::string& t,
            double x, double y, double s = 1) {
    Node n;
    n.strip = strip;
    n.first = first;
    n.cellW = cw;
    n.cellH = ch;
    n.digits = t;
    n.x = x;
    n.y = y;
    n.sx = n.sy = s;
    return n;
}

Node label(const std::string& t, double size, double x, double y) {
    Node n;
    n.font = t;
    n.fontSize = size;
    n.x = x;
    n.y = y;
    return n;
}

// Owns the loaded surfaces until it is destroyed, so the pointers load() hands out must not be
// destroyed by callers.
class Painter {
public:
    explicit Painter(std::string dir) : dir_(std::move(dir)) {}

    cairo_surface_t* load(const std::string& name) {
        auto it = cache_.find(name);
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((dir_ + "/" + name).c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art_mockups: missing %s\n", name.c_str());
            cairo_surface_destroy(s);
            s = nullptr;
        }
        // A failed load is cached as null too, so a missing picture is reported once and then
        // skipped wherever it is used.
        cache_[name] = s;
        return s;
    }

    /// Draws `n` whose parent content box is pw x ph points, in the parent's frame (centre
    /// at the origin, y down).
    void draw(cairo_t* cr, const Node& n, double pw, double ph) {
        cairo_save(cr);
        // Turns y-up coordinates from the lower left corner into y-down ones from the centre. On
        // the 480 x 320 screen, (60, 37) becomes (-180, 123). The move comes before rotation and
        // scale, so those act about the node's own centre.
        cairo_translate(cr, n.x - pw / 2, ph / 2 - n.y);
        cairo_rotate(cr, n.rot * M_PI / 180);
        cairo_scale(cr, n.sx, n.sy);
        double w = 0, h = 0;
        if (!n.picture.empty()) {
            if (cairo_surface_t* s = load(n.picture)) {
                // Pictures hold two pixels per point, so half the pixel size is the size in
                // points. The 0.5 scale below matches this, and w and h also become the content
                // box for the children.
                w = cairo_image_surface_get_width(s) / 2.0;
                h = cairo_image_surface_get_height(s) / 2.0;
                cairo_save(cr);
                cairo_translate(cr, -w / 2, -h / 2);
                cairo_scale(cr, 0.5, 0.5);
                cairo_set_source_surface(cr, s, 0, 0);
                // Opacity applies to this picture alone; digits, text and children are painted at
                // full strength.
                cairo_paint_with_alpha(cr, n.opacity);
                cairo_restore(cr);
            }
        }
        if (!n.digits.empty()) {
            if (cairo_surface_t* s = load(n.strip)) {
                const double total = n.cellW * n.digits.size();
                for (size_t i = 0; i < n.digits.size(); ++i) {
                    // The minus sign sits in the cell right after '9'. In a strip starting at '.',
                    // '0' is cell 2, '9' is cell 11 and '-' is cell 12; in one starting at '/',
                    // '0' is cell 1.
                    const int cell = n.digits[i] == '-' ? ('9' - n.first + 1) : n.digits[i] - n.first;
                    cairo_save(cr);
                    // The row is centred on the node: "990" with 40-point cells is 120 wide, so
                    // its cells start at -60, -20 and 20.
                    const double cx = -total / 2 + i * n.cellW, cy = -n.cellH / 2;
                    cairo_rectangle(cr, cx, cy, n.cellW, n.cellH);
                    cairo_clip(cr);
                    // The whole strip is shifted left until the wanted cell lies under the clip
                    // rectangle, which hides its neighbours. The shift is in points, so it must
                    // come before the 0.5 scale. The save and restore around each digit drop the
                    // clip again.
                    cairo_translate(cr, cx - cell * n.cellW, cy);
                    cairo_scale(cr, 0.5, 0.5);
                    cairo_set_source_surface(cr, s, 0, 0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
            }
        }
        if (!n.font.empty()) {
            PangoLayout* l = pango_cairo_create_layout(cr);
            PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans Bold");
            // An absolute size is measured in the context's own units, so the text scales with its
            // node and does not depend on a font resolution.
            pango_font_description_set_absolute_size(d, n.fontSize * PANGO_SCALE);
            pango_layout_set_font_description(l, d);
            pango_layout_set_text(l, n.font.c_str(), -1);
            int tw = 0, th = 0;
            pango_layout_get_size(l, &tw, &th);
            // Pango reports sizes in units of 1/PANGO_SCALE. Half the text's width and height,
            // taken back from the origin, centres it on the node.
            cairo_move_to(cr, -tw / 2.0 / PANGO_SCALE, -th / 2.0 / PANGO_SCALE);
            cairo_set_source_rgb(cr, 1, 1, 1);
            pango_cairo_show_layout(cr, l);
            pango_font_description_free(d);
            g_object_unref(l);
        }
        // A node with no picture, or one that failed to load, passes a 0 x 0 box, so its children
        // are then placed relative to its centre.
        for (const Node& k : n.kids) draw(cr, k, w, h);
        cairo_restore(cr);
    }

    // Returns false when the PNG cannot be written. Missing pictures are reported by load() and
    // leave gaps without changing the result.
    bool render(const std::vector<Node>& screen, const std::string& out) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // Two pixels per point fill the 960 x 640 surface, and the origin moves to the screen's
        // centre because draw() expects it there.
        cairo_scale(cr, 2, 2);
        cairo_translate(cr, 240, 160);
        for (const Node& n : screen) draw(cr, n, 480, 320);
        cairo_destroy(cr);
        const bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        return ok;
    }

    ~Painter() {
        for (auto& [k, s] : cache_) {
            // Failed loads left null entries in the cache.
            if (s) cairo_surface_destroy(s);
        }
    }

private:
    std::string dir_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// Picks the language's file name: "play" gives "play.png" or "play_CN.png".
std::string L(const std::string& base, bool cn) { return cn ? base + "_CN.png" : base + ".png"; }

std::vector<Node> mainMenu(bool cn, bool credits) {
    Node logo = pic("logobg.png", 144, 201, 0.4);
    logo.kids.push_back(pic(L("logo_HD", cn), 255, 348));
    // The panel is part of the list either way; when closed, its centre lies 260 points left of
    // the screen's edge.
    Node panel = pic("credit_bg.png", credits ? 111 : -260, 160);
    panel.sx = 0.5;
    panel.sy = 0.42;
    panel.kids = {pic("credit_icon1.png", 324, 510), pic("credit_icon2.png", 120, 310),
                  pic(L("credit_title", cn), 213, 691),
                  cn ? pic("credits_produer_CN.png", 223, 378, 1.4) : pic("credits_producer.png", 223, 378),
                  pic(L("back", cn), 71, 70)};
    if (!cn) {
        // Index 3 is the producer text in the list above, so this depends on the order of the
        // children. The English picture is stretched more in height than in width.
        panel.kids[3].sx = 1.1;
        panel.kids[3].sy = 1.25;
    }
    // In drawing order: z 0 first, then the caption and the board at z 5, the panel at z 20.
    return {pic("menusky.png", 240, 160), pic("menufg.png", 240, 160),
            pic("menutriangle.png", 278, 260, 0.45), pic("musiceffectbg.png", 334, 120, 0.7),
            pic("menucircle1.png", 440, 53, 0.4), pic("sun1.png", 220, 240, 1, 90),
            pic(L("play", cn), 334, 230, 0.5), pic("musicoff.png", 286, 113, 0.7),
            pic("effect.png", 335, 114, 0.7), pic("info.png", 383, 116, 0.7),
            pic(L("setting", cn), 332, 176, 0.5), logo, panel};
}

// `current` counts from 1 and names the card in the middle. Cards stand 240 points apart: with
// current 3, card index 2 lands at x 240, index 1 at 0 and index 3 at 480.
std::vector<Node> gameSelect(bool cn, int current) {
    std::vector<Node> v = {pic("gameselectbg.png", 240, 160)};
    const char* cards[] = {"stackerbg", "removerbg", "lightupbg", "comingsoon"};
    const char* icons[] = {"stackericon", "removericon", "stackerandremovericon", "comingsoonicon"};
    const char* totals[] = {"12/90", "3/90", "0/60"};
    for (int i = 0; i < 4; ++i) {
        Node c = pic(L(cards[i], cn), (i + 2 - current) * 240, 175, 0.65);
        c.kids = {pic(std::string(icons[i]) + ".png", 140, 163), pic("star_focus.png", 217, 68),
                  label("SCORE", 25, 80, 68)};
        // The last card shows no numbers, and `totals` has just three entries, so this test also
        // keeps the index in range.
        if (i < 3) {
            c.kids.push_back(label(i == 0 ? "11820" : "0", 30, 80, 36));
            c.kids.push_back(label(totals[i], 30, 218, 36));
        }
        v.push_back(c);
    }
    v.push_back(pic(L("back", cn), 60, 37, 0.5));
    return v;
}

// Lays out ten cells in two rows of five, the first seven open. Columns start at x 80 and step by
// 76; the rows lie at y 230 and 143.
std::vector<Node> levelSelect(bool cn) {
    std::vector<Node> v = {pic("gameselectbg.png", 240, 160), pic(L("back", cn), 60, 37, 0.5)};
    Node page = pic("transbg.png", 240, 160);
    const int best[] = {990, 975, 961, 940, 985, 0, 0};
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int n = row * 5 + col + 1;
            const bool open = n <= 7;
            Node cell = pic(open ? "lockless.png" : "lock.png", 80 + 76 * col, 230 - 87 * row, 0.5);
            if (open) {
                cell.kids.push_back(pic("num" + std::to_string(n) + ".png", 50, 85));
                // `best` has one entry for each of the seven open levels, so it must grow along
                // with the limit above.
                const int b = best[n - 1];
                // Scores above 979 earn three stars, above 969 two and above 959 one: 990 gives
                // three, 975 two, 961 one and 940 none.
                const int stars = b > 979 ? 3 : b > 969 ? 2 : b > 959 ? 1 : 0;
                for (int s = 0; s < 3; ++s) {
                    cell.kids.push_back(pic(s < stars ? "star_focus.png" : "star.png", 25 + 28 * s, 27));
                }
            }
            page.kids.push_back(cell);
        }
    }
    v.push_back(page);
    return v;
}

// Builds the win or the fail panel over a shared background. Buttons, numbers and stars are
// children of the panel, so its 0.6 scale shrinks them as well and their positions are in the
// panel's own points.
std::vector<Node> results(bool cn, bool win) {
    std::vector<Node> v = {pic("resultbg.png", 240, 160)};
    if (win) {
        Node p = pic(L("successbg", cn), 240, 160, 0.6);
        p.kids = {pic(L("resultmenu", cn), 78, 15), pic(L("resultreplay", cn), 212, 15),
                  pic(L("resultnext", cn), 347, 15)};
        if (!cn) p.kids.push_back(label("SCORE", 35, 215, 143));
        p.kids.push_back(digits("num.png", '.', 40, 55, "990", 250, 267, 0.4));
        p.kids.push_back(digits("num.png", '.', 40, 55, "2/15", 94, 289, 0.7));
        p.kids.push_back(digits("whitenum.png", '.', 24, 44, "975", 140, 92));
        for (int i = 0; i < 3; ++i) p.kids.push_back(pic(i < 2 ? "bigstar_focus.png" : "bigstar.png", 235 + 35 * i, 95));
        for (int i = 0; i < 3; ++i) p.kids.push_back(pic("star_focus.png", 305 + 25 * i, 271));
        p.kids.push_back(pic(L("highscore", cn), 212, 284));
        v.push_back(p);
    } else {
        Node p = pic(L("failbg", cn), 240, 168, 0.6);
        p.kids = {digits("num.png", '.', 40, 55, "1/7", 94, 289, 0.7), pic(L("resultmenu", cn), 134, 10),
                  pic(L("resultreplay", cn), 288, 10), pic("failfg.png", 206, 123),
                  pic("failicon.png", 331, 283)};
        v.push_back(p);
    }
    return v;
}

// The three read-outs use a strip that starts at '/', which lets "1/12" be drawn from the same
// cells as a plain score.
Node controlBar(bool cn) {
    Node bar = pic("gamemenubg.png", 26, 167, 0.55);
    bar.kids = {pic(L("gamereset", cn), 57, 556), pic(L("gamemenu", cn), 57, 486),
                pic("musicon.png", 53, 151), pic("gamehelp.png", 53, 97),
                pic(L("gamescore", cn), 59, 409), pic(L("gamelevel", cn), 58, 326),
                pic(L("gamebestscore", cn), 63, 231),
                digits("yellownum.png", '/', 22, 30, "987", 65, 397),
                digits("yellownum.png", '/', 22, 30, "1/12", 60, 312),
                digits("yellownum.png", '/', 22, 30, "991", 65, 213)};
    return bar;
}

Node clockNode(const std::string& n) {
    Node c = pic("clock.png", 240, 160);
    // About a quarter strength for the clock face; the digits added below stay fully opaque.
    c.opacity = 64 / 255.0;
    c.kids.push_back(digits("num.png", '.', 40, 55, n, 155, 123));
    return c;
}

// Stretches a picture to w x h points. baseW and baseH must be its unscaled size in points: 90
// over a base of 64 gives a scale of about 1.41. Children inherit this stretch.
Node box(const std::string& name, double x, double y, double w, double h, double baseW, double baseH,
         double rot = 0) {
    Node n = pic(name, x, y, 1, rot);
    n.sx = w / baseW;
    n.sy = h / baseH;
    return n;
}

std::vector<Node> balanceGame(bool cn) {
    std::vector<Node> v = {pic("game3_2fg.png", 240, 160), pic("transbar.png", 328, 325, 0.5)};
    v.push_back(box("Rect.png", 240, 30, 90, 90, 64, 64));
    v.push_back(pic("T2.png", 235, 138));
    const char* tray[] = {"LL.png", "gong.png", "7.png", "Rect.png", "Rect.png"};
    const double traySc[] = {0.15, 0.3, 0.3, 0.3333, 0.3333};
    // The five tray pieces sit 40 points apart, from x 120 to 280, each with its own scale from
    // the array beside the names.
    for (int i = 0; i < 5; ++i) v.push_back(pic(tray[i], 120 + 40 * i, 293, traySc[i]));
    Node lifted = pic("LL.png", 330, 170, 0.5);
    // About 60 percent strength marks the piece as being held.
    lifted.opacity = 152 / 255.0;
    v.push_back(lifted);
    v.push_back(controlBar(cn));
    v.push_back(clockNode("7"));
    return v;
}

// Builds a piece from a 200 x 200 point picture stretched to w x h, with an optional face at its
// centre; an empty face name leaves it plain.
Node redPiece(const std::string& name, const std::string& face, double x, double y, double w, double h,
              double rot = 0) {
    Node n = box(name, x, y, w, h, 200, 200, rot);
    if (!face.empty()) {
        Node f = pic(face, 100, 100);
        // The face would inherit the piece's stretch, so its longer axis is scaled back to the
        // shorter one. A 40 x 24 piece has scales 0.2 and 0.12; the face gets 0.6 across, so it
        // ends at 0.12 both ways.
        if (n.sx > n.sy) {
            f.sx = n.sy / n.sx;
        } else {
            f.sy = n.sx / n.sy;
        }
        n.kids.push_back(f);
    }
    return n;
}

std::vector<Node> redGame(bool cn) {
    std::vector<Node> v = {pic("game1_1sky.png", 240, 160), pic("game1_1fg.png", 240, 160),
                           pic(L("redhelp1", cn), 260, 270, 0.6)};
    // Level 1 after scaling by 0.8 and offset (70, 50).
    v.push_back(redPiece("rect_halfred.png", "", 262, 66, 96, 16));
    v.push_back(redPiece("rect_halfred.png", "", 102, 98, 40, 40));
    v.push_back(redPiece("rect_halfred.png", "", 422, 98, 40, 40));
    const double blocks[][2] = {{240, 55}, {185, 55}, {290, 55}, {215, 105}, {265, 105}, {240, 155}};
    for (int i = 0; i < 6; ++i) {
        // Face numbers cycle through 1 to 4, so the six blocks use 1, 2, 3, 4, 1, 2. The block at
        // (185, 55) lands at (218, 94), and being 40 high it rests on the bar's top edge at y 74.
        v.push_back(redPiece("rect_red.png", "face1_" + std::to_string(i % 4 + 1) + ".png",
                             int(blocks[i][0] * 0.8) + 70, int(blocks[i][1] * 0.8) + 50, 40, 40));
    }
    v.push_back(redPiece("rect_green.png", "face2_1.png", 380, 180, 40, 24));
    v.push_back(redPiece("rect_darkred.png", "face3_1.png", 420, 230, 30, 30, 90));
    v.push_back(redPiece("circle_blue.png", "face4_2.png", 140, 200, 32, 32));
    v.push_back(redPiece("rect_halfgreen.png", "", 380, 160, 80, 14));
    v.push_back(redPiece("rect_halfblue.png", "", 140, 180, 60, 10));
    v.push_back(controlBar(cn));
    return v;
}

// `lit` shows the state after the wood is gone: the second transmitter sits lower, the bulb is on
// and the bolts link up. `cnHints` selects the help overlay in either language, with the back
// button in place of the control bar.
std::vector<Node> lightGame(bool cn, bool lit, bool cnHints) {
    std::vector<Node> v = {pic("game2_3sky.png", 240, 160), pic("game2_3fg.png", 240, 160),
                           pic("game2_3moon1.png", 458, 325)};
    // Level 1 at scale 0.5, offset (50, 0).
    v.push_back(box("energysource.png", 105, 195, 35, 35, 45, 45));
    v.push_back(box("brick.png", 280, 127, 200, 20, 400, 40));
    v.push_back(box("transmitter.png", 205, 160, 35, 35, 45, 45));
    v.push_back(box("brick.png", 260, 205, 105, 12, 400, 40));
    if (!lit) v.push_back(box("wood.png", 275, 220, 150, 25, 300, 30));
    // Unlit, it rests on the wood at 238; lit, it has dropped to 155, just above the brick. The
    // circle list and the bolts below repeat these positions and must change with them.
    v.push_back(box("transmitter.png", 335, lit ? 155 : 238, 35, 35, 45, 45));
    v.push_back(box(lit ? "bulb2.png" : "bulb.png", 465, 151, 35, 35, 45, 45));
    v.push_back(box("rect_halfwoodjoint.png", 380, 260, 100, 10, 300, 20, -20));
    v.push_back(box("L1.png", 60, 80, 50, 50, 100, 100));
    v.push_back(box("circle_dingzi.png", 430, 60, 8, 8, 20, 20));
    for (auto [x, y, r] : {std::array<double, 3>{105, 195, 105}, {205, 160, 137},
                           {335, lit ? 155.0 : 238.0, 137}, {465, 151, 137}}) {
        // The third value is a radius in points, divided by 200 to give the scale: 105 gives 0.525
        // and 137 gives 0.685.
        v.push_back(pic("circle_elec.png", x, y, r / 200));
    }
    auto bolt = [&](double ax, double ay, double bx, double by) {
        const double d = std::hypot(bx - ax, by - ay);
        // The picture is centred between the two ends and stretched along its length. atan2
        // measures anticlockwise with y up while a node turns clockwise, hence the minus sign;
        // 57.29578 turns radians into degrees. From (105, 195) to (205, 160) the length is about
        // 106, so sx is 0.53 and the turn about 19 degrees clockwise.
        Node n = pic("lighting1.png", (ax + bx) / 2, (ay + by) / 2, 1, -std::atan2(by - ay, bx - ax) * 57.29578);
        n.sx = d / 200;
        v.push_back(n);
    };
    bolt(105, 195, 205, 160);
    if (lit) {
        bolt(205, 160, 335, 155);
        bolt(465, 151, 335, 155);
    }
    if (cnHints) {
        v.push_back(pic(L("helptext1", cn), 140, 270, 0.5));
        v.push_back(pic(L("helptext2", cn), 140, 60, 0.5));
        v.push_back(pic(L("helptext3", cn), 430, 240, 0.5));
        v.push_back(pic(L("helptext5", cn), 260, 270, 0.5));
        v.push_back(pic(L("helptext6", cn), 300, 70, 0.5));
        Node f = pic("finger.png", 350, 180, 0.7, -45);
        v.push_back(f);
        v.push_back(pic(L("back", cn), 43, 25, 0.32));
    } else {
        v.push_back(controlBar(cn));
        if (lit) v.push_back(clockNode("3"));
    }
    return v;
}

// Shows the help screen with a row of small tray pieces, a half-transparent tilted shape above a
// block, and captions with pointing fingers around it.
std::vector<Node> balanceHelp(bool cn) {
    std::vector<Node> v = {pic("game3_1fg.png", 240, 160), pic("transbar.png", 328, 325, 0.5),
                           pic("T2.png", 130, 300, 0.2), pic("Triangle.png", 180, 300, 0.4),
                           pic("Triangle2.png", 230, 300, 0.4), pic("LL.png", 280, 300, 0.2),
                           pic("Rect.png", 240, 60, 1.1)};
    Node shape = pic("T2.png", 240, 180, 0.85, 30);
    shape.opacity = 120 / 255.0;
    v.push_back(shape);
    v.push_back(pic(L("wizardtext3", cn), 370, 200, 0.8));
    v.push_back(pic(L("wizardtext2", cn), 370, 100, 0.8));
    v.push_back(pic(L("wizardtext4", cn), 110, 200, 0.8));
    v.push_back(pic("finger.png", 300, 170, 0.5, -45));
    v.push_back(pic("finger.png", 170, 140, 0.5, 45));
    v.push_back(pic(L("back", cn), 43, 25, 0.32));
    return v;
}

std::vector<Node> redHelp(bool cn) {
    std::vector<Node> v = {pic("game1_2fg.png", 240, 160), pic(L("redhelpwithbg", cn), 240, 150, 0.5)};
    const char* names[] = {"rect_red.png", "rect_darkred.png", "rect_green.png", "rect_blue.png"};
    const char* faces[] = {"face1_1.png", "face3_1.png", "face2_1.png", "face4_1.png"};
    for (int i = 0; i < 4; ++i) {
        // Four pieces run down the left edge at y 290, 235, 180 and 125. The face sits at (100,
        // 100) in the piece's own points and shrinks with it.
        Node n = pic(names[i], 40, 290 - 55 * i, 0.17);
        n.kids.push_back(pic(faces[i], 100, 100));
        v.push_back(n);
    }
    v.push_back(pic(L("back", cn), 43, 25, 0.32));
    return v;
}

}  // namespace

// OUT_DIR must exist already, since nothing here creates it.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_mockups ASSET_DIR OUT_DIR\n");
        return 2;
    }
    Painter p(argv[1]);
    const std::string out = argv[2];
    bool ok = true;
    for (int cn = 0; cn < 2; ++cn) {
        const std::string sfx = cn ? "_cn.png" : ".png";
        // `&=` does not short-circuit, so the remaining screens are still rendered after one
        // fails, and the exit code reports the failure at the end.
        ok &= p.render(mainMenu(cn, false), out + "/main_menu" + sfx);
        ok &= p.render(mainMenu(cn, true), out + "/credits" + sfx);
        ok &= p.render(gameSelect(cn, 1), out + "/game_select" + sfx);
        ok &= p.render(gameSelect(cn, 3), out + "/game_select_light" + sfx);
        ok &= p.render(levelSelect(cn), out + "/level_select" + sfx);
        ok &= p.render(results(cn, true), out + "/result_win" + sfx);
        ok &= p.render(results(cn, false), out + "/result_fail" + sfx);
        ok &= p.render(balanceGame(cn), out + "/balance_game" + sfx);
        ok &= p.render(redGame(cn), out + "/red_game" + sfx);
        ok &= p.render(lightGame(cn, false, false), out + "/light_game" + sfx);
        ok &= p.render(lightGame(cn, true, false), out + "/light_game_lit" + sfx);
        ok &= p.render(lightGame(cn, false, true), out + "/light_help" + sfx);
        ok &= p.render(balanceHelp(cn), out + "/balance_help" + sfx);
        ok &= p.render(redHelp(cn), out + "/red_help" + sfx);
    }
    return ok ? 0 : 1;
}
