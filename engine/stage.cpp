// stage.cpp: the frame loop, the scene stack and the routing of touches and keys.
#include "stage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "draw_context.h"
#include "focus.h"
#include "layer.h"
#include "log.h"
#include "menu.h"
#include "render_device.h"

namespace eng {

namespace {
Stage* gCurrentStage = nullptr;  // the engine's one frame loop, as a phone shell has it

bool visibleChain(const Node* n) {
    for (; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// The focus frame: a bright band inside a dark one, so it shows on light and dark art.
constexpr float kFocusGap = 3.0f;      // points between the target's box and the frame
constexpr float kFocusBand = 2.0f;     // points, each band
constexpr Color kFocusBright{255, 214, 64, 255};
constexpr Color kFocusDark{20, 24, 48, 220};

Vec2 centreOf(const Rect& r) { return Vec2(r.midX(), r.midY()); }

bool onScreen(Vec2 p) {
    return p.x > 0.0f && p.x < Stage::kLogicalWidth && p.y > 0.0f && p.y < Stage::kLogicalHeight;
}

// Menu items (direct children of an active menu, as Menu::itemAt sees them) and focusable nodes.
void collectTargets(Node* node, bool inActiveMenu, std::vector<Ref<Node>>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    auto* item = dynamic_cast<MenuItem*>(node);
    if (item && inActiveMenu) {
        if (item->isEnabled() && onScreen(centreOf(item->worldBoundingBox()))) out.push_back(item->shared_from_this());
        return;
    }
    if (node->isFocusable()) {
        if (onScreen(centreOf(node->worldBoundingBox()))) out.push_back(node->shared_from_this());
        return;
    }
    auto* menu = dynamic_cast<Menu*>(node);
    const bool active = menu != nullptr && menu->isEnabled();
    for (const auto& child : node->children()) collectTargets(child.get(), active, out);
}

// Four bars around `r` (stage points), `band` thick.
void drawFrame(DrawContext& ctx, const Rect& r, float band, Color colour) {
    const Rect bars[4] = {
        Rect(r.minX(), r.maxY() - band, r.size.width, band),
        Rect(r.minX(), r.minY(), r.size.width, band),
        Rect(r.minX(), r.minY() + band, band, r.size.height - 2 * band),
        Rect(r.maxX() - band, r.minY() + band, band, r.size.height - 2 * band),
    };
    for (const Rect& b : bars) {
        const Vec2 corners[4] = {{b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.maxX(), b.maxY()}, {b.minX(), b.maxY()}};
        ctx.drawWorldQuad(nullptr, BlendMode::Alpha, corners, Rect(0, 0, 1, 1), colour);
    }
}

Rect grown(const Rect& r, float by) {
    return Rect(r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

template <class T, class Pred>
void collect(Node* node, std::vector<Ref<T>>& out, Pred pred) {
    if (auto t = std::dynamic_pointer_cast<T>(node->shared_from_this())) {
        if (pred(t.get())) out.push_back(t);
    }
    for (const auto& child : node->children()) collect(child.get(), out, pred);
}
}  // namespace

struct Stage::ActiveTouch {
    int id = 0;
    Vec2 start;
    Vec2 last;
    Ref<Menu> menu;      ///< set when a menu claimed the touch
    Ref<MenuItem> item;  ///< the claimed item while the finger is on it
    bool inert = false;  ///< claimed by a menu that already follows another finger
};

bool Stage::menuTracked(const Menu* menu) const {
    return std::any_of(touches_.begin(), touches_.end(), [menu](const std::unique_ptr<ActiveTouch>& t) {
        return t->menu.get() == menu && !t->inert;
    });
}

void Stage::cancelActiveTouches() {
    if (touches_.empty()) return;
    std::vector<std::unique_ptr<ActiveTouch>> gone;
    gone.swap(touches_);
    TouchSet cancelled;
    for (const auto& t : gone) {
        if (t->menu) {
            if (t->item) t->item->unselected();
            continue;
        }
        cancelled.push_back(Touch{t->id, t->last, t->last, t->start});
    }
    if (!cancelled.empty()) deliverTouches(TouchPhase::Cancelled, cancelled);
}

Stage::Stage(const StageServices& services)
    : services_(services), textures_(*services.device, services.assetDir) {
    if (gCurrentStage) {
        std::fprintf(stderr, "physics-trio: a second stage was created while one exists\n");
        std::abort();
    }
    gCurrentStage = this;
    if (services.pictureLoader) textures_.adoptLoader(services.pictureLoader);
}

Stage::~Stage() {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    scenes_.clear();
    pendingScene_.reset();
    frameNodes_.clear();
    touches_.clear();
    gCurrentStage = nullptr;
}

Stage& Stage::current() {
    if (!gCurrentStage) {
        std::fprintf(stderr, "physics-trio: no stage exists\n");
        std::abort();
    }
    return *gCurrentStage;
}

bool Stage::exists() { return gCurrentStage != nullptr; }

std::string Stage::assetPath(const std::string& file) const { return services_.assetDir + "/" + file; }

// --- scenes ---

void Stage::runWithScene(const Ref<Scene>& scene) {
    if (!scenes_.empty()) {
        replaceScene(scene);
        return;
    }
    scenes_.push_back(scene);
    scene->onEnter();
}

void Stage::replaceScene(const Ref<Scene>& scene) {
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    pending_ = Change::Replace;
    pendingScene_ = scene;
}

void Stage::pushScene(const Ref<Scene>& scene) {
    pending_ = Change::Push;
    pendingScene_ = scene;
}

void Stage::popScene() {
    pending_ = Change::Pop;
    pendingScene_.reset();
}

void Stage::end() { ended_ = true; }

Scene* Stage::runningScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

void Stage::applyPendingChange() {
    Change change = pending_;
    Ref<Scene> next = std::move(pendingScene_);
    pending_ = Change::None;
    if (change == Change::None) return;
    // Touches in flight belonged to the screen that leaves or is covered: it hears them end.
    cancelActiveTouches();
    switch (change) {
    case Change::Replace: {
        Ref<Scene> old = scenes_.back();
        old->onExit();
        old->cleanup();
        scenes_.back() = next;
        next->onEnter();
        break;  // `old` goes here, with everything it owns
    }
    case Change::Push:
        scenes_.back()->onExit();
        scenes_.push_back(next);
        next->onEnter();
        break;
    case Change::Pop: {
        Ref<Scene> old = scenes_.back();
        old->onExit();
        old->cleanup();
        scenes_.pop_back();
        if (scenes_.empty()) end();
        else scenes_.back()->onEnter();
        break;
    }
    case Change::None:
        break;
    }
    // A keyboard player lands on the new screen's first target; everyone else sees no frame.
    focused_.reset();
    if (focusShown_ && !scenes_.empty()) {
        std::vector<Ref<Node>> targets = focusTargets();
        FocusBoxes boxes;
        for (const auto& t : targets) boxes.push_back(t->worldBoundingBox());
        const int first = moveFocus(boxes, -1, Key::Next);
        if (first >= 0) focused_ = targets[static_cast<size_t>(first)];
    }
}

// --- loop ---

void Stage::pause() {
    if (paused_) return;
    paused_ = true;
    // Nothing that happened before the pause reaches a screen afterwards.
    queue_.clear();
    cancelActiveTouches();
}

void Stage::resume() {
    if (!paused_) return;
    paused_ = false;
    resumedThisFrame_ = true;
}

void Stage::collectFrameNodes(Node* node, std::vector<Ref<Node>>& out) {
    if (node->hasFrameWork()) out.push_back(node->shared_from_this());
    for (const auto& child : node->children()) collectFrameNodes(child.get(), out);
}

void Stage::frame(float dt) {
    if (dt > kMaxFrameTime) dt = kMaxFrameTime;
    if (dt < 0.0f) dt = 0.0f;
    if (resumedThisFrame_) {
        dt = 0.0f;
        resumedThisFrame_ = false;
    }
    ++frames_;

    // In the background no input reaches a screen.
    if (paused_) queue_.clear();
    while (!queue_.empty()) {
        InputEvent e = queue_.front();
        queue_.pop_front();
        dispatch(e);
    }

    if (!paused_ && !scenes_.empty()) {
        totalTime_ += dt;
        frameNodes_.clear();
        collectFrameNodes(scenes_.back().get(), frameNodes_);
        for (auto& n : frameNodes_) {
            if (n->isRunning()) n->updateTimers(dt);
        }
        for (auto& n : frameNodes_) {
            if (n->isRunning()) n->updateActions(dt);
        }
        frameNodes_.clear();
    }
    applyPendingChange();
}

// --- input ---

void Stage::queueEvent(const InputEvent& event) { queue_.push_back(event); }

void Stage::queueTap(Vec2 at, int finger) {
    InputEvent down = InputEvent::touch(TouchPhase::Began, finger, at);
    InputEvent up = InputEvent::touch(TouchPhase::Ended, finger, at);
    down.startsSet = up.startsSet = true;
    queue_.push_back(down);
    queue_.push_back(up);
}

Affine Stage::logicalToView() const {
    Size out = services_.device->outputSize();
    float scale = std::min(out.width / kLogicalWidth, out.height / kLogicalHeight);
    if (scale <= 0.0f) scale = 1.0f;
    float offX = (out.width - kLogicalWidth * scale) * 0.5f;
    float offY = (out.height - kLogicalHeight * scale) * 0.5f;
    Affine t;
    t.a = scale;
    t.d = -scale;  // y up in points, down in pixels
    t.tx = offX;
    t.ty = offY + kLogicalHeight * scale;
    return t;
}

Vec2 Stage::viewToLogical(Vec2 pixel) const { return logicalToView().inverse().apply(pixel); }

void Stage::dispatch(const InputEvent& event) {
    if (event.kind == InputEvent::Kind::Key) {
        fineKey_ = event.fine;
        dispatchKey(event);
        fineKey_ = false;
        return;
    }
    // Gather this event and the ones right behind it of the same phase into one touch set.
    std::vector<InputEvent> batch{event};
    while (!queue_.empty() && queue_.front().kind == InputEvent::Kind::Touch &&
           queue_.front().phase == event.phase && !queue_.front().startsSet) {
        const int finger = queue_.front().finger;
        bool repeated = std::any_of(batch.begin(), batch.end(),
                                    [finger](const InputEvent& b) { return b.finger == finger; });
        if (repeated) break;
        batch.push_back(queue_.front());
        queue_.pop_front();
    }
    if (scenes_.empty()) return;
    if (event.phase == TouchPhase::Began && event.finger != kKeyboardFinger) focusShown_ = false;

    std::vector<Ref<Menu>> menus;
    if (event.phase == TouchPhase::Began) {
        collect<Menu>(scenes_.back().get(), menus,
                      [](Menu* m) { return m->isRunning() && m->isEnabled() && visibleChain(m); });
    }

    TouchSet unclaimed;
    TouchSet lost;  // fingers whose end never came: their screen hears a cancel first
    for (const InputEvent& e : batch) {
        auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [&e](const std::unique_ptr<ActiveTouch>& t) { return t->id == e.finger; });
        if (e.phase == TouchPhase::Began) {
            if (found != touches_.end()) {
                ActiveTouch& old = **found;
                if (!old.menu) lost.push_back(Touch{old.id, old.last, old.last, old.start});
                else if (old.item) old.item->unselected();
                touches_.erase(found);
            }
            auto t = std::make_unique<ActiveTouch>();
            t->id = e.finger;
            t->start = t->last = e.location;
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
        Touch touch{e.finger, e.location, t.last, t.start};
        t.last = e.location;
        if (t.menu) {
            if (e.phase == TouchPhase::Moved && t.inert) {
                // a swallowed finger presses nothing
            } else if (e.phase == TouchPhase::Moved) {
                MenuItem* now = t.menu->isRunning() ? t.menu->itemAt(e.location) : nullptr;
                if (now != t.item.get()) {
                    if (t.item) t.item->unselected();
                    t.item = now ? std::static_pointer_cast<MenuItem>(now->shared_from_this()) : nullptr;
                    if (t.item) t.item->selected();
                }
            } else {
                Ref<MenuItem> item = t.item;
                // Once a handler has sent the screen away, nothing else on it fires.
                bool fire = e.phase == TouchPhase::Ended && item && t.menu->isRunning() &&
                            pending_ == Change::None && !ended_;
                touches_.erase(found);
                if (item) item->unselected();
                if (fire) item->activate();
            }
            continue;
        }
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touches_.erase(found);
        unclaimed.push_back(touch);
    }
    if (!lost.empty()) deliverTouches(TouchPhase::Cancelled, lost);
    if (!unclaimed.empty()) deliverTouches(event.phase, unclaimed);
}

void Stage::deliverTouches(TouchPhase phase, const TouchSet& touches) {
    if (scenes_.empty()) return;
    std::vector<Ref<Layer>> layers;
    collect<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isTouchEnabled() && l->isRunning(); });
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

void Stage::dispatchKey(const InputEvent& event) {
    if (scenes_.empty()) return;
    const Key key = event.key;
    if (event.released) {
        std::vector<Ref<Layer>> layers;
        collect<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isRunning(); });
        for (auto& layer : layers) {
            if (layer->isRunning()) layer->keyReleased(key);
        }
        return;
    }
    if (isFocusKey(key)) {
        dispatchFocusKey(key);
        return;
    }
    std::vector<Ref<Layer>> layers;
    collect<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isKeypadEnabled() && l->isRunning(); });
    if (key == Key::Escape && layers.empty()) {
        pressBackButton();
        return;
    }
    for (auto& layer : layers) {
        if (!layer->isRunning()) continue;
        if (key == Key::Back || key == Key::Escape) layer->keyBackClicked();
        else if (key == Key::Menu) layer->keyMenuClicked();
        else layer->keyShortcut(key);
    }
}

