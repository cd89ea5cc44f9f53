// difficulty_plot.cpp: the difficulty picture of the level report.
#include "tools/difficulty_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools {

namespace {

// Draws one bar per level into an in-memory cairo image and writes it out as a PNG. Grid, limits
// and bars all turn a share into a height through the same log mapping, so they line up.
// Horizontal places come from a level's position in the list, not from its number. Cairo keeps
// colour, line width and dash as current state and paints later parts over earlier ones, so the
// order grid, limits, bars, titles decides what covers what.
constexpr int kWidth = 960;
constexpr int kHeight = 420;
constexpr double kLeft = 70.0, kRight = 20.0, kTop = 50.0, kBottom = 50.0;
/// The log axis runs from every plan winning down to under one in 400.
constexpr double kMostShare = 100.0;
// Half of one win in 400 (0.25%), which leaves a level with no wins a place of its own above the
// smallest such share.
constexpr double kLeastShare = 0.125;

// The plot is 320 pixels tall, from y 370 at 100% up to y 50 at 0.125%; 10% gives t = 1 / 2.903 =
// 0.34 and lands near y 260. The clamp also keeps a share of 0 away from log10.
double yFor(double share) {
    const double s = std::clamp(share, kLeastShare, kMostShare);
    const double t =
        (std::log10(kMostShare) - std::log10(s)) / (std::log10(kMostShare) - std::log10(kLeastShare));
    return kHeight - kBottom - t * (kHeight - kTop - kBottom);
}

// Draws in the caller's current colour with y as the baseline; centring allows for the left
// bearing, so the visible ink is centred on x.
void text(cairo_t* cr, double x, double y, const char* s, double size, bool centred) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    cairo_move_to(cr, centred ? x - e.width / 2.0 - e.x_bearing : x, y);
    cairo_show_text(cr, s);
}

}  // namespace

const char* const kRandomPlanCaption =
    "bar: share of random plans of the solution's length that win (log scale, higher is harder); "
    "number: taps; dashed: limit";

const std::vector<ShareLimit> kRandomPlanLimits = {{10, 20, 5.0}, {20, 30, 2.0}};

bool drawDifficulty(const std::vector<LevelFacts>& facts, const std::string& title,
                    const std::string& pngPath, const std::string& caption,
                    const std::vector<ShareLimit>& limits) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const int n = static_cast<int>(facts.size());
    const double plotW = kWidth - kLeft - kRight;
    // With no levels the division is skipped, and the picture has just its axis and titles.
    const double step = n > 0 ? plotW / n : plotW;

    // Share axis.
    cairo_set_line_width(cr, 1.0);
    for (double share : {100.0, 50.0, 20.0, 10.0, 5.0, 2.0, 1.0, 0.5, 0.25}) {
        const double y = yFor(share);
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kWidth - kRight, y);
        cairo_stroke(cr);
        char label[16];
        std::snprintf(label, sizeof label, share >= 1.0 ? "%.0f%%" : "%.2g%%", share);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        text(cr, 8.0, y + 4.0, label, 12.0, false);
    }

    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    text(cr, 8.0, yFor(kLeastShare) + 4.0, "none", 12.0, false);

    cairo_set_source_rgb(cr, 0.85, 0.2, 0.2);
    const double dashes[] = {6.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_set_line_width(cr, 1.5);
    for (const ShareLimit& limit : limits) {
        // Levels are taken to run from 1 without gaps: level 11 is the bar at index 10, so a limit
        // after level 10 starts at 10 * step. With 30 levels a step is 29 pixels, and the 10 to 20
        // line runs from x 360 to 650.
        if (n <= limit.afterLevel) continue;
        cairo_move_to(cr, kLeft + limit.afterLevel * step, yFor(limit.share));
        cairo_line_to(cr, kLeft + std::min(n, limit.lastLevel) * step, yFor(limit.share));
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);

    for (int i = 0; i < n; ++i) {
        const LevelFacts& f = facts[i];
        const double x = kLeft + i * step;
        char label[16];
        std::snprintf(label, sizeof label, "%d", f.level);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, x + step / 2.0, kHeight - kBottom + 16.0, label, 11.0, true);
        // An unmeasured level keeps its slot and its number but gets no bar; the second test also
        // guards the division below.
        if (f.randomWins < 0 || f.randomPlans <= 0) continue;
        const double share = 100.0 * f.randomWins / f.randomPlans;
        const double y = yFor(share > 0.0 ? share : kLeastShare);
        cairo_set_source_rgb(cr, 0.82, 0.25 + 0.4 * (1.0 - i / static_cast<double>(n)), 0.2);
        cairo_rectangle(cr, x + step * 0.15, y, step * 0.7, kHeight - kBottom - y);
        cairo_fill(cr);
        std::snprintf(label, sizeof label, "%d", f.taps);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.4);
        text(cr, x + step / 2.0, y - 4.0, label, 10.0, true);
    }

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, kLeft, 22.0, title.c_str(), 15.0, false);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    text(cr, kLeft, 40.0, caption.c_str(), 11.0, false);
    text(cr, kLeft + plotW / 2.0, kHeight - 12.0, "level", 12.0, true);

    // The surface holds its own reference, so it outlives the drawing context and can still be
    // written.
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace tools
