// Canvas: cairo surface at 2 px per point, shape paths, gradient fills and pango text.
#include "art/canvas.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "art/png_writer.h"

namespace art {

// Draws pictures with cairo in point coordinates and saves them as PNG. A Canvas owns the pixels
// and a context scaled from points to pixels, and the free functions work on such a context. The
// shape functions replace the current path, while the fill, stroke and shadow functions paint it
// and leave it current, so one shape can take a shadow, then a fill, then an outline. That order
// matters because each paints over what is there. glow, gloss and text use up the path and leave
// it empty, so a shape still needed has to be traced again after them.
Rgba hex(uint32_t rgb, double alpha) {
    return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Alpha is mixed like the colour channels. t is not clamped, so values outside 0..1 run past
// either colour.
Rgba mix(Rgba c, Rgba o, double t) {
    return Rgba{c.r + (o.r - c.r) * t, c.g + (o.g - c.g) * t, c.b + (o.b - c.b) * t, c.a + (o.a - c.a) * t};
}

Rgba lighter(Rgba c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba darker(Rgba c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }
Rgba withAlpha(Rgba c, double alpha) { return Rgba{c.r, c.g, c.b, alpha}; }

// The members are initialised in the order the class declares them, so the pixel sizes must stay
// declared before the surface, and the surface before the context made from it.
Canvas::Canvas(double widthPt, double heightPt, int pixelsPerPoint)
    : w_(widthPt),
      h_(heightPt),
      pw_(toPixels(widthPt, pixelsPerPoint)),
      ph_(toPixels(heightPt, pixelsPerPoint)),
      ppp_(pixelsPerPoint),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw_, ph_)),
      cr_(cairo_create(surface_)) {
    // From here on coordinates, line widths and font sizes are in points, so the same drawing code
    // serves both pixel densities.
    cairo_scale(cr_, pixelsPerPoint, pixelsPerPoint);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// rewritePng works on the file cairo has just written, so it runs only when that succeeded; a
// failure of either gives false.
bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    // Cairo writes adaptively filtered rows, slow to decode; the same pixels go back unfiltered.
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS && rewritePng(path);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, so opposite corners cannot overlap: a 40 x 10
    // box asked for 8 gets 5, which makes its ends half circles. A negative radius becomes 0.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2.0));
    cairo_new_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Without an empty path, the arc would be joined to the old current point by a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<Point>& pts) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, pts[i].x, pts[i].y);
        } else {
            cairo_line_to(cr, pts[i].x, pts[i].y);
        }
    }
    cairo_close_path(cr);
}

// Corners alternate between the two radii every 180 / points degrees, clockwise on screen since y
// runs down. Five points from -90 put the first tip straight up and the first inner corner at -54
// degrees. A count of 0 or less gives an empty path.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg) {
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = rotationDeg * M_PI / 180.0 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    polygon(cr, pts);
}