void Stage::pressBackButton() {
    for (const Ref<Node>& target : focusTargets()) {
        auto* item = dynamic_cast<MenuItem*>(target.get());
        if (!item || !item->isBackButton()) continue;
        // A tap on the button through the queue, so it presses as a finger would.
        queueTap(centreOf(item->worldBoundingBox()));
        return;
    }
}

// --- keyboard focus ---

std::vector<Ref<Node>> Stage::focusTargets() const {
    std::vector<Ref<Node>> out;
    if (!scenes_.empty()) collectTargets(scenes_.back().get(), false, out);
    return out;
}

Node* Stage::focusedNode() const {
    Ref<Node> node = focused_.lock();
    return node && node->isRunning() ? node.get() : nullptr;
}

void Stage::setFocus(Node* node) {
    focused_ = node ? node->shared_from_this() : Ref<Node>();
    focusShown_ = true;
}

bool Stage::isPressableAt(Vec2 point) const {
    for (const Ref<Node>& target : focusTargets()) {
        auto* item = dynamic_cast<MenuItem*>(target.get());
        if (item ? item->hitTest(point) : target->worldBoundingBox().contains(point)) return true;
    }
    return false;
}

void Stage::dispatchFocusKey(Key key) {
    {
        std::vector<Ref<Layer>> layers;
        collect<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isRunning(); });
        for (auto& layer : layers) {
            // The layer shows or hides the focus itself.
            if (layer->isRunning() && layer->keyFocusMoving(key)) return;
        }
    }
    std::vector<Ref<Node>> targets = focusTargets();
    Ref<Node> current = focused_.lock();
    // A target sliding in from the edge (a card being swiped in) keeps its focus.
    if (current && current->isRunning() && visibleChain(current.get()) &&
        std::find(targets.begin(), targets.end(), current) == targets.end()) {
        targets.push_back(current);
    }
    FocusBoxes boxes;
    int from = -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        boxes.push_back(targets[i]->worldBoundingBox());
        if (targets[i] == current) from = static_cast<int>(i);
    }
    const bool wasShown = focusShown_;
    focusShown_ = true;
    // The first focus key only shows where the focus is.
    if (!wasShown || from < 0) {
        if (from < 0 && !targets.empty()) focused_ = targets[static_cast<size_t>(moveFocus(boxes, -1, key))];
        return;
    }
    if (key == Key::Activate) {
        // Enter is a tap on the target's centre through the queue, so it does what a finger does.
        queueTap(centreOf(boxes[static_cast<size_t>(from)]));
        return;
    }
    const int to = moveFocus(boxes, from, key);
    if (to >= 0) focused_ = targets[static_cast<size_t>(to)];
}

