// swipe_row.h: a row of pictures the player drags sideways and that snaps to one of them: the
// game cards (240 points apart) and the level pages (480 apart). Pure arithmetic.
#pragma once

namespace screens {

struct SwipeRow {
    float spacing = 480.0f;  ///< points between neighbours
    float centreX = 240.0f;  ///< x of the shown picture
    int count = 1;           ///< pictures in the row

    /// x of the first picture while page `page` (from 1) is shown.
    float firstXFor(int page) const { return centreX - spacing * static_cast<float>(page - 1); }
    /// x of the first picture while the last one is shown.
    float lastFirstX() const { return firstXFor(count); }
    /// Drags past either end move half as far.
    bool pastEnd(float firstX) const { return firstX >= centreX || firstX < lastFirstX(); }

    struct Snap {
        float moveBy = 0.0f;  ///< relative move for every picture
        int page = 1;         ///< page shown afterwards
    };
    /// Where a swipe that left the first picture at `firstX` settles; `dx` > 0 is a swipe to the right.
    Snap snap(float firstX, float dx) const {
        if (firstX >= centreX) return {centreX - firstX, 1};
        if (firstX <= lastFirstX()) return {lastFirstX() - firstX, count};
        // Slot k holds the first picture while it lies in [centre - spacing(k+1), centre - spacing k).
        int k = 0;
        while (k < count - 1 && !(firstX >= firstXFor(k + 2) && firstX < firstXFor(k + 1))) ++k;
        if (dx > 0) return {firstXFor(k + 1) - firstX, k + 1};
        return {firstXFor(k + 2) - firstX, k + 2};
    }
};

/// |dx| truncated to whole points, the way the swipe thresholds compare it.
inline int truncatedDistance(float dx) {
    int t = static_cast<int>(dx);
    return t < 0 ? -t : t;
}

}  // namespace screens
