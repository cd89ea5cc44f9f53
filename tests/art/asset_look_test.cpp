// What the pictures must show: shapes that match their bodies, roles and states that read
// without colour (compared in greyscale), and variants that really differ.
#include "tests/art/file_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace art_test {
namespace {

// Loads pictures from the asset folder and fails when two that must be told apart look too alike,
// or when a picture's opaque area strays from its body's outline. Brightness checks go through
// grey, which samples a picture of whatever size into 576 values, so that meanAbsDiff can compare
// two pictures slot by slot; variant checks compare raw file bytes. The shape test builds polygons
// with the body functions, in points from the picture's centre with y up, then sets edgeDistance
// against alphaAt at each sampled point. Pictures are taken as two pixels to the point.
double meanAbsDiff(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / a.size();
}

// Keeps the sign that meanAbsDiff drops, so a difference of two means tells which picture is the
// brighter.
double mean(const std::vector<double>& a) {
    double s = 0;
    for (double v : a) s += v;
    return s / a.size();
}

std::vector<double> grey(const std::string& name) {
    Surface s = loadPng(assetPath(name));
    EXPECT_NE(s, nullptr) << name;
    // A failed load is recorded but does not stop the test, so a full grid of 576 values must
    // still come back: meanAbsDiff indexes its second argument by the length of its first.
    if (!s) return std::vector<double>(24 * 24, 0.0);
    return greyGrid(s.get(), 24);
}

/// Alpha (0..1) at a point given in points from the picture's lower left.
double alphaAt(cairo_surface_t* s, double xPt, double yPt) {
    const int h = cairo_image_surface_get_height(s), w = cairo_image_surface_get_width(s);
    const int x = std::clamp(static_cast<int>(xPt * 2), 0, w - 1);
    // Cairo's rows run from the top, hence the flip: in a picture 100 pixels high, y 0.5 reads row
    // 98 and y 49.5 reads row 0.
    const int y = std::clamp(h - 1 - static_cast<int>(yPt * 2), 0, h - 1);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return (reinterpret_cast<const uint32_t*>(row)[x] >> 24) / 255.0;
}

TEST(AssetLook, RedRolesDifferInGreyscale) {
    // Must leave, must stay and no role are told apart by pattern and edge, not hue alone.
    const std::vector<std::vector<std::string>> groups = {
        {"rect_red.png", "rect_darkred.png", "rect_green.png", "rect_blue.png"},
        {"rect_halfred.png", "rect_halfgreen.png", "rect_halfblue.png"},
        {"circle_darkred.png", "circle_green.png", "circle_blue.png"},
        {"circle_halfred.png", "circle_halfgreen.png", "circle_halfblue.png"},
        {"face1_1.png", "face2_1.png", "face3_1.png", "face4_1.png"},
    };
    for (const auto& g : groups) {
        for (size_t i = 0; i < g.size(); ++i) {
            // Starting at i + 1 compares each pair once, so a group of four gives six comparisons.
            // Pictures of different groups are not compared.
            for (size_t j = i + 1; j < g.size(); ++j) {
                // The bound is a mean over the whole grid: a mark that changes 58 of the 576
                // samples by 100 levels gives about 10.07 and just passes.
                EXPECT_GT(meanAbsDiff(grey(g[i]), grey(g[j])), 10.0) << g[i] << " vs " << g[j];
            }
        }
    }
}

TEST(AssetLook, LitAndUnlitDifferInBrightness) {
    // There is no absolute value here, so the direction counts: bulb2 must be the brighter one.
    // The pairs below may differ either way.
    EXPECT_GT(mean(grey("bulb2.png")) - mean(grey("bulb.png")), 25.0);
    EXPECT_GT(meanAbsDiff(grey("star_focus.png"), grey("star.png")), 10.0);
    EXPECT_GT(meanAbsDiff(grey("bigstar_focus.png"), grey("bigstar.png")), 10.0);
    EXPECT_GT(meanAbsDiff(grey("lockless.png"), grey("lock.png")), 10.0);
    EXPECT_GT(meanAbsDiff(grey("musicon.png"), grey("musicoff.png")), 6.0);
    EXPECT_GT(meanAbsDiff(grey("effect.png"), grey("effectoff.png")), 6.0);
}

TEST(AssetLook, VariantsAreRedrawnNotCopied) {
    const char* localised[] = {"play",        "back",        "setting",    "logo_HD",      "credit_title",
                               "stackerbg",   "removerbg",   "lightupbg",  "comingsoon",   "successbg",
                               "failbg",      "highscore",   "resultmenu", "resultreplay", "resultnext",
                               "gamereset",   "gamemenu",    "gamescore",  "gamelevel",    "gamebestscore",
                               "wizardtext1", "wizardtext4", "redhelp1",   "redhelp5",     "redhelpwithbg",
                               "helptext1",   "helptext7",   "helptext8"};
    for (const char* base : localised) {
        // Whole files are compared, so a copy under the other name fails, and so do two files that
        // both read as empty.
        EXPECT_NE(readBytes(assetPath(std::string(base) + ".png")),
                  readBytes(assetPath(std::string(base) + "_CN.png")))
            << base << " has no Chinese wording";
    }
    for (const char* base : {"play", "back", "musicon", "effectoff", "info", "gamehelp", "resultnext"}) {
        EXPECT_NE(readBytes(assetPath(std::string(base) + ".png")),
                  readBytes(assetPath(std::string(base) + "_focus.png")))
            << base << " does not show pressed";
    }
    for (const char* anim : {"menucircle", "lighting"}) {
        EXPECT_NE(readBytes(assetPath(std::string(anim) + "1.png")),
                  readBytes(assetPath(std::string(anim) + "2.png")))
            << anim;
    }
}

// ---- shapes against their bodies ----

struct Poly {
    std::vector<std::pair<double, double>> pts;  ///< counter-clockwise, points, y up
};

/// A box from centre and half sizes (the way the bodies are made), relative to the
/// picture's centre.
Poly box(double cx, double cy, double hw, double hh) {
    return Poly{{{cx - hw, cy - hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}, {cx - hw, cy + hh}}};
}

// Casts a ray from the point towards greater x and flips `in` at each side it crosses, so an odd
// count means inside. The distance returned is never negative; only `inside` tells the two cases
// apart.
double edgeDistance(const Poly& p, double x, double y, bool* inside) {
    bool in = false;
    double best = 1e9;
    const size_t n = p.pts.size();
    // j trails i and starts at the last corner, so the side that closes the polygon is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = p.pts[i];
        const auto [xj, yj] = p.pts[j];
        // Comparing yi > y with yj > y counts a corner lying on the ray consistently and skips
        // level sides, which also keeps yj - yi from being zero in the division.
        if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) in = !in;
        const double dx = xj - xi, dy = yj - yi;
        // t is the foot of the perpendicular on the side, clamped to its ends, so past a corner
        // the distance is to that corner. Neighbouring corners must differ, or this divides zero
        // by zero.
        const double t = std::clamp(((x - xi) * dx + (y - yi) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - (xi + t * dx), y - (yi + t * dy)));
    }
    *inside = in;
    return best;
}

