// light_levels.cpp: the twenty Light levels as data, in level units (about 1024 x 768), and
// their placement on the 480 x 320 screen. Angles in degrees; createlevel works in radians.
#include "light/light_levels.h"

#include <cmath>
#include <vector>

namespace light {

namespace {

// clang-format off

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

// Tap the plank away and the upper transmitter drops within reach of both ends.
const std::vector<Row> kLevel1 = {
    {SOURCE,   110, 390,  70,  70,  0,    0,     1, 0, 210},
    {BRICK,    460, 255, 400,  40,  0,    0,     1, 0,   0},
    {TX,       310, 320,  70,  70,  0,    0,     0, 0, 275},
    {BRICK,    420, 410, 210,  25,  0,    0,     1, 0,   0},
    {WOOD,     450, 440, 300,  50,  0,    0,     0, 0,   0},
    {TX,       570, 477,  70,  70,  0,    0,     0, 0, 275},
    {BULB,     830, 302,  70,  70,  0,    0,     1, 0, 275},
};

// Drop the ball onto the centre-hinged plank, then the crate onto its far end.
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

// Bring the ball down from the top through the end-hinged flaps, one piece at a time.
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

// The ball waits on a tilted shelf behind a block; below, only the far stopper keeps it in reach.
const std::vector<Row> kLevel2 = {
    {SOURCE,   600, 560,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     820, 170,  70,  70,  0,    0,     1, 0, 300},
    {BRICK,    520, 300, 560,  40,  0,   -5,     1, 0,   0},
    {WOOD,     300, 560, 180,  30,  0,   -8,     1, 0,   0},
    {TX2,      311, 605,   0,   0, 60,    0,     0, 0, 300},
    {RECT,     370, 597,  60,  60,  0,   -8,     0, 0,   0},
    {RECT,     545, 364,  90,  90,  0,   -5,     0, 0,   0},
    {RECT2,    650, 340,  60,  60,  0,   -5,     0, 0,   0},
    {WOOD2,    190, 162, 200,  20,  0,    0,     0, 0,   0},
    {BRICK,    190, 130, 240,  40,  0,    0,     1, 0,   0},
};

// Two balls on towers: one tower is a block too tall, the other ball waits on a shelf above the bulb's.
const std::vector<Row> kLevel3 = {
    {SOURCE,    60, 160,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     780, 300,  70,  70,  0,    0,     1, 0, 310},
    {BRICK,    250, 100, 460,  40,  0,    0,     1, 0,   0},
    {BRICK,    650, 100, 340,  40,  0,    0,     1, 0,   0},
    {RECT,     300, 176, 110, 110,  0,    0,     0, 0,   0},
    {RECT,     300, 287, 110, 110,  0,    0,     0, 0,   0},
    {TX2,      300, 375,   0,   0, 64,    0,     0, 0, 330},
    {RECT,     570, 166,  90,  90,  0,    0,     0, 0,   0},
    {RECT,     570, 257,  90,  90,  0,    0,     0, 0,   0},
    {RECT,     570, 348,  90,  90,  0,    0,     0, 0,   0},
    {WOOD,     560, 540, 140,  30,  0,    0,     1, 0,   0},
    {TX2,      560, 588,   0,   0, 64,    0,     0, 0, 340},
    {BRICK,    840, 330,  40, 500,  0,    0,     1, 0,   0},
};

// A ball on a plank over two posts: clear the crate before the bulb, then take the right post only.
const std::vector<Row> kLevel4 = {
    {SOURCE,   450, 260,  70,  70,  0,    0,     1, 0, 300},
    {BULB,     780, 155,  70,  70,  0,    0,     1, 0, 300},
    {BRICK,    445, 100, 830,  40,  0,    0,     1, 0,   0},
    {WOOD2,    230, 260, 300,  20,  0,    0,     0, 0,   0},
    {WOOD,     100, 185, 130,  30,  0,   90,     0, 0,   0},
    {WOOD,     300, 185, 130,  30,  0,   90,     0, 0,   0},
    {TX2,      130, 300,   0,   0, 60,    0,     0, 0, 300},
    {RECT,     540, 170, 120, 100,  0,    0,     0, 0,   0},
};

// Two balls over two cups: take the shelf and the hinged plank under them; the crate only tips its cup aside.
const std::vector<Row> kLevel6 = {
    {SOURCE,   180, 600,  70,  70,  0,    0,     1, 0, 305},
    {BULB,     850, 200,  70,  70,  0,    0,     1, 0, 305},
    {BRICK,    560,  80, 960,  40,  0,    0,     1, 0,   0},
    {BRICK,    400, 360, 260,  30,  0,    0,     1, 0,   0},
    {BRICK,    640, 215, 240,  30,  0,    0,     1, 0,   0},
    {L,        400, 430, 110, 110, 26.4f, 0,     0, 0,   0},
    {WOOD,     410, 620, 140,  30,  0,    0,     1, 0,   0},
    {TX2,      410, 665,   0,   0, 60,    0,     0, 0, 305},
    {L,        652, 583, 110, 110, 26.4f, 2,     0, 0,   0},
    {HALFJOINT,720, 520, 380,  24,  0,    2,     0, 1,   0},
    {RECT,     552, 365,  40, 272,  0,    0,     0, 0,   0},
    {TX2,      655, 586,   0,   0, 60,    0,     0, 0, 305},
    {L,        200, 152, 100, 100, 24,    0,     0, 0,   0},
};

// A plank pivots on its centre over both ends: lighten the ball's end and it rolls in to the block.
const std::vector<Row> kLevel8 = {
    {SOURCE,    200, 290,  70,  70,  0,     0,     1, 0, 310},
    {BULB,      690, 270,  70,  70,  0,     0,     1, 0, 310},
    {WJOINT,    450, 337, 520,  24,  0,     0,     0, 1,   0},
    {TX2,       236, 380,   0,   0, 60,     0,     0, 0, 310},
    {RECT,      300, 380,  60,  60,  0,     0,     0, 0,   0},
    {RECT,      520, 390,  80,  80,  0,     0,     0, 0,   0},
    {RECT,      650, 385,  70,  70,  0,     0,     0, 0,   0},
    {RECT,      420, 375,  50,  50,  0,     0,     0, 0,   0},
};

// A trapdoor tilted toward a pillar: the ball must end in the floor's cup, the one place both ends reach.
const std::vector<Row> kLevel9 = {
    {SOURCE,    225, 330,  70,  70,  0,     0,     1, 0, 350},
    {BULB,      700, 320,  70,  70,  0,     0,     1, 0, 300},
    {BRICK,     450, 100, 700,  40,  0,     0,     1, 0,   0},
    {BRICK,      85, 200,  30, 200,  0,     0,     1, 0,   0},
    {BRICK,     815, 200,  30, 200,  0,     0,     1, 0,   0},
    {RECT,      340, 341,  60, 440,  0,     0,     0, 0,   0},
    {RECT,      560, 341,  60, 440,  0,     0,     0, 0,   0},
    {WOOD,      450, 577, 300,  30,  0,     0,     0, 0,   0},
    {TX2,       480, 623,   0,   0, 60,     0,     0, 0, 300},
    {HALFJOINT, 450, 468, 150,  24,  0,  -2.4f,    0, 1,   0},
    {RECT,      395, 290,  40, 338,  0,     0,     0, 0,   0},
    {L,         475, 176, 110, 110, 26.4f,  0,     0, 0,   0},
    {WOOD,      220, 136, 160,  30,  0,     0,     0, 0,   0},
    {RECT,      700, 151,  60,  60,  0,     0,     0, 0,   0},
};

// Two stacked floors over a V of hinged doors: take both floors in either order, never a door or its prop.
const std::vector<Row> kLevel10 = {
    {SOURCE,    260, 330,  70,  70,  0,     0,     1, 0, 300},
    {BULB,      790, 330,  70,  70,  0,     0,     1, 0, 300},
    {BRICK,     525,  40, 600,  30,  0,     0,     1, 0,   0},
    {BRICK,     380, 270,  40, 430,  0,     0,     1, 0,   0},
    {BRICK,     670, 270,  40, 430,  0,     0,     1, 0,   0},
    {BRICK,     525,  88,  40,  65,  0,     0,     1, 0,   0},
    {HALFJOINT, 466, 284, 130,  20,  0,   145,     0, 1,   0},
    {HALFJOINT, 584, 284, 130,  20,  0,    35,     0, 1,   0},
    {WOOD,      525, 500, 360,  30,  0,     0,     0, 0,   0},
    {RECT,      380, 545,  40,  60,  0,     0,     0, 0,   0},
    {RECT,      670, 545,  40,  60,  0,     0,     0, 0,   0},
    {WOOD,      525, 590, 360,  30,  0,     0,     0, 0,   0},
    {TX2,       525, 636,   0,   0, 60,     0,     0, 0, 300},
    {RECT,      525, 179,  40, 118,  0,     0,     0, 0,   0},
    {WOOD,      760,  70, 120,  30,  0,     0,     0, 0,   0},
};

// Three small balls held on a slope by their own stops: free all three to pack them against the wall.
const std::vector<Row> kLevel11 = {
    {SOURCE,    620, 250,  70,  70,  0,     0,     1, 0, 250},
    {BULB,      852, 300,  70,  70,  0,     0,     1, 0, 260},
    {BRICK,     550, 100, 680,  40,  0,    -4,     1, 0,   0},
    {BRICK,     905, 200,  30, 240,  0,     0,     1, 0,   0},
    {TX2,        530, 152,   0,   0, 60,     0,     0, 0, 120},
    {RECT,       581, 159,  40,  80,  0,    -4,     0, 0,   0},
    {TX2,        400, 161,   0,   0, 60,     0,     0, 0, 120},
    {WOOD,       451, 188, 120,  30,  0,    86,     0, 0,   0},
    {TX2,        275, 170,   0,   0, 60,     0,     0, 0, 120},
    {RECT,       326, 187,  40, 100,  0,    -4,     0, 0,   0},
    {WOOD,       228, 194, 100,  30,  0,    86,     0, 0,   0},
    {HALFJOINT,  180, 560, 140,  24,  0,    90,     0, 1,   0},
    {HALFJOINT,  300, 560, 140,  24,  0,    90,     0, 1,   0},
    {HALFJOINT,  420, 560, 140,  24,  0,    90,     0, 1,   0},
    {HALFJOINT,  540, 560, 140,  24,  0,    90,     0, 1,   0},
    {HALFJOINT,  660, 560, 140,  24,  0,    90,     0, 1,   0},
};

// The ball's crate leans on the square transmitter's tower: take it first, then both big crates.
const std::vector<Row> kLevel12 = {
    {SOURCE,    200, 260,  70,  70,  0,     0,     1, 0, 240},
    {BULB,      860, 260,  70,  70,  0,     0,     1, 0, 240},
    {BRICK,     560,  80, 840,  40,  0,     0,     1, 0,   0},
    {RECT,      375, 194, 100, 186,  0,     0,     0, 0,   0},
    {RECT,      375, 381, 240, 186,  0,     0,     0, 0,   0},
    {RECT,      375, 480, 100,  10,  0,     0,     0, 0,   0},
    {TX,        375, 521,  70,  70,  0,     0,     0, 0, 240},
    {RECT,      550, 271,  40, 340,  0,    12,     0, 0,   0},
    {RECT,      735, 161,  40, 120,  0,     0,     0, 0,   0},
    {WOOD,      630, 161, 120,  30,  0,    90,     0, 0,   0},
    {TX2,       525, 470,   0,   0, 60,     0,     0, 0, 240},
    {TX2,       682, 271,   0,   0, 60,     0,     0, 0, 240},
    {WOOD2,     682, 231, 160,  20,  0,     0,     0, 0,   0},
};

// Nothing below but the void: drop each ball only where a crate waits to catch it.
const std::vector<Row> kLevel13 = {
    {SOURCE,    185, 250,  70,  70,  0,     0,     1, 0, 300},
    {BULB,      865, 250,  70,  70,  0,     0,     1, 0, 300},
    {WOOD,      525, 150, 360,  30,  0,     0,     1, 0,   0},
    {RECT,      375, 225, 160, 120,  0,     0,     0, 0,   0},
    {RECT,      675, 225, 160, 120,  0,     0,     0, 0,   0},
    {RECT,      525, 382,  60, 435,  0,     0,     0, 0,   0},
    {TX2,       525, 630,   0,   0, 60,     0,     0, 0, 300},
    {WOOD,      320, 540, 160,  30,  0,     0,     1, 0,   0},
    {TX2,       325, 585,   0,   0, 60,     0,     0, 0, 300},
    {WOOD,      730, 540, 160,  30,  0,     0,     1, 0,   0},
    {TX2,       725, 585,   0,   0, 60,     0,     0, 0, 300},
};

// Two pins cradle a falling ball: clear the seesaw out of its way first, or it throws the ball off.
const std::vector<Row> kLevel14 = {
    {SOURCE,    200, 320,  70,  70,  0,     0,     1, 0, 300},
    {BULB,      900, 320,  70,  70,  0,     0,     1, 0, 330},
    {BRICK,     390, 100, 340,  40,  0,     0,     1, 0,   0},
    {RECT,      340, 153,  60,  66,  0,     0,     0, 0,   0},
    {RECT,      340, 220,  60,  68,  0,     0,     0, 0,   0},
    {RECT,      520, 170,  60, 100,  0,     0,     0, 0,   0},
    {RECT,      520, 270,  60, 100,  0,     0,     0, 0,   0},
    {WOOD2,     430, 330, 260,  20,  0,     0,     0, 0,   0},
    {TX2,       430, 370,   0,   0, 60,     0,     0, 0, 300},
    {PIN,       614, 300,   0,   0, 30,     0,     1, 0,   0},
    {PIN,       686, 300,   0,   0, 30,     0,     1, 0,   0},
    {WJOINT,    615, 420, 340,  24,  0,     0,     0, 1,   0},
    {WOOD,      650, 590, 160,  30,  0,     0,     1, 0,   0},
    {TX2,       650, 635,   0,   0, 60,     0,     0, 0, 300},
    {RECT,      340, 287,  60,  67,  0,     0,     0, 0,   0},
};

// A beam balanced on one pillar: lower both transmitters a crate each, but never tip the beam.
const std::vector<Row> kLevel15 = {
    {SOURCE,    255, 345,  70,  70,  0,     0,     1, 0, 250},
    {BULB,      940, 345,  70,  70,  0,     0,     1, 0, 265},
    {BRICK,     600,  60,  40, 120,  0,     0,     1, 0,   0},
    {WOOD,      600, 135, 640,  30,  0,     0,     0, 0,   0},
    {RECT,      490, 215, 100, 130,  0,     0,     0, 0,   0},
    {RECT,      490, 345, 100, 130,  0,     0,     0, 0,   0},
    {TX,        490, 475,  70,  70,  0,     0,     0, 0, 250},
    {RECT,      710, 215, 100, 130,  0,     0,     0, 0,   0},
    {RECT,      710, 345, 100, 130,  0,     0,     0, 0,   0},
    {TX,        710, 475,  70,  70,  0,     0,     0, 0, 250},
    {RECT,      330, 210, 100, 120,  0,     0,     0, 0,   0},
    {RECT,      870, 210, 100, 120,  0,     0,     0, 0,   0},
    {L,         330, 300,  60,  60, 14.4f,  0,     0, 0,   0},
    {L,         870, 300,  60,  60, 14.4f,  0,     0, 0,   0},
    {RECT,      600, 170,  40,  40,  0,     0,     0, 0,   0},
    {RECT,      600, 210,  40,  40,  0,     0,     0, 0,   0},
    {WOOD,      490, 425, 120,  30,  0,     0,     0, 0,   0},
    {WOOD,      710, 425, 120,  30,  0,     0,     0, 0,   0},
    {WOOD2,     600, 240, 100,  20,  0,     0,     0, 0,   0},
    {RECT,      580, 280,  40,  60,  0,     0,     0, 0,   0},
    {RECT,      620, 280,  40,  60,  0,     0,     0, 0,   0},
};

// Tip the bridge toward the slope (the other way loses its ball), drop the prop, clear the near stop.
const std::vector<Row> kLevel16 = {
    {SOURCE,    310, 230,  70,  70,  0,     0,     1, 0, 250},
    {BULB,      930, 230,  70,  70,  0,     0,     1, 0, 250},
    {BRICK,     380,  80, 360,  40,  0,     0,     1, 0,   0},
    {BRICK,     575, 140,  40,  80,  0,     0,     1, 0,   0},
    {BRICK,     800,  85, 400,  40,  0,    -6,     1, 0,   0},
    {BRICK,     995, 200,  30, 220,  0,     0,     1, 0,   0},
    {RECT,      330, 130,  60,  60,  0,     0,     0, 0,   0},
    {RECT,      470, 130,  60,  60,  0,     0,     0, 0,   0},
    {WOOD,      400, 175, 220,  30,  0,     0,     0, 0,   0},
    {TX2,       400, 220,   0,   0, 60,     0,     0, 0, 250},
    {RECT,      655, 315,  60, 386,  0,    -6,     0, 0,   0},
    {HALFJOINT, 778, 518, 185,  24,  0,     0,     0, 1,   0},
    {TX2,       655, 540,   0,   0, 60,     0,     0, 0, 250},
    {RECT,      725, 137,  50,  50,  0,    -6,     0, 0,   0},
    {WOOD,      780, 156, 100,  30,  0,    84,     0, 0,   0},
    {RECT,      880, 117,  40,  40,  0,    -6,     0, 0,   0},
    {WOOD,      250, 115,  80,  30,  0,     0,     0, 0,   0},
};

// Pin traps on stilts catch the plank's two balls and the shelf's third between them; every stilt must stay.
const std::vector<Row> kLevel17 = {
    {SOURCE,    215, 295,  70,  70,  0,     0,     1, 0, 260},
    {BULB,      905, 295,  70,  70,  0,     0,     1, 0, 260},
    {BRICK,     560,  40, 460,  40,  0,     0,     1, 0,   0},
    {BRICK,     560, 370, 120,  30,  0,     0,     1, 0,   0},
    {PIN,       400, 275,   0,   0, 20,     0,     1, 0,   0},
    {PIN,       500, 275,   0,   0, 20,     0,     1, 0,   0},
    {PIN,       620, 275,   0,   0, 20,     0,     1, 0,   0},
    {PIN,       720, 275,   0,   0, 20,     0,     1, 0,   0},
    {WOOD,      560, 400, 400,  30,  0,     0,     0, 0,   0},
    {TX2,       450, 446,   0,   0, 60,     0,     0, 0, 260},
    {TX2,       670, 446,   0,   0, 60,     0,     0, 0, 260},
    {WOOD,      560, 520, 160,  30,  0,     0,     1, 0,   0},
    {TX2,       560, 566,   0,   0, 60,     0,     0, 0, 260},
    {WOOD,      450, 250, 200,  30,  0,     0,     0, 0,   0},
    {RECT,      370, 147,  40, 174,  0,     0,     0, 0,   0},
    {WOOD,      670, 250, 200,  30,  0,     0,     0, 0,   0},
    {RECT,      750, 147,  40, 174,  0,     0,     0, 0,   0},
    {RECT,      530, 147,  40, 174,  0,     0,     0, 0,   0},
    {RECT,      590, 147,  40, 174,  0,     0,     0, 0,   0},
};

// The chain is whole but the bulb stays dark: every transmitter must carry current, so bring the stray one in.
const std::vector<Row> kLevel18 = {
    {SOURCE,    215, 330,  70,  70,  0,     0,     1, 0, 260},
    {BULB,      900, 330,  70,  70,  0,     0,     1, 0, 260},
    {BRICK,     560,  10, 800,  40,  0,     0,     1, 0,   0},
    {BRICK,     500, 275,  40, 490,  0,     0,     1, 0,   0},
    {BRICK,     615, 275,  40, 490,  0,     0,     1, 0,   0},
    {RECT,      380, 195,  35, 150,  0,     0,     0, 0,   0},
    {RECT,      420, 195,  35, 150,  0,     0,     0, 0,   0},
    {TX2,       400, 300,   0,   0, 60,     0,     0, 0, 260},
    {RECT,      694, 195,  35, 150,  0,     0,     0, 0,   0},
    {RECT,      734, 195,  35, 150,  0,     0,     0, 0,   0},
    {TX2,       714, 300,   0,   0, 60,     0,     0, 0, 260},
    {RECT,      343,  60,  30,  60,  0,     0,     0, 0,   0},
    {RECT,      423,  60,  30,  60,  0,     0,     0, 0,   0},
    {RECT,      557, 150,  70, 240,  0,     0,     0, 0,   0},
    {RECT,      557, 392,  70, 244,  0,     0,     0, 0,   0},
    {WOOD,      557, 535, 150,  30,  0,     0,     0, 0,   0},
    {TX2,       557, 580,   0,   0, 60,     0,     0, 0, 260},
    {WOOD,      400, 105, 110,  30,  0,     0,     0, 0,   0},
    {WOOD,      714, 105, 110,  30,  0,     0,     0, 0,   0},
    {L,         689,  60,  60,  60, 14.4f,  0,     0, 0,   0},
    {RECT,      767,  60,  30,  60,  0,     0,     0, 0,   0},
};

// Square transmitters slide, not roll: take each ramp's stop block and they slide into the catches on stilts.
const std::vector<Row> kLevel19 = {
    {SOURCE,    307, 325,  70,  70,  0,     0,     1, 0, 260},
    {BULB,      920, 325,  70,  70,  0,     0,     1, 0, 260},
    {BRICK,     613,  53, 332,  27,  0,     0,     1, 0,   0},
    {BRICK,     386, 383, 183,  20,  0,   -35,     1, 0,   0},
    {BRICK,     841, 383, 183,  20,  0,    35,     1, 0,   0},
    {WOOD,      462, 168, 203,  20,  0,    90,     0, 0,   0},
    {RECT,      562, 168,  20, 203,  0,     0,     0, 0,   0},
    {L,         512, 330, 120, 120, 28.8f, 90,     0, 0,   0},
    {RECT,      513, 350,  60, 103,  0,     0,     0, 0,   0},
    {TX,        440, 400,  70,  70,  0,   -35,     0, 0, 260},
    {WOOD,      736, 170, 208,  20,  0,    90,     0, 0,   0},
    {RECT,      676, 170,  32, 208,  0,     0,     0, 0,   0},
    {T,         671, 324, 150, 100, 24,   180,     0, 0,   0},
    {RECT,      713, 350,  60, 103,  0,     0,     0, 0,   0},
    {TX,        787, 400,  70,  70,  0,    35,     0, 0, 260},
};

// Everything at once: a pinned shelf over a cup on stilts, the right crate under a plank, a bridge over a pit.
const std::vector<Row> kLevel20 = {
    {SOURCE,    270, 222,  70,  70,  0,     0,     1, 0, 260},
    {BULB,      900, 250,  70,  70,  0,     0,     1, 0, 260},
    {BRICK,     492,  70, 150,  30,  0,     0,     1, 0,   0},
    {BRICK,     600, 140,  40,  40,  0,     0,     1, 0,   0},
    {BRICK,     800, 140,  40,  40,  0,     0,     1, 0,   0},
    {BRICK,     160, 200,  30, 200,  0,     0,     1, 0,   0},
    {WOOD,      498, 515, 160,  30,  0,     0,     1, 0,   0},
    {TX2,       498, 560,   0,   0, 60,     0,     0, 0, 260},
    {PIN,       450, 541,   0,   0, 20,     0,     1, 0,   0},
    {PIN,       546, 541,   0,   0, 20,     0,     1, 0,   0},
    {RECT,      460, 140,  40, 110,  0,     0,     0, 0,   0},
    {WOOD,      535, 140, 110,  20,  0,    90,     0, 0,   0},
    {L,         495, 255, 120, 120, 28.8f,  0,     0, 0,   0},
    {PIN,       543, 237,   0,   0, 20,     0,     1, 0,   0},
    {RECT,      600, 180,  40,  40,  0,     0,     0, 0,   0},
    {RECT,      800, 180,  40,  40,  0,     0,     0, 0,   0},
    {WOOD,      700, 215, 240,  30,  0,     0,     0, 0,   0},
    {RECT,      697, 250, 140,  40,  0,     0,     0, 0,   0},
    {RECT,      697, 330,  80, 120,  0,     0,     0, 0,   0},
    {WOOD,      697, 405, 140,  30,  0,     0,     0, 0,   0},
    {PIN,       659, 471,   0,   0, 20,     0,     1, 0,   0},
    {TX2,       694, 450,   0,   0, 60,     0,     0, 0, 260},
};

// Levels 1 to 20.
const std::vector<Row>* const kLevels[kLightLevelCount] = {
    &kLevel1, &kLevel2, &kLevel3, &kLevel4, &kLevel5, &kLevel6, &kLevel7, &kLevel8, &kLevel9, &kLevel10,
    &kLevel11, &kLevel12, &kLevel13, &kLevel14, &kLevel15, &kLevel16, &kLevel17, &kLevel18, &kLevel19, &kLevel20,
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
    {15, {0.5f, 0.5f, -40, 0}}, {16, {0.5f, 0.5f, -30, 0}},
    {17, {0.5f, 0.5f, -10, 0}},   {18, {0.5f, 0.5f, -10, 10}},  {19, {0.6f, 0.6f, -100, 0}},
};

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// clang-format on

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
