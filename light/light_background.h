// light_background.h: the Light backgrounds by level, with the animated moon of the night one.
#pragma once

#include "engine/node.h"

namespace light {

/// Adds the background pictures for `level` (by its remainder mod 3) to `screen` at z 0.
void addLightBackground(eng::Node& screen, int level);

}  // namespace light
