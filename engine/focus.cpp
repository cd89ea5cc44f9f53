// focus.cpp: focus moves by reading order and by direction, and the names of the keys.
#include "focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

Vec2 centre(const Rect& r) {
    return Vec2(r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f);
}

// Unit step on screen for an arrow (y up, as the stage counts).
bool direction(Key key, Vec2& out) {
    switch (key) {
    case Key::Up: out = Vec2(0, 1); return true;
    case Key::Down: out = Vec2(0, -1); return true;
    case Key::Left: out = Vec2(-1, 0); return true;
    case Key::Right: out = Vec2(1, 0); return true;
    default: return false;
    }
}

}  // namespace

std::vector<int> readingOrder(const FocusBoxes& boxes) {
    std::vector<int> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Rows first: sort by height, then cut a new row wherever the gap exceeds the tolerance.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return centre(boxes[a]).y > centre(boxes[b]).y; });
    std::vector<int> row(boxes.size(), 0);
    for (size_t k = 1; k < order.size(); ++k) {
        float gap = centre(boxes[order[k - 1]]).y - centre(boxes[order[k]]).y;
        row[order[k]] = row[order[k - 1]] + (gap > kFocusRowTolerance ? 1 : 0);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (row[a] != row[b]) return row[a] < row[b];
        return centre(boxes[a]).x < centre(boxes[b]).x;
    });
    return order;
}

int moveFocus(const FocusBoxes& boxes, int from, Key key) {
    if (boxes.empty()) return -1;
    const std::vector<int> order = readingOrder(boxes);
    if (from < 0 || from >= static_cast<int>(boxes.size())) return order.front();

    if (key == Key::Next || key == Key::Previous) {
        const int n = static_cast<int>(order.size());
        const int at = static_cast<int>(std::find(order.begin(), order.end(), from) - order.begin());
        return order[(at + (key == Key::Next ? 1 : n - 1)) % n];
    }
    Vec2 step;
    if (!direction(key, step)) return from;

    const Vec2 here = centre(boxes[from]);
    int best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vec2 there = centre(boxes[i]);
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        const float along = dx * step.x + dy * step.y;
        const float across = std::fabs(dx * step.y - dy * step.x);
        // Not that way, or so far to the side that the key would seem to jump.
        if (along <= 1.0f || across > 2.0f * along) continue;
        // Off-line targets cost more, so a row or column is followed before a diagonal jump.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

const char* keyName(Key key) {
    switch (key) {
    case Key::Back: return "back";
    case Key::Menu: return "menu";
    case Key::Up: return "up";
    case Key::Down: return "down";
    case Key::Left: return "left";
    case Key::Right: return "right";
    case Key::Next: return "next";
    case Key::Previous: return "previous";
    case Key::Activate: return "enter";
    case Key::Reset: return "reset";
    case Key::Help: return "help";
    case Key::Music: return "music";
    case Key::Turn: return "turn";
    case Key::Escape: return "escape";
    }
    return "?";
}

bool keyFromName(const std::string& name, Key& out) {
    const Key all[] = {Key::Back,  Key::Menu,  Key::Up,       Key::Down,     Key::Left,
                       Key::Right, Key::Next,  Key::Previous, Key::Activate, Key::Reset,
                       Key::Help,  Key::Music, Key::Turn,     Key::Escape};
    for (Key key : all) {
        if (name == keyName(key)) {
            out = key;
            return true;
        }
    }
    return false;
}

}  // namespace eng
