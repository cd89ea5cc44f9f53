// The Red help page: its pictures, animated sample faces, and the way back to the game.
#include <gtest/gtest.h>

#include "engine/labels.h"
#include "engine/menu.h"
#include "red/red_help_layer.h"
#include "red_test_support.h"

using namespace eng;
using namespace red;
using namespace red_testing;
using testing_support::ScreenFixture;
using testing_support::spritesShowing;

namespace {

// Runs one frame between asking for the page and looking it up, so the result is whatever help
// layer is on the screen after that frame. The first test checks it for null before using it.
RedHelpLayer* openHelp(ScreenFixture& f, RedGameLayer* game) {
    game->help(nullptr);
    f.t().step();
    return f.layer<RedHelpLayer>();
}

// Reads the text in the bar instead of current_level_score, so a test can compare the two. Both
// lookups go by tag, and the results are cast and used without a null check, so the bar and its
// score label must already exist.
std::string scoreShown(RedGameLayer* game) {
    Node* bar = game->getChildByTag(play::GameLayer::kBarTag);
    return static_cast<LabelAtlas*>(bar->getChildByTag(play::GameLayer::kScoreTag))->string();
}

}  // namespace

TEST(RedHelp, ShowsPanelSamplesWithFacesAndBackButton) {
    struct Sample {
        const char* block;
        const char* face;
        float y;
    };
    // The rows stand 55 points apart, from 290 down to 125. The face numbers do not follow the row
    // order: the dark red block carries face 3 and the green one face 2.
    const Sample samples[] = {{"rect_red.png", "face1_1.png", 290},
                              {"rect_darkred.png", "face3_1.png", 235},
                              {"rect_green.png", "face2_1.png", 180},
                              {"rect_blue.png", "face4_1.png", 125}};
    for (int lang : {0, 1}) {
        ScreenFixture f;
        RedGameLayer* game = openRedLevel(f, 5);
        // Set after the level has opened and before the page is built, because the page's picture
        // names are expected to follow the language in force at that moment.
        gLanguage = lang;
        RedHelpLayer* help = openHelp(f, game);
        ASSERT_NE(help, nullptr);
        const std::string suffix = lang ? "_CN.png" : ".png";
        EXPECT_EQ(spritesShowing(help, "game1_3fg.png").size(), 0u);
        EXPECT_EQ(spritesShowing(help, "game1_2fg.png").size(), 1u) << "background of level 5";
        auto panel = spritesShowing(help, "redhelpwithbg" + suffix);
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_EQ(panel[0]->position(), Vec2(240, 150));
        EXPECT_FLOAT_EQ(panel[0]->scaleX(), 0.5f);
        for (const Sample& s : samples) {
            auto block = spritesShowing(help, s.block);
            ASSERT_EQ(block.size(), 1u) << s.block;
            EXPECT_EQ(block[0]->position(), Vec2(40, s.y));
            EXPECT_FLOAT_EQ(block[0]->scaleX(), 0.17f);
            // This must stop the test if it fails, since the next line takes the first child and
            // casts it to a sprite unchecked.
            ASSERT_EQ(block[0]->children().size(), 1u);
            auto* face = static_cast<Sprite*>(block[0]->children().front().get());
            EXPECT_EQ(face->fileName(), s.face);
            EXPECT_EQ(face->position(), Vec2(100, 100));
        }
        auto items = testing_support::findAll<MenuItemImage>(help);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->normalImage()->fileName(), "back" + suffix);
        EXPECT_EQ(items[0]->position(), Vec2(43, 25));
        EXPECT_FLOAT_EQ(items[0]->scaleX(), 0.32f);
        // The language is a global that outlives the fixture, so it goes back to 0 for whatever
        // runs next in this process.
        gLanguage = 0;
    }
}

TEST(RedHelp, BlueSampleFaceHasFourFrames) {
    ScreenFixture f;
    RedHelpLayer* help = openHelp(f, openRedLevel(f, 1));
    auto* face = static_cast<Sprite*>(spritesShowing(help, "rect_blue.png")[0]->children().front().get());
    // At 0.2 s a frame, 0.7 s falls in the fourth picture (0.6 to 0.8 s) and 0.9 s in the first
    // picture of the second round (0.8 to 1.0 s).
    f.t().advance(0.7f);
    EXPECT_EQ(face->shownFile(), "face4_4.png");
    f.t().advance(0.2f);
    EXPECT_EQ(face->shownFile(), "face4_1.png") << "back to the first frame after four";
}

TEST(RedHelp, BackReturnsToTheStillGameWithItsScoreRestarted) {
    ScreenFixture f;
    RedGameLayer* game = openRedLevel(f, 1);
    f.t().advance(2.5f);
    // One point goes for each full second, so 2.5 s of play takes two off 1000.
    EXPECT_EQ(current_level_score, 998);
    // Index 8 is the last of level one's nine elements.
    const Vec2 before = game->board()->table.red_sprite_array[8].sprite->position();
    openHelp(f, game);
    f.t().advance(3.0f);
    // Drops the sounds made so far, so that the list checked below holds just the one from the
    // back button.
    f.t().audio().clear();
    f.t().tap(43, 25);
    f.t().step();
    // The same pointer is expected: the game waits under the help page and is not built anew.
    ASSERT_EQ(f.layer<RedGameLayer>(), game);
    EXPECT_EQ(f.t().audio().playedEffects(), std::vector<std::string>{"button.wav"});
    // One game frame ran after the pop; three seconds of play would have moved it far.
    EXPECT_NEAR(game->board()->table.red_sprite_array[8].sprite->position().y, before.y, 0.1f);
    f.t().advance(1.0f);
    // The score counts from 1000 again after the return, so one second gives 999. Carrying on from
    // 998 would give 997.
    EXPECT_EQ(current_level_score, 999);
    EXPECT_EQ(scoreShown(game), "999");
}
