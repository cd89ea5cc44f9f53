// stretch_spans.cpp: ends kept in proportion, the middle stretched or repeated between them.
#include "engine/stretch_spans.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace eng {

std::vector<StretchSpan> stretchSpans(float length, float scale, float ratio, float capA, float capB,
                                      float period, float t0, float t1) {
    std::vector<StretchSpan> out;
    if ((capA <= 0.0f && capB <= 0.0f) || length <= 0.0f || scale <= 0.0f ||
        std::fabs(ratio - 1.0f) < 1e-4f) {
        out.push_back({0.0f, length, t0, t1, false});
        return out;
    }
    float a = capA * ratio, b = capB * ratio;
    if (a + b > length) {
        const float fit = length / (a + b);
        a *= fit;
        b *= fit;
    }
    auto tAt = [&](float points) { return t0 + (t1 - t0) * points / length; };
    const float tA = tAt(capA), tB = tAt(length - capB);
    // The middle reaches a whole 2x texel or more under each end, so the ends' smoothed inner
    // edges lie over it rather than over what is behind.
    const float under = std::ceil(kPixelsPerPoint / scale) / kPixelsPerPoint;
    const float mid = length - a - b;
    if (period > 0.0f && mid > 0.0f) {
        // Whole repeats of the first period, each a little stretched or squeezed to fill; each
        // reaches under the next as the middle does under the ends.
        const int count = std::max(1, static_cast<int>(std::lround(mid / (period * ratio))));
        const float each = mid / static_cast<float>(count);
        const float tPerPoint = (t1 - t0) * period / length / each;
        for (int i = 0; i < count; ++i) {
            const float start = a + each * static_cast<float>(i);
            const float from = std::max(0.0f, start - under);
            const float to = std::min(length, start + each + under);
            out.push_back({from, to, tA + (from - start) * tPerPoint, tA + (to - start) * tPerPoint, false});
        }
    } else {
        // The middle's own stretch carried on under the ends.
        const float tPerPoint = mid > 0.0f ? (tB - tA) / mid : 0.0f;
        const float from = std::max(0.0f, a - under), to = std::min(length, length - b + under);
        out.push_back({from, to, tA - (a - from) * tPerPoint, tB + (to - (length - b)) * tPerPoint, false});
    }
    out.push_back({0.0f, a, t0, tA, true});
    out.push_back({length - b, length, tB, t1, true});
    return out;
}

}  // namespace eng
