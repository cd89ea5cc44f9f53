// Game selection and level selection: where they open, swipes, taps, locks, totals and stars.
#include <gtest/gtest.h>

#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/store.h"
#include "screens/game_select_layer.h"
#include "screens/page_layer.h"
#include "screen_fixture.h"

using namespace eng;
using namespace testing_support;
using screens::GameSelectLayer;
using screens::PageLayer;
using screens::SwipeRow;

namespace {

void drag(ScreenFixture& f, float fromX, float toX, float y = 160) {
    f.t().down(fromX, y);
    f.t().move((fromX + toX) / 2, y);
    f.t().move(toX, y);
    f.t().up(toX, y);
    f.t().advance(0.3f);  // the snap takes 0.2 s
}

std::vector<std::string> cardLabels(GameSelectLayer* layer, int card) {
    std::vector<std::string> out;
    for (LabelTTF* l : findAll<LabelTTF>(layer->card(card))) out.push_back(l->string());
    return out;
}

}  // namespace

TEST(SwipeRowSnap, SettlesOnTheNeighbourInTheSwipesDirection) {
    const SwipeRow pages{480, 240, 3};
    const SwipeRow cards{240, 240, 4};
    struct Case {
        const char* name;
        const SwipeRow& row;
        float firstX, dx;
        int page;
        float move;
    };
    const Case cases[] = {
        {"page past the start springs back", pages, 300, 60, 1, -60},
        {"page past the end springs back", pages, -800, -60, 3, 80},
        {"a short left swipe from page 1 goes to page 2", pages, 200, -40, 2, -440},
        {"a short right swipe from page 2 goes back to page 1", pages, -200, 40, 1, 440},
        {"a long left swipe from page 1 still stops at 2", pages, -230, -470, 2, -10},
        {"left from page 2 goes to 3", pages, -260, -20, 3, -460},
        {"card row right from card 3 goes to card 2", cards, -220, 20, 2, 220},
        {"card row left from card 1", cards, 230, -10, 2, -230},
        {"card past the end", cards, -500, -30, 4, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwipeRow::Snap s = c.row.snap(c.firstX, c.dx);
        EXPECT_EQ(s.page, c.page);
        EXPECT_FLOAT_EQ(s.moveBy, c.move);
    }
}

TEST(GameSelect, AFreshInstallCentresCardOneWithZeroTotals) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::GameSelect);
    auto* layer = f.layer<GameSelectLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_FLOAT_EQ(layer->card(0)->position().x, 240);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 1);
    EXPECT_EQ(cardLabels(layer, 0), (std::vector<std::string>{"SCORE", "0", "0/90"}));
    EXPECT_EQ(cardLabels(layer, 2), (std::vector<std::string>{"SCORE", "0", "0/60"}));
    EXPECT_EQ(cardLabels(layer, 3), (std::vector<std::string>{"SCORE"}));
    EXPECT_FALSE(f.t().audio().isBackgroundMusicPlaying());
}

TEST(GameSelect, CardTotalsSumTheBestScoresUpToTheHighestOpenLevel) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("STACK_PASSED_LEVEL", 3);
    f.store().setInt("STACK_BESTSCORE_1", 965);  // one star
    f.store().setInt("STACK_BESTSCORE_2", 990);  // three stars
    f.store().setInt("STACK_BESTSCORE_9", 999);  // beyond the open levels: not counted
    f.store().setInt("LIGHT_PASSED_LEVEL", 21);
    f.store().setInt("LIGHT_BESTSCORE_20", 975);
    f.open(app::Screen::GameSelect);
    auto* layer = f.layer<GameSelectLayer>();
    EXPECT_EQ(cardLabels(layer, 0), (std::vector<std::string>{"SCORE", "1955", "4/90"}));
    EXPECT_EQ(cardLabels(layer, 2), (std::vector<std::string>{"SCORE", "975", "2/60"}));
}

