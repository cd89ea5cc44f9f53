// balance_levels.cpp: the thirty Balance levels as data. Scenery positions are design points,
// shifted on the screen by the level's offset; sizes in points (-1 unused); angles in radians
// as multiples of the level data's eighth and sixteenth of a turn.
#include "balance/balance_levels.h"

namespace balance {

namespace {

// clang-format off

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
        {{{R, 100, 100, 60, 60, -1, 0}},
         {{PLANK, 180, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 4: a wedge props two stacked blocks and a flipped wedge caps them.
        {{{R, 200, 70, 96, 40, -1, 0}},
         {{R, 50, 50, -1, 0}, {TRI2, 50, 50, -1, 0}, {R, 50, 50, -1, 0}, {TRI2, 50, 50, -1, kHalf}}},
        // 5: blocks on a slope stop the rolling discs.
        {{{SLOPE_R, 255, 100, 180, 60, -1, 0}},
         {{R, 30, 30, -1, 0}, {C, -1, -1, 40, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 40, 0}, {R, 30, 30, -1, 0}}},
        // 6: a bridge on raised posts carries a block and a disc.
        {{{R, 100, 100, 40, 40, -1, 0}, {R, 280, 100, 40, 40, -1, 0}},
         {{R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 240, 20, -1, 0}, {R, 30, 30, -1, 0},
          {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 7: stacked blocks hold the disc against a wedge leg; a short table top rests on the points of two legs.
        {{{PLANK, 200, 80, 200, 20, -1, 0}},
         {{R, 30, 30, -1, 0}, {TRI, 80, 40, -1, 0}, {C, -1, -1, 30, 0}, {TRI, 80, 40, -1, 0}, {R, 30, 30, -1, 0},
          {PLANK, 88, 20, -1, 0}, {R, 30, 30, -1, 0}}},
        // 8: a wedge point down fills the notch.
        {{{R, 165, 90, 200, 20, -1, 0}, {TRI2, 140, 125, 50, 50, -1, 0},
          {TRI2, 190, 125, 50, 50, -1, kQuarter}},
         {{R, 30, 30, -1, 0}, {TRI, 100, 50, -1, kHalf}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0},
          {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}}},
        // 9: a short plank over two fixed logs, one chocked by a wedge.
        {{{C, 25, 100, -1, -1, 48, 0}, {C, 195, 100, -1, -1, 48, 0}, {TRI2, 239, 96, 40, 40, -1, 0}},
         {{PLANK, 180, 20, -1, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 10: a staircase of wedges.
        {{{R, 240, 40, 45, 45, -1, 0}, {TRI2, 285, 85, 45, 45, -1, 0}, {TRI2, 240, 130, 45, 45, -1, 0},
          {TRI2, 195, 175, 45, 45, -1, 0}, {TRI2, 150, 220, 45, 45, -1, 0}},
         join({repeat({PLANK, 165, 45, -1, 0}, 3), repeat({R, 45, 45, -1, 0}, 4), {{TRI, 169, 84, -1, 0}},
               repeat({C, -1, -1, 45, 0}, 2)})},
        // 11: a ramp balanced on a narrow block tilts a deck; blocks along it hold the discs, the last only just finding room at the top.
        {{{R, 90, 90, 33, 40, -1, 0}},
         {{SLOPE_R, 100, 25, -1, 0}, {PLANK, 140, 20, -1, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0},
          {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 12: two stands only just fit on a tilted shelf and carry a deck as steep; a block at its low end stops the disc.
        {{{PLANK, 142.2f, 80.8f, 132, 30, -1, -kSixteenth}},
         {{SHAPE_UGONG, 60, 80, 20, 0}, {SHAPE_UGONG, 60, 80, 20, 0}, {PLANK, 150, 20, -1, -kSixteenth},
          {R, 30, 30, -1, -kSixteenth}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, -kSixteenth}, {R, 30, 30, -1, -kSixteenth}}},
        // 13: letters stand side by side on a base just wide enough for two.
        {{{R, 120, 60, 119, 40, -1, 0}},
         {{SHAPE_T2, 60, 100, 20, kHalf}, {SHAPE_GONG, 60, 80, 20, 0}, {SHAPE_L, 70, 70, 14, 0},
          {SHAPE_UGONG, 60, 80, 20, 0}, {SHAPE_7, 60, 80, 20, 0}, {R, 30, 30, -1, 0}}},
        // 14: the stop holds a wedge on the steep slope; the wedge makes a floor and the stop carries a tower of three.
        {{{PLANK, 185, 145, 140, 20, -1, -kEighth}, {R, 245, 107, 20, 24, -1, 0}},
         {{R, 30, 30, -1, 0}, {TRI2, 50, 50, -1, kHalf}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0},
          {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 15: a notched block saddles a log; a block on the plank answers the weight of a slope.
        {{{C, 120, 70, -1, -1, 44, 0}},
         {{SHAPE_AO, 60, 60, -1, kHalf}, {PLANK, 150, 20, -1, 0}, {SLOPE_R, 80, 20, -1, 0}, {C, -1, -1, 30, 0},
          {R, 30, 30, -1, 0}}},
        // 16: a pyramid of wedges on one plank.
        {{{PLANK, 160, 90, 200, 40, -1, 0}},
         {{TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, kHalf},
          {TRI, 63, 31, -1, kHalf}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, 0}, {TRI, 63, 31, -1, kHalf},
          {TRI, 63, 31, -1, 0}}},
        // 17: two hooks hang on thin posts and carry a plank between them.
        {{{R, 75, 70, 12, 80, -1, 0}, {R, 175, 60, 12, 60, -1, 0}},
         {{SHAPE_7, 60, 80, 20, 0}, {SHAPE_LL, 40, 60, 20, kHalf}, {PLANK, 135, 20, -1, 0}, {R, 30, 30, -1, 0},
          {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 18: a bridge from a thin post to a wide block only just spans the gap; discs between blocks.
        {{{R, 15, 90, 6, 40, -1, 0}, {R, 241, 90, 40, 40, -1, 0}},
         {{PLANK, 208, 20, -1, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0},
          {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 19: a three-storey tower on four pegs, a roof, and discs in a basin.
        {{{R, 22, 20, 8, 40, -1, 0}, {R, 54, 20, 8, 40, -1, 0}, {R, 86, 20, 8, 40, -1, 0},
          {R, 118, 20, 8, 40, -1, 0}, {PLANK, 185, 95, 130, 16, -1, -kEighth},
          {PLANK, 265, 95, 130, 16, -1, kEighth}},
         join({repeat({R, 30, 30, -1, 0}, 4), {{PLANK, 150, 20, -1, 0}}, repeat({R, 30, 30, -1, 0}, 4),
               {{PLANK, 150, 20, -1, 0}}, repeat({R, 30, 30, -1, 0}, 4), {{PLANK, 150, 20, -1, 0}},
               repeat({R, 30, 30, -1, 0}, 2), {{TRI, 169, 84, -1, 0}}, repeat({C, -1, -1, 30, 0}, 7)})},
        // 20: I-beams stand as pillars under a deck.
        {{{R, 50, 45, 20, 30, -1, 0}, {R, 190, 45, 20, 30, -1, 0}},
         {{SHAPE_GONG, 60, 80, 20, 0}, {SHAPE_GONG, 60, 80, 20, 0}, {PLANK, 200, 20, -1, 0}, {R, 30, 30, -1, 0},
          {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 21: the plank only just reaches from the pillar stand to a thin far post, so it must land exactly.
        {{{R, 120, 80, 24, 40, -1, 0}, {R, 312, 145, 8, 70, -1, 0}},
         {{SHAPE_UGONG, 60, 80, 20, 0}, {PLANK, 160, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0},
          {C, -1, -1, 30, 0}, {C, -1, -1, 30, 0}}},
        // 22: a cross hangs its foot between a block and a log and carries a deck on its arms.
        {{{R, 69, 80, 40, 40, -1, 0}, {C, 143, 68, -1, -1, 64, 0}},
         {{SHAPE_SHI, 75, 75, 15, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 150, 20, -1, 0},
          {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 23: three blocks on three thin posts carry one long plank.
        {{{R, 30, 70, 10, 40, -1, 0}, {R, 120, 70, 10, 40, -1, 0}, {R, 210, 70, 10, 40, -1, 0}},
         {{R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 220, 20, -1, 0},
          {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 24: one narrow pillar, braced by a wedge at its foot, carries a tree of planks.
        {{{R, 120, 90, 12, 100, -1, 0}, {TRI2, 84, 70, 60, 60, -1, kQuarter}},
         {{PLANK, 160, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {PLANK, 160, 20, -1, 0},
          {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0}}},
        // 25: steps down a wedge: blocks hold the discs on each step.
        {{{R, 40, 90, 60, 60, -1, 0}, {TRI2, 100, 90, 60, 60, -1, 0}, {R, 158, 75, 56, 30, -1, 0}},
         {{C, -1, -1, 40, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 40, 0}, {R, 30, 30, -1, 0},
          {PLANK, 200, 20, -1, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 40, 0}}},
        // 26: two towers on narrow posts share one roof.
        {{{R, 0, 70, 11, 40, -1, 0}, {R, 200, 70, 11, 40, -1, 0}},
         {{R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0},
          {R, 30, 30, -1, 0}, {PLANK, 210, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0},
          {TRI, 100, 50, -1, 0}}},
        // 27: notched blocks balanced on two thin posts cradle the discs under a deck.
        {{{R, 40, 80, 10, 60, -1, 0}, {R, 200, 80, 10, 60, -1, 0}},
         {{SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0}, {SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0},
          {PLANK, 200, 20, -1, 0}, {C, -1, -1, 30, 0}}},
        // 28: two storeys of planks that only just reach their tall posts, one braced at its foot.
        {{{R, 49, 60, 8, 120, -1, 0}, {R, 251, 60, 8, 120, -1, 0}, {TRI2, 274, 20, 40, 40, -1, 0}},
         {{PLANK, 200, 20, -1, 0}, {R, 30, 30, -1, 0}, {C, -1, -1, 30, 0}, {R, 30, 30, -1, 0},
          {PLANK, 200, 20, -1, 0}, {R, 30, 30, -1, 0}, {R, 30, 30, -1, 0}}},
        // 29: every letter at once.
        {{{R, 120, 90, 130, 40, -1, 0}},
         {{SHAPE_GONG, 60, 80, 20, 0}, {SHAPE_SHI, 75, 75, 15, kEighth}, {SHAPE_T2, 60, 100, 20, kHalf},
          {SHAPE_7, 60, 80, 20, 0}, {SHAPE_LL, 40, 60, 20, 0}, {SHAPE_AO, 50, 50, -1, 0},
          {SHAPE_L, 50, 50, 10, 0}}},
        // 30: the grand pile on a plank that only just spans its two posts.
        {{{R, -48, 50, 6, 40, -1, 0}, {R, 148, 50, 6, 40, -1, 0}, {TRI2, 185, 55, 50, 50, -1, kQuarter}},
         {{PLANK, 200, 20, -1, 0}, {R, 40, 40, -1, 0}, {R, 40, 40, -1, 0}, {R, 40, 40, -1, 0},
          {TRI, 100, 50, -1, 0}, {SHAPE_AO, 60, 60, -1, 0}, {C, -1, -1, 30, 0},
          {SHAPE_GONG, 60, 80, 20, 0}, {PLANK, 200, 20, -1, 0}, {C, -1, -1, 30, 0}, {C, -1, -1, 30, 0},
          {SHAPE_T2, 60, 100, 20, 0}, {TRI2, 40, 40, -1, 0}, {SLOPE_R, 80, 20, -1, 0}}},
    };
    return table;
}

// clang-format on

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
