// The results screen: the best-score rule, stars, the button rows and where they lead.
#include <gtest/gtest.h>

#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/menu.h"
#include "engine/store.h"
#include "screen_fixture.h"
#include "screens/complete_layer.h"
#include "screens/page_layer.h"

using namespace eng;
using namespace testing_support;
using screens::CompleteLayer;

namespace {

// Puts the game into the state a level leaves behind and opens the results on it. The game, level
// and score travel in globals, the outcome in the store; all of them have to be set before open(),
// which builds the screen from them. Call it after resetGlobals(), which would wipe the globals.
void finish(ScreenFixture& f, int game, int level, int score, bool won) {
    sceneflag = game;
    current_level = level;
    current_level_score = score;
    f.store().setInt(app::kSucceed, won ? 1 : 0);
    f.open(app::Screen::Results);
}

// Lists the buttons in the order of the tree: menu, replay, then next if there is one. The tests
// below rely on it when they take front() as menu, [1] as replay and back() as next.
std::vector<std::string> buttons(ScreenFixture& f) {
    std::vector<std::string> out;
    for (MenuItemImage* item : findAll<MenuItemImage>(f.screen()))
        out.push_back(item->normalImage()->fileName());
    return out;
}

// The game and level label, such as "2/15", can use the same digits picture, so a text with a
// slash is skipped. Returns "" if no label is left.
std::string bestLabel(ScreenFixture& f) {
    for (LabelAtlas* l : findAll<LabelAtlas>(f.screen())) {
        if (l->fileName() == "num.png" && l->string().find('/') == std::string::npos) return l->string();
    }
    return "";
}

}  // namespace

TEST(StarRule, ScoresGiveStarsAboveTheThresholds) {
    // The limits are inclusive: 980 gives three stars and 979 two, 970 two and 969 one, 960 one
    // and 959 none. A negative score gives none.
    const std::pair<int, int> cases[] = {{1000, 3}, {980, 3}, {979, 2}, {970, 2}, {969, 1},
                                         {965, 1},  {960, 1}, {959, 0}, {0, 0},   {-20, 0}};
    for (auto [score, stars] : cases) EXPECT_EQ(app::starsForScore(score), stars) << score;
}

TEST(StoreKeys, OnlyOpenLevelsAndBestScoresAreProgressThatGrows) {
    // A key grows only with a known game prefix and, for a best score, a level number:
    // "RED_BESTSCORE_" lacks the number, "PASSED_LEVEL" the prefix, and "BLUE" is no game.
    const std::pair<const char*, bool> cases[] = {
        {"STACK_PASSED_LEVEL", true}, {"RED_PASSED_LEVEL", true},   {"LIGHT_PASSED_LEVEL", true},
        {"RED_BESTSCORE_7", true},    {"LIGHT_BESTSCORE_20", true}, {"STACK_BESTSCORE_1", true},
        {"RED_BESTSCORE_", false},    {"SUCCEED", false},           {"MUSIC_ON", false},
        {"CURR_PAGE", false},         {"RED_CURR_LEVEL", false},    {"LIGHT_CURR_PAGE", false},
        {"PASSED_LEVEL", false},      {"BLUE_BESTSCORE_1", false},
    };
    for (auto [key, growing] : cases) EXPECT_EQ(app::isGrowingKey(key), growing) << key;
}

TEST(Results, TheBestScoreRule) {
    struct Case {
        const char* name;
        int storedBest;  // 0: never won
        int score;
        int bestAfter;
        bool flushed;
        int bigStars, smallStars;
    };
    // The big stars rate the score just made, the small ones the best after it. In "worse keeps
    // the best" 970 earns two big stars while the kept 990 shows three small ones; in "better" 982
    // is both, so each row shows three. A first win is stored even when it earns no star, as 955
    // does.
    const Case cases[] = {
        {"first win, any score", 0, 955, 955, true, 0, 0},
        {"better", 975, 982, 982, true, 3, 3},
        {"worse keeps the best", 990, 970, 990, false, 2, 3},
        {"equal is not a record", 975, 975, 975, false, 2, 2},
        {"a negative best is overwritten", -5, -3, -3, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        // A stored best of 0 stands for a key that was never written, so it is left out of the
        // store.
        if (c.storedBest != 0) f.store().setInt("RED_BESTSCORE_4", c.storedBest);
        // Puts the starting best on disk. Without this the restart below would lose it, and a
        // result that rightly writes nothing could not be told from a lost value.
        f.store().flush();
        finish(f, app::kGameRed, 4, c.score, true);
        EXPECT_EQ(f.store().getInt("RED_BESTSCORE_4"), c.bestAfter);
        // The label shows the best after this result: with 975 stored and 982 scored it reads 982,
        // so the record has to be updated before the label gets its text.
        EXPECT_EQ(bestLabel(f), std::to_string(c.bestAfter));
        EXPECT_EQ(spritesShowing(f.screen(), "bigstar_focus.png").size(), size_t(c.bigStars));
        EXPECT_EQ(spritesShowing(f.screen(), "star_focus.png").size(), size_t(c.smallStars));
        // What reached the disk: a restart without a flush keeps only what was flushed.
        f.restart();
        EXPECT_EQ(f.store().getInt("RED_BESTSCORE_4"), c.flushed ? c.bestAfter : c.storedBest);
    }
}

TEST(Results, SuccessShowsGameLevelScoreAndPlaysTheWinJingle) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("SOUND_ON", 1);
    finish(f, app::kGameRed, 15, 987, true);
    std::vector<std::string> texts;
    for (LabelAtlas* l : findAll<LabelAtlas>(f.screen())) texts.push_back(l->string());
    // The game is shown by a number counted from 1, so kGameRed reads 2, followed by the level.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2/15"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "987"), texts.end());
    EXPECT_EQ(f.t().audio().playedEffects(), std::vector<std::string>{"win.mp3"});
    EXPECT_EQ(findAll<LabelTTF>(f.screen()).size(), 1u) << "the SCORE caption, in English";
    EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
}

