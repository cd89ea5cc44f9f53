// Canvas: one picture being drawn with cairo, measured in points (2 pixels each, or 4 for the
// set large windows load),
// plus the small vocabulary of shapes, fills and text every drawing file shares.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// Pixels per point of the pictures every window loads.
constexpr int kPixelsPerPoint = 2;
/// Pixels per point of the set for windows of more than 2.5 pixels per point, written into
/// the asset folder's "4x" folder under the same names.
constexpr int kLargePixelsPerPoint = 4;
/// The large set's folder inside the asset folder.
constexpr const char* kLargeSetFolder = "4x";

/// A colour with alpha, each channel 0..1.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

/// 0xRRGGBB with an alpha.
Rgba hex(uint32_t rgb, double alpha = 1.0);
/// Mixes towards `other` by t (0 keeps `c`).
Rgba mix(Rgba c, Rgba other, double t);
Rgba lighter(Rgba c, double t);
Rgba darker(Rgba c, double t);
Rgba withAlpha(Rgba c, double alpha);

struct Point {
    double x = 0.0;
    double y = 0.0;
};

/// A picture in points with the origin at the top left and y down (cairo's way).
/// Positions the game gives with y up are turned with `up()`.
class Canvas {
public:
    /// `pixelsPerPoint` 2 or 4; a 4x picture is exactly twice the 2x one's pixels each way.
    Canvas(double widthPt, double heightPt, int pixelsPerPoint = kPixelsPerPoint);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double w() const { return w_; }
    double h() const { return h_; }
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }
    int pixelsPerPoint() const { return ppp_; }
    /// y measured up from the bottom edge, as the game places children.
    double up(double yFromBottom) const { return h_ - yFromBottom; }

    /// Writes the picture as PNG; false on failure.
    bool writePng(const std::string& path) const;
    cairo_surface_t* surface() const { return surface_; }

private:
    double w_;
    double h_;
    int pw_;
    int ph_;
    int ppp_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// ---- paths (each starts a new path) ----
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void polygon(cairo_t* cr, const std::vector<Point>& pts);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDeg = -90.0);
/// A union of axis-aligned boxes as one path (for bar-built shapes); boxes are x, y, w, h.
struct Box {
    double x, y, w, h;
};
void boxes(cairo_t* cr, const std::vector<Box>& bs);

// ---- paint ----
void setColour(cairo_t* cr, Rgba c);
/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1); keeps the path.
void fillVertical(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1);
/// Fills the current path with a radial gradient; keeps the path.
void fillRadial(cairo_t* cr, Rgba inner, Rgba outer, double cx, double cy, double r0, double r1);
void fillFlat(cairo_t* cr, Rgba c);
/// Strokes the current path; keeps it.
void strokeLine(cairo_t* cr, Rgba c, double width);
/// A soft drop shadow under the current path, offset (dx, dy), blurred by stacking.
void softShadow(cairo_t* cr, double dx, double dy, double spread, double alpha);
/// Paints picture `src` into the box (x, y, w, h), turned by rotDeg about the box centre.
void stamp(cairo_t* cr, const Canvas& src, double x, double y, double w, double h, double rotDeg = 0.0,
           double alpha = 1.0);
/// Pixels for a length in points, as the pictures are sized (2x; a 4x picture has twice these).
int toPixels(double points);
/// The same at `pixelsPerPoint` (2 or 4).
int toPixels(double points, int pixelsPerPoint);
/// A soft radial glow centred at (cx, cy) fading to nothing at r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgba c);
/// A gloss highlight over the upper part of a rounded box.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

// ---- text ----
enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 20.0;  ///< font size in points
    Rgba fill = {1, 1, 1, 1};
    Rgba outline = {0, 0, 0, 0};  ///< alpha 0: no outline
    double outlineWidth = 0.0;    ///< points
    bool bold = true;
    bool shadow = true;
    Align align = Align::Centre;
    double lineSpacing = 1.0;  ///< multiple of the font's line height
    bool serif = false;
};

/// Draws UTF-8 text (lines broken with \n) centred on (cx, cy), shrunk until it fits maxW x maxH.
/// Returns the size actually used.
double text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxW, double maxH,
            TextStyle style);

/// Keeps the same picture bytes on every run: call once before any thread draws text.
void initFonts();

}  // namespace art