TEST(GameSelect, CardTotalsHoldEachStoredBestToItsRange) {
    struct Case {
        const char* name;
        int32_t best;       // stored for every level of Balance
        const char* total;  // the card's score
        const char* stars;
    };
    const Case cases[] = {
        {"every best far too high", 2000000000, "30000", "90/90"},
        {"every best far too low", -2000000000, "0", "0/90"},
        {"every best at the start score", 1000, "30000", "90/90"},
        {"every best a plain win", 970, "29100", "60/90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        f.store().setInt("STACK_PASSED_LEVEL", 31);
        for (int level = 1; level <= 30; ++level) f.store().setInt(app::bestScoreKey(app::kGameBalance, level), c.best);
        f.open(app::Screen::GameSelect);
        auto* layer = f.layer<GameSelectLayer>();
        EXPECT_EQ(cardLabels(layer, 0), (std::vector<std::string>{"SCORE", c.total, c.stars}));
    }
}

TEST(GameSelect, SwipesSnapAndSpringBackAtTheEnds) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::GameSelect);
    auto* layer = f.layer<GameSelectLayer>();
    struct Step {
        float from, to;
        int card;
    };
    const Step steps[] = {{300, 400, 1}, {300, 250, 2}, {300, 100, 3}, {300, 280, 4}, {300, 100, 4}, {100, 300, 3}};
    for (const Step& s : steps) {
        drag(f, s.from, s.to);
        EXPECT_EQ(layer->currentPage(), s.card) << "drag " << s.from << " -> " << s.to;
        EXPECT_NEAR(layer->card(s.card - 1)->position().x, 240, 0.01);
        EXPECT_EQ(f.store().getInt("CURR_PAGE"), s.card);
    }
}

TEST(GameSelect, TapsOpenTheCentredGameOrOnlyClickOnComingSoon) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("CURR_PAGE", 4);
    f.store().setInt("SOUND_ON", 1);
    f.open(app::Screen::GameSelect);
    EXPECT_EQ(f.layer<GameSelectLayer>()->currentPage(), 4);
    f.t().tap(240, 175);
    EXPECT_NE(f.layer<GameSelectLayer>(), nullptr) << "coming soon stays";
    EXPECT_EQ(f.t().audio().playedEffects(), std::vector<std::string>{"button.wav"});
    f.t().tap(20, 300);  // outside the card: nothing, not even a click
    EXPECT_EQ(f.t().audio().playedEffects().size(), 1u);

    drag(f, 100, 300);  // to card 3, Light
    f.t().tap(240, 175);
    EXPECT_NE(f.layer<screens::LightPageLayer>(), nullptr);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 3);
}

TEST(GameSelect, BackResetsTheCardAndOpensTheMainMenu) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("CURR_PAGE", 3);
    f.open(app::Screen::GameSelect);
    auto back = spritesShowing(f.screen(), "back.png");
    ASSERT_EQ(back.size(), 1u);
    f.tapNode(back[0]);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 1);
    EXPECT_TRUE(f.t().logged("MenuLayer") || findFirst<MenuItemToggle>(f.screen()) != nullptr);
}

TEST(LevelSelect, AFreshInstallOpensLevelOneOnly) {
    for (int game : {app::kGameBalance, app::kGameRed, app::kGameLight}) {
        SCOPED_TRACE(game);
        resetGlobals();
        ScreenFixture f;
        f.open(app::Screen::LevelSelect, game);
        auto* layer = f.layer<PageLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->currentPage(), 1);
        EXPECT_EQ(spritesShowing(f.screen(), "lockless.png").size(), 1u);
        EXPECT_EQ(spritesShowing(f.screen(), "lock.png").size(), game == app::kGameLight ? 19u : 29u);
        EXPECT_EQ(spritesShowing(f.screen(), "star.png").size(), 3u);
        EXPECT_EQ(spritesShowing(f.screen(), "num1.png").size(), 1u);
        EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
    }
}

