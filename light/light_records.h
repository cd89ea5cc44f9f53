// light_records.h: the Light element kinds, the element record and the per-screen element table.
#pragma once

#include <array>
#include <cstdint>

#include "engine/sprite.h"

namespace light {

/// Element kinds, as a record's `type`.
enum __LIGHT_SPRITE_TYPE : int32_t {
    LIGHT_NONE = 0,
    LIGHT_WOOD = 1,
    LIGHT_WOOD2 = 2,
    LIGHT_RECT = 3,
    LIGHT_RECT2 = 4,
    LIGHT_BRICK = 5,
    LIGHT_ENERGYSOURCE = 6,
    LIGHT_TRANSMITTER = 7,
    LIGHT_TRANSMITTER2 = 8,
    LIGHT_BULB = 9,
    LIGHT_WOODJOINT = 10,
    LIGHT_HALFWOODJOINT = 11,
    LIGHT_L = 12,
    LIGHT_T = 13,
    LIGHT_LJOINT = 14,
    LIGHT_PIN = 15,
};

/// The picture file of a kind; null for LIGHT_NONE and unknown values.
const char* pictureOf(int32_t type);
/// Source, transmitters and bulb carry a range circle.
bool isElectric(int32_t type);
bool isTransmitter(int32_t type);

/// One element. Positions and sizes are level units until createlevel turns them into points.
struct __LIGHT_SPRITE_PROPERTY {
    int32_t type = LIGHT_NONE;
    int32_t x = 0;
    int32_t y = 0;
    float width = 0.0f;
    float height = 0.0f;
    float size = 0.0f;   ///< diameter of the round kinds; arm thickness of L, T and hinged corner
    float angle = 0.0f;  ///< radians, counter-clockwise
    eng::Ref<eng::Sprite> sprite;
    uint8_t isStatic = 0;
    uint8_t isJoint = 0;    ///< wins over isStatic
    int32_t elecRange = 0;  ///< diameter of the range circle
    eng::Ref<eng::Sprite> elecCircle;
};

constexpr int kElementTableSize = 256;

/// The element records of one screen. Bodies point into light_sprite_array, so the table is
/// filled once and never moves while the screen's world exists.
struct LightElementTable {
    std::array<__LIGHT_SPRITE_PROPERTY, kElementTableSize> light_sprite_array{};
    int light_sprite_array_length = 0;
    int32_t light_offset_x = 0;  ///< points
    int32_t light_offset_y = 0;
};

}  // namespace light
