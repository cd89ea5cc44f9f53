// red_records.h: the Red element record, its kinds and the per-screen table of 256 records.
// Depends on engine/sprite.h.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace red {

/// Element kinds; anything below RED_DARKRED or above RED_CIRCLE_HALFRED builds nothing.
enum __RED_SPRITE_TYPE : int32_t {
    RED_NONE = 0,
    RED_DARKRED = 1,
    RED_RED = 2,
    RED_HALFRED = 3,
    RED_BLUE = 4,
    RED_HALFBLUE = 5,
    RED_GREEN = 6,
    RED_HALFGREEN = 7,
    RED_CIRCLE_DARKRED = 8,
    RED_CIRCLE_BLUE = 9,
    RED_CIRCLE_HALFBLUE = 10,
    RED_CIRCLE_GREEN = 11,
    RED_CIRCLE_HALFGREEN = 12,
    RED_CIRCLE_HALFRED = 13,
};

/// Push directions.
enum RedDirection : int32_t { kPushNone = 0, kPushRight = 1, kPushDown = 2, kPushLeft = 3, kPushUp = 4 };

/// One element. Positions and sizes are level units while a level fills the record and screen
/// points once the level build has scaled it.
struct __SPRITE_PROPERTY {
    int32_t type = RED_NONE;
    int32_t x = 0;       ///< centre x
    int32_t y = 0;       ///< centre y
    int32_t width = 0;   ///< blocks only
    int32_t height = 0;  ///< blocks only
    int32_t size = 0;    ///< ball diameter
    float angle = 0.0f;  ///< radians, counter-clockwise
    /// The element's picture; the record keeps it alive after a tap removed it from the screen.
    eng::Ref<eng::Sprite> sprite;
    bool isStatic = false;
    int32_t direction = kPushNone;  ///< RedDirection
};

constexpr int kRedTableSize = 256;

/// The element records of one screen. Bodies point into red_sprite_array, so the table never
/// moves while the screen's world exists.
struct RedElementTable {
    __SPRITE_PROPERTY red_sprite_array[kRedTableSize];
    int red_sprite_array_length = 0;
    int red_offset_x = 0;  ///< points added after scaling
    int red_offset_y = 0;
};

}  // namespace red
