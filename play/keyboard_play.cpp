// keyboard_play.cpp: a level without a mouse: the focus frame over the pieces a tap removes
// (Red, Light), the control bar beside them, and the bar's shortcut keys.
#include "play/game_layer.h"

#include <algorithm>

#include "engine/focus.h"
#include "engine/stage.h"
#include "play/query_callback.h"

namespace play {

using namespace eng;

namespace {

// Where a tap lands on `body`: its centre, else the middle of one of its fixtures; the point
// must pick this body, or the keyboard's tap would remove something else.
bool tapPointOn(b2World* world, b2Body* body, Vec2& out) {
    std::vector<Vec2> tries{toPoints(body->GetWorldCenter()), toPoints(body->GetPosition())};
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2AABB box = f->GetAABB(0);
        tries.push_back(toPoints(box.GetCenter()));
        if (f->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            tries.push_back(toPoints(body->GetWorldPoint(poly->m_centroid)));
        }
    }
    for (const Vec2& p : tries) {
        b2Fixture* hit = pickBodyAt(world, p);
        if (hit && hit->GetBody() == body) {
            out = p;
            return true;
        }
    }
    return false;
}

bool onScreen(Vec2 p) {
    return p.x > 0.0f && p.x < Stage::kLogicalWidth && p.y > 0.0f && p.y < Stage::kLogicalHeight;
}

int indexOf(const std::vector<GameLayer::TapTarget>& targets, const Node* node) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].picture.get() == node) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::vector<GameLayer::TapTarget> GameLayer::tapTargets() const {
    std::vector<TapTarget> out;
    if (!world()) return out;
    for (b2Body* body = world()->GetBodyList(); body; body = body->GetNext()) {
        Node* picture = tappablePicture(body);
        if (!picture || !picture->isRunning() || !picture->isVisible()) continue;
        Vec2 at;
        if (!tapPointOn(world(), body, at) || !onScreen(at)) continue;
        out.push_back(TapTarget{picture->shared_from_this(), at});
    }
    // Reading order, as the menus' focus walks.
    FocusBoxes boxes;
    for (const TapTarget& t : out) boxes.push_back(t.picture->worldBoundingBox());
    std::vector<TapTarget> ordered;
    for (int i : readingOrder(boxes)) ordered.push_back(out[static_cast<size_t>(i)]);
    return ordered;
}

bool GameLayer::keyFocusMoving(Key key) {
    const std::vector<TapTarget> targets = tapTargets();
    Stage& stage = Stage::current();
    Node* focused = stage.focusedNode();
    const bool shown = stage.isFocusShown();
    const int from = indexOf(targets, focused);
    const bool inBar = shown && focused != nullptr && from < 0 && isBarItem(focused);
    FocusBoxes boxes;
    for (const TapTarget& t : targets) boxes.push_back(t.picture->worldBoundingBox());
    auto focusOn = [&](int i) { stage.setFocus(targets[static_cast<size_t>(i)].picture.get()); };

    if (targets.empty()) return false;  // nothing to tap: the bar's own focus
    if (inBar) {
        // Right leaves the bar for the piece nearest to the focused button.
        if (key != Key::Right) return false;
        const Rect bar = focused->worldBoundingBox();
        int best = 0;
        for (size_t i = 1; i < boxes.size(); ++i) {
            if (std::abs(boxes[i].midY() - bar.midY()) <
                std::abs(boxes[static_cast<size_t>(best)].midY() - bar.midY()))
                best = static_cast<int>(i);
        }
        focusOn(best);
        return true;
    }
    // The first key only shows where the focus is.
    if (!shown || from < 0) {
        focusOn(from >= 0 ? from : moveFocus(boxes, -1, Key::Next));
        return true;
    }
    if (key == Key::Activate) {
        // A tap on the piece through the input queue, the same touch a finger makes.
        stage.queueTap(targets[static_cast<size_t>(from)].tapPoint);
        // The tapped piece goes: the frame moves on to the next one.
        if (targets.size() > 1)
            focusOn(moveFocus(boxes, from, Key::Next));
        else
            stage.hideFocus();
        return true;
    }
    const int to = moveFocus(boxes, from, key);
    if (to == from && key == Key::Left) {
        // Nothing further left: into the control bar, at the button nearest in height.
        std::vector<Ref<Node>> bar = stage.focusTargets();
        Node* best = nullptr;
        const float y = boxes[static_cast<size_t>(from)].midY();
        for (const Ref<Node>& b : bar) {
            if (!isBarItem(b.get())) continue;
            if (!best ||
                std::abs(b->worldBoundingBox().midY() - y) < std::abs(best->worldBoundingBox().midY() - y))
                best = b.get();
        }
        if (best) stage.setFocus(best);
        return true;
    }
    focusOn(to);
    return true;
}

void GameLayer::keyShortcut(Key key) {
    Ref<MenuItem> item;
    if (key == Key::Reset) item = resetItem_.lock();
    if (key == Key::Help) item = helpItem_.lock();
    if (key == Key::Music) item = musicItem_.lock();
    // Pressing the button itself, so a toggle shows its other picture as a tap would.
    if (item && item->isRunning() && !handedOff()) item->activate();
}

bool GameLayer::isBarItem(const Node* node) const {
    for (const Node* n = node; n; n = n->parent()) {
        if (n->tag() == kBarTag && n->parent() == this) return true;
    }
    return false;
}

}  // namespace play
