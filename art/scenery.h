// Scenery: clouds, hills, star fields and wood grain, shared by the backgrounds and pieces.
#pragma once

#include "art/canvas.h"

#include <cstdint>

namespace art {

/// A small deterministic random source: the same seed draws the same picture every run.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    /// 0..1
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

/// A puffy cloud of width about 2 * size centred at (cx, cy).
void cloud(cairo_t* cr, double cx, double cy, double size, Rgba colour);
/// A band of rolling hills from y = top (crest line, y down) to the bottom of the canvas.
void hills(Canvas& c, double top, double amplitude, double waves, double phase, Rgba crest, Rgba foot);
/// Twinkling stars over the upper `height` points.
void starField(Canvas& c, double height, int count, uint32_t seed);
/// Paints the current path as wood: gradient, grain along x (or y when `vertical`), inner
/// outline; the path is kept and the outline stays inside it.
void paintWood(cairo_t* cr, double x, double y, double w, double h, Rgba base, bool vertical, uint32_t seed);
/// Outline drawn inside the current path only (so the picture edge is the shape's edge).
void innerStroke(cairo_t* cr, Rgba colour, double width);

}  // namespace art
