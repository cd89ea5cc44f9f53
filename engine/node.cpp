// node.cpp: transforms, the child list, running state, per-node timers and actions.
#include "node.h"

#include <algorithm>
#include <cmath>

#include "actions.h"
#include "timing_probe.h"

namespace eng {

namespace {
// Float sums of 1/60 s fall a hair short of round intervals; this keeps a 1 s timer on frame 60.
constexpr double kTimeSlack = 1e-5;
}  // namespace

Ref<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node through another reference, and its raw `parent_` would then
    // dangle.
    for (auto& child : children_) child->parent_ = nullptr;
}

Affine Node::nodeToParentTransform() const {
    const float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    Affine t;
    // Clockwise on a y-up screen.
    t.a = c * scaleX_;
    // At rotation 90 and scale 1, c is 0 and s is 1, so a = 0 and b = -1: the node's x axis points
    // down the screen.
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // `position_` is where the anchor point lands. A 100 x 40 node with anchor (0.5, 0.5) at (200,
    // 100), unrotated and unscaled, has ax = 50 and ay = 20, so its origin is at (150, 80).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent's transform is applied after those below it. Nothing is cached, so the result
    // follows the current positions, at a cost that grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), nodeToParentTransform());
}

Rect Node::worldBoundingBox() const {
    return transformRect(Rect(0, 0, contentSize_.width, contentSize_.height), nodeToWorldTransform());
}

void Node::addChild(const Ref<Node>& child, int z, int tag) {
    if (!child || child.get() == this) return;
    // A child has one parent at a time. Moving it skips cleanup, so its timers and actions carry
    // over.
    if (child->parent_) child->removeFromParent(false);
    child->z_ = z;
    // Without a tag argument the child keeps the tag it had.
    if (tag != kNoTag) child->tag_ = tag;
    child->parent_ = this;
    // Equal z keeps the order added.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Ref<Node>& n) { return value < n->z_; });
    children_.insert(at, child);
    // Comes last, so `onEnter` already finds the child linked to its parent and in the list.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool doCleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& n) { return n.get() == child; });
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // the child may be running its own callback
    // `onExit` runs while `parent_` is still set, so an override can still reach the parent.
    if (keep->running_) keep->onExit();
    if (doCleanup) keep->cleanup();
    keep->parent_ = nullptr;
    // Searched again because `onExit` and `cleanup` can run code that changes `children_`, which
    // would invalidate `it`.
    children_.erase(std::find(children_.begin(), children_.end(), keep));
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<Ref<Node>> old;
    // The list is emptied before any callback runs, so the loop walks a list that callbacks cannot
    // change, and a child added meanwhile goes into the new list and stays.
    old.swap(children_);
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (doCleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::reorderChild(Node* child, int z) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& n) { return n.get() == child; });
    if (it == children_.end()) return;
    Ref<Node> keep = *it;
    children_.erase(it);
    keep->z_ = z;
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const Ref<Node>& n) { return value < n->z_; });
    // Goes after its equals even when z is unchanged: with A, B, C all at 0, reordering A to 0
    // gives B, C, A. The child neither exits nor enters.
    children_.insert(at, keep);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& child : children_) child->cleanup();
}

// An override must call this one: without it `running_` stays false, timers and actions stand
// still, and the children are not entered.
void Node::onEnter() { setRunningRecursive(true); }

void Node::onExit() { setRunningRecursive(false); }

void Node::setRunningRecursive(bool running) {
    running_ = running;
    // Copy: a subclass's onEnter may add or remove children.
    std::vector<Ref<Node>> kids = children_;
    for (auto& child : kids) {
        if (running)
            child->onEnter();
        else
            child->onExit();
    }
}

// --- timers ---

Node::Timer* Node::findTimer(const TimerKey& key) const {
    for (const auto& t : timers_) {
        // Flagged timers count as gone, so a callback can unschedule its key and schedule it again
        // at once.
        if (!t->removed && t->key == key) return t.get();
    }
    return nullptr;
}

void Node::addTimer(TimerKey key, std::function<void(float)> fn, float interval) {
    auto t = std::make_unique<Timer>();
    t->key = std::move(key);
    t->fn = std::move(fn);
    t->interval = interval;
    timers_.push_back(std::move(t));
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval) {
    TimerKey k;
    k.name = key;
    // A key already scheduled keeps its first callback and `fn` is dropped; to change the
    // callback, unschedule the key first.
    if (Timer* t = findTimer(k)) {
        t->interval = interval;  // keep the time counted
        return;
    }
    addTimer(std::move(k), std::move(fn), interval);
}

