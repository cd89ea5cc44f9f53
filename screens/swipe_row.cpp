// swipe_row.cpp: the end of a tracked touch: tap or snapping swipe.
#include "screens/swipe_row.h"

#include "engine/actions.h"
#include "engine/stage.h"

namespace screens {

namespace {
constexpr float kSlideSeconds = 0.2f;
}  // namespace

SwipeTracker::End SwipeTracker::ended(const eng::TouchSet& touches, bool* swiped) {
    if (swiped) *swiped = false;
    for (const eng::Touch& t : touches) {
        if (t.id != trackedTouch_) continue;
        trackedTouch_ = -1;
        const float dx = t.location.x - touchStart_.x;
        if (truncatedDistance(dx) <= 10) {
            // A short drag, or a finger that caught a sliding row, must not leave it off the grid.
            slideTo(row_.firstXFor(currentPage_));
            return End{true, t.location};
        }
        SwipeRow::Snap snap = row_.snap(pages_[0]->position().x + catchOffset_, dx);
        slideTo(row_.firstXFor(snap.page));
        currentPage_ = snap.page;
        if (swiped) *swiped = true;
        return End{};
    }
    return End{};
}

void SwipeTracker::cancelled(const eng::TouchSet& touches) {
    for (const eng::Touch& t : touches) {
        if (t.id != trackedTouch_) continue;
        trackedTouch_ = -1;
        slideTo(row_.firstXFor(currentPage_));
    }
}

int SwipeTracker::pageAt(eng::Vec2 point) const {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->boundingBox().contains(point)) return static_cast<int>(i) + 1;
    }
    return 0;
}

void SwipeTracker::slideTo(float firstX) {
    if (pages_.empty()) return;
    for (const auto& page : pages_) page->stopAllActions();
    const float by = firstX - pages_[0]->position().x;
    if (by == 0.0f) return;
    // One move on the first picture and a copy on each other keeps the spacing.
    eng::Ref<eng::Action> move = eng::MoveBy::create(kSlideSeconds, eng::Vec2(by, 0));
    pages_[0]->runAction(move);
    for (size_t i = 1; i < pages_.size(); ++i) pages_[i]->runAction(move->clone());
}

void queueSwipe(float y, int direction) {
    // Far enough to be a swipe, not a tap (more than 10 points), short of a second page.
    constexpr float kKeySwipe = 60.0f;
    eng::Stage& stage = eng::Stage::current();
    const eng::Vec2 from(240.0f, y);
    const eng::Vec2 to(240.0f - kKeySwipe * static_cast<float>(direction), y);
    const int finger = eng::Stage::kKeyboardFinger;
    const eng::TouchPhase phases[3] = {eng::TouchPhase::Began, eng::TouchPhase::Moved,
                                       eng::TouchPhase::Ended};
    for (eng::TouchPhase phase : phases) {
        eng::InputEvent e =
            eng::InputEvent::touch(phase, finger, phase == eng::TouchPhase::Began ? from : to);
        e.startsSet = true;
        stage.queueEvent(e);
    }
}

}  // namespace screens
