// light_levels.cpp: the twenty Light levels as data, in level units (about 1024 x 768), and
// their placement on the 480 x 320 screen. Angles in degrees; createlevel works in radians.
#include "light/light_levels.h"

#include <cmath>
#include <vector>

namespace light {

namespace {

// One element as a level writes it. isStatic and isJoint as in the record.
struct Row {
    int32_t type;
    int32_t x, y;
    float width, height, size;
    float angleDegrees;
    uint8_t isStatic, isJoint;
    int32_t elecRange;
};

constexpr int32_t NONE = LIGHT_NONE;
constexpr int32_t WOOD = LIGHT_WOOD;
constexpr int32_t WOOD2 = LIGHT_WOOD2;
constexpr int32_t RECT = LIGHT_RECT;
constexpr int32_t RECT2 = LIGHT_RECT2;
constexpr int32_t BRICK = LIGHT_BRICK;
constexpr int32_t SOURCE = LIGHT_ENERGYSOURCE;
constexpr int32_t TX = LIGHT_TRANSMITTER;
constexpr int32_t TX2 = LIGHT_TRANSMITTER2;
constexpr int32_t BULB = LIGHT_BULB;
constexpr int32_t WJOINT = LIGHT_WOODJOINT;
constexpr int32_t HALFJOINT = LIGHT_HALFWOODJOINT;
constexpr int32_t L = LIGHT_L;
constexpr int32_t T = LIGHT_T;
constexpr int32_t LJOINT = LIGHT_LJOINT;
constexpr int32_t PIN = LIGHT_PIN;

//   type       x    y    width height size angle  static joint range
const std::vector<Row> kLevel1 = {
    {SOURCE,   110, 390,  70,  70,  0,    0,     1, 0, 210},
    {BRICK,    460, 255, 400,  40,  0,    0,     1, 0,   0},
    {TX,       310, 320,  70,  70,  0,    0,     0, 0, 275},
    {BRICK,    420, 410, 210,  25,  0,    0,     1, 0,   0},
    {WOOD,     450, 440, 300,  50,  0,    0,     0, 0,   0},
    {TX,       570, 477,  70,  70,  0,    0,     0, 0, 275},
    {BULB,     830, 302,  70,  70,  0,    0,     1, 0, 275},
};

const std::vector<Row> kLevel5 = {
    {SOURCE,   192, 700,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     192, 176,  70,  70,  0,    0,     1, 0, 300},
    {BRICK,    730, 135, 570,  28,  0,    0,     1, 0,   0},
    {WJOINT,   730, 245, 570,  30,  0,    0,     0, 1,   0},
    {BRICK,    180, 400, 330,  25,  0,    0,     1, 0,   0},
    {RECT2,     70, 480, 115, 115,  0,    0,     0, 0,   0},
    {RECT2,    315, 450,  65,  65,  0,    0,     0, 0,   0},
    {RECT2,     75, 570,  65,  65,  0,    0,     0, 0,   0},
    {WOOD,     717, 470, 100,  40,  0,    0,     1, 0,   0},
    {WOOD,     945, 550, 175,  40,  0,    0,     1, 0,   0},
    {TX2,      717, 530,   0,   0, 60,    0,     0, 0, 300},
    {RECT,     945, 655, 135, 135,  0,    0,     0, 0,   0},
};

const std::vector<Row> kLevel7 = {
    {SOURCE,   380, 120,  60,  60,  0,    0,     1, 0, 260},
    {BULB,     710, 120,  60,  60,  0,    0,     1, 0, 260},
    {NONE,       0,   0,   0,   0,  0,    0,     0, 0,   0},
    {LJOINT,   405, 390, 130, 130, 26,    0,     0, 1,   0},
    {BRICK,    215, 335, 115,  30,  0,    0,     1, 0,   0},
    {BRICK,    790, 270, 235,  30,  0,    0,     1, 0,   0},
    {RECT,     280, 410, 115, 115,  0,    0,     0, 0,   0},
    {RECT,     700, 310,  50,  50,  0,    0,     0, 0,   0},
    {WOOD,     773, 325, 250,  35,  0, -22.5f,   0, 0,   0},
    {PIN,      445, 555,   0,   0, 15,    0,     1, 0,   0},
    {PIN,      670, 555,   0,   0, 15,    0,     1, 0,   0},
    {WOOD,     560, 580, 275,  30,  0,    0,     0, 0,   0},
    {HALFJOINT,440, 606, 195,  25,  0,  180,     0, 1,   0},
    {HALFJOINT,680, 606, 195,  25,  0,    0,     0, 1,   0},
    {TX2,      560, 635,   0,   0, 60,    0,     0, 0, 310},
};

// The ball waits on a tilted shelf behind a block; on the ramp below only the far stopper
// leaves it where the current can reach both ends.
const std::vector<Row> kLevel2 = {
    {SOURCE,   600, 560,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     820, 170,  70,  70,  0,    0,     1, 0, 300},
    {BRICK,    520, 300, 560,  40,  0,   -5,     1, 0,   0},
    {WOOD,     300, 560, 180,  30,  0,   -8,     1, 0,   0},
    {TX2,      300, 607,   0,   0, 60,    0,     0, 0, 300},
    {RECT,     370, 597,  60,  60,  0,   -8,     0, 0,   0},
    {RECT,     545, 364,  90,  90,  0,   -5,     0, 0,   0},
    {RECT2,    650, 340,  60,  60,  0,   -5,     0, 0,   0},
    {WOOD2,    170, 162, 200,  20,  0,    0,     0, 0,   0},
    {BRICK,    170, 130, 260,  40,  0,    0,     1, 0,   0},
};

// Two balls on towers: one tower is a block too tall, the other ball waits on a shelf above
// the bulb's tower.
const std::vector<Row> kLevel3 = {
    {SOURCE,    60, 160,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     800, 300,  70,  70,  0,    0,     1, 0, 310},
    {BRICK,    250, 100, 460,  40,  0,    0,     1, 0,   0},
    {BRICK,    660, 100, 380,  40,  0,    0,     1, 0,   0},
    {RECT,     300, 176, 110, 110,  0,    0,     0, 0,   0},
    {RECT,     300, 287, 110, 110,  0,    0,     0, 0,   0},
    {TX2,      300, 375,   0,   0, 64,    0,     0, 0, 330},
    {RECT,     570, 166,  90,  90,  0,    0,     0, 0,   0},
    {RECT,     570, 257,  90,  90,  0,    0,     0, 0,   0},
    {RECT,     570, 348,  90,  90,  0,    0,     0, 0,   0},
    {WOOD,     560, 540, 140,  30,  0,    0,     1, 0,   0},
    {TX2,      560, 588,   0,   0, 64,    0,     0, 0, 340},
    {BRICK,    860, 330,  40, 500,  0,    0,     1, 0,   0},
};

// A ball on a plank between two pillars: knock out the right pillar and it rolls to the
// block by the bulb; take the block too and it rolls away.
const std::vector<Row> kLevel4 = {
    {SOURCE,   640, 400,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     800, 250,  70,  70,  0,    0,     1, 0, 300},
    {BRICK,    430,  80, 800,  40,  0,    0,     1, 0,   0},
    {WOOD2,    150, 232, 260,  20,  0,   90,     0, 0,   0},
    {WOOD,     500, 232, 260,  30,  0,   90,     0, 0,   0},
    {WOOD,     330, 379, 460,  30,  0,    0,     0, 0,   0},
    {TX2,      250, 426,   0,   0, 60,    0,     0, 0, 300},
    {RECT,     700, 152, 100, 100,  0,    0,     0, 0,   0},
};

// Two balls: one drops into the cup on the left shelf, the other rides the end-hinged plank
// down into the cup by the bulb once its prop is gone.
const std::vector<Row> kLevel6 = {
    {SOURCE,   160, 620,  70,  70,  0,    0,     1, 0, 305},
    {BULB,     960, 250,  70,  70,  0,    0,     1, 0, 305},
    {BRICK,    560,  80, 960,  40,  0,    0,     1, 0,   0},
    {BRICK,    360, 379, 300,  30,  0,    0,     1, 0,   0},
    {BRICK,    720, 320, 200,  30,  0,    0,     1, 0,   0},
    {L,        400, 451, 110, 110, 24,    0,     0, 0,   0},
    {WOOD,     410, 600, 140,  30,  1,    0,     1, 0,   0},
    {TX2,      410, 647,   0,   0, 60,    0,     0, 0, 305},
    {L,        720, 392, 110, 110, 24,    0,     0, 0,   0},
    {HALFJOINT,800, 560, 320,  24,  0,    0,     0, 1,   0},
    {RECT,     670, 512,  70,  70,  0,    0,     0, 0,   0},
    {TX2,      880, 605,   0,   0, 60,    0,     0, 0, 305},
    {L,        200, 152, 100, 100, 24,    0,     0, 0,   0},
};

// Levels 1 to 20; an empty entry has no data of its own yet.
const std::vector<Row>* const kLevels[kLightLevelCount] = {
    &kLevel1, &kLevel2, &kLevel3, &kLevel4, &kLevel5, &kLevel6, &kLevel7, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

struct Placed {
    int level;
    LightPlacement placement;
};

const Placed kPlacements[] = {
    {1, {0.5f, 0.5f, 50, 0}},     {2, {0.5f, 0.5f, 30, 0}},     {3, {0.5f, 0.5f, 50, 0}},
    {4, {0.5f, 0.5f, 50, 0}},     {5, {0.4f, 0.4f, 70, 0}},     {6, {0.4f, 0.4f, 50, 0}},
    {7, {0.5f, 0.5f, 0, -10}},    {8, {0.5f, 0.5f, 28, 0}},     {9, {0.5f, 0.5f, 40, -10}},
    {10, {0.45f, 0.45f, 10, 10}}, {11, {0.5f, 0.5f, -10, -20}}, {13, {0.5f, 0.6f, -10, -20}},
    {15, {0.55f, 0.55f, -40, 0}}, {16, {0.5f, 0.5f, -30, 0}},   {17, {0.5f, 0.5f, -10, 0}},
    {18, {0.5f, 0.5f, -10, 10}},  {19, {0.6f, 0.6f, -100, 0}},
};

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

}  // namespace

void fillLevel(int level, LightElementTable& table) {
    const std::vector<Row>* rows = &kLevel1;
    if (level >= 1 && level <= kLightLevelCount && kLevels[level - 1]) rows = kLevels[level - 1];
    int slot = 0;
    for (const Row& row : *rows) {
        __LIGHT_SPRITE_PROPERTY& r = table.light_sprite_array[slot++];
        // An empty slot stays all zero and builds nothing.
        if (row.type == LIGHT_NONE) continue;
        r.type = row.type;
        r.x = row.x;
        r.y = row.y;
        r.width = row.width;
        r.height = row.height;
        r.size = row.size;
        r.angle = row.angleDegrees * kDegreesToRadians;
        r.isStatic = row.isStatic;
        r.isJoint = row.isJoint;
        r.sprite = eng::Sprite::create(pictureOf(row.type));
        if (isElectric(row.type)) {
            r.elecRange = row.elecRange;
            r.elecCircle = eng::Sprite::create("circle_elec.png");
        }
    }
    table.light_sprite_array_length = slot;
}

LightPlacement placementFor(int level) {
    for (const Placed& p : kPlacements) {
        if (p.level == level) return p.placement;
    }
    return LightPlacement();
}

}  // namespace light
