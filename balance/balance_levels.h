// balance_levels.h: the thirty Balance levels as data: scenery pieces, tray entries and the
// scenery offset of each level.
#pragma once

#include <vector>

#include "balance/balance_shapes.h"
#include "engine/geometry.h"

namespace balance {

/// A fixed piece: kind, design position (points), sizes (points, -1 when unused), radians.
struct SceneryPiece {
    __SPRITE_TYPE type;
    float x, y;
    int width, height, size;
    float angle;
};

/// A shape the player receives: kind, sizes (points), radians.
struct TrayPiece {
    __SPRITE_TYPE type;
    int width, height, size;
    float angle;
};

struct LevelDescription {
    std::vector<SceneryPiece> scenery;
    std::vector<TrayPiece> tray;
};

constexpr int kLevelCount = 30;

/// Level 1 to 30; null for any other number.
const LevelDescription* levelDescription(int level);

/// Points added to every scenery position of `level`; (80, -30) outside 1 to 30.
eng::Vec2 sceneryOffset(int level);

}  // namespace balance
