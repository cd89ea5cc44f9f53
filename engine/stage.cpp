// stage.cpp: the frame loop, the scene stack, and input from the queue to the touch router,
// the keyboard focus and the layers' keys.
#include "stage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "draw_context.h"
#include "layer.h"
#include "log.h"
#include "menu.h"
#include "render_device.h"
#include "tree_walk.h"

namespace eng {

namespace {
Stage* gCurrentStage = nullptr;  // the engine's one frame loop, as a phone shell has it

Vec2 centreOf(const Rect& r) { return Vec2(r.midX(), r.midY()); }
}  // namespace

void Stage::cancelActiveTouches() { touches_.cancelAll(scenes_.empty() ? nullptr : scenes_.back().get()); }

Stage::Stage(const StageServices& services)
    : services_(services), textures_(*services.device, services.assetDir) {
    if (gCurrentStage) {
        std::fprintf(stderr, "%s: a second stage was created while one exists\n",
                     services.programName.c_str());
        std::abort();
    }
    gCurrentStage = this;
    if (services.pictureLoader) textures_.adoptLoader(services.pictureLoader, services.pictureLoaderSet);
    // The pictures' set suits the surface from the first picture on.
    textures_.choosePictureSet(logicalToView().a);
}

Stage::~Stage() {
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    scenes_.clear();
    pendingScene_.reset();
    frameNodes_.clear();
    gCurrentStage = nullptr;
}

Stage& Stage::current() {
    if (!gCurrentStage) {
        // No stage, so no program name to give: the message names the call.
        std::fprintf(stderr, "Stage::current(): no stage exists\n");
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
        if (scenes_.empty())
            end();
        else
            scenes_.back()->onEnter();
        break;
    }
    case Change::None: break;
    }
    focus_.sceneChanged(runningScene());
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
    if (event.phase == TouchPhase::Began && event.finger != kKeyboardFinger) focus_.hide();
    touches_.dispatch(*scenes_.back(), batch, [this] { return pending_ == Change::None && !ended_; });
}

void Stage::dispatchKey(const InputEvent& event) {
    if (scenes_.empty()) return;
    const Key key = event.key;
    if (event.released) {
        std::vector<Ref<Layer>> layers;
        collectNodes<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isRunning(); });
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
    collectNodes<Layer>(scenes_.back().get(), layers,
                        [](Layer* l) { return l->isKeypadEnabled() && l->isRunning(); });
    if (key == Key::Escape && layers.empty()) {
        pressBackButton();
        return;
    }
    for (auto& layer : layers) {
        if (!layer->isRunning()) continue;
        if (key == Key::Back || key == Key::Escape)
            layer->keyBackClicked();
        else if (key == Key::Menu)
            layer->keyMenuClicked();
        else
            layer->keyShortcut(key);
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

std::vector<Ref<Node>> Stage::focusTargets() const { return KeyboardFocus::targets(runningScene()); }

Node* Stage::focusedNode() const { return focus_.focusedNode(); }

void Stage::setFocus(Node* node) { focus_.setFocus(node); }

bool Stage::isPressableAt(Vec2 point) const {
    for (const Ref<Node>& target : focusTargets()) {
        auto* item = dynamic_cast<MenuItem*>(target.get());
        if (item ? item->hitTest(point) : target->worldBoundingBox().contains(point)) return true;
    }
    return false;
}

void Stage::dispatchFocusKey(Key key) {
    std::vector<Ref<Layer>> layers;
    collectNodes<Layer>(scenes_.back().get(), layers, [](Layer* l) { return l->isRunning(); });
    for (auto& layer : layers) {
        // The layer shows or hides the focus itself.
        if (layer->isRunning() && layer->keyFocusMoving(key)) return;
    }
    focus_.handleKey(runningScene(), key, [this](Vec2 at) { queueTap(at); });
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
        // A window resized across 2.5 pixels per point draws the other set from this frame on.
        textures_.choosePictureSet(view.a);
        DrawContext ctx(dev, view);
        // A pushed scene covers the whole screen; only the top one is drawn.
        scenes_.back()->visit(ctx, Affine::identity());
        focus_.draw(ctx, scenes_.back().get());
        ctx.flush();
        dev.setClipRect(nullptr);
    }
    lastGeometryCalls_ = dev.geometryCalls();
    dev.endFrame();
    // Preloaded pictures become textures between frames, a few milliseconds' worth each time.
    textures_.frameShown(kPreloadSecondsPerFrame);
}

}  // namespace eng
