// red_levels.h: the Red level set as data: per level its elements in level units, as the level
// writes them (before the mirror), and the offsets the level sets itself.
#pragma once

#include <vector>

namespace red {

constexpr int kRedLevelCount = 30;

/// One element as a level writes it. Blocks use width and height, balls size.
struct RedElementDef {
    int type = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int size = 0;
    float angle = 0.0f;  ///< radians, counter-clockwise
    bool isStatic = false;
    int direction = 0;
};

struct RedLevelDef {
    std::vector<RedElementDef> elements;
    bool setsOffsetX = false;  ///< the level replaces red_offset_x with offsetX
    int offsetX = 0;           ///< points
    bool setsOffsetY = false;
    int offsetY = 0;
};

/// Level 1..30; any other number gives level 1.
const RedLevelDef& redLevelDef(int level);

}  // namespace red