void Node::unscheduleKey(const TimerKey& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (!(*it)->removed && (*it)->key == key) {
            // Erasing here could destroy the function that is running now and shift the entries
            // under the loop in `updateTimers`.
            if (updatingTimers_)
                (*it)->removed = true;
            else
                timers_.erase(it);
            return;
        }
    }
}

void Node::unschedule(const std::string& key) {
    TimerKey k;
    k.name = key;
    unscheduleKey(k);
}

void Node::unscheduleAll() {
    if (updatingTimers_) {
        for (auto& t : timers_) t->removed = true;
    } else {
        timers_.clear();
    }
}

bool Node::isScheduled(const std::string& key) const {
    TimerKey k;
    k.name = key;
    return findTimer(k) != nullptr;
}

bool Node::setTimerProbe(const std::string& key, TimingProbe* probe) {
    TimerKey k;
    k.name = key;
    Timer* t = findTimer(k);
    if (t == nullptr) return false;
    // The timer holds a plain pointer, so the probe must outlive its use here. A timer scheduled
    // anew under the same key starts without it.
    t->probe = probe;
    return true;
}

void Node::updateTimers(float dt) {
    if (timers_.empty()) return;
    // A callback may release the last other reference to this node, and the loop still needs its
    // members.
    Ref<Node> keep = shared_from_this();
    updatingTimers_ = true;
    // Index loop: callbacks may schedule new timers (appended, first run next frame). A timer
    // removed by its own callback stays in the list, flagged, until the loop is over.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count && i < timers_.size(); ++i) {
        // Refers to the timer itself, not to its slot in the list, so it stays valid when a
        // callback's `schedule` makes the vector grow.
        Timer& t = *timers_[i];
        // Checked for each timer because an earlier callback may have taken the node off the
        // stage. A skipped timer counts no time.
        if (t.removed || !running_) continue;
        t.elapsed += dt;
        if (t.interval <= 0.0f) {
            t.elapsed = 0.0f;
            timeInto(t.probe, [&] { t.fn(dt); });
        } else if (t.elapsed + kTimeSlack >= t.interval) {
            // The callback gets the whole time counted, and the overshoot is not carried over.
            // With interval 0.5 and steps of 0.2, the third step fires with 0.6 and counting
            // restarts at 0. A long step fires once, however many intervals it spans.
            const float counted = t.elapsed;
            t.elapsed = 0.0f;
            timeInto(t.probe, [&] { t.fn(counted); });
        }
    }
    updatingTimers_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                  timers_.end());
}

// --- actions ---

Action* Node::runAction(const Ref<Action>& action) {
    if (!action) return nullptr;
    // An action that already has a target is cloned, so the one running elsewhere is not
    // disturbed. Pass the returned pointer, not the argument, to `stopAction`.
    Ref<Action> a = action->target() ? action->clone() : action;
    a->startWithTarget(this);
    actions_.push_back(a);
    return a.get();
}

void Node::stopAction(Action* action) {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        if (it->get() == action) {
            (*it)->stop();
            // During an update the stopped action stays listed, since erasing would shift the
            // entries under the loop; `updateActions` sweeps it out afterwards.
            if (!updatingActions_) actions_.erase(it);
            return;
        }
    }
}

void Node::stopAllActions() {
    for (auto& a : actions_) a->stop();
    if (!updatingActions_) actions_.clear();
}

int Node::numberOfRunningActions() const {
    int n = 0;
    for (const auto& a : actions_) {
        // Stopped actions can still be in the list until the sweep, so the list's size would count
        // too many.
        if (!a->isStopped()) ++n;
    }
    return n;
}

void Node::updateActions(float dt) {
    if (actions_.empty()) return;
    Ref<Node> keep = shared_from_this();
    updatingActions_ = true;
    // Fixed before the loop, so an action started by a step waits for the next update.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count && i < actions_.size(); ++i) {
        // An owning copy, because a step may run another action on this node and move the list's
        // storage.
        Ref<Action> a = actions_[i];
        if (a->isStopped() || !running_) continue;
        a->step(dt);
        if (a->isDone()) a->stop();
    }
    updatingActions_ = false;
    actions_.erase(
        std::remove_if(actions_.begin(), actions_.end(), [](const Ref<Action>& a) { return a->isStopped(); }),
        actions_.end());
}

// --- drawing ---

void Node::visit(DrawContext& ctx, const Affine& parentToWorld) {
    if (!visible_) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    size_t i = 0;
    // `children_` is sorted by z, so the first loop draws the negative ones behind this node and
    // the second continues from there: z -1, the node, then 0 and 2.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(ctx, toWorld);
    draw(ctx, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, toWorld);
}

void Node::draw(DrawContext&, const Affine&) {}

}  // namespace eng
