// swipe_row.h: a row of pictures the player drags sideways and that snaps to one of them: the
// game cards (240 points apart) and the level pages (480 apart). Pure arithmetic.
#pragma once

#include <vector>

#include "engine/input.h"
#include "engine/sprite.h"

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

/// Queues the drag a finger makes to turn a row one step, starting at (240, y): `direction` -1
/// shows the previous picture, +1 the next. Keyboard players turn pages with the same touches.
void queueSwipe(float y, int direction);

/// Follows one touch over a row of pictures: drags them, snaps them at the end of a swipe, and
/// reports a tap. The game selection and the level selections share it.
class SwipeTracker {
public:
    struct End {
        bool tap = false;  ///< the tracked touch ended within 10 points of where it began
        eng::Vec2 location;
    };

    /// `pages` are placed at y and `row.spacing` apart; `currentPage` is from 1.
    void setUp(const SwipeRow& row, float y, int currentPage) {
        row_ = row;
        y_ = y;
        currentPage_ = currentPage;
        trackedTouch_ = -1;
    }
    void addPage(const eng::Ref<eng::Sprite>& page) { pages_.push_back(page); }
    eng::Sprite* page(int index) const { return pages_[static_cast<size_t>(index)].get(); }
    int currentPage() const { return currentPage_; }

    /// A finger that lands on a sliding row catches it where it is drawn; its swipe then counts
    /// from the page the row was sliding to, so two quick flicks turn two pages.
    void began(const eng::TouchSet& touches) {
        if (trackedTouch_ >= 0 || touches.empty() || pages_.empty()) return;
        for (const auto& page : pages_) page->stopAllActions();
        trackedTouch_ = touches[0].id;
        touchStart_ = touches[0].location;
        firstPageStartX_ = pages_[0]->position().x;
        catchOffset_ = row_.firstXFor(currentPage_) - firstPageStartX_;
    }

    void moved(const eng::TouchSet& touches) {
        for (const eng::Touch& t : touches) {
            if (t.id != trackedTouch_) continue;
            float dx = t.location.x - touchStart_.x;
            if (truncatedDistance(dx) <= 9) continue;
            if (row_.pastEnd(pages_[0]->position().x)) dx /= 2;
            for (size_t i = 0; i < pages_.size(); ++i) {
                pages_[i]->setPosition(firstPageStartX_ + row_.spacing * static_cast<float>(i) + dx, y_);
            }
        }
    }

    /// For the tracked touch: a tap is reported, a swipe snaps the row (0.2 s relative moves).
    /// `swiped` tells whether a swipe ended here. The reported tap is to be measured against the
    /// pages as they are drawn now; a row the tap left off its rest slides back to it.
    End ended(const eng::TouchSet& touches, bool* swiped = nullptr);
    /// The tracked touch was cancelled: it is dropped and the row slides back to its page.
    void cancelled(const eng::TouchSet& touches);
    /// The page (from 1) whose picture is drawn under `point` (stage points), or 0.
    int pageAt(eng::Vec2 point) const;

private:
    /// Slides the row so the first picture rests at `firstX`, replacing a slide under way.
    void slideTo(float firstX);

    SwipeRow row_;
    float y_ = 0.0f;
    eng::Vec2 touchStart_;
    float firstPageStartX_ = 0.0f;
    float catchOffset_ = 0.0f;  ///< from where the row was caught to where it was sliding
    int currentPage_ = 1;
    int trackedTouch_ = -1;  ///< touch id, -1 for none
    std::vector<eng::Ref<eng::Sprite>> pages_;
};

}  // namespace screens