void boxes(cairo_t* cr, const std::vector<Box>& bs) {
    // Boxes are traced on a fine grid so touching boxes merge into one outline.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Box& b : bs) {
        minX = std::min(minX, b.x);
        minY = std::min(minY, b.y);
        maxX = std::max(maxX, b.x + b.w);
        maxY = std::max(maxY, b.y + b.h);
    }
    // Each distinct box edge becomes a grid line, so a cell is either wholly inside a box or
    // wholly outside it. Edges share a line only if their values are exactly equal. Boxes spanning
    // 0..10 and 10..20 in x and 0..10 in y give xs 0, 10, 20 and two filled cells.
    std::vector<double> xs, ys;
    for (const Box& b : bs) {
        xs.push_back(b.x);
        xs.push_back(b.x + b.w);
        ys.push_back(b.y);
        ys.push_back(b.y + b.h);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Cells number one less than the lines. An empty list gives -1, so the loops below do nothing
    // and the path stays empty.
    const int nx = static_cast<int>(xs.size()) - 1;
    const int ny = static_cast<int>(ys.size()) - 1;
    // Tests the middle of a cell, which cannot lie on a box edge. Cells beyond the grid count as
    // empty, so the outermost filled cells get their outer edges.
    auto inside = [&](int i, int j) {
        if (i < 0 || j < 0 || i >= nx || j >= ny) return false;
        double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[j] + ys[j + 1]) / 2;
        for (const Box& b : bs) {
            if (mx > b.x && mx < b.x + b.w && my > b.y && my < b.y + b.h) return true;
        }
        return false;
    };
    // Collect directed boundary edges (clockwise around filled cells), then chain them.
    struct Edge {
        // Grid indices rather than points, so ends are matched exactly when edges are chained.
        int x0, y0, x1, y1;
        bool used;
    };
    std::vector<Edge> edges;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            if (!inside(i, j)) continue;
            // A side is kept only where the neighbour across it is empty, so sides shared by
            // filled cells vanish. Each edge has its filled cell on the right as it runs; holes
            // therefore wind against the outer outline and stay open under cairo's default winding
            // rule.
            if (!inside(i, j - 1)) edges.push_back({i, j, i + 1, j, false});
            if (!inside(i + 1, j)) edges.push_back({i + 1, j, i + 1, j + 1, false});
            if (!inside(i, j + 1)) edges.push_back({i + 1, j + 1, i, j + 1, false});
            if (!inside(i - 1, j)) edges.push_back({i, j + 1, i, j, false});
        }
    }
    cairo_new_path(cr);
    // Every closed loop becomes its own subpath, so separate pieces and holes are each picked up
    // by a later unused edge.
    for (size_t s = 0; s < edges.size(); ++s) {
        if (edges[s].used) continue;
        edges[s].used = true;
        int sx = edges[s].x0, sy = edges[s].y0;
        int cx = edges[s].x1, cy = edges[s].y1;
        int dx = cx - sx, dy = cy - sy;
        cairo_move_to(cr, xs[sx], ys[sy]);
        while (!(cx == sx && cy == sy)) {
            size_t next = edges.size();
            for (size_t k = 0; k < edges.size(); ++k) {
                if (!edges[k].used && edges[k].x0 == cx && edges[k].y0 == cy) {
                    next = k;
                    break;
                }
            }
            // As many edges leave each corner as arrive there, so a chain gets back to its start;
            // this exit keeps the loop from running on if none is found.
            if (next == edges.size()) break;
            edges[next].used = true;
            int ndx = edges[next].x1 - edges[next].x0, ndy = edges[next].y1 - edges[next].y0;
            // A point is added only where the direction turns. In the two-box example the top
            // edges 0..10 and 10..20 run the same way, so the first point added is (20, 0).
            if ((ndx > 0) != (dx > 0) || (ndy > 0) != (dy > 0) || (ndx == 0) != (dx == 0)) {
                cairo_line_to(cr, xs[cx], ys[cy]);
            }
            dx = ndx;
            dy = ndy;
            cx = edges[next].x1;
            cy = edges[next].y1;
        }
        cairo_close_path(cr);
    }
    (void)minX;
    (void)minY;
    (void)maxX;
    (void)maxY;
}

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Beyond y0 and y1 the end colours carry on, so the span may be shorter than the shape.
void fillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, which stays its source until another is
    // set.
    cairo_pattern_destroy(p);
}

