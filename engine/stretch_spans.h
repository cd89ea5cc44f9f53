// stretch_spans.h: how a stretched picture is cut along one axis so that its ends keep their
// proportions while its middle stretches (or repeats) to fill.
#pragma once

#include <vector>

namespace eng {

/// A run of the node's own points, `from` to `to`, drawn from texture coordinates `ta` to `tb`.
struct StretchSpan {
    float from, to;
    float ta, tb;
    bool end;  ///< one of the kept ends: drawn over the middle, which reaches under it
};

/// Spans along an axis `length` points long whose picture runs `t0` to `t1`. The ends, `capA`
/// and `capB` points of the picture, are drawn `ratio` times as long in the node's own points
/// (the other axis's scale over this one's keeps them in proportion); ends that would overlap
/// share the length. `scale` is this axis's: the middle reaches a whole 2x texel under each end.
/// `period` (0 for none): the middle repeats the part of that length after the first end as many
/// whole times as fit in proportion. A ratio of 1, or no ends, gives one span of the whole.
std::vector<StretchSpan> stretchSpans(float length, float scale, float ratio, float capA, float capB,
                                      float period, float t0, float t1);

}  // namespace eng
