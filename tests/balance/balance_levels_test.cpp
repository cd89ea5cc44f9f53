// The thirty levels as data: the traits every level keeps, and the shapes whose pictures scale
// by their width alone keeping the one proportion their picture is drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "balance/balance_levels.h"

using namespace balance;

namespace {
// Angles are in radians, near 0, 22.5, 45, 90, 135 and 180 degrees in either direction. The
// comparison is exact, so level data has to use these very literals: 0.7853804 passes, while the
// closer value for 45 degrees, 0.7853982, is refused.
bool allowedAngle(float a) {
    for (float v : {0.0f, 0.3926902f, 0.7853804f, 1.570761f, 2.356141f, 3.141522f}) {
        if (a == v || a == -v) return true;
    }
    return false;
}
}  // namespace

TEST(BalanceLevels, EveryTrayEntryKeepsItsKindsProportion) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto& tray = levelDescription(level)->tray;
        for (size_t i = 0; i < tray.size(); ++i) {
            const TrayPiece& p = tray[i];
            EXPECT_TRUE(keepsProportion(p.type, p.width, p.height, p.size))
                << "level " << level << " entry " << i << " " << shapeInfo(p.type)->picture << " " << p.width
                << ":" << p.height << ":" << p.size;
        }
    }
}

// T2 keeps 3:5:1, so a width of 60 calls for a height of 100 and a thickness of 20, and 25 breaks
// it. AO has to be square and takes no thickness, which is why its size is -1.
TEST(BalanceLevels, TheProportionCheckTellsAMismatch) {
    EXPECT_TRUE(keepsProportion(SHAPE_T2, 60, 100, 20));
    EXPECT_FALSE(keepsProportion(SHAPE_T2, 60, 100, 25));
    EXPECT_FALSE(keepsProportion(SHAPE_GONG, 75, 110, 25));
    EXPECT_TRUE(keepsProportion(SHAPE_AO, 50, 50, -1));
    EXPECT_FALSE(keepsProportion(SHAPE_AO, 50, 40, -1));
    EXPECT_TRUE(keepsProportion(SHAPE_RECT, 50, 17, -1));  // stretched in both axes: anything goes
}

TEST(BalanceLevels, EveryLevelKeepsTheSetsTraits) {
    const std::set<int> sceneryKinds = {SHAPE_RECT,  SHAPE_CIRCLE, SHAPE_TRIANGLE2,
                                        SHAPE_GUNZI, SHAPE_XIEPO,  SHAPE_XIEPO2};
    const std::set<int> notInTrays = {SHAPE_XIEPO, SHAPE_L2, SHAPE_U1, SHAPE_U2, SHAPE_T};
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelDescription* d = levelDescription(level);
        ASSERT_NE(d, nullptr);
        // The upper bound is reached: level nineteen hands out exactly 25 shapes.
        EXPECT_GE(d->tray.size(), 2u);
        EXPECT_LE(d->tray.size(), 25u);
        EXPECT_FALSE(d->scenery.empty());
        for (const SceneryPiece& p : d->scenery) {
            EXPECT_TRUE(sceneryKinds.count(p.type)) << p.type;
            EXPECT_TRUE(allowedAngle(p.angle)) << p.angle;
            // A disc is described by its diameter in size, with width and height unused, so it
            // needs its own range. The other scenery kinds are measured by width and height.
            if (p.type == SHAPE_CIRCLE) {
                EXPECT_GE(p.size, 15);
                EXPECT_LE(p.size, 64);
            } else {
                EXPECT_GT(p.width, 0);
                EXPECT_GT(p.height, 0);
            }
        }
        for (const TrayPiece& p : d->tray) {
            EXPECT_TRUE(isShapeKind(p.type)) << p.type;
            EXPECT_FALSE(notInTrays.count(p.type)) << p.type;
            EXPECT_TRUE(allowedAngle(p.angle)) << p.angle;
            const int w = p.width, h = p.height, t = p.size;
            // Which numbers matter depends on the kind. CIRCLE and UGONG are built from size
            // alone. GONG has a bar of thickness t at top and bottom, so 2t must stay below the
            // height to leave a web between them: 100 high and 25 thick leaves 50. In the L, LL,
            // T2 and SHI group, a thickness equal to the width or height would leave an arm of no
            // length.
            switch (p.type) {
            case SHAPE_CIRCLE: EXPECT_GT(t, 0); break;
            case SHAPE_UGONG: EXPECT_GT(t, 0); break;
            case SHAPE_GONG: EXPECT_LT(2 * t, h); break;
            case SHAPE_7: EXPECT_LT(2 * t, w); break;
            case SHAPE_L:
            case SHAPE_LL:
            case SHAPE_T2:
            case SHAPE_SHI:
                EXPECT_LT(t, h);
                EXPECT_LT(t, w);
                break;
            default: EXPECT_TRUE(w > 0 && h > 0); break;
            }
        }
    }
    // Levels count from 1, so 0 and 31 are the nearest numbers outside the range. Both give null,
    // which callers have to check before reading a tray.
    EXPECT_EQ(levelDescription(0), nullptr);
    EXPECT_EQ(levelDescription(31), nullptr);
}

