// How a Balance level ends: the fall test, the ten-second countdown after the last drop and
// the three-second shortcut once the whole world rests.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/navigation.h"
#include "balance_test_support.h"
#include "engine/labels.h"

using namespace balance;
using balance_testing::openBalanceLevel;
using balance_testing::resultsShown;
using balance_testing::trayOf;
using testing_support::ScreenFixture;

namespace {

int linesEqual(ScreenFixture& f, const std::string& text) {
    const auto& lines = f.t().logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

/// Runs frames until the results screen shows; returns the seconds it took, or -1.
float secondsUntilResults(ScreenFixture& f, float limit) {
    for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
        f.t().step();
        if (resultsShown(f)) return frame / 60.0f;
    }
    return -1.0f;
}

/// The empty level's screen with a plank and one block resting on it, built before its first
/// frame so the block is there when everything counts as dropped.
BalanceGameLayer* openRestingBlock(ScreenFixture& f, b2Body** block) {
    testing_support::resetGlobals();
    f.store().setInt(app::gameKeys(app::kGameBalance).currLevel, 0);
    f.t().stage().runWithScene(f.navigation().buildScreen(app::Screen::Game, app::kGameBalance));
    f.t().setDrawEvery(30);
    auto* layer = f.layer<BalanceGameLayer>();
    layer->board()->addStaticBodyWithType(SHAPE_GUNZI, eng::Vec2(160, 130), 200, 20, -1, 0.0f);
    auto picture = eng::Sprite::create("Rect.png");
    layer->addChild(picture);
    layer->board()->addDynamicBodyWithType(SHAPE_RECT, picture.get(), eng::Vec2(340, 126), 30, 30, -1, 0.0f);
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) *block = b;
    }
    (*block)->SetSleepingAllowed(false);
    return layer;
}

}  // namespace

TEST(BalanceRules, TwoShapesFallenInOneFrameLoseTheLevelOnce) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 2);
    // Both shapes of the level, dropped left of the planks.
    f.t().down(150, 250);
    f.t().up(150, 250);
    f.t().down(150, 250);
    f.t().up(150, 250);
    EXPECT_EQ(layer->completionPending, 1);  // every shape dropped: the countdown is armed
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) b->SetTransform(b2Vec2(b->GetPosition().x, -1.0f), 0.0f);
    }
    f.t().step(2);
    ASSERT_TRUE(resultsShown(f));
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 0);
    EXPECT_EQ(linesEqual(f, "Poor Failed"), 1);
    EXPECT_EQ(linesEqual(f, "Failed"), 1);
    EXPECT_FALSE(f.t().logged("Haha Success"));
}

TEST(BalanceRules, ADroppedShapeIsLostOnlyOnceItsCentreIsBelowTheScreen) {
    ScreenFixture f;
    openBalanceLevel(f, 1);
    f.t().down(470, 200);
    f.t().up(470, 200);
    auto t2 = trayOf(f)[0].sprite.lock();  // kept alive past its screen
    int frames = 0;
    for (; frames < 300 && !resultsShown(f); ++frames) {
        EXPECT_GE(t2->position().y, 0.0f);
        f.t().step();
    }
    ASSERT_TRUE(resultsShown(f));
    EXPECT_GT(frames, 30);
    EXPECT_LT(t2->position().y, 0.0f);  // the frame that took it below the edge lost the level
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 0);
}

TEST(BalanceRules, ThePendingWinEndsTenSecondsAfterTheLastDropOrThreeOnceAllRests) {
    struct Case {
        float sleepFrom;  // seconds after which the block may sleep; < 0 never
        float winFrom, winTo;
    };
    // Resting from the start or by 2.5 s: won at 3 s. Resting at 5.5 s: at once. Never: 10 s.
    const Case cases[] = {
        {0.0f, 2.95f, 3.05f}, {2.0f, 2.95f, 3.05f}, {5.0f, 5.45f, 5.6f}, {-1.0f, 9.95f, 10.05f}};
    for (const Case& c : cases) {
        ScreenFixture f;
        b2Body* block = nullptr;
        openRestingBlock(f, &block);
        if (c.sleepFrom == 0.0f) block->SetSleepingAllowed(true);
        float seconds = -1.0f;
        for (int frame = 1; frame <= 12 * 60 && seconds < 0; ++frame) {
            if (c.sleepFrom > 0 && frame == static_cast<int>(c.sleepFrom * 60))
                block->SetSleepingAllowed(true);
            f.t().step();
            if (resultsShown(f)) seconds = frame / 60.0f;
        }
        EXPECT_GE(seconds, c.winFrom) << "sleep from " << c.sleepFrom;
        EXPECT_LE(seconds, c.winTo) << "sleep from " << c.sleepFrom;
        EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 1);
        EXPECT_EQ(f.t().logged("all placed and sleeped"), c.sleepFrom >= 0.0f);
    }
}

TEST(BalanceRules, TheClockCountsDownFromTenWhileThePileMoves) {
    ScreenFixture f;
    b2Body* block = nullptr;
    BalanceGameLayer* layer = openRestingBlock(f, &block);
    f.t().step();
    EXPECT_EQ(layer->completionPending, 1);
    auto* clock = layer->getChildByTag(play::GameLayer::kClockTag);
    EXPECT_FALSE(clock->isVisible());
    std::vector<std::string> shown;
    for (int second = 1; second <= 9; ++second) {
        f.t().advance(1.0f);
        ASSERT_TRUE(clock->isVisible());
        shown.push_back(
            dynamic_cast<eng::LabelAtlas*>(clock->getChildByTag(play::GameLayer::kClockLabelTag))->string());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_FALSE(resultsShown(f));
    f.t().advance(1.05f);
    EXPECT_TRUE(resultsShown(f));
    EXPECT_EQ(current_level_score, 990);
}

TEST(BalanceRules, AShapeFallingDuringTheCountdownStillLoses) {
    ScreenFixture f;
    b2Body* block = nullptr;
    BalanceGameLayer* layer = openRestingBlock(f, &block);
    f.t().step();
    ASSERT_EQ(layer->completionPending, 1);
    // The empty level's tray has no entry; give it one dropped shape to watch, then push it off.
    trayOf(f)[0].type = SHAPE_PLACED;
    trayOf(f)[0].sprite = std::static_pointer_cast<eng::Sprite>(
        reinterpret_cast<eng::Sprite*>(block->GetUserData().pointer)->shared_from_this());
    f.t().advance(2.0f);
    block->SetLinearVelocity(b2Vec2(8.0f, 2.0f));
    const float seconds = secondsUntilResults(f, 6.0f);
    ASSERT_GT(seconds, 0.0f);
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 0);
    EXPECT_TRUE(f.t().logged("Poor Failed"));
}

TEST(BalanceRules, AnEmptyLevelIsWonThreeSecondsAfterItStarts) {
    ScreenFixture f;
    openBalanceLevel(f, 0);
    const float seconds = secondsUntilResults(f, 5.0f);
    EXPECT_NEAR(seconds, 3.0f, 0.05f);
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 1);
    EXPECT_TRUE(f.t().logged("Haha Success"));
}
