// registry_test.cpp: the three modules as the registry lists them, and what a navigation over
// them builds.
#include <gtest/gtest.h>

#include <string>

#include "app/navigation.h"
#include "app/store_keys.h"
#include "red/red_module.h"
#include "screens/game_select_layer.h"
#include "shell/game_registry.h"
#include "shell/shell_navigation.h"
#include "support/test_stage.h"

namespace {

// Checks the registry's list of games and the navigation that builds screens from it. The registry
// tests look a game up by name, id and place, and expect one and the same module each time. The
// navigation tests run on a TestStage: a screen is built or shown, a step lets the stage take it
// up, and shownLayer then names the layer on display. CountingNavigation counts the builds, which
// tells apart two navigations that would show the same screens.
TEST(GameRegistry, EachGameIsFoundByItsNameAndItsIdWithItsOwnKeysAndCounts) {
    struct Case {
        const char* name;
        int id;
        const char* prefix;
        int levels;
        int pages;
    };
    const Case cases[] = {
        {"balance", app::kGameBalance, "STACK_", 30, 3},
        {"red", app::kGameRed, "RED_", 30, 3},
        {"light", app::kGameLight, "LIGHT_", 20, 2},
    };
    // An assertion that ends the test, because the loop below uses the same index for both lists.
    ASSERT_EQ(shell::games().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const app::GameModule* byName = shell::gameNamed(c.name);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName, shell::gameById(c.id));
        EXPECT_EQ(byName, shell::games()[i]) << "listed in the game selection's order";
        EXPECT_EQ(byName->id, c.id);
        // Compares the text and not the pointers, since the prefixes may be separate strings with
        // the same content.
        EXPECT_STREQ(byName->storePrefix, c.prefix);
        EXPECT_STREQ(byName->storePrefix, app::gameKeys(c.id).prefix) << "the module and the store agree";
        EXPECT_EQ(byName->levels, c.levels);
        EXPECT_EQ(byName->pages, c.pages);
        EXPECT_NE(byName->gameScene, nullptr);
        EXPECT_NE(byName->helpScene, nullptr);
        EXPECT_FALSE(byName->pictures.empty());
    }
    // The second separator goes before the last name only, which suits a sentence; with the same
    // separator twice the list reads like a usage line.
    EXPECT_EQ(shell::gameNameList(", ", " or "), "balance, red or light");
    EXPECT_EQ(shell::gameNameList("|", "|"), "balance|red|light");
}

// Names must match exactly: a capital letter, a trailing space, a joined list or a store prefix
// finds nothing. The ids are tried just below the range, at the count, which is one past the last
// id, and far beyond.
TEST(GameRegistry, NamesAndIdsOfNoGameFindNothing) {
    for (const char* name : {"", "chess", "Red", "red ", "balance|red", "STACK_"}) {
        EXPECT_EQ(shell::gameNamed(name), nullptr) << "'" << name << "'";
    }
    for (int id : {-1, app::kGameCount, 99}) EXPECT_EQ(shell::gameById(id), nullptr) << id;
}

// The class of the running screen's layer, or "" when nothing is shown.
std::string shownLayer(testing_support::TestStage& t) {
    // Before the first scene there is none to ask, and a scene may have no children; both give the
    // empty string. The layer is taken to be the scene's first child.
    eng::Scene* scene = t.stage().runningScene();
    return scene != nullptr && !scene->children().empty() ? scene->children().front()->describe() : "";
}

// The shell's navigation, counting the screens it builds.
class CountingNavigation : public shell::ShellNavigation {
public:
    CountingNavigation() : ShellNavigation(shell::games()) {}
    int built = 0;

protected:
    // Both buildScreen and showScreen end up here, so the count covers the first screen as well as
    // those opened later.
    eng::Ref<eng::Scene> build(app::Screen screen, int game) override {
        ++built;
        return ShellNavigation::build(screen, game);
    }
};

// The first navigation builds only the menu. The second builds the game selection and then, when
// that screen goes back, the menu again: 1 and 2 builds. If screens used one shared navigation,
// the layers shown would be the same but the counts would differ.
TEST(Navigation, AScreenOpensTheNextThroughTheNavigationThatBuiltIt) {
    testing_support::TestStage t(PT_ASSET_DIR);
    CountingNavigation first;
    CountingNavigation second;
    t.stage().runWithScene(first.buildScreen(app::Screen::MainMenu));
    t.step();
    second.showScreen(app::Screen::GameSelect);
    t.step();
    ASSERT_EQ(shownLayer(t), "GameSelectLayer");
    auto* select =
        dynamic_cast<screens::GameSelectLayer*>(t.stage().runningScene()->children().front().get());
    ASSERT_NE(select, nullptr);
    // Calls the handler directly, so the test does not depend on where the back button is drawn.
    select->BackMain(nullptr);
    t.step();
    EXPECT_EQ(shownLayer(t), "MenuLayer");
    EXPECT_EQ(first.built, 1);
    EXPECT_EQ(second.built, 2) << "the game selection went back through the navigation that built it";
}

TEST(ShellNavigation, OverOneGameBuildsThatGameWhateverNumberIsAsked) {
    testing_support::TestStage t(PT_ASSET_DIR);
    shell::ShellNavigation navigation({&red::module()});
    t.stage().runWithScene(navigation.buildScreen(app::Screen::MainMenu));
    t.step();
    // The braces make each constant a plain int, so that the list has one element type together
    // with -1.
    for (int game : {int{app::kGameBalance}, int{app::kGameRed}, int{app::kGameLight}, -1}) {
        SCOPED_TRACE(game);
        EXPECT_EQ(&navigation.game(game), &red::module());
        // The level is stored under Red's keys whatever number is asked, because Red is the game
        // that gets built.
        t.stage().store().setInt(app::gameKeys(app::kGameRed).currLevel, 1);
        t.stage().replaceScene(navigation.buildScreen(app::Screen::Game, game));
        t.step();
        EXPECT_EQ(shownLayer(t), "RedGameLayer");
    }
}

TEST(ShellNavigation, EveryGameOfTheRegistryHasItsGameAndLevelSelection) {
    testing_support::TestStage t(PT_ASSET_DIR);
    shell::ShellNavigation navigation(shell::games());
    t.stage().runWithScene(navigation.buildScreen(app::Screen::MainMenu));
    t.step();
    // Both arrays are indexed by game id, so their order must follow the ids.
    const char* const pages[] = {"BalancePageLayer", "RedPageLayer", "LightPageLayer"};
    const char* const screens[] = {"BalanceGameLayer", "RedGameLayer", "LightGameLayer"};
    for (const app::GameModule* g : shell::games()) {
        SCOPED_TRACE(g->name);
        t.stage().replaceScene(navigation.buildScreen(app::Screen::LevelSelect, g->id));
        t.step();
        EXPECT_EQ(shownLayer(t), pages[g->id]);
        // The game screen is given a level to play before it is built, as a tap on an open cell
        // would do.
        t.stage().store().setInt(app::gameKeys(g->id).currLevel, 1);
        t.stage().replaceScene(navigation.buildScreen(app::Screen::Game, g->id));
        t.step();
        EXPECT_EQ(shownLayer(t), screens[g->id]);
    }
}

}  // namespace
