// actions.h: timed changes of a node: moves, fades, turns, delays, calls, sequences, repeats and
// frame animations. An action is started on one node by Node::runAction; clone() gives a fresh
// copy to run the same change on another node. Times in seconds, angles in degrees clockwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry.h"
#include "node.h"

namespace eng {

class Texture;

class Action {
public:
    virtual ~Action() = default;
    /// A fresh, unstarted copy.
    virtual Ref<Action> clone() const = 0;
    virtual void startWithTarget(Node* target);
    /// Advances by `dt`; returns the part of `dt` not used (more than 0 only once done), so a
    /// sequence loses no time between its steps.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* target() const { return target_; }

protected:
    Node* target_ = nullptr;  ///< the node running this action; it owns the action
    bool stopped_ = false;
};

/// An action with a duration, driven through update(t) with t from 0 to 1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float duration) : duration_(duration) {}
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const { return duration_; }

protected:
    virtual void update(float t) = 0;
    float duration_;
    double elapsed_ = 0.0;
    bool done_ = false;
};

class MoveTo : public IntervalAction {
public:
    static Ref<MoveTo> create(float duration, Vec2 to);
    MoveTo(float duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    Ref<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    Vec2 to_;
    Vec2 from_;
};

/// Relative move; moves running together on one node add up.
class MoveBy : public IntervalAction {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    Ref<Action> clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    Vec2 delta_;
    Vec2 start_;     ///< where the move began, shifted by what others moved the node since
    Vec2 previous_;  ///< where this move last put the node
};

class RotateBy : public IntervalAction {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : IntervalAction(duration), degrees_(degrees) {}
    Ref<Action> clone() const override { return create(duration_, degrees_); }
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    float degrees_;
    float start_ = 0.0f;
};

/// Opacity from where it is to `opacity` (0-255); a later fade on the same node overrides an
/// earlier one while both run and ends last, so the last one asked for is where it rests.
class FadeTo : public IntervalAction {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    Ref<Action> clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    uint8_t to_;
    uint8_t from_ = 255;
};

/// Opacity from 0 to 255.
class FadeIn : public IntervalAction {
public:
    static Ref<FadeIn> create(float duration);
    explicit FadeIn(float duration) : IntervalAction(duration) {}
    Ref<Action> clone() const override { return create(duration_); }

protected:
    void update(float t) override;
};

/// Opacity from 255 to 0.
class FadeOut : public IntervalAction {
public:
    static Ref<FadeOut> create(float duration);
    explicit FadeOut(float duration) : IntervalAction(duration) {}
    Ref<Action> clone() const override { return create(duration_); }

protected:
    void update(float t) override;
};

class DelayTime : public IntervalAction {
public:
    static Ref<DelayTime> create(float duration);
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    Ref<Action> clone() const override { return create(duration_); }

protected:
    void update(float) override {}
};

/// Calls a function once, at once. The function must not outlive what it captures: prefer
/// callMember, which holds its object alive.
class CallFunc : public Action {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    Ref<Action> clone() const override { return create(fn_); }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }

private:
    std::function<void()> fn_;
    bool done_ = false;
};

/// A call of `object->fn()`; the object is kept by a weak handle and the call is skipped once
/// it is gone.
template <class T>
Ref<CallFunc> callMember(T* object, void (T::*fn)()) {
    std::weak_ptr<Node> weak = object->shared_from_this();
    return CallFunc::create([weak, object, fn]() {
        if (auto alive = weak.lock()) (object->*fn)();
    });
}

class Sequence : public Action {
public:
    static Ref<Sequence> create(std::vector<Ref<Action>> actions);
    explicit Sequence(std::vector<Ref<Action>> actions);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }

private:
    std::vector<Ref<Action>> actions_;
    size_t index_ = 0;
    bool currentStarted_ = false;
};

class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(Ref<Action> inner);
    explicit RepeatForever(Ref<Action> inner) : inner_(std::move(inner)) {}
    Ref<Action> clone() const override { return create(inner_->clone()); }
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }

private:
    Ref<Action> inner_;
};

/// Shows each picture for `delayPerFrame` seconds on a Sprite target.
class Animate : public IntervalAction {
public:
    static Ref<Animate> create(std::vector<std::shared_ptr<Texture>> frames, float delayPerFrame);
    /// Loads the frames through the current stage's texture cache.
    static Ref<Animate> create(const std::vector<std::string>& files, float delayPerFrame);
    Animate(std::vector<std::shared_ptr<Texture>> frames, float delayPerFrame);
    Ref<Action> clone() const override { return create(frames_, delay_); }
    void startWithTarget(Node* target) override;

protected:
    void update(float t) override;

private:
    std::vector<std::shared_ptr<Texture>> frames_;
    float delay_;
    int shown_ = -1;
};

}  // namespace eng