TEST(BalanceLevels, LevelNineteenHandsOutTheTowerInItsOrder) {
    const auto& tray = levelDescription(19)->tray;
    ASSERT_EQ(tray.size(), 25u);
    // Each entry becomes one letter, so the whole order can be compared as a single string. A
    // letter needs both kind and size to match; a 40 block, for example, turns into '?' and fails
    // the comparison. The expected string holds 14 blocks, 3 planks, 1 triangle and 7 discs, which
    // makes 25.
    std::string order;
    for (const TrayPiece& p : tray) {
        if (p.type == SHAPE_RECT && p.width == 30 && p.height == 30)
            order += 'b';
        else if (p.type == SHAPE_GUNZI && p.width == 150 && p.height == 20)
            order += 'p';
        else if (p.type == SHAPE_TRIANGLE && p.width == 169 && p.height == 84)
            order += 't';
        else if (p.type == SHAPE_CIRCLE && p.size == 30)
            order += 'd';
        else
            order += '?';
    }
    EXPECT_EQ(order, "bbbbpbbbbpbbbbpbbtddddddd");
}

TEST(BalanceLevels, TheGivenLevelsStandAsWritten) {
    const LevelDescription* one = levelDescription(1);
    ASSERT_EQ(one->scenery.size(), 1u);
    EXPECT_EQ(one->scenery[0].x, 160.0f);
    EXPECT_EQ(one->scenery[0].width, 90);
    ASSERT_EQ(one->tray.size(), 6u);
    EXPECT_EQ(one->tray[0].type, SHAPE_T2);
    EXPECT_EQ(one->tray[5].width, 15);
    const LevelDescription* two = levelDescription(2);
    EXPECT_EQ(two->scenery[1].angle, -0.7853804f);
    EXPECT_EQ(two->tray[1].size, 100);
    EXPECT_EQ(levelDescription(10)->scenery.size(), 5u);
    EXPECT_EQ(levelDescription(10)->tray.size(), 10u);
    const auto& sixteen = levelDescription(16)->tray;
    ASSERT_EQ(sixteen.size(), 9u);
    // Entries 3, 4 and 7 are handed out upside down. The exact comparison means a half turn
    // written as the negative angle would count as not flipped.
    const bool flipped[] = {false, false, false, true, true, false, false, true, false};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(sixteen[i].angle == 3.141522f, flipped[i]) << i;
    const eng::Vec2 offsets[] = {{80, -60}, {100, -30}, {90, -30}, {80, -30}};
    const int given[] = {1, 2, 10, 16};
    // Offsets and level numbers are paired by index, so the two arrays must be changed together.
    // Level 0 has no description yet still gets an offset, the fallback (80, -30).
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sceneryOffset(given[i]), offsets[i]);
    EXPECT_EQ(sceneryOffset(28), eng::Vec2(50, 0));
    EXPECT_EQ(sceneryOffset(0), eng::Vec2(80, -30));
}

// At the tray's fixed icon scales a 30 and a 40 block, or two planks, look alike.
TEST(BalanceLevels, ADesignedTrayHandsOutOneSizeOfEachKind) {
    for (int level = 1; level <= kLevelCount; ++level) {
        // These four are the levels whose data is pinned in the test above; they may mix sizes of
        // one kind.
        if (level == 1 || level == 2 || level == 10 || level == 16) continue;
        std::map<int, std::tuple<int, int, int>> sizes;
        for (const TrayPiece& p : levelDescription(level)->tray) {
            const auto size = std::make_tuple(p.width, p.height, p.size);
            // emplace leaves an existing entry alone, so seen is the first size met for the kind.
            // With a 30 block followed by a 40 block, the map still holds 30 and the second entry
            // fails.
            const auto seen = sizes.emplace(p.type, size).first->second;
            EXPECT_EQ(seen, size) << "level " << level << " hands out two sizes of "
                                  << shapeInfo(p.type)->picture;
        }
    }
}
