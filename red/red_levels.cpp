// red_levels.cpp: the thirty Red levels as data, in level units; levels 13..24 are mirrored by the pipeline.
// Levels 1..10 push everything down; later levels push every way, faces turned to their push.
#include "red/red_levels.h"

#include "red/red_records.h"
#include "red/red_tunables.h"

namespace red {

namespace {

// clang-format off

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

/// Levels 13..24 are mirrored vertically by the level pipeline (y -> 320 - y). A layout of theirs
/// written as it shows on the screen is stored turned upside down, so that the mirror rights it.
std::vector<RedElementDef> asShown(std::vector<RedElementDef> elements) {
    for (RedElementDef& e : elements) e.y = kMirrorHeight - e.y;
    return elements;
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
    // 1: tap the red floor away and the pyramid falls; the side blocks go by a tap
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
    // 2: a floor of reds only goes in one tap; where a green shares the floor, tap the red itself
    v[2] = level({
        B(RED_HALFBLUE, 90, 40, 130, 20, 0, kFixed, 0),
        B(RED_RED, 65, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 115, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 65, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 115, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 90, 175, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 240, 40, 130, 20, 0, kFixed, 0),
        B(RED_RED, 215, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 265, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 215, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 265, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 390, 40, 130, 20, 0, kFixed, 0),
        B(RED_GREEN, 365, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 415, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_RED, 365, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 415, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFRED, 240, 205, 60, 20, 0, kFixed, 0),
    });
    // 3: dark red cannot be tapped: open the floor under it, and the blue bridge over it lets the next one through
    v[3] = level({
        B(RED_HALFGREEN, 190, 90, 20, 100, 0, kFixed, 0),
        B(RED_HALFGREEN, 290, 90, 20, 100, 0, kFixed, 0),
        B(RED_HALFBLUE, 240, 50, 80, 20, 0, kFixed, 0),
        B(RED_DARKRED, 240, 85, 50, 50, kFaceDown, kMoves, D),
        B(RED_BLUE, 240, 150, 120, 20, kFaceDown, kMoves, D),
        B(RED_DARKRED, 240, 185, 50, 50, kFaceDown, kMoves, D),
    });
    // 4: a striped shelf must go even with a green on it: see that something below will catch the green
    v[4] = level({
        B(RED_HALFRED, 110, 150, 90, 20, 0, kFixed, 0),
        B(RED_GREEN, 110, 185, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 110, 40, 90, 20, 0, kFixed, 0),
        B(RED_RED, 110, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFRED, 250, 150, 90, 20, 0, kFixed, 0),
        B(RED_DARKRED, 250, 185, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 390, 150, 90, 20, 0, kFixed, 0),
        B(RED_GREEN, 390, 185, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFRED, 390, 40, 90, 20, 0, kFixed, 0),
        B(RED_DARKRED, 390, 75, 50, 50, kFaceDown, kMoves, D),
    });
    // 5: balls roll: open each dark red's trough on its blue side, and keep the green's shut
    v[5] = level({
        B(RED_HALFBLUE, 37, 80, 70, 14, -kPi / 6.0f, kFixed, 0),
        B(RED_HALFGREEN, 83, 80, 70, 14, kPi / 6.0f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 60, 99, 44, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 157, 80, 70, 14, -kPi / 6.0f, kFixed, 0),
        B(RED_HALFBLUE, 203, 80, 70, 14, kPi / 6.0f, kFixed, 0),
        C(RED_CIRCLE_GREEN, 180, 99, 44, kFaceDown, kMoves, D),
        B(RED_HALFGREEN, 277, 80, 70, 14, -kPi / 6.0f, kFixed, 0),
        B(RED_HALFBLUE, 323, 80, 70, 14, kPi / 6.0f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 300, 99, 44, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 397, 80, 70, 14, -kPi / 6.0f, kFixed, 0),
        B(RED_HALFBLUE, 443, 80, 70, 14, kPi / 6.0f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 420, 99, 44, kFaceDown, kMoves, D),
    });
    // 6: blue is neither friend nor foe: tap the blue bridge under the reds only
    v[6] = level({
        B(RED_HALFGREEN, 60, 60, 40, 80, 0, kFixed, 0),
        B(RED_HALFGREEN, 160, 60, 40, 80, 0, kFixed, 0),
        B(RED_HALFGREEN, 320, 60, 40, 80, 0, kFixed, 0),
        B(RED_HALFGREEN, 420, 60, 40, 80, 0, kFixed, 0),
        B(RED_BLUE, 110, 115, 100, 30, kFaceDown, kMoves, D),
        B(RED_BLUE, 370, 115, 100, 30, kFaceDown, kMoves, D),
        B(RED_RED, 110, 150, 40, 40, kFaceDown, kMoves, D),
        B(RED_GREEN, 370, 150, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 110, 190, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 240, 100, 80, 20, 0, kFixed, 0),
        B(RED_DARKRED, 240, 130, 40, 40, kFaceDown, kMoves, D),
    });
    // 7: blocks slide off steep slopes and hold on gentle ones: take the stop on a steep one, the slope under a gentle one
    v[7] = level({
        B(RED_HALFGREEN, 60, 150, 110, 20, 0.7f, kFixed, 0),
        B(RED_DARKRED, 49, 187, 50, 50, 0.7f, kMoves, D),
        B(RED_RED, 88, 219, 50, 50, 0.7f, kMoves, D),
        B(RED_HALFBLUE, 25, 160, 20, 40, 0.7f, kFixed, 0),
        B(RED_HALFBLUE, 180, 150, 110, 20, 0.3f, kFixed, 0),
        B(RED_DARKRED, 172, 184, 50, 50, 0.3f, kMoves, D),
        B(RED_HALFBLUE, 139, 169, 20, 40, 0.3f, kFixed, 0),
        B(RED_HALFBLUE, 300, 150, 110, 20, -0.3f, kFixed, 0),
        B(RED_GREEN, 309, 184, 50, 50, -0.3f, kMoves, D),
        B(RED_HALFBLUE, 342, 169, 20, 40, -0.3f, kFixed, 0),
        B(RED_HALFGREEN, 420, 150, 110, 20, -0.7f, kFixed, 0),
        B(RED_GREEN, 432, 187, 50, 50, -0.7f, kMoves, D),
        B(RED_HALFBLUE, 455, 160, 20, 40, -0.7f, kFixed, 0),
        B(RED_HALFRED, 240, 270, 40, 20, 0, kFixed, 0),
    });
    // 8: a slope turns a fall sideways: keep the slope that steers the dark red past the green
    v[8] = level({
        B(RED_HALFBLUE, 200, 250, 70, 20, 0, kFixed, 0),
        B(RED_DARKRED, 200, 285, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 200, 150, 130, 20, -0.7f, kFixed, 0),
        B(RED_GREEN, 200, 65, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 200, 30, 70, 20, 0, kFixed, 0),
        B(RED_RED, 330, 65, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 330, 30, 70, 20, 0, kFixed, 0),
    });
    // 9: wait for the green ball to roll off the plank before you drop the plank's dark reds
    v[9] = level({
        B(RED_HALFBLUE, 190, 150, 260, 16, -0.12f, kFixed, 0),
        B(RED_HALFBLUE, 310, 150, 16, 40, -0.12f, kFixed, 0),
        C(RED_CIRCLE_GREEN, 283, 168, 44, kFaceDown, kMoves, D),
        B(RED_DARKRED, 91, 190, 40, 40, -0.12f, kMoves, D),
        B(RED_DARKRED, 151, 183, 40, 40, -0.12f, kMoves, D),
        B(RED_RED, 91, 231, 40, 40, -0.12f, kMoves, D),
        B(RED_HALFGREEN, 400, 60, 150, 16, 0, kFixed, 0),
        B(RED_HALFGREEN, 467, 90, 16, 44, 0, kFixed, 0),
        B(RED_BLUE, 200, 98, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 60, 40, 60, 16, 0, kFixed, 0),
        B(RED_BLUE, 60, 68, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFRED, 240, 270, 40, 20, 0, kFixed, 0),
        B(RED_HALFBLUE, 200, 30, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 200, 58, 40, 40, kFaceDown, kMoves, D),
    });
    // 10: on a gentle slope blocks hold but balls roll: take the stop only under a ball that must go
    v[10] = level({
        B(RED_HALFGREEN, 80, 220, 120, 20, 0.3f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 80, 253, 44, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 52, 243, 20, 40, 0.3f, kFixed, 0),
        B(RED_HALFBLUE, 200, 220, 120, 20, -0.3f, kFixed, 0),
        B(RED_DARKRED, 209, 254, 50, 50, -0.3f, kMoves, D),
        B(RED_HALFBLUE, 242, 239, 20, 40, -0.3f, kFixed, 0),
        B(RED_HALFBLUE, 310, 100, 120, 20, 0.3f, kFixed, 0),
        C(RED_CIRCLE_GREEN, 310, 133, 44, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 282, 123, 20, 40, 0.3f, kFixed, 0),
        B(RED_HALFGREEN, 430, 100, 120, 20, -0.3f, kFixed, 0),
        B(RED_GREEN, 432, 137, 50, 50, -0.3f, kMoves, D),
        B(RED_HALFBLUE, 463, 122, 20, 40, -0.3f, kFixed, 0),
        B(RED_HALFRED, 420, 270, 40, 20, 0, kFixed, 0),
    });
    // 11: four dark red arms pressed toward one blue keystone: take it and they all go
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
    // 12: read the faces: drop the big blue into the green's way before you free the green
    v[12] = level({
        B(RED_GREEN, -60, 40, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFRED, -32, 40, 16, 50, 0, kFixed, 0),
        B(RED_HALFBLUE, -88, 40, 16, 50, 0, kFixed, 0),
        B(RED_BLUE, 40, 163, 70, 70, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 40, 120, 90, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 110, 0, 220, 16, 0, kFixed, 0),
        B(RED_DARKRED, 300, 100, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 300, 128, 60, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 300, 72, 60, 16, 0, kFixed, 0),
    }, 143, 67);
    // 13: wait for the ball: take its plank away while it rolls over the gap between the dark reds
    v[13] = level({
        C(RED_CIRCLE_BLUE, 38, 28, 50, 0, kMoves, D),
        B(RED_HALFBLUE, 156, 71, 300, 20, -kPi / 16.0f, kFixed, 0),
        B(RED_DARKRED, 140, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_DARKRED, 200, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_DARKRED, 260, 215, 60, 60, kFaceRight, kMoves, R),
        B(RED_HALFGREEN, 320, 215, 60, 60, 0, kFixed, 0),
    }, 50, -20);
    // 14: a freed blue shoves whatever stands in its lane off its ledge: free only the blues whose lanes hold dark reds
    v[14] = level(asShown({
        B(RED_HALFBLUE, -16, 275, 16, 50, 0, kFixed, 0),
        B(RED_BLUE, -44, 275, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFGREEN, 340, 242, 60, 16, 0, kFixed, 0),
        B(RED_DARKRED, 340, 270, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, -16, 175, 16, 50, 0, kFixed, 0),
        B(RED_BLUE, -44, 175, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFGREEN, 230, 142, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 230, 170, 40, 40, kFaceDown, kMoves, D),
        B(RED_RED, 230, 210, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFRED, -36, 75, 16, 50, 0, kFixed, 0),
        B(RED_BLUE, -64, 75, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFGREEN, 30, 42, 60, 16, 0, kFixed, 0),
        B(RED_DARKRED, 30, 70, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 130, 75, 16, 50, 0, kFixed, 0),
        B(RED_HALFGREEN, 190, 42, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 190, 70, 40, 40, kFaceDown, kMoves, D),
    }), 100, 5);
    // 15: behind the red wall a blue waits to slide across the slow ball's path: free the ball, and the wall only once the ball is past
    v[15] = level(asShown({
        B(RED_HALFGREEN, 220, 150, 360, 16, -0.25f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 80, 215, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 108, 202, 16, 30, 0, kFixed, 0),
        B(RED_BLUE, 430, 220, 80, 40, kFaceLeft, kMoves, L),
        B(RED_HALFRED, 402, 220, 16, 40, 0, kFixed, 0),
        B(RED_HALFBLUE, 172, 244, 16, 36, 0, kFixed, 0),
    }), 20, -10);
    // 16: order matters: drop the green out of the dark red's lane (both reds under it must go) before you open the gate
    v[16] = level(asShown({
        B(RED_HALFBLUE, 164, 150, 16, 50, 0, kFixed, 0),
        B(RED_DARKRED, 192, 150, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 220, 150, 16, 50, 0, kFixed, 0),
        B(RED_GREEN, 249, 148, 40, 40, kFaceDown, kMoves, D),
        B(RED_RED, 249, 116, 40, 24, kFaceDown, kMoves, D),
        B(RED_RED, 249, 93, 40, 24, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 249, 74, 60, 16, 0, kFixed, 0),
    }), 70, 10);
    // 17: a plank tips toward the post you take: tip the slow ball off its far end, and let the other post go only once the ball has left
    v[17] = level(asShown({
        B(RED_BLUE, 240, 170, 260, 16, kFaceDown, kMoves, D),
        B(RED_HALFRED, 120, 143, 16, 40, 0, kFixed, 0),
        B(RED_HALFRED, 360, 143, 16, 40, 0, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 230, 198, 40, kFaceDown, kMoves, D),
        B(RED_GREEN, 170, 198, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFGREEN, 140, 72, 60, 16, 0, kFixed, 0),
        B(RED_HALFGREEN, 350, 102, 60, 16, 0, kFixed, 0),
    }));
    // 18: clear the dark red's way through both bars, but keep the bar the green leans on
    v[18] = levelX(asShown({
        B(RED_DARKRED, 300, 220, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 328, 220, 16, 60, 0, kFixed, 0),
        B(RED_HALFBLUE, 420, 220, 16, 60, 0, kFixed, 0),
        B(RED_GREEN, 120, 120, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 92, 120, 16, 60, 0, kFixed, 0),
        B(RED_HALFBLUE, 148, 120, 16, 60, 0, kFixed, 0),
        B(RED_BLUE, 300, 60, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 328, 60, 16, 60, 0, kFixed, 0),
        B(RED_HALFRED, 200, 280, 30, 30, 0, kFixed, 0),
    }), 0);
    // 19: a wide blue pins whatever it falls on: get the dark red out from under it before its red shelf goes
    v[19] = levelX(asShown({
        B(RED_HALFGREEN, 220, 72, 200, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 122, 100, 16, 50, 0, kFixed, 0),
        B(RED_DARKRED, 150, 100, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 178, 100, 16, 50, 0, kFixed, 0),
        B(RED_HALFRED, 220, 140, 200, 16, 0, kFixed, 0),
        B(RED_BLUE, 220, 173, 180, 50, kFaceDown, kMoves, D),
        B(RED_GREEN, 420, 230, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 420, 258, 60, 16, 0, kFixed, 0),
    }), 0);
    // 20: the pin as a friend: dark red out first, then the post away so the wide blue pins the green, then its red wall
    v[20] = levelX(asShown({
        B(RED_HALFGREEN, 240, 72, 240, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 142, 100, 16, 50, 0, kFixed, 0),
        B(RED_DARKRED, 170, 100, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 240, 100, 16, 40, 0, kFixed, 0),
        B(RED_GREEN, 310, 100, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFRED, 338, 100, 16, 50, 0, kFixed, 0),
        B(RED_HALFRED, 240, 140, 240, 16, 0, kFixed, 0),
        B(RED_BLUE, 240, 173, 240, 50, kFaceDown, kMoves, D),
    }), 0);
    // 21: the gap lets small pieces through: lift the reds past the ledges, not the small green
    v[21] = level(asShown({
        B(RED_GREEN, 80, 60, 80, 40, kFaceUp, kMoves, U),
        B(RED_DARKRED, 80, 100, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 80, 128, 90, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 30, 230, 40, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 130, 230, 40, 16, 0, kFixed, 0),
        B(RED_GREEN, 240, 100, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 240, 128, 60, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 190, 230, 40, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 290, 230, 40, 16, 0, kFixed, 0),
        B(RED_DARKRED, 400, 100, 80, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 400, 128, 100, 16, 0, kFixed, 0),
        B(RED_HALFGREEN, 350, 230, 40, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 450, 230, 40, 16, 0, kFixed, 0),
        B(RED_HALFRED, 240, 40, 30, 30, 0, kFixed, 0),
    }), 20, -20);
    // 22: balls in troughs pushed three ways: open each dark red's trough on its blue side
    v[22] = level({
        B(RED_HALFBLUE, 62, 41, 90, 16, -2.0f * kPi / 3.0f, kFixed, 0),
        B(RED_HALFGREEN, 62, 139, 90, 16, -kPi / 3.0f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 71, 91, 50, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 398, 139, 90, 16, kPi / 3.0f, kFixed, 0),
        B(RED_HALFBLUE, 398, 41, 90, 16, 2.0f * kPi / 3.0f, kFixed, 0),
        C(RED_CIRCLE_GREEN, 388, 91, 50, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 279, 18, 90, 16, 5.0f * kPi / 6.0f, kFixed, 0),
        B(RED_HALFGREEN, 181, 18, 90, 16, -5.0f * kPi / 6.0f, kFixed, 0),
        C(RED_CIRCLE_DARKRED, 229, 28, 50, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 230, 260, 70, 16, 0, kFixed, 0),
        B(RED_DARKRED, 230, 227, 50, 50, kFaceDown, kMoves, D),
        C(RED_CIRCLE_BLUE, 230, 182, 40, kFaceDown, kMoves, D),
        B(RED_HALFRED, 230, 120, 30, 30, 0, kFixed, 0),
    }, 20, 20);
    // 23: let the dark red rise past the green's lane before you free the green
    v[23] = level(asShown({
        B(RED_DARKRED, 200, 100, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 200, 128, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 100, 200, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFRED, 128, 200, 16, 50, 0, kFixed, 0),
        B(RED_HALFGREEN, 238, 200, 16, 60, 0, kFixed, 0),
        B(RED_HALFBLUE, 72, 200, 16, 50, 0, kFixed, 0),
        B(RED_HALFBLUE, 330, 30, 50, 16, 0, kFixed, 0),
        B(RED_GREEN, 330, 58, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFGREEN, 390, 30, 70, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 450, 30, 50, 16, 0, kFixed, 0),
        B(RED_DARKRED, 450, 58, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 30, 90, 50, 16, 0, kFixed, 0),
        B(RED_BLUE, 30, 118, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 30, 158, 40, 40, kFaceDown, kMoves, D),
    }));
    // 24: slide the wide dark reds out from under the greens; the floors under the greens stay
    v[24] = level(asShown({
        B(RED_HALFBLUE, 110, 20, 160, 16, 0, kFixed, 0),
        B(RED_DARKRED, 100, 48, 40, 80, kFaceRight, kMoves, R),
        B(RED_GREEN, 100, 88, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 148, 48, 16, 40, 0, kFixed, 0),
        B(RED_HALFGREEN, 128, 92, 16, 32, 0, kFixed, 0),
        B(RED_HALFGREEN, 130, 130, 160, 16, 0, kFixed, 0),
        B(RED_DARKRED, 140, 158, 40, 80, kFaceLeft, kMoves, L),
        B(RED_GREEN, 140, 198, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 92, 158, 16, 40, 0, kFixed, 0),
        B(RED_HALFGREEN, 112, 202, 16, 32, 0, kFixed, 0),
        B(RED_HALFBLUE, 120, 232, 100, 16, 0, kFixed, 0),
        B(RED_RED, 120, 260, 40, 40, kFaceDown, kMoves, D),
        B(RED_GREEN, 120, 300, 40, 40, kFaceDown, kMoves, D),
        B(RED_DARKRED, 330, 188, 40, 40, kFaceUp, kMoves, U),
        B(RED_BLUE, 330, 228, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 330, 256, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 420, 200, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 420, 228, 60, 16, 0, kFixed, 0),
        B(RED_HALFRED, 380, 100, 30, 30, 0, kFixed, 0),
    }));
    // 25: the shove as a rescue: free each blue to shove its green onto the shelf beside it, and only then take the green's red ledge
    v[25] = level({
        B(RED_BLUE, 20, 225, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFBLUE, 48, 225, 16, 50, 0, kFixed, 0),
        B(RED_GREEN, 78, 220, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFRED, 78, 192, 40, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 185, 132, 130, 16, 0, kFixed, 0),
        B(RED_BLUE, 480, 85, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 452, 85, 16, 50, 0, kFixed, 0),
        B(RED_GREEN, 422, 80, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFRED, 422, 52, 40, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 290, -8, 240, 16, 0, kFixed, 0),
        B(RED_DARKRED, 280, 160, 40, 40, kFaceUp, kMoves, U),
        B(RED_RED, 280, 125, 40, 30, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 280, 188, 60, 16, 0, kFixed, 0),
    });
    // 26: the slow slide: the blue creeps down its slope into the green's lane; open the green's red wall only once it is there
    v[26] = level({
        B(RED_HALFGREEN, 300, 200, 220, 20, 0.53f, kFixed, 0),
        B(RED_BLUE, 332, 265, 80, 60, 0.53f, kMoves, D),
        B(RED_HALFRED, 293, 231, 20, 40, 0.53f, kFixed, 0),
        B(RED_HALFBLUE, 110, 80, 180, 20, 0, kFixed, 0),
        B(RED_GREEN, 270, 116, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFRED, 240, 116, 20, 60, 0, kFixed, 0),
        B(RED_DARKRED, 420, 75, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 420, 40, 70, 20, 0, kFixed, 0),
        B(RED_BLUE, 420, 125, 50, 50, kFaceDown, kMoves, D),
        B(RED_HALFRED, 420, 290, 40, 20, 0, kFixed, 0),
    });
    // 27: equal pushes stand still: send the slow ball across to the green's wall, and open the wall only once the ball rests there
    v[27] = level({
        C(RED_CIRCLE_BLUE, 12, 160, 50, kFaceRight, kMoves, R),
        B(RED_BLUE, 59, 160, 45, 45, kFaceLeft, kMoves, L),
        B(RED_HALFRED, 453, 160, 20, 60, 0, kFixed, 0),
        B(RED_GREEN, 485, 160, 45, 45, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 250, 210, 300, 20, 0, kFixed, 0),
    });
    // 28: the gap again, sideways: which wall to open and which red to tap before its green follows
    v[28] = level({
        B(RED_DARKRED, 110, 230, 40, 40, kFaceLeft, kMoves, L),
        B(RED_GREEN, 150, 230, 80, 40, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 82, 230, 16, 60, 0, kFixed, 0),
        B(RED_HALFGREEN, 40, 282, 16, 54, 0, kFixed, 0),
        B(RED_HALFGREEN, 40, 178, 16, 54, 0, kFixed, 0),
        B(RED_RED, 110, 100, 40, 40, kFaceLeft, kMoves, L),
        B(RED_GREEN, 150, 100, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFBLUE, 82, 100, 16, 60, 0, kFixed, 0),
        B(RED_HALFGREEN, 40, 138, 16, 26, 0, kFixed, 0),
        B(RED_HALFGREEN, 40, 50, 16, 50, 0, kFixed, 0),
        B(RED_HALFRED, 250, 160, 30, 30, 0, kFixed, 0),
        B(RED_HALFBLUE, 440, 300, 70, 16, 0, kFixed, 0),
        B(RED_BLUE, 440, 267, 50, 50, kFaceUp, kMoves, U),
        B(RED_RED, 440, 217, 50, 50, kFaceUp, kMoves, U),
        B(RED_GREEN, 440, 167, 50, 50, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 250, 30, 60, 16, 0, kFixed, 0),
        B(RED_DARKRED, 250, 58, 40, 40, kFaceDown, kMoves, D),
    });
    // 29: too heavy to slide: lighten the green's load; pull the red hook only once the dark red is out
    v[29] = level({
        B(RED_HALFBLUE, 220, 100, 200, 16, 0, kFixed, 0),
        B(RED_DARKRED, 220, 128, 40, 80, kFaceRight, kMoves, R),
        B(RED_GREEN, 220, 168, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 268, 128, 16, 40, 0, kFixed, 0),
        B(RED_HALFRED, 248, 172, 16, 32, 0, kFixed, 0),
        B(RED_BLUE, 220, 208, 40, 40, kFaceDown, kMoves, D),
        B(RED_HALFBLUE, 172, 128, 16, 40, 0, kFixed, 0),
        B(RED_BLUE, 220, 248, 40, 40, kFaceDown, kMoves, D),
    });
    // 30: one dark red crosses two green lanes: free the greens only once it is past both
    v[30] = level({
        B(RED_DARKRED, 240, 40, 40, 40, kFaceUp, kMoves, U),
        B(RED_RED, 240, 80, 40, 40, kFaceUp, kMoves, U),
        B(RED_HALFBLUE, 240, 108, 60, 16, 0, kFixed, 0),
        B(RED_HALFBLUE, 240, 12, 60, 16, 0, kFixed, 0),
        B(RED_GREEN, 140, 170, 40, 40, kFaceRight, kMoves, R),
        B(RED_HALFRED, 168, 170, 16, 50, 0, kFixed, 0),
        B(RED_HALFGREEN, 288, 170, 16, 60, 0, kFixed, 0),
        B(RED_HALFBLUE, 112, 170, 16, 50, 0, kFixed, 0),
        B(RED_GREEN, 380, 250, 40, 40, kFaceLeft, kMoves, L),
        B(RED_HALFRED, 352, 250, 16, 50, 0, kFixed, 0),
        B(RED_HALFGREEN, 192, 250, 16, 60, 0, kFixed, 0),
        B(RED_HALFBLUE, 408, 250, 16, 50, 0, kFixed, 0),
    });
    return v;
}

// clang-format on

}  // namespace

const RedLevelDef& redLevelDef(int levelNumber) {
    static const std::vector<RedLevelDef> levels = buildLevels();
    if (levelNumber < 1 || levelNumber > kRedLevelCount || levels[levelNumber].elements.empty())
        return levels[1];
    return levels[levelNumber];
}

}  // namespace red
