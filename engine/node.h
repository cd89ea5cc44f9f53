// node.h: the retained scene-graph node: transform, children, timers and actions.
// Depends on geometry.h. Nodes are shared handles (Ref<T>); a parent owns its children.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry.h"

namespace eng {

template <class T>
using Ref = std::shared_ptr<T>;

class Action;
class DrawContext;
class Stage;
struct TimingProbe;

constexpr int kNoTag = -1;

class Node : public std::enable_shared_from_this<Node> {
public:
    static Ref<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- transform (points, degrees clockwise) ---
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = Vec2(x, y); }
    Vec2 position() const { return position_; }
    /// Rotation in degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Fraction of the content size that sits on the position: (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    /// 0-255, the node's own (children keep theirs).
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// Marks a node that acts on a tap (a level cell, a game card) as a keyboard focus target:
    /// Enter on it taps its centre. Menu items are focus targets without this.
    void setFocusable(bool f) { focusable_ = f; }
    bool isFocusable() const { return focusable_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    int zOrder() const { return z_; }

    /// Parent content space <- own content space.
    Affine nodeToParentTransform() const;
    /// Stage logical points <- own content space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// Axis-aligned box, in the parent's space, of the content rect under the own transform.
    Rect boundingBox() const;
    /// The same box in stage points.
    Rect worldBoundingBox() const;

    // --- tree ---
    /// Children draw in (z, order added); negative z draws below this node.
    void addChild(const Ref<Node>& child, int z = 0, int tag = kNoTag);
    /// `cleanup` stops the child's actions and timers (and those of its subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }
    /// Stops actions and timers of this node and every descendant.
    void cleanup();

    /// True while the node is part of the scene the stage shows (and not covered by a push).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- timers ---
    /// Runs `fn` every `interval` seconds of running time (0: every frame) with the time
    /// counted since it last ran. Scheduling a key that is already scheduled only changes its
    /// interval and keeps the time counted.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0.0f);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    /// Times every run of the timer `key` into `probe` (owned by the caller, who keeps it alive
    /// while the timer lasts); null stops it. False when no timer has that key.
    bool setTimerProbe(const std::string& key, TimingProbe* probe);

    /// Member-function timers: the member function itself is the key.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0.0f) {
        TimerKey key = memberKey(fn);
        // Rescheduling happens every frame in some rules: no function object is built for it.
        if (Timer* t = findTimer(key)) {
            t->interval = interval;
            return;
        }
        T* self = static_cast<T*>(this);
        addTimer(
            std::move(key), [self, fn](float dt) { (self->*fn)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleKey(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return findTimer(memberKey(fn)) != nullptr;
    }

    // --- actions ---
    /// Starts `action` on this node (the action is copied if it already has a target).
    Action* runAction(const Ref<Action>& action);
    void stopAction(Action* action);
    void stopAllActions();
    int numberOfRunningActions() const;

    // --- frame work, called by the stage ---
    void updateTimers(float dt);
    void updateActions(float dt);
    bool hasFrameWork() const { return !timers_.empty() || !actions_.empty(); }

    // --- drawing ---
    void visit(DrawContext& ctx, const Affine& parentToWorld);
    /// Draws this node's own content; `toWorld` maps content space to stage points.
    virtual void draw(DrawContext& ctx, const Affine& toWorld);
    /// A short description for tests and logs ("Sprite(play.png)").
    virtual std::string describe() const { return "Node"; }

protected:
    /// A timer's key: a name, or the bytes of a member-function pointer, never equal to a name.
    struct TimerKey {
        std::string name;
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        bool isMember = false;
        bool operator==(const TimerKey& o) const {
            return isMember == o.isMember && (isMember ? member == o.member : name == o.name);
        }
    };
    template <class F>
    static TimerKey memberKey(F fn) {
        static_assert(sizeof(fn) <= sizeof(TimerKey::member),
                      "member-function pointer wider than a timer key");
        TimerKey key;
        key.isMember = true;
        std::memcpy(key.member.data(), &fn, sizeof(fn));
        return key;
    }

private:
    struct Timer {
        TimerKey key;
        std::function<void(float)> fn;
        float interval = 0.0f;
        float elapsed = 0.0f;
        bool removed = false;
        TimingProbe* probe = nullptr;  ///< a benchmark's, when it times this timer
    };

    void setRunningRecursive(bool running);
    Timer* findTimer(const TimerKey& key) const;
    void addTimer(TimerKey key, std::function<void(float)> fn, float interval);
    void unscheduleKey(const TimerKey& key);

    Vec2 position_;
    float rotation_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec2 anchor_;
    Size contentSize_;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool focusable_ = false;
    int tag_ = kNoTag;
    int z_ = 0;
    bool running_ = false;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;

    // Held by pointer: a callback runs in place while it schedules new timers.
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updatingTimers_ = false;
    std::vector<Ref<Action>> actions_;
    bool updatingActions_ = false;
};

}  // namespace eng