// One picture and the function that builds its outline from W, H and T, all in points. T is the
// bar thickness, and 0 where the body function ignores it.
struct ShapeCase {
    const char* picture;
    double W, H, T;  ///< the body size the picture stands for, at scale 1
    std::vector<Poly> (*body)(double W, double H, double T);
};

// The upright stands on the foot without overlapping it: for 100, 100, 20 it spans y -30 to 50 and
// the foot y -50 to -30.
std::vector<Poly> bodyL(double W, double H, double T) {
    return {box(-(W - T) / 2, T / 2, T / 2, (H - T) / 2), box(0, -(H - T) / 2, W / 2, T / 2)};
}
std::vector<Poly> bodyLL(double W, double H, double T) {
    return {box(0, 0, W / 2, T / 2), box(-(W - T) / 2, T / 2 + (H - T) / 4, T / 2, (H - T) / 4),
            box((W - T) / 2, -(T / 2 + (H - T) / 4), T / 2, (H - T) / 4)};
}
std::vector<Poly> bodyT(double W, double H, double T) {
    return {box(0, -T / 2, T / 2, (H - T) / 2), box(0, (H - T) / 2, W / 2, T / 2)};
}
std::vector<Poly> bodyGong(double W, double H, double T) {
    return {box(0, 0, T / 2, (H - 2 * T) / 2), box(0, (H - T) / 2, W / 2, T / 2),
            box(0, -(H - T) / 2, W / 2, T / 2)};
}
// Sized by T alone. With T 25 the outer boxes span y 0 to 50 and the base y -50 to -25, so only
// the middle bar joins them to the base.
std::vector<Poly> bodyUgong(double, double, double T) {
    return {box(0, 0, T / 2, T), box(-T, T, T / 2, T), box(T, T, T / 2, T), box(0, -1.5 * T, 1.5 * T, T / 2)};
}
// The top bar only fills the gap between the uprights: for 75, 100, 25 it spans x -12.5 to 12.5,
// and the left upright ends at y 0.
std::vector<Poly> body7(double W, double H, double T) {
    return {box(-(W - T) / 2, H / 4, T / 2, H / 4), box((W - T) / 2, 0, T / 2, H / 2),
            box(0, (H - T) / 2, W / 2 - T, T / 2)};
}
std::vector<Poly> bodyShi(double W, double H, double T) {
    return {box(0, 0, T / 2, H / 2), box(-(T / 2 + (W - T) / 4), 0, (W - T) / 4, T / 2),
            box(T / 2 + (W - T) / 4, 0, (W - T) / 4, T / 2)};
}
std::vector<Poly> bodyU(double W, double H, double T) {
    return {box(-(W - T) / 2, T / 2, T / 2, (H - T) / 2), box(0, -(H - T) / 2, W / 2, T / 2),
            box((W - T) / 2, T / 2, T / 2, (H - T) / 2)};
}
std::vector<Poly> bodyTriangle(double W, double H, double) {
    return {Poly{{{0, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}}};
}
std::vector<Poly> bodyWedgeLeft(double W, double H, double) {
    return {Poly{{{-W / 2, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}}};
}
std::vector<Poly> bodyWedgeRight(double W, double H, double) {
    return {Poly{{{W / 2, H / 2}, {-W / 2, -H / 2}, {W / 2, -H / 2}}}};
}
// Two halves meeting at x 0, which together leave a V cut from the top corners down to the centre.
std::vector<Poly> bodyAo(double W, double H, double) {
    return {Poly{{{0, 0}, {-W / 2, H / 2}, {-W / 2, -H / 2}, {0, -H / 2}}},
            Poly{{{0, 0}, {0, -H / 2}, {W / 2, -H / 2}, {W / 2, H / 2}}}};
}

TEST(AssetLook, BalanceShapesShowTheShapeTheirBodiesHave) {
    // Bar-built kinds are scaled by width alone, so each picture is the body of its levels'
    // proportions at the picture's width: T2 75:125:25, LL 50:75:25, gong and 7 75:100:25,
    // L 70:70:14; Ugong is 3T by 4T.
    const ShapeCase cases[] = {
        {"T2.png", 75, 125, 25, bodyT},
        {"LL.png", 100, 150, 50, bodyLL},
        {"gong.png", 75, 100, 25, bodyGong},
        {"7.png", 75, 100, 25, body7},
        {"L.png", 100, 100, 20, bodyL},
        {"L2.png", 100, 100, 20, bodyL},
        {"Ugong.png", 75, 100, 25, bodyUgong},
        {"shi.png", 125, 125, 25, bodyShi},
        {"Triangle.png", 106, 53, 0, bodyTriangle},
        {"Triangle2.png", 60, 60, 0, bodyWedgeLeft},
        {"Xiepo.png", 200, 50, 0, bodyWedgeLeft},
        {"Xiepo2.png", 200, 50, 0, bodyWedgeRight},
        {"ao.png", 75, 75, 0, bodyAo},
        {"U1.png", 100, 80, 20, bodyU},
    };
    for (const ShapeCase& sc : cases) {
        SCOPED_TRACE(sc.picture);
        Surface s = loadPng(assetPath(sc.picture));
        ASSERT_NE(s, nullptr);
        const double pw = cairo_image_surface_get_width(s.get()) / 2.0;
        const double ph = cairo_image_surface_get_height(s.get()) / 2.0;
        // Half a point of slack is one pixel. A wider miss ends the whole test here, since the
        // outline would no longer line up with the picture.
        ASSERT_NEAR(pw, sc.W, 0.5);
        ASSERT_NEAR(ph, sc.H, 0.5);
        const std::vector<Poly> parts = sc.body(sc.W, sc.H, sc.T);
        int wrong = 0, checked = 0;
        // Samples sit at the middle of each one-point square, so a 75 by 125 picture gives 9375 of
        // them before the edge band is left out.
        for (double y = 0.5; y < ph; y += 1.0) {
            for (double x = 0.5; x < pw; x += 1.0) {
                bool inAny = false;
                double nearest = 1e9;
                for (const Poly& p : parts) {
                    bool in = false;
                    const double d = edgeDistance(p, x - pw / 2, y - ph / 2, &in);
                    nearest = std::min(nearest, d);
                    inAny = inAny || in;
                }
                // Sides where two parts meet count as edges too, so the band of 1.5 points along
                // such a seam is also left out.
                if (nearest < 1.5) continue;  // antialiased edge
                ++checked;
                const double a = alphaAt(s.get(), x, y);
                // Alpha between 0.1 and 0.9 is wrong on both sides of the outline, so a half-clear
                // fill fails as well.
                if (inAny ? a < 0.9 : a > 0.1) ++wrong;
            }
        }
        // Without this, a picture whose samples were all skipped would pass with nothing compared.
        EXPECT_GT(checked, 200);
        EXPECT_EQ(wrong, 0) << "points where the picture and the body disagree";
    }
}

}  // namespace
}  // namespace art_test
