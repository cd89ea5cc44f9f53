// layer.h: a full-screen node that can receive touch sets and the Back and menu keys; and the
// scene, the root a stage shows.
#pragma once

#include <memory>
#include <utility>

#include "input.h"
#include "log.h"
#include "node.h"

namespace eng {

class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();

    /// The set-up routine of a screen; false means the screen cannot be shown.
    virtual bool init() { return true; }

    /// Touches that no menu claimed arrive here while enabled and running.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    /// A focus key (arrow, Tab, Enter) before the stage moves or presses the focus, on every
    /// running layer of the shown scene. Return true to take it, as a swipe row does to turn its
    /// page. Stage::isFineKey() tells whether Shift was held.
    virtual bool keyFocusMoving(Key) { return false; }
    /// A shortcut key (Reset, Help, Music, Turn) on keypad-enabled running layers.
    virtual void keyShortcut(Key) {}
    /// Any key let go, on every running layer of the shown scene.
    virtual void keyReleased(Key) {}

    std::string describe() const override { return "Layer"; }

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
    std::string describe() const override { return "Scene"; }
};

/// A new scene with one new `T` (built from `args`) as its only child: the two-step factory every
/// screen uses. A `T` whose init fails is discarded, with one log line.
template <class T, class... Args>
Ref<Scene> sceneWith(Args&&... args) {
    auto scene = Scene::create();
    auto layer = std::make_shared<T>(std::forward<Args>(args)...);
    if (layer->init())
        scene->addChild(layer);
    else
        log("%s: set-up failed", layer->describe().c_str());
    return scene;
}

}  // namespace eng
