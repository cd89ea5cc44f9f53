// balance_keyboard.cpp: Balance without a mouse: Enter lifts the waiting shape and drops it,
// the arrows carry it (a press a small step, holding a steady glide), Turn or a shoulder turns
// it. Every move is a touch of the keyboard's finger through the input queue, so the rules
// see exactly what a finger does.
#include <algorithm>

#include "balance/balance_game_layer.h"
#include "engine/stage.h"

namespace balance {

using namespace eng;

namespace {

constexpr float kKeyStep = 2.0f;        ///< points per arrow press
constexpr float kFineKeyStep = 0.5f;    ///< points per arrow press with Shift
constexpr float kKeyGlide = 120.0f;     ///< points per second while an arrow is held
constexpr float kFineKeyGlide = 30.0f;  ///< points per second with Shift
constexpr float kKeyHoldDelay = 0.25f;  ///< seconds an arrow is held before the glide starts
/// The finger of the second-finger tap that turns the shape.
constexpr int kTurnFinger = Stage::kKeyboardFinger + 1;

Vec2 direction(Key key) {
    switch (key) {
    case Key::Up: return Vec2(0, 1);
    case Key::Down: return Vec2(0, -1);
    case Key::Left: return Vec2(-1, 0);
    case Key::Right: return Vec2(1, 0);
    default: return Vec2(0, 0);
    }
}

bool isArrow(Key key) { return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right; }

void queueTouch(TouchPhase phase, int finger, Vec2 at) {
    InputEvent e = InputEvent::touch(phase, finger, at);
    e.startsSet = true;
    Stage::current().queueEvent(e);
}

}  // namespace

bool BalanceGameLayer::keyboardLifting() const { return m_touch == Stage::kKeyboardFinger; }

bool BalanceGameLayer::keyFocusMoving(Key key) {
    Stage& stage = Stage::current();
    Node* focused = stage.focusedNode();
    const bool lifted = keyboardLifting();
    if (!lifted && stage.isFocusShown() && focused != nullptr && isBarItem(focused)) {
        // Right leaves the bar for the field; the rest walk and press the bar's buttons.
        if (key != Key::Right) return false;
        stage.hideFocus();
        return true;
    }
    if (key == Key::Activate) {
        if (lifted) {
            queueTouch(TouchPhase::Ended, Stage::kKeyboardFinger, keyPoint_);
            lastDropPoint_ = keyPoint_;
            heldKey_ = -1;
        } else if (m_touch == kNoTouch && board_->waitingIndex() >= 0) {
            keyPoint_ = lastDropPoint_;
            queueTouch(TouchPhase::Began, Stage::kKeyboardFinger, keyPoint_);
        }
        return true;
    }
    // With nothing lifted the arrows and Tab walk the control bar.
    if (!lifted) return false;
    if (key == Key::Next || key == Key::Previous) {
        keyShortcut(Key::Turn);
        return true;
    }
    if (!isArrow(key)) return false;
    const bool fine = stage.isFineKey();
    moveKeyFinger(direction(key) * (fine ? kFineKeyStep : kKeyStep));
    heldKey_ = static_cast<int>(key);
    heldFine_ = fine;
    heldFor_ = 0.0f;
    schedule("keyGlide", [this](float dt) { glide(dt); });
    return true;
}

void BalanceGameLayer::keyReleased(Key key) {
    if (static_cast<int>(key) == heldKey_) heldKey_ = -1;
}

void BalanceGameLayer::keyShortcut(Key key) {
    if (key != Key::Turn) {
        play::GameLayer::keyShortcut(key);
        return;
    }
    if (m_touch == kNoTouch) return;
    // The second finger's tap lands in the field, clear of the bar's buttons.
    const Vec2 at = keyboardLifting() ? keyPoint_ : Vec2(kKeyboardLiftX, kKeyboardLiftY);
    Stage::current().queueTap(at, kTurnFinger);
}

void BalanceGameLayer::moveKeyFinger(Vec2 by) {
    const Vec2 to(std::min(std::max(keyPoint_.x + by.x, kLiftMinX), Stage::kLogicalWidth),
                  std::min(std::max(keyPoint_.y + by.y, 0.0f), Stage::kLogicalHeight));
    if (to == keyPoint_) return;
    keyPoint_ = to;
    queueTouch(TouchPhase::Moved, Stage::kKeyboardFinger, keyPoint_);
}

void BalanceGameLayer::glide(float dt) {
    if (heldKey_ < 0 || !keyboardLifting()) {
        heldKey_ = -1;
        unschedule("keyGlide");
        return;
    }
    heldFor_ += dt;
    if (heldFor_ < kKeyHoldDelay) return;
    moveKeyFinger(direction(static_cast<Key>(heldKey_)) * ((heldFine_ ? kFineKeyGlide : kKeyGlide) * dt));
}

}  // namespace balance
