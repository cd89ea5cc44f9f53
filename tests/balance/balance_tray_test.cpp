// The tray: building a level into the table and the row of waiting shapes.
#include <gtest/gtest.h>

#include "balance/balance_levels.h"
#include "balance_test_support.h"

using namespace balance;
using balance_testing::bodiesOf;
using balance_testing::openBalanceLevel;
using balance_testing::pictureOf;
using balance_testing::trayOf;
using testing_support::ScreenFixture;

// Entry i waits at x = 120 + 40 * i, so the sixth picture stands at 320. Each kind has its own
// icon scale, and the list of scales must stay in the same order as the list of pictures.
TEST(BalanceTray, LevelOneFillsTheTableAndLaysTheRowOut) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    const char* pictures[] = {"T2.png", "LL.png", "gong.png", "7.png", "Rect.png", "Rect.png"};
    const float scales[] = {0.3f, 0.15f, 0.3f, 0.3f, 0.3333333f, 0.3333333f};
    for (int i = 0; i < 6; ++i) {
        auto p = pictureOf(f, i);
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->fileName(), pictures[i]);
        EXPECT_EQ(p->position(), eng::Vec2(120.0f + 40.0f * i, 293.0f));
        EXPECT_FLOAT_EQ(p->scaleX(), scales[i]);
        EXPECT_EQ(p->zOrder(), 10);
        EXPECT_EQ(p->parent(), layer);
    }
    // The entry after the last shape has type SHAPE_NONE and no living picture, which marks the
    // end of the used part of the table.
    EXPECT_EQ(trayOf(f)[6].type, SHAPE_NONE);
    EXPECT_FALSE(trayOf(f)[6].sprite.lock());
    EXPECT_EQ(trayOf(f)[5].width, 15);
    EXPECT_EQ(layer->board()->waitingIndex(), 0);
    // Waiting shapes have no bodies, so the one static body belongs to the level itself.
    ASSERT_EQ(bodiesOf(layer->world(), b2_staticBody).size(), 1u);
    EXPECT_TRUE(testing_support::spritesShowing(f.screen(), "transbar.png").size() == 1);
}

// A drop moves pictures, not table entries: entry 1 keeps its index and its picture but slides
// from x 160 to 120, the slot that entry 0 left.
TEST(BalanceTray, TheRowClosesUpAfterADropAndKeepsLevelAngles) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 16);
    EXPECT_NEAR(pictureOf(f, 3)->rotation(), 3.141522f * -57.29578f, 1e-3f);  // arrives upside down
    EXPECT_FLOAT_EQ(pictureOf(f, 0)->rotation(), 0.0f);
    auto second = pictureOf(f, 1);
    EXPECT_EQ(second->position().x, 160.0f);
    f.t().down(300, 200);
    f.t().up(300, 200);
    EXPECT_EQ(trayOf(f)[0].type, SHAPE_PLACED);
    EXPECT_EQ(layer->board()->waitingIndex(), 1);
    EXPECT_EQ(pictureOf(f, 1), second);
    EXPECT_EQ(second->position().x, 120.0f);
    // Entry 8 stood at 120 + 40 * 8 = 440 and now stands at 400, so the whole row has closed up by
    // one slot, not just the next shape.
    EXPECT_EQ(pictureOf(f, 8)->position().x, 120.0f + 40.0f * 7);
}

// Index 9 gives 120 + 40 * 9 = 480. The row is not squeezed to fit; later shapes come into reach
// as earlier ones are dropped.
TEST(BalanceTray, ATenthShapeWaitsBeyondTheRightEdge) {
    ScreenFixture f;
    openBalanceLevel(f, 10);
    EXPECT_EQ(pictureOf(f, 9)->position().x, 480.0f);
    EXPECT_EQ(pictureOf(f, 9)->fileName(), "Circle.png");
}

// Zero, a negative number and one too large must all leave an empty world and table, with -1 as
// the waiting index when nothing waits.
TEST(BalanceTray, ALevelOutsideTheSetBuildsNothing) {
    for (int level : {0, -3, 31}) {
        ScreenFixture f;
        BalanceGameLayer* layer = openBalanceLevel(f, level);
        EXPECT_EQ(layer->world()->GetBodyCount(), 0) << level;
        EXPECT_EQ(trayOf(f)[0].type, SHAPE_NONE) << level;
        EXPECT_EQ(layer->board()->waitingIndex(), -1) << level;
    }
}

// Goes from a level with ten shapes to one with two, in the same fixture. Entries 2 to 9 would
// show up here if building only wrote over the entries it needs.
TEST(BalanceTray, RebuildingClearsTheTableLeftByTheLastScreen) {
    ScreenFixture f;
    openBalanceLevel(f, 10);
    ASSERT_EQ(trayOf(f)[9].type, SHAPE_CIRCLE);
    openBalanceLevel(f, 2);
    EXPECT_EQ(trayOf(f)[0].type, SHAPE_L);
    EXPECT_EQ(trayOf(f)[1].type, SHAPE_CIRCLE);
    EXPECT_EQ(trayOf(f)[1].size, 100);
    for (int i = 2; i < kTableSize; ++i) ASSERT_EQ(trayOf(f)[i].type, SHAPE_NONE) << i;
}

namespace {
// These levels are left out of the spacing check below.
bool givenLevel(int level) { return level == 1 || level == 2 || level == 10 || level == 16; }
}  // namespace

// Two wedges side by side, or a wedge beside a plank, would overlap at 40 points apart.
TEST(BalanceTray, NoIconOfADesignedLevelOverlapsItsNeighbourOrLeavesTheBar) {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (givenLevel(level)) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        ScreenFixture f;
        openBalanceLevel(f, level);
        const auto bars = testing_support::spritesShowing(f.screen(), "transbar.png");
        // Asserted, not expected, because the bar is indexed a few lines on.
        ASSERT_EQ(bars.size(), 1u);
        const size_t count = levelDescription(level)->tray.size();
        ASSERT_TRUE(pictureOf(f, 0));
        EXPECT_GE(pictureOf(f, 0)->boundingBox().minX(), bars[0]->boundingBox().minX());
        // Placed entries leave no gap, so every pair of neighbours in the list stands side by side.
        for (size_t i = 0; i + 1 < count; ++i) {
            const eng::Rect a = pictureOf(f, static_cast<int>(i))->boundingBox();
            const eng::Rect b = pictureOf(f, static_cast<int>(i + 1))->boundingBox();
            // Touching edges are allowed; the 0.01 points absorb float rounding.
            EXPECT_LE(a.maxX(), b.minX() + 0.01f) << "entries " << i << " and " << i + 1;
        }
    }
}