TEST(LevelSelect, DigitsAndStarsOfOpenLevels) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("RED_PASSED_LEVEL", 11);
    f.store().setInt("RED_BESTSCORE_9", 975);
    f.store().setInt("RED_BESTSCORE_10", 960);
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto* layer = f.layer<PageLayer>();
    Node* nine = layer->page(0)->getChildByTag(9);
    Node* ten = layer->page(0)->getChildByTag(10);
    ASSERT_TRUE(nine && ten);
    EXPECT_EQ(spritesShowing(nine, "num9.png").front()->position(), Vec2(50, 85));
    EXPECT_EQ(spritesShowing(ten, "num1.png").front()->position(), Vec2(36, 85));
    EXPECT_EQ(spritesShowing(ten, "num0.png").front()->position(), Vec2(70, 85));
    EXPECT_EQ(spritesShowing(nine, "star_focus.png").size(), 2u);
    EXPECT_EQ(spritesShowing(ten, "star_focus.png").size(), 1u);
    Node* eleven = layer->page(1)->getChildByTag(11);
    EXPECT_EQ(dynamic_cast<Sprite*>(eleven)->fileName(), "lockless.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(layer->page(1)->getChildByTag(12))->fileName(), "lock.png");
}

TEST(LevelSelect, ATapOnALockedCellStoresNothing) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::LevelSelect, app::kGameBalance);
    f.store().flush();
    auto* layer = f.layer<PageLayer>();
    f.tapNode(layer->page(0)->getChildByTag(7));
    EXPECT_TRUE(f.t().logged("touch it!!!!!!! level=7"));
    EXPECT_TRUE(f.t().logged("curr level locked"));
    EXPECT_FALSE(f.store().has("STACK_CURR_LEVEL"));
    EXPECT_TRUE(f.t().audio().playedEffects().empty());
    EXPECT_EQ(f.layer<PageLayer>(), layer);
}

TEST(LevelSelect, ATapOnAnOpenCellStoresLevelAndPageAndOpensTheGame) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("LIGHT_PASSED_LEVEL", 14);
    f.store().setInt("LIGHT_CURR_PAGE", 2);
    f.open(app::Screen::LevelSelect, app::kGameLight);
    auto* layer = f.layer<PageLayer>();
    EXPECT_EQ(layer->currentPage(), 2);
    f.tapNode(layer->page(1)->getChildByTag(13));
    EXPECT_EQ(f.store().getInt("LIGHT_CURR_LEVEL"), 13);
    EXPECT_EQ(f.store().getInt("LIGHT_CURR_PAGE"), 2);
    EXPECT_EQ(f.layer<PageLayer>(), nullptr) << "the game screen replaced the level selection";
    EXPECT_EQ(current_level, 13);
    EXPECT_EQ(sceneflag, app::kGameLight);
}

TEST(LevelSelect, PageSwipesSnapAndSpringBack) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::LevelSelect, app::kGameBalance);
    auto* layer = f.layer<PageLayer>();
    struct Step {
        float from, to;
        int page;
    };
    const Step steps[] = {{100, 300, 1}, {300, 250, 2}, {300, 50, 3}, {300, 100, 3}, {100, 140, 2}, {100, 400, 1}};
    for (const Step& s : steps) {
        drag(f, s.from, s.to);
        EXPECT_EQ(layer->currentPage(), s.page) << "drag " << s.from << " -> " << s.to;
        EXPECT_NEAR(layer->page(s.page - 1)->position().x, 240, 0.01);
    }
    EXPECT_FALSE(f.store().has("STACK_CURR_LEVEL")) << "swiping stores nothing";
}

TEST(LevelSelect, ATenPointDragMovesThePagesAndCountsAsATap) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto* layer = f.layer<PageLayer>();
    f.t().down(300, 300);
    f.t().move(310, 300);
    f.t().up(310, 300);
    f.t().advance(0.3f);
    EXPECT_EQ(layer->currentPage(), 1);
    EXPECT_FLOAT_EQ(layer->page(0)->position().x, 245) << "halved: the first page is at the start";
}

TEST(LevelSelect, BackResetsThePage) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("RED_CURR_PAGE", 3);
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto back = spritesShowing(f.screen(), "back.png");
    ASSERT_EQ(back.size(), 1u);
    f.tapNode(back[0]);
    EXPECT_EQ(f.store().getInt("RED_CURR_PAGE"), 1);
    EXPECT_NE(f.layer<GameSelectLayer>(), nullptr);
}
