// actions.cpp: the action kinds.
#include "actions.h"

#include <algorithm>
#include <cmath>

#include "sprite.h"
#include "stage.h"

namespace eng {

namespace {
// Actions change a node over time. Each step takes a slice of time and returns what it did not
// use, which lets a Sequence pass the rest to its next action within the same frame.
// IntervalAction turns elapsed time into a fraction from 0 to 1 and hands it to the subclass's
// update. startWithTarget must run before step: it sets the target, resets progress and, in
// actions that start from the node's present state, reads that state.
constexpr double kTimeSlack = 1e-5;  // see node.cpp
}

// Clears the stop mark too, so an action that was stopped can be started again.
void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

// --- IntervalAction ---

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The slack ends an action whose summed frame times fall a hair short, instead of running one
    // more frame. A zero duration ends on the first step and never reaches the division below.
    if (duration_ <= 0.0f || elapsed_ + kTimeSlack >= duration_) {
        done_ = true;
        update(1.0f);
        // With duration 0.5 and elapsed 0.52, 0.02 is handed back. The outer max keeps the result
        // from going negative when the slack ended the action early.
        return static_cast<float>(std::max(0.0, elapsed_ - std::max(0.0f, duration_)));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0f;
}

// --- moves ---

Ref<MoveTo> MoveTo::create(float duration, Vec2 to) { return std::make_shared<MoveTo>(duration, to); }

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t) { target_->setPosition(from_ + (to_ - from_) * t); }

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    // Whatever else moved the node since the last step is kept, so moves add up; alone, the
    // move ends exactly at start + delta.
    start_ = start_ + (target_->position() - previous_);
    // Example along one axis: start 0, delta 10, t 0.5 puts the node at 5. If another action then
    // moves it to 8, start becomes 3 and the move ends at 13.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) { target_->setRotation(start_ + degrees_ * t); }

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest step rather than cutting off: from 255 to 0 at t 0.5 gives 127.5, set
    // as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (static_cast<float>(to_) - from_) * t)));
}

Ref<FadeIn> FadeIn::create(float duration) { return std::make_shared<FadeIn>(duration); }

// Ignores the node's present opacity, which stays as it was until the first step.
void FadeIn::update(float t) { target_->setOpacity(static_cast<uint8_t>(std::lround(255.0f * t))); }

Ref<FadeOut> FadeOut::create(float duration) { return std::make_shared<FadeOut>(duration); }

void FadeOut::update(float t) { target_->setOpacity(static_cast<uint8_t>(std::lround(255.0f * (1.0f - t)))); }

Ref<DelayTime> DelayTime::create(float duration) { return std::make_shared<DelayTime>(duration); }

// --- CallFunc ---

Ref<CallFunc> CallFunc::create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Reset here so that a repeat, which starts its inner action again, makes the call again.
    done_ = false;
}

float CallFunc::step(float dt) {
    if (!done_) {
        // Set before the call, so a nested step cannot make it twice.
        done_ = true;
        auto fn = fn_;  // the call may destroy this action
        if (fn) fn();
    }
    return dt;
}

// --- Sequence ---

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ref<Action>> actions) {
    for (auto& a : actions) {
        // Null entries are dropped here, which lets step and clone use each entry unchecked.
        if (a) actions_.push_back(std::move(a));
    }
}

Ref<Action> Sequence::clone() const {
    std::vector<Ref<Action>> copies;
    // Copied one by one because each action holds its own target and progress.
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(std::move(copies));
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

float Sequence::step(float dt) {
    while (index_ < actions_.size()) {
        Ref<Action> current = actions_[index_];
        if (!currentStarted_) {
            // Started only when its turn comes, so a MoveTo after another move reads the position
            // that move left.
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        float left = current->step(dt);
        if (stopped_) return 0.0f;  // a call inside stopped us
        if (!current->isDone()) return 0.0f;
        ++index_;
        currentStarted_ = false;
        // Time left by a finished action goes to the next one in this same call; an empty sequence
        // returns dt whole.
        dt = left;
    }
    return dt;
}

// --- RepeatForever ---

Ref<RepeatForever> RepeatForever::create(Ref<Action> inner) {
    return std::make_shared<RepeatForever>(std::move(inner));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    float left = inner_->step(dt);
    // Restart as often as the frame's time allows; an instant inner action runs once a frame.
    int guard = 0;
    while (inner_->isDone() && !stopped_) {
        // Restarting comes before the time check, so the inner action is ready for the next frame
        // and reads its start values where this round ended.
        inner_->startWithTarget(target_);
        if (left <= 0.0f || ++guard > 64) break;
        left = inner_->step(left);
    }
    return 0.0f;
}

// --- Animate ---

Ref<Animate> Animate::create(std::vector<std::shared_ptr<Texture>> frames, float delayPerFrame) {
    return std::make_shared<Animate>(std::move(frames), delayPerFrame);
}

Ref<Animate> Animate::create(const std::vector<std::string>& files, float delayPerFrame) {
    std::vector<std::shared_ptr<Texture>> frames;
    for (const auto& f : files) frames.push_back(Stage::current().textures().get(f));
    return create(std::move(frames), delayPerFrame);
}

// The base is initialised first, so the frame count is read before the vector is moved. Four
// frames at 0.1 s last 0.4 s.
Animate::Animate(std::vector<std::shared_ptr<Texture>> frames, float delayPerFrame)
    : IntervalAction(delayPerFrame * static_cast<float>(frames.size())),
      frames_(std::move(frames)),
      delay_(delayPerFrame) {}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No index equals -1, so the update below shows the first picture at once, even after a
    // restart.
    shown_ = -1;
    update(0.0f);
}

void Animate::update(float t) {
    if (frames_.empty()) return;
    // With 4 frames, t 0.5 gives floor(2.0001) = 2, the third picture; the small addend absorbs a
    // t rounded just under a frame boundary.
    const int n = static_cast<int>(frames_.size());
    // The last frame shows for its full delay; t reaches 1 only when the animation ends.
    int index = std::min(n - 1, static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f)));
    if (t >= 1.0f) index = n - 1;
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(frames_[index]);
}

}  // namespace eng
