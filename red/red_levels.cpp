// red_levels.cpp: the thirty Red levels as data, in level units, before the mirror of 13..24.
// Levels 1..10 push everything down; later levels push every way, faces turned to their push.
#include "red/red_levels.h"

#include "red/red_records.h"

namespace red {

namespace {

constexpr float kPi = 3.14159265f;
// Face angles: the bottom of a face points the way it is pushed.
constexpr float kFaceDown = 0.0f;
constexpr float kFaceRight = kPi / 2.0f;
constexpr float kFaceUp = kPi;
constexpr float kFaceLeft = -kPi / 2.0f;

constexpr bool kFixed = true;
constexpr bool kMoves = false;

constexpr int D = kPushDown;
constexpr int R = kPushRight;
constexpr int L = kPushLeft;
constexpr int U = kPushUp;

/// A block: kind, centre, size, angle, fixed, push.
RedElementDef B(int kind, int x, int y, int w, int h, float angle, bool fixed, int dir) {
    RedElementDef e;
    e.type = kind;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.angle = angle;
    e.isStatic = fixed;
    e.direction = dir;
    return e;
}

/// A ball: kind, centre, diameter, angle, fixed, push.
RedElementDef C(int kind, int x, int y, int size, float angle, bool fixed, int dir) {
    RedElementDef e;
    e.type = kind;
    e.x = x;
    e.y = y;
    e.size = size;
    e.angle = angle;
    e.isStatic = fixed;
    e.direction = dir;
    return e;
}

RedLevelDef level(std::vector<RedElementDef> elements) { return RedLevelDef{std::move(elements)}; }

RedLevelDef level(std::vector<RedElementDef> elements, int ox, int oy) {
    return RedLevelDef{std::move(elements), true, ox, true, oy};
}

RedLevelDef levelX(std::vector<RedElementDef> elements, int ox) {
    return RedLevelDef{std::move(elements), true, ox, false, 0};
}

std::vector<RedLevelDef> buildLevels() {
    std::vector<RedLevelDef> v(kRedLevelCount + 1);
    // 1: tap the red floor away and the pyramid falls; the side blocks go by a tap.
    v[1] = level({
        B(RED_HALFRED, 240, 20, 120, 20, 0, kFixed, 0),
        B(RED_HALFRED, 40, 60, 50, 50, 0, kFixed, 0),
        B(RED_HALFRED, 440, 60, 50, 50, 0, kFixed, 0),
        B(RED_RED, 240, 55, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 185, 55, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 290, 55, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 215, 105, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 265, 105, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 240, 155, 50, 50, kFaceDown, kMoves, D),
    });
    //@@LEVELS_2_10@@
    // 11: four dark red arms pressed toward one blue keystone.
    v[11] = level({
        B(RED_HALFBLUE, 240, 160, 40, 40, 0, kFixed, 0),
        B(RED_DARKRED, 240, 200, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 240, 240, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 240, 280, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 240, 120, 40, 40, kFaceUp, kMoves, U),
        B(RED_DARKRED, 240, 80, 40, 40, kFaceUp, kMoves, U),
        B(RED_DARKRED, 240, 40, 40, 40, kFaceUp, kMoves, U),
        B(RED_DARKRED, 280, 160, 40, 40, kFaceLeft, kMoves, L),
        B(RED_DARKRED, 320, 160, 40, 40, kFaceLeft, kMoves, L),
        B(RED_DARKRED, 360, 160, 40, 40, kFaceLeft, kMoves, L),
        B(RED_DARKRED, 200, 160, 40, 40, kFaceRight, kMoves, R),
        B(RED_DARKRED, 160, 160, 40, 40, kFaceRight, kMoves, R),
        B(RED_DARKRED, 120, 160, 40, 40, kFaceRight, kMoves, R),
    });
    //@@LEVEL_12@@
    // 13: a blue ball rolls down a plank onto three dark reds held by a green wall.
    v[13] = level({
        C(RED_CIRCLE_BLUE, 38, 28, 50, 0, kMoves, D),
        B(RED_HALFBLUE, 156, 71, 300, 20, -kPi / 16.0f, kFixed, 0),
        B(RED_DARKRED, 140, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_DARKRED, 200, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_DARKRED, 260, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_HALFGREEN, 320, 215, 60, 60, 0, kFixed, 0),
    }, 50, -20);
    //@@LEVELS_14_30@@
    return v;
}

}  // namespace

const RedLevelDef& redLevelDef(int levelNumber) {
    static const std::vector<RedLevelDef> levels = buildLevels();
    if (levelNumber < 1 || levelNumber > kRedLevelCount || levels[levelNumber].elements.empty()) return levels[1];
    return levels[levelNumber];
}

}  // namespace red