TEST(Results, ButtonRows) {
    struct Case {
        int game, level;
        bool won;
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> three{"resultmenu.png", "resultreplay.png", "resultnext.png"};
    const std::vector<std::string> two{"resultmenu.png", "resultreplay.png"};
    // Next needs both a win and a level to follow: the last one is 30 for Balance and Red and 20
    // for Light. Level 3 of Red has a successor but was lost, so it shows two buttons.
    const Case cases[] = {
        {app::kGameBalance, 29, true, three}, {app::kGameBalance, 30, true, two},
        {app::kGameRed, 30, true, two},       {app::kGameLight, 20, true, two},
        {app::kGameLight, 19, true, three},   {app::kGameRed, 3, false, two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + "/" + std::to_string(c.level));
        resetGlobals();
        ScreenFixture f;
        finish(f, c.game, c.level, 990, c.won);
        EXPECT_EQ(buttons(f), c.buttons);
    }
}

TEST(Results, NextStoresTheFollowingLevelAndReplayKeepsIt) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("STACK_CURR_LEVEL", 29);
    finish(f, app::kGameBalance, 29, 990, true);
    // Level 29 was won and 30 follows, so the last button is Next.
    auto next = findAll<MenuItemImage>(f.screen()).back();
    f.tapNode(next);
    EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL"), 30);
    EXPECT_EQ(current_level, 30) << "the new game screen read the stored level";
    // The test does not flush, so the 30 survives only if Next did.
    f.restart();
    EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL"), 30) << "and it was flushed";

    finish(f, app::kGameBalance, 30, 990, true);
    auto replay = findAll<MenuItemImage>(f.screen())[1];
    f.tapNode(replay);
    EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL"), 30);
    // finish() left 990 in this global; the 1000 shows that Replay started a new game.
    EXPECT_EQ(current_level_score, 1000);
}

TEST(Results, NextPressedByTwoFingersOpensOneLevelAndNeverOnePastTheLast) {
    struct Case {
        const char* name;
        int storedLevel;  ///< the current-level key before Next
        int expected;
    };
    // Level 19 of Light's 20 was won; the key may hold 20 already (from a damaged or older save).
    const Case cases[] = {{"as the win left it", 19, 20}, {"already at the last level", 20, 20}};
    // Two touches go down on Next in one frame and up in another. From 19 the key must become 20;
    // a step for each finger would make it 21, past Light's last level. From 20 it must stay at
    // 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        f.store().setInt("LIGHT_CURR_LEVEL", c.storedLevel);
        finish(f, app::kGameLight, 19, 990, true);
        // Taken before any touch, since the press replaces the screen that holds the button.
        const Vec2 at = centreOf(findAll<MenuItemImage>(f.screen()).back());
        ASSERT_EQ(findAll<MenuItemImage>(f.screen()).back()->normalImage()->fileName(), "resultnext.png");
        f.t().stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, at));
        f.t().stage().queueEvent(InputEvent::touch(TouchPhase::Began, 2, Vec2(at.x + 4, at.y)));
        f.t().step();
        f.t().stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, at));
        f.t().stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 2, Vec2(at.x + 4, at.y)));
        f.t().step();
        EXPECT_EQ(f.store().getInt("LIGHT_CURR_LEVEL"), c.expected);
        EXPECT_EQ(current_level, c.expected);
        // An exact count: a second click would mean that the second finger had pressed the button
        // too.
        EXPECT_EQ(f.t().audio().playedEffects().size(), 2u) << "the win jingle and one click";
    }
}

TEST(Results, FailureStoresNothingAndMenuOpensTheLevelSelection) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("SOUND_ON", 1);
    finish(f, app::kGameLight, 7, 900, false);
    EXPECT_EQ(spritesShowing(f.screen(), "failbg.png").size(), 1u);
    EXPECT_EQ(f.t().audio().playedEffects(), std::vector<std::string>{"fail.mp3"});
    // After a win even a low first score is stored, as 955 is in TheBestScoreRule, so the missing
    // key is due to the loss and not to the 900.
    EXPECT_FALSE(f.store().has("LIGHT_BESTSCORE_7"));
    EXPECT_TRUE(spritesShowing(f.screen(), "bigstar.png").empty());
    // The first button is the menu button. For kGameLight it has to lead to LightPageLayer, the
    // level selection of that game.
    f.tapNode(findAll<MenuItemImage>(f.screen()).front());
    EXPECT_NE(f.layer<screens::LightPageLayer>(), nullptr);
}

TEST(Results, ChineseHasNoScoreCaption) {
    resetGlobals();
    ScreenFixture f;
    // Set after resetGlobals(), which puts it back to 0, and before finish(), because the pictures
    // are chosen while the screen is built.
    gLanguage = 1;
    finish(f, app::kGameBalance, 2, 990, true);
    EXPECT_TRUE(findAll<LabelTTF>(f.screen()).empty());
    EXPECT_EQ(spritesShowing(f.screen(), "successbg_CN.png").size(), 1u);
    // The language is a global that outlives the fixture, so it is put back for whatever runs
    // next.
    gLanguage = 0;
}
