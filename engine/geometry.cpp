// geometry.cpp: the few geometry helpers that are not inline.
#include "geometry.h"

#include <algorithm>

namespace eng {

// Maps all four corners and takes their extremes, since a turn or mirror can make any corner the
// lowest or leftmost.
Rect transformRect(const Rect& r, const Affine& t) {
    Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}), t.apply({r.maxX(), r.maxY()}),
                 t.apply({r.minX(), r.maxY()})};
    // Starting from a corner, not zero, keeps the box from stretching to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
