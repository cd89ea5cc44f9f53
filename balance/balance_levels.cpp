// balance_levels.cpp: the thirty Balance levels as data. Scenery positions are design points,
// shifted on the screen by the level's offset; sizes in points (-1 unused); angles in radians
// as multiples of the level data's eighth and sixteenth of a turn.
#include "balance/balance_levels.h"

namespace balance {

namespace {

constexpr float kSixteenth = 0.3926902f;  // the level data's pi / 8
constexpr float kEighth = 0.7853804f;     // pi / 4
constexpr float kQuarter = 1.570761f;     // pi / 2
constexpr float kThreeEighths = 2.356141f;
constexpr float kHalf = 3.141522f;        // the level data's pi

constexpr __SPRITE_TYPE R = SHAPE_RECT;
constexpr __SPRITE_TYPE C = SHAPE_CIRCLE;
constexpr __SPRITE_TYPE TRI = SHAPE_TRIANGLE;
constexpr __SPRITE_TYPE TRI2 = SHAPE_TRIANGLE2;
constexpr __SPRITE_TYPE PLANK = SHAPE_GUNZI;
constexpr __SPRITE_TYPE SLOPE_L = SHAPE_XIEPO;
constexpr __SPRITE_TYPE SLOPE_R = SHAPE_XIEPO2;

struct Offset {
    float dx, dy;
};

// Row 0 is the default, used for any level outside 1 to 30.
constexpr Offset kOffsets[kLevelCount + 1] = {
    {80, -30},                                                                             // default
    {80, -60}, {100, -30}, {100, -30}, {0, -20}, {20, -40},                                // 1-5
    {10, -60}, {0, -20}, {35, -50}, {90, -30}, {90, -30},                                  // 6-10
    {110, -30}, {80, -30}, {80, -30}, {20, -60}, {80, -10},                                // 11-15
    {80, -30}, {95, -10}, {80, -30}, {80, 0}, {80, 0},                                     // 16-20
    {80, -30}, {100, -30}, {80, -30}, {80, -30}, {100, -30},                               // 21-25
    {100, -30}, {80, -30}, {50, 0}, {80, -30}, {120, -10},                                 // 26-30
};

std::vector<TrayPiece> repeat(TrayPiece p, int n) { return std::vector<TrayPiece>(static_cast<size_t>(n), p); }

std::vector<TrayPiece> join(std::initializer_list<std::vector<TrayPiece>> parts) {
    std::vector<TrayPiece> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<LevelDescription>& levels() {
    static const std::vector<LevelDescription> table = {
        // 1: a pedestal for the letters.
        {{{R, 160, 90, 90, 90, -1, 0}},
         {{SHAPE_T2, 75, 125, 25, 0}, {SHAPE_LL, 50, 75, 25, 0}, {SHAPE_GONG, 75, 100, 25, 0},
          {SHAPE_7, 75, 100, 25, 0}, {R, 30, 30, -1, 0}, {R, 15, 15, -1, 0}}},
        // 2: two planks leaning apart; the big disc rests on their tips.
        {{{PLANK, 50, 50, 150, 30, -1, kEighth}, {PLANK, 250, 50, 150, 30, -1, -kEighth}},
         {{SHAPE_L, 70, 70, 14, 0}, {C, -1, -1, 100, 0}}},
        // 3: a plank balanced on a post, weighed at both ends.
        {{{R, 150, 100, 60, 60, -1, 0}},
         {{PLANK, 180, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 40, 40, -1, 0}}},
        // 4: two wedges make a block.
        {{{R, 250, 80, 120, 40, -1, 0}},
         {{TRI2, 50, 50, -1, 0}, {TRI2, 50, 50, -1, kHalf}, {R, 50, 50, -1, 0}, {TRI, 100, 50, -1, 0}}},
        // 5: discs roll into the valley.
        {{{SLOPE_L, 160, 120, 160, 50, -1, 0}, {SLOPE_R, 320, 120, 160, 50, -1, 0}},
         {{C, -1, -1, 40, 0}, {C, -1, -1, 40, 0}, {R, 40, 40, -1, 0}, {C, -1, -1, 30, 0}}},
        // 6: a bridge between two posts.
        {{{R, 150, 105, 30, 90, -1, 0}, {R, 350, 105, 30, 90, -1, 0}},
         {{PLANK, 240, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 160, 20, -1, 0},
          {R, 40, 40, -1, 0}}},
        // 7: first letters.
        {{{R, 250, 90, 110, 40, -1, 0}},
         {{SHAPE_L, 70, 70, 14, 0}, {SHAPE_GONG, 60, 80, 20, 0}, {R, 40, 40, -1, 0},
          {SHAPE_T2, 60, 100, 20, 0}}},
        // 8: a seesaw on a fixed log.
        {{{C, 220, 130, -1, -1, 64, 0}},
         {{PLANK, 200, 20, -1, 0}, {R, 40, 40, -1, 0}, {R, 40, 40, -1, 0}, {R, 30, 30, -1, 0}}},
        // 9: a ramp against a block.
        {{{R, 160, 90, 100, 40, -1, 0}},
         {{SHAPE_XIEPO2, 100, 25, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 140, 20, -1, 0}, {C, -1, -1, 30, 0}}},
        // 10: a staircase of wedges.
        {{{R, 240, 40, 45, 45, -1, 0}, {TRI2, 285, 85, 45, 45, -1, 0}, {TRI2, 240, 130, 45, 45, -1, 0},
          {TRI2, 195, 175, 45, 45, -1, 0}, {TRI2, 150, 220, 45, 45, -1, 0}},
         join({repeat({PLANK, 165, 45, -1, 0}, 3), repeat({R, 45, 45, -1, 0}, 4), {{TRI, 169, 84, -1, 0}},
               repeat({C, -1, -1, 45, 0}, 2)})},
        // 11: the pillar stand.
        {{{R, 140, 90, 100, 40, -1, 0}},
         {{SHAPE_UGONG, 75, 100, 25, 0}, {PLANK, 150, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 12: notched blocks cradle discs.
        {{{R, 170, 90, 100, 40, -1, 0}},
         {{SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0}, {PLANK, 150, 20, -1, 0}, {SHAPE_AO, 50, 50, -1, 0},
          {C, -1, -1, 25, 0}}},
        // 13: crosses.
        {{{R, 170, 90, 120, 40, -1, 0}},
         {{SHAPE_SHI, 75, 75, 15, 0}, {SHAPE_SHI, 75, 75, 15, 0}, {PLANK, 120, 20, -1, 0}, {R, 30, 30, -1, 0}}},
        // 14: a tilted plank with a stop at its foot.
        {{{PLANK, 230, 140, 200, 30, -1, kSixteenth}, {R, 125, 115, 30, 50, -1, 0}},
         {{R, 40, 40, -1, 0}, {R, 40, 40, -1, 0}, {TRI2, 40, 40, -1, 0}, {R, 40, 40, -1, 0},
          {PLANK, 120, 20, -1, 0}}},
        // 15: wedges on wedges.
        {{{TRI2, 140, 90, 50, 50, -1, 0}, {R, 200, 90, 70, 50, -1, 0}},
         {{TRI2, 50, 50, -1, kHalf}, {R, 50, 50, -1, 0}, {TRI2, 50, 50, -1, kQuarter}, {TRI2, 50, 50, -1, 0},
          {R, 50, 50, -1, 0}}},
        // 16: a pyramid of wedges on one plank.
        {{{PLANK, 160, 90, 200, 40, -1, 0}},
         {{TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, kHalf},
          {TRI, 63, 31, -1, kHalf}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, kHalf},
          {TRI, 63, 31, -1, 0}}},
        // 17: hooks.
        {{{R, 155, 50, 100, 40, -1, 0}},
         {{SHAPE_7, 75, 100, 25, 0}, {SHAPE_LL, 50, 75, 25, 0}, {R, 40, 40, -1, 0}, {SHAPE_7, 60, 80, 20, 0},
          {SHAPE_LL, 40, 60, 20, 0}}},
        // 18: a bridge that carries discs.
        {{{R, 90, 90, 50, 50, -1, 0}, {R, 250, 90, 50, 50, -1, 0}},
         join({{{PLANK, 220, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}, repeat({C, -1, -1, 30, 0}, 3)})},
        // 19: a three-storey tower, a roof, and discs in a basin.
        {{{R, 110, 30, 150, 40, -1, 0}, {PLANK, 230, 95, 130, 16, -1, -kEighth},
          {PLANK, 320, 95, 130, 16, -1, kEighth}},
         join({repeat({R, 30, 30, -1, 0}, 4), {{PLANK, 150, 20, -1, 0}}, repeat({R, 30, 30, -1, 0}, 4),
               {{PLANK, 150, 20, -1, 0}}, repeat({R, 30, 30, -1, 0}, 4), {{PLANK, 150, 20, -1, 0}},
               repeat({R, 30, 30, -1, 0}, 2), {{TRI, 169, 84, -1, 0}}, repeat({C, -1, -1, 30, 0}, 7)})},
        // 20: the alphabet on a wide base.
        {{{R, 170, 30, 150, 40, -1, 0}},
         {{SHAPE_T2, 75, 125, 25, 0}, {SHAPE_GONG, 75, 100, 25, 0}, {SHAPE_SHI, 75, 75, 15, 0},
          {SHAPE_L, 70, 70, 14, 0}, {SHAPE_UGONG, 60, 80, 20, 0}, {R, 40, 40, -1, 0}}},
        // 21: a thin table top.
        {{{PLANK, 170, 90, 200, 20, -1, 0}},
         {{TRI, 80, 40, -1, 0}, {TRI, 80, 40, -1, kHalf}, {R, 40, 40, -1, 0}, {R, 40, 40, -1, 0},
          {PLANK, 200, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 22: a bridge over two fixed logs.
        {{{C, 100, 100, -1, -1, 48, 0}, {C, 220, 100, -1, -1, 48, 0}},
         {{PLANK, 200, 20, -1, 0}, {R, 40, 40, -1, 0}, {R, 40, 40, -1, 0}, {PLANK, 150, 20, -1, 0},
          {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 23: letters on a ramp.
        {{{SLOPE_R, 140, 100, 120, 40, -1, 0}, {R, 250, 90, 100, 40, -1, 0}},
         {{SHAPE_L, 70, 70, 14, 0}, {SHAPE_LL, 50, 75, 25, 0}, {SHAPE_7, 75, 100, 25, 0},
          {SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0}}},
        // 24: a narrow pillar.
        {{{R, 170, 110, 40, 100, -1, 0}},
         {{PLANK, 160, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0},
          {R, 30, 30, -1, 0}, {PLANK, 120, 20, -1, 0}, {R, 40, 40, -1, 0}}},
        // 25: steps and rolling discs.
        {{{R, 120, 90, 60, 60, -1, 0}, {TRI2, 180, 90, 60, 60, -1, 0}, {R, 240, 90, 60, 60, -1, 0}},
         {{C, -1, -1, 40, 0}, {R, 40, 40, -1, 0}, {TRI2, 60, 60, -1, kHalf}, {C, -1, -1, 30, 0},
          {PLANK, 200, 20, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 26: a heap of small blocks.
        {{{R, 150, 90, 140, 40, -1, 0}},
         join({repeat({R, 20, 20, -1, 0}, 6), {{PLANK, 140, 20, -1, 0}}, repeat({R, 20, 20, -1, 0}, 5),
               {{TRI, 100, 50, -1, 0}}})},
        // 27: stands on a tilted shelf.
        {{{PLANK, 170, 90, 220, 30, -1, -kSixteenth}, {R, 60, 130, 30, 60, -1, 0}},
         {{SHAPE_UGONG, 60, 80, 20, 0}, {R, 40, 40, -1, 0}, {PLANK, 150, 20, -1, 0}, {SHAPE_UGONG, 60, 80, 20, 0},
          {R, 30, 30, -1, 0}}},
        // 28: long planks over two posts.
        {{{R, 130, 60, 30, 120, -1, 0}, {R, 330, 60, 30, 120, -1, 0}},
         {{PLANK, 240, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 200, 20, -1, 0},
          {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 160, 20, -1, 0}, {C, -1, -1, 30, 0}}},
        // 29: every letter at once.
        {{{R, 170, 90, 160, 40, -1, 0}},
         {{SHAPE_SHI, 75, 75, 15, 0}, {SHAPE_GONG, 60, 80, 20, 0}, {SHAPE_T2, 60, 100, 20, 0},
          {SHAPE_7, 60, 80, 20, 0}, {SHAPE_LL, 40, 60, 20, 0}, {SHAPE_AO, 50, 50, -1, 0},
          {SHAPE_L, 50, 50, 10, 0}}},
        // 30: the grand pile.
        {{{R, 130, 50, 160, 40, -1, 0}, {TRI2, 235, 55, 50, 50, -1, kQuarter}},
         join({{{PLANK, 200, 20, -1, 0}}, repeat({R, 40, 40, -1, 0}, 3), {{TRI, 100, 50, -1, 0}},
               {{SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0}, {SHAPE_GONG, 75, 100, 25, 0}},
               {{PLANK, 160, 20, -1, 0}}, repeat({C, -1, -1, 25, 0}, 2), {{SHAPE_T2, 60, 100, 20, 0}},
               {{TRI2, 40, 40, -1, 0}, {SHAPE_XIEPO2, 80, 20, -1, 0}}})},
    };
    return table;
}

}  // namespace

const LevelDescription* levelDescription(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &levels()[static_cast<size_t>(level - 1)];
}

eng::Vec2 sceneryOffset(int level) {
    const Offset& o = kOffsets[(level >= 1 && level <= kLevelCount) ? level : 0];
    return eng::Vec2(o.dx, o.dy);
}

}  // namespace balance
