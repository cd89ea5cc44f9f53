// light_help_test.cpp: the Light tutorial: its live copy of level 1, the scripted tap, the clock,
// the restart and the way back to the game.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/stage.h"
#include "light/light_help_layer.h"
#include "light_test_support.h"

using namespace light;
using namespace light_testing;
using testing_support::ScreenFixture;

namespace {

// Runs the tutorial scene on the headless stage and looks at it at set times after it was built.
// Tutorial resets the globals, stores a current level, runs the scene directly and steps one
// frame; until() then turns a time since the start into an advance by way of elapsed_. Times must
// therefore rise from call to call, and a tap sent straight to the stage must be followed by
// tapped(). The last test enters through a real game screen instead, because it checks the return
// to it.
class Tutorial {
public:
    // The level has to be in the store before the scene is built, since the scene picks its
    // background by it.
    explicit Tutorial(int level) {
        testing_support::resetGlobals();
        fx.store().setInt(app::gameKeys(app::kGameLight).currLevel, level);
        fx.t().stage().runWithScene(LightHelpLayer::scene(fx.navigation()));
        fx.t().step();
    }
    // Searches afresh on each call, so after the restart it gives the new layer while a pointer
    // kept from before does not.
    LightHelpLayer* help() { return fx.layer<LightHelpLayer>(); }
    __LIGHT_SPRITE_PROPERTY& plank() { return help()->board()->table.light_sprite_array[4]; }
    // Removal detaches the sprite and leaves the record in the table, so the parent is what tells.
    bool plankOnScreen() { return plank().sprite->parent() != nullptr; }
    // Advances to `seconds` since the tutorial was built (one frame has run).
    void until(float seconds) { fx.t().advance(seconds - elapsed_), elapsed_ = seconds; }
    // Books the two frames a tap takes; without it the next until() would run 2/60 s too far.
    void tapped() { elapsed_ += 2.0f / 60.0f; }

    ScreenFixture fx;

private:
    float elapsed_ = 1.0f / 60.0f;
};

}  // namespace

TEST(LightTutorial, ScriptedTapRemovesThePlankAndTheBulbLightsBeforeTheRestart) {
    Tutorial t(1);
    LightHelpLayer* first = t.help();
    EXPECT_EQ(first->board()->table.light_sprite_array_length, 7);
    // The scripted tap falls between 8.2 s and 8.4 s, so the two checks stand on either side of
    // it.
    t.until(8.2f);
    EXPECT_TRUE(t.plankOnScreen());
    EXPECT_TRUE(first->finger()->isVisible());
    t.until(8.4f);
    EXPECT_FALSE(t.plankOnScreen());
    EXPECT_FALSE(first->finger()->isVisible());
    t.until(9.6f);
    EXPECT_EQ(first->completionPending, 1);
    EXPECT_EQ(first->board()->bulbRecord()->sprite->fileName(), "bulb2.png");
    t.until(13.25f);
    EXPECT_TRUE(t.fx.t().logged("Haha Success"));
    // The old layer has stopped ticking but is still the running one; after the next advance,
    // first is only compared, not followed.
    EXPECT_FALSE(first->isScheduled(&LightHelpLayer::tick));
    EXPECT_EQ(t.fx.store().getInt(app::kSucceed, -1), -1);  // stores nothing
    t.until(13.5f);
    ASSERT_NE(t.help(), nullptr);
    EXPECT_NE(t.help(), first);
    EXPECT_TRUE(t.plankOnScreen());
    EXPECT_LT(t.help()->hint(1)->opacity(), 255);  // the lesson fades in again
    EXPECT_EQ(t.help()->hint(6)->opacity(), 0);
}

TEST(LightTutorial, TheScriptedTapFindsNothingWhenThePlankIsAlreadyGone) {
    Tutorial t(1);
    t.until(2.0f);
    // The plank's own point, tapped by the player about six seconds before the script gets there.
    t.fx.t().tap(275, 220);
    t.tapped();
    EXPECT_FALSE(t.plankOnScreen());
    EXPECT_TRUE(t.fx.t().audio().playedEffects().empty());  // silent here
    t.until(8.2f);
    const auto* lower = &t.help()->board()->table.light_sprite_array[2];
    const auto* upper = &t.help()->board()->table.light_sprite_array[5];
    ASSERT_NE(lower->sprite->parent(), nullptr);
    t.until(8.5f);
    // Nothing else under the finger's point was taken.
    EXPECT_NE(lower->sprite->parent(), nullptr);
    EXPECT_NE(upper->sprite->parent(), nullptr);
    EXPECT_FALSE(t.fx.t().logged("Failed"));
}

TEST(LightTutorial, ShowsLevelOneOverTheBackgroundOfTheCurrentLevel) {
    struct Case {
        int level;
        const char* background;
        bool moon;
    };
    const Case cases[] = {
        {5, "game2_3fg.png", true}, {3, "game2_2fg.png", false}, {1, "game2_1fg.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Tutorial t(c.level);
        eng::Node* screen = t.fx.screen();
        EXPECT_FALSE(testing_support::spritesShowing(screen, c.background).empty());
        // Either moon picture counts, so the check does not depend on which of them is showing.
        const bool moon = !testing_support::spritesShowing(screen, "game2_3moon1.png").empty() ||
                          !testing_support::spritesShowing(screen, "game2_3moon2.png").empty();
        EXPECT_EQ(moon, c.moon);
        // Slot 0 has level 1's position in every case, whatever level is stored.
        const auto& source = t.help()->board()->table.light_sprite_array[0];
        EXPECT_EQ(source.x, 105);
        EXPECT_EQ(source.y, 195);
        EXPECT_EQ(current_level_score, 1000);
    }
}

TEST(LightTutorial, BackButtonReturnsToThePausedGame) {
    LightScreen s(4);
    s.fx.t().advance(3.0f);
    // The score falls by one a second: 1000 less 3.
    EXPECT_EQ(current_level_score, 997);
    auto* game = s.game();
    eng::Node* helpButton = nullptr;
    for (auto* item : testing_support::findAll<eng::MenuItemImage>(s.fx.screen())) {
        if (item->normalImage()->fileName() == "gamehelp.png") helpButton = item;
    }
    ASSERT_NE(helpButton, nullptr);
    s.fx.tapNode(helpButton);
    s.fx.t().step();
    ASSERT_NE(s.fx.layer<LightHelpLayer>(), nullptr);
    // Opening the tutorial puts the shared score back to 1000, which is why the game later resumes
    // from there and not from 997.
    EXPECT_EQ(current_level_score, 1000);
    s.fx.t().advance(2.5f);
    EXPECT_EQ(current_level_score, 1000);  // the game stands still under the tutorial
    const size_t sounds = s.fx.t().audio().playedEffects().size();
    s.fx.t().tap(43, 25);
    s.fx.t().step();
    // The same pointer as before: the game layer was kept, not built again.
    EXPECT_EQ(s.fx.layer<LightGameLayer>(), game);
    EXPECT_EQ(s.fx.t().audio().playedEffects().size(), sounds + 1);
    s.fx.t().advance(2.0f);
    EXPECT_EQ(current_level_score, 998);
}
