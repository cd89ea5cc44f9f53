// keyboard_focus.cpp: focus targets, focus moves and the focus frame.
#include "keyboard_focus.h"

#include <algorithm>

#include "draw_context.h"
#include "focus.h"
#include "menu.h"
#include "stage.h"
#include "tree_walk.h"

namespace eng {

namespace {

// The focus frame: a bright band inside a dark one, so it shows on light and dark art.
constexpr float kFocusGap = 3.0f;   // points between the target's box and the frame
constexpr float kFocusBand = 2.0f;  // points, each band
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
        if (item->isEnabled() && onScreen(centreOf(item->worldBoundingBox())))
            out.push_back(item->shared_from_this());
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
        const Vec2 corners[4] = {
            {b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.maxX(), b.maxY()}, {b.minX(), b.maxY()}};
        ctx.drawWorldQuad(nullptr, BlendMode::Alpha, corners, Rect(0, 0, 1, 1), colour);
    }
}

Rect grown(const Rect& r, float by) {
    return Rect(r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

// The first target in reading order, or null.
Ref<Node> firstTarget(Node* scene) {
    std::vector<Ref<Node>> targets = KeyboardFocus::targets(scene);
    FocusBoxes boxes;
    for (const auto& t : targets) boxes.push_back(t->worldBoundingBox());
    const int first = moveFocus(boxes, -1, Key::Next);
    return first >= 0 ? targets[static_cast<size_t>(first)] : nullptr;
}

}  // namespace

std::vector<Ref<Node>> KeyboardFocus::targets(Node* scene) {
    std::vector<Ref<Node>> out;
    if (scene) collectTargets(scene, false, out);
    return out;
}

Node* KeyboardFocus::focusedNode() const {
    Ref<Node> node = focused_.lock();
    return node && node->isRunning() ? node.get() : nullptr;
}

void KeyboardFocus::setFocus(Node* node) {
    focused_ = node ? node->shared_from_this() : Ref<Node>();
    shown_ = true;
}

void KeyboardFocus::sceneChanged(Node* scene) {
    focused_.reset();
    if (shown_ && scene) focused_ = firstTarget(scene);
}

void KeyboardFocus::handleKey(Node* scene, Key key, const std::function<void(Vec2)>& tap) {
    std::vector<Ref<Node>> all = targets(scene);
    Ref<Node> current = focused_.lock();
    // A target sliding in from the edge (a card being swiped in) keeps its focus.
    if (current && current->isRunning() && visibleChain(current.get()) &&
        std::find(all.begin(), all.end(), current) == all.end()) {
        all.push_back(current);
    }
    FocusBoxes boxes;
    int from = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        boxes.push_back(all[i]->worldBoundingBox());
        if (all[i] == current) from = static_cast<int>(i);
    }
    const bool wasShown = shown_;
    shown_ = true;
    // The first focus key only shows where the focus is.
    if (!wasShown || from < 0) {
        if (from < 0 && !all.empty()) focused_ = all[static_cast<size_t>(moveFocus(boxes, -1, key))];
        return;
    }
    if (key == Key::Activate) {
        // Enter is a tap on the target's centre, so it does what a finger does.
        tap(centreOf(boxes[static_cast<size_t>(from)]));
        return;
    }
    const int to = moveFocus(boxes, from, key);
    if (to >= 0) focused_ = all[static_cast<size_t>(to)];
}

void KeyboardFocus::draw(DrawContext& ctx, Node* scene) {
    if (!shown_) return;
    Ref<Node> node = focused_.lock();
    // The focused target may have gone (removed or hidden): take the first one.
    if (!node || !node->isRunning() || !visibleChain(node.get())) {
        node = firstTarget(scene);
        focused_ = node;
    }
    if (!node) return;
    const Rect inner = grown(node->worldBoundingBox(), kFocusGap);
    drawFrame(ctx, grown(inner, kFocusBand), kFocusBand, kFocusDark);
    drawFrame(ctx, inner, kFocusBand, kFocusBright);
    drawFrame(ctx, grown(inner, -kFocusBand), kFocusBand * 0.5f, kFocusDark);
}

}  // namespace eng