void fillRadial(cairo_t* cr, Rgba inner, Rgba outer, double cx, double cy, double r0, double r1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fillFlat(cairo_t* cr, Rgba c) {
    setColour(cr, c);
    cairo_fill_preserve(cr);
}

// The stroke is centred on the path, so half its width lies inside the shape.
void strokeLine(cairo_t* cr, Rgba c, double width) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

// Lays six copies of the shape, each with a sixth of the alpha and a narrower stroke than the
// last, so the dark builds up inwards. With alpha 0.3 the outer rim gets one layer of 0.05, while
// the middle gets six, about 0.26 together.
void softShadow(cairo_t* cr, double dx, double dy, double spread, double alpha) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    const int steps = 6;
    for (int i = steps; i >= 1; --i) {
        cairo_new_path(cr);
        // cairo_fill uses up the path, so each layer lays it again; the copy is in user
        // coordinates and so lands shifted by the translation.
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_set_line_width(cr, spread * 2.0 * i / steps);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // cairo_restore does not bring back a path, so the original is laid again at its unshifted
    // place for the fills that follow.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void stamp(cairo_t* cr, const Canvas& src, double x, double y, double w, double h, double rotDeg,
           double alpha) {
    cairo_surface_flush(src.surface());
    cairo_save(cr);
    // With the origin at the box centre, the turn and the scale both work about that point. The
    // scale goes from source pixels to the box, so the source's own density does not matter, but w
    // and h must not be 0.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, rotDeg * M_PI / 180.0);
    cairo_scale(cr, w / src.pixelWidth(), h / src.pixelHeight());
    cairo_set_source_surface(cr, src.surface(), -src.pixelWidth() / 2.0, -src.pixelHeight() / 2.0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

int toPixels(double points) { return static_cast<int>(std::lround(points * kPixelsPerPoint)); }

// Whole multiples of the 2x size, so that the game reads a 4x picture's natural size exactly.
int toPixels(double points, int pixelsPerPoint) {
    // Rounding happens at 2x before the multiplication: 10.3 points give 21, then 42 at 4 pixels
    // per point, where rounding directly would give 41.
    return toPixels(points) * pixelsPerPoint / kPixelsPerPoint;
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    // At 45% of the radius 35% of the alpha is left, where an even fade would leave 55%, so the
    // light gathers in the middle.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    // The radius is limited against the half-height box: for h 40 and r 16 the gloss is 20 high
    // with corners of 10.
    roundRect(cr, x, y, w, h * 0.5, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void initFonts() {
    FcInit();
    // Build the default font map of this thread once so fontconfig's caches are warm.
    pango_cairo_font_map_get_default();
}

namespace {

// The caller owns the returned layout and must unref it.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, double size, const TextStyle& st) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, glyph shapes and advances are not snapped to pixels, so text keeps its
    // proportions at either density.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // The layout has to be told that its context's font options changed.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(
        desc, st.serif ? "DejaVu Serif,WenQuanYi Micro Hei" : "DejaVu Sans,WenQuanYi Micro Hei");
    pango_font_description_set_weight(desc, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size skips the conversion by screen resolution, so size is in the context's
    // units, points here.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Lines are broken by hand ('\n') so each picture's wording keeps its shape.
    pango_layout_set_line_spacing(layout, static_cast<float>(st.lineSpacing));
    // No layout width is set, so this only lines up the lines against the longest one; text()
    // places the whole block.
    pango_layout_set_alignment(layout, st.align == Align::Left    ? PANGO_ALIGN_LEFT
                                       : st.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

}  // namespace

// Lays the text out again at 95% of the size until it fits, for at most 60 tries. Text 110 wide at
// size 20, without an outline, goes through 19 (104.5) to 18.05 (about 99.3) for a width of 100.
// The current path should be empty on entry, since the glyphs are added to it and filled with it.
double text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxW, double maxH,
            TextStyle st) {
    double size = st.size;
    PangoLayout* layout = nullptr;
    PangoRectangle ink{}, logical{};
    for (int tries = 0; tries < 60; ++tries) {
        if (layout) g_object_unref(layout);
        layout = makeLayout(cr, utf8, size, st);
        pango_layout_get_extents(layout, &ink, &logical);
        // The width is that of the ink plus the outline on both sides. The outline keeps its width
        // as the text shrinks.
        double lw = ink.width / double(PANGO_SCALE) + st.outlineWidth * 2;
        double lh = logical.height / double(PANGO_SCALE);
        if (lw <= maxW + 0.01 && lh <= maxH + 0.01) break;
        size *= 0.95;
    }
    // Centre the ink horizontally, the logical box vertically (steady baselines).
    double ox = cx - (ink.x + ink.width / 2.0) / PANGO_SCALE;
    double oy = cy - (logical.y + logical.height / 2.0) / PANGO_SCALE;
    // cx stays the centre of the box, and the outline's outer edge meets the box side: cx 100,
    // maxW 80, outline 2 and ink starting at 0 put the origin at 62 and the outline at 60.
    if (st.align == Align::Left) ox = cx - maxW / 2.0 - ink.x / double(PANGO_SCALE) + st.outlineWidth;
    if (st.align == Align::Right) {
        ox = cx + maxW / 2.0 - (ink.x + ink.width) / double(PANGO_SCALE) - st.outlineWidth;
    }

    cairo_save(cr);
    if (st.shadow) {
        // The shadow's offset follows the fitted size: 1 right and 1.4 down at size 20.
        cairo_move_to(cr, ox + size * 0.05, oy + size * 0.07);
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
        if (st.outlineWidth > 0) {
            cairo_set_line_width(cr, st.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    // The stroke is twice the outline width and goes down before the fill, which then covers its
    // inner half.
    if (st.outline.a > 0 && st.outlineWidth > 0) {
        setColour(cr, st.outline);
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    return size;
}

}  // namespace art
