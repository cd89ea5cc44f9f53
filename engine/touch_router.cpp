// touch_router.cpp: menus claiming fingers, and touch sets for the layers.
#include "touch_router.h"

#include <algorithm>

#include "menu.h"
#include "tree_walk.h"

namespace eng {

// Keeps one record per finger from landing to lift or cancel, and settles at the landing who hears
// it: a menu with an item under the finger, or the scene's layers. The record holds that choice
// for the rest of the touch, so later events are routed by finger id without searching the scene
// for menus again. Menu touches press, release and fire items on the spot; the others are gathered
// into sets that reach the layers once the whole batch has been sorted.
struct TouchRouter::ActiveTouch {
    int id = 0;
    Vec2 start;
    Vec2 last;
    Ref<Menu> menu;      ///< set when a menu claimed the touch
    Ref<MenuItem> item;  ///< the claimed item while the finger is on it
    bool inert = false;  ///< claimed by a menu that already follows another finger
};

// Defined here because destroying the vector of unique_ptr needs the complete ActiveTouch, which
// the header only declares.
TouchRouter::TouchRouter() = default;
TouchRouter::~TouchRouter() = default;

void deliverTouches(Scene& scene, TouchPhase phase, const TouchSet& touches) {
    std::vector<Ref<Layer>> layers;
    // Layers are gathered before any handler runs, as a handler may change the tree. The
    // references keep them alive, and the second isRunning test skips a layer that an earlier
    // handler took off.
    collectNodes<Layer>(&scene, layers, [](Layer* l) { return l->isTouchEnabled() && l->isRunning(); });
    for (auto& layer : layers) {
        if (!layer->isRunning()) continue;
        switch (phase) {
        case TouchPhase::Began: layer->touchesBegan(touches); break;
        case TouchPhase::Moved: layer->touchesMoved(touches); break;
        case TouchPhase::Ended: layer->touchesEnded(touches); break;
        case TouchPhase::Cancelled: layer->touchesCancelled(touches); break;
        }
    }
}

bool TouchRouter::menuTracked(const Menu* menu) const {
    return std::any_of(touches_.begin(), touches_.end(), [menu](const std::unique_ptr<ActiveTouch>& t) {
        return t->menu.get() == menu && !t->inert;
    });
}

void TouchRouter::cancelAll(Scene* scene) {
    if (touches_.empty()) return;
    std::vector<std::unique_ptr<ActiveTouch>> gone;
    // Emptied before any callback, so code that calls back into the router finds no finger in
    // flight. With a null scene the menus still let go, but no layer hears the cancel.
    gone.swap(touches_);
    TouchSet cancelled;
    for (const auto& t : gone) {
        if (t->menu) {
            if (t->item) t->item->unselected();
            continue;
        }
        cancelled.push_back(Touch{t->id, t->last, t->last, t->start});
    }
    if (!cancelled.empty() && scene) deliverTouches(*scene, TouchPhase::Cancelled, cancelled);
}

void TouchRouter::dispatch(Scene& scene, const std::vector<InputEvent>& batch,
                           const std::function<bool()>& mayFire) {
    if (batch.empty()) return;
    const TouchPhase phase = batch.front().phase;
    std::vector<Ref<Menu>> menus;
    if (phase == TouchPhase::Began) {
        collectNodes<Menu>(&scene, menus,
                           [](Menu* m) { return m->isRunning() && m->isEnabled() && visibleChain(m); });
    }

    TouchSet unclaimed;
    TouchSet lost;  // fingers whose end never came: their screen hears a cancel first
    for (const InputEvent& e : batch) {
        auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [&e](const std::unique_ptr<ActiveTouch>& t) { return t->id == e.finger; });
        if (e.phase == TouchPhase::Began) {
            // The same id landing twice means its end was missed: the old touch is closed first,
            // without firing its item.
            if (found != touches_.end()) {
                ActiveTouch& old = **found;
                if (!old.menu)
                    lost.push_back(Touch{old.id, old.last, old.last, old.start});
                else if (old.item)
                    old.item->unselected();
                touches_.erase(found);
            }
            auto t = std::make_unique<ActiveTouch>();
            t->id = e.finger;
            t->start = t->last = e.location;
            // Last in tree order is asked first, and the first menu with an item under the finger
            // ends the search, even when it only swallows the touch. The new record is not yet in
            // touches_, so menuTracked cannot count it.
            for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
                if (MenuItem* item = (*it)->itemAt(e.location)) {
                    // A menu follows one finger: a second one on it is swallowed and presses nothing.
                    t->inert = menuTracked(it->get());
                    t->menu = *it;
                    if (t->inert) break;
                    t->item = std::static_pointer_cast<MenuItem>(item->shared_from_this());
                    item->selected();
                    break;
                }
            }
            bool claimed = t->menu != nullptr;
            touches_.push_back(std::move(t));
            if (!claimed) unclaimed.push_back(Touch{e.finger, e.location, e.location, e.location});
            continue;
        }
        if (found == touches_.end()) continue;  // never began here
        ActiveTouch& t = **found;
        // Built before t.last is overwritten, so it carries the previous place: a finger going
        // from x 10 to 15 reports 15 with 10 before it.
        Touch touch{e.finger, e.location, t.last, t.start};
        t.last = e.location;
        if (t.menu) {
            if (e.phase == TouchPhase::Moved && t.inert) {
                // a swallowed finger presses nothing
            } else if (e.phase == TouchPhase::Moved) {
                // A menu that stopped running yields no item, so the pressed one is released.
                // Sliding back on, or onto another item of the same menu, presses again.
                MenuItem* now = t.menu->isRunning() ? t.menu->itemAt(e.location) : nullptr;
                if (now != t.item.get()) {
                    if (t.item) t.item->unselected();
                    t.item = now ? std::static_pointer_cast<MenuItem>(now->shared_from_this()) : nullptr;
                    if (t.item) t.item->selected();
                }
            } else {
                // Erasing the record destroys t, so the item is held here and the decision to fire
                // is taken first. A cancel or a swallowed finger only drops the record.
                Ref<MenuItem> item = t.item;
                // Once a handler has sent the screen away, nothing else on it fires.
                bool fire = e.phase == TouchPhase::Ended && item && t.menu->isRunning() && mayFire();
                touches_.erase(found);
                if (item) item->unselected();
                if (fire) item->activate();
            }
            continue;
        }
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touches_.erase(found);
        unclaimed.push_back(touch);
    }
    if (!lost.empty()) deliverTouches(scene, TouchPhase::Cancelled, lost);
    if (!unclaimed.empty()) deliverTouches(scene, phase, unclaimed);
}

}  // namespace eng
