// light_levels.h: the twenty Light levels: their element data and their placement on screen.
#pragma once

#include "light/light_board.h"

namespace light {

constexpr int kLightLevelCount = 20;

/// Writes level `level`'s records (level 1's for a number outside 1..20) into `table` in level
/// units, with each element's picture and, for the electric kinds, its range circle.
void fillLevel(int level, LightElementTable& table);
/// Scale and offset of `level`; the default for numbers without their own.
LightPlacement placementFor(int level);

}  // namespace light
