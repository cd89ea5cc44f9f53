// touch_router.h: the fingers in flight on the shown scene: which menu claimed which finger,
// and the touch sets the scene's layers hear (began, moved, ended, cancelled).
// Depends on the node tree, menus and layers; the stage owns one and feeds it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "input.h"
#include "layer.h"

namespace eng {

class Menu;

class TouchRouter {
public:
    TouchRouter();
    ~TouchRouter();
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    /// Hands one touch set (events of one phase, one per finger) to `scene`. A finger that lands
    /// on a visible item of a running menu belongs to that menu (one finger per menu; a second
    /// one is swallowed and presses nothing) and fires the item when it lifts there, if
    /// `mayFire()` still allows it; the rest reach the scene's touch-enabled layers.
    void dispatch(Scene& scene, const std::vector<InputEvent>& batch, const std::function<bool()>& mayFire);
    /// Every finger in flight ends: menus let go of their items, `scene`'s layers hear a cancel.
    void cancelAll(Scene* scene);

private:
    struct ActiveTouch;
    bool menuTracked(const Menu* menu) const;

    std::vector<std::unique_ptr<ActiveTouch>> touches_;
};

/// Hands a touch set to every touch-enabled running layer of `scene`.
void deliverTouches(Scene& scene, TouchPhase phase, const TouchSet& touches);

}  // namespace eng
