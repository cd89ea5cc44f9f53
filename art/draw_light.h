// Light pictures: night backgrounds, planks and bricks, the electric pieces with their
// range circle, lightning frames and the bulb dark and lit.
#pragma once

#include "art/canvas.h"

namespace art {

enum class LightPiece {
    Wood,   ///< removable plank
    Wood2,  ///< thin plank that stays
    Rect2,  ///< block that stays
    Brick,
    Source,
    Transmitter,
    Transmitter2,
    WoodJoint,
    HalfWoodJoint,
    L1,
    ShapeT,
    LJoint,
    Pin,
};

void drawLightPiece(Canvas& c, LightPiece piece);
void drawBulb(Canvas& c, bool lit);
void drawRangeCircle(Canvas& c);
void drawLightning(Canvas& c, int frame);
/// Height in points of the bottom strip "game2_3fg" holds (all of its hills).
constexpr double kLightHillsHeight = 82.0;
/// 0: "game2_1fg", 1: "game2_2fg", 2: "game2_3sky", 3: "game2_3fg" (sky left clear).
void drawLightBackground(Canvas& c, int variant);
void drawMoon(Canvas& c, int frame);

}  // namespace art