void Stage::drawFocus(DrawContext& ctx) {
    if (!focusShown_) return;
    Ref<Node> node = focused_.lock();
    // The focused target may have gone (removed or hidden): take the first one.
    if (!node || !node->isRunning() || !visibleChain(node.get())) {
        std::vector<Ref<Node>> targets = focusTargets();
        FocusBoxes boxes;
        for (const auto& t : targets) boxes.push_back(t->worldBoundingBox());
        const int first = moveFocus(boxes, -1, Key::Next);
        node = first >= 0 ? targets[static_cast<size_t>(first)] : nullptr;
        focused_ = node;
    }
    if (!node) return;
    const Rect inner = grown(node->worldBoundingBox(), kFocusGap);
    drawFrame(ctx, grown(inner, kFocusBand), kFocusBand, kFocusDark);
    drawFrame(ctx, inner, kFocusBand, kFocusBright);
    drawFrame(ctx, grown(inner, -kFocusBand), kFocusBand * 0.5f, kFocusDark);
}

// --- drawing ---

void Stage::draw() {
    RenderDevice& dev = *services_.device;
    dev.beginFrame(Color{0, 0, 0, 255});
    if (!scenes_.empty()) {
        const Affine view = logicalToView();
        // Nothing is drawn into the letterbox bars: a card sliding in or a tray running past the
        // edge stops at the picture's border.
        const Vec2 topLeft = view.apply(Vec2(0.0f, kLogicalHeight));
        const Vec2 bottomRight = view.apply(Vec2(kLogicalWidth, 0.0f));
        const Rect picture(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
        dev.setClipRect(&picture);
        DrawContext ctx(dev, view);
        // A pushed scene covers the whole screen; only the top one is drawn.
        scenes_.back()->visit(ctx, Affine::identity());
        drawFocus(ctx);
        ctx.flush();
        dev.setClipRect(nullptr);
    }
    lastGeometryCalls_ = dev.geometryCalls();
    dev.endFrame();
    // Preloaded pictures become textures between frames, a few milliseconds' worth each time.
    textures_.frameShown(kPreloadSecondsPerFrame);
}

}  // namespace eng
