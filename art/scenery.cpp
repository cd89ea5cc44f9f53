// Scenery: cloud, hill, star and wood painters.
#include "art/scenery.h"

#include <cmath>

namespace art {

// Paints backdrops and wood texture with cairo. The cloud and hill painters build their own path
// and clear it afterwards, while the inner stroke and wood painters work on the caller's current
// path and leave it in place. Stars and grain take their variation from a seeded Rng, so the order
// of draws is part of the picture: adding or removing one changes everything drawn after it.
void cloud(cairo_t* cr, double cx, double cy, double size, Rgba colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double puffs[][3] = {
        {-0.6, 0.15, 0.45}, {-0.15, -0.2, 0.6}, {0.45, -0.05, 0.5}, {0.85, 0.2, 0.35}, {0.1, 0.25, 0.5}};
    for (const auto& p : puffs) {
        // Without a new sub-path, cairo would join each puff to the previous one with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * size, cy + p[1] * size, p[2] * size, 0, 2 * M_PI);
    }
    // The puffs overlap; the winding rule fills their union, where even-odd would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, colour, mix(colour, Rgba{0.75, 0.82, 0.95, colour.a}, 0.35), cy - size * 0.8,
                 cy + size * 0.7);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void hills(Canvas& c, double top, double amplitude, double waves, double phase, Rgba crest, Rgba foot) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, c.h());
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double x = c.w() * i / steps;
        const double t = x / c.w() * waves * 2 * M_PI + phase;
        // The weights 0.6 and 0.4 add up to 1, so the crest stays within top ± amplitude, and the
        // gradient below can start at top - amplitude.
        const double y = top + amplitude * (0.6 * std::sin(t) + 0.4 * std::sin(t * 1.7 + 1.3));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, c.w(), c.h());
    cairo_close_path(cr);
    fillVertical(cr, crest, foot, top - amplitude, c.h());
    cairo_new_path(cr);
}

void starField(Canvas& c, double height, int count, uint32_t seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, c.w());
        // The second factor pulls stars upward: 80 * 0.5 puts one at 40. Height must be above
        // zero, as the next lines divide by it.
        const double y = rng.range(0, height) * rng.range(0.3, 1.0);
        const double r = rng.range(0.35, 1.1);
        const double a = rng.range(0.35, 0.95) * (1.0 - 0.6 * y / height);
        // Radii run from 0.35 to 1.1, so about one star in five gets a glow.
        if (r > 0.95) {
            glow(cr, x, y, r * 5, Rgba{0.8, 0.9, 1.0, a * 0.5});
        }
        circle(cr, x, y, r);
        fillFlat(cr, Rgba{1.0, 0.98, 0.9, a});
        cairo_new_path(cr);
    }
}

void innerStroke(cairo_t* cr, Rgba colour, double width) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColour(cr, colour);
    // A stroke is centred on the path and the clip hides its outer half, so a width of 3 is drawn
    // as 6.
    cairo_set_line_width(cr, width * 2);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

void paintWood(cairo_t* cr, double x, double y, double w, double h, Rgba base, bool vertical, uint32_t seed) {
    // The grain lines replace the current path, and cairo_save does not store it, so a copy is
    // kept to put back at the end.
    cairo_path_t* shape = cairo_copy_path(cr);
    cairo_save(cr);
    if (vertical) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
        Rgba a = lighter(base, 0.18), b = darker(base, 0.1);
        cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
        cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        fillVertical(cr, lighter(base, 0.18), darker(base, 0.1), y, y + h);
    }
    cairo_clip_preserve(cr);
    Rng rng(seed);
    const double across = vertical ? w : h;
    const double along = vertical ? h : w;
    // About one line per 5 units, at least two: a board 40 across gets 8, roughly 5 apart.
    const int lines = std::max(2, static_cast<int>(across / 5.0));
    Rgba grain = darker(base, 0.28);
    for (int i = 0; i < lines; ++i) {
        const double off = (i + 0.5) * across / lines + rng.range(-1.0, 1.0);
        const double amp = rng.range(0.3, 1.4);
        const double freq = rng.range(1.0, 2.5) * 2 * M_PI / std::max(along, 1.0);
        const double ph = rng.range(0, 6.28);
        cairo_new_path(cr);
        for (int k = 0; k <= 40; ++k) {
            const double s = along * k / 40.0;
            const double d = off + amp * std::sin(s * freq + ph);
            const double px = vertical ? x + d : x + s;
            const double py = vertical ? y + s : y + d;
            if (k == 0) {
                cairo_move_to(cr, px, py);
            } else {
                cairo_line_to(cr, px, py);
            }
        }
        setColour(cr, withAlpha(grain, rng.range(0.12, 0.3)));
        cairo_set_line_width(cr, rng.range(0.5, 1.1));
        cairo_stroke(cr);
    }
    // A knot now and then.
    if (along > across * 3) {
        const double s = rng.range(0.2, 0.8) * along, d = rng.range(0.3, 0.7) * across;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, vertical ? x + d : x + s, vertical ? y + s : y + d);
        cairo_scale(cr, vertical ? across * 0.12 : across * 0.3, vertical ? across * 0.3 : across * 0.12);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the stroke keeps the ellipse but drops the scaling, so the line is
        // evenly 0.8 wide.
        cairo_restore(cr);
        setColour(cr, withAlpha(grain, 0.3));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    cairo_path_destroy(shape);
}

}  // namespace art
