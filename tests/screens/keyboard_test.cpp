// Keyboard play of the shell: Tab and the arrows reach every button and card, Enter presses them
// as a tap would, and Left and Right turn the game cards and the level pages with a real swipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/store_keys.h"
#include "screens/game_select_layer.h"
#include "screens/page_layer.h"
#include "screens/screen_fixture.h"

using namespace testing_support;

namespace {

// Tabs until the focused target passes `wanted`; false after a full round without it.
bool tabTo(ScreenFixture& f, const std::function<bool(eng::Node*)>& wanted) {
    // The check comes before the key press, so a target that already has the shown focus costs no
    // Tab. Twenty checks are made and the focus after the twentieth press is not looked at, so a
    // target more than 19 presses away counts as not reached.
    for (int i = 0; i < 20; ++i) {
        eng::Node* focused = f.t().stage().focusedNode();
        // Null is tested first because `wanted` may dereference the node, as describes() does. A
        // node that holds the focus while the focus is not shown does not count.
        if (focused != nullptr && f.t().stage().isFocusShown() && wanted(focused)) return true;
        f.t().key(eng::Key::Next);
    }
    return false;
}

// A plain substring match: "play.png" would also be found in a text holding "resultreplay.png", so
// the part has to be unique among the targets of the screen under test.
bool describes(eng::Node* n, const std::string& part) {
    return n->describe().find(part) != std::string::npos;
}

}  // namespace

TEST(KeyboardShell, EnterOnPlayOpensTheGameSelection) {
    resetGlobals();
    ScreenFixture f;
    f.launch();
    ASSERT_TRUE(tabTo(f, [](eng::Node* n) { return describes(n, "play.png"); }));
    f.t().key(eng::Key::Activate);
    f.t().step();
    EXPECT_NE(f.layer<screens::GameSelectLayer>(), nullptr);
    const std::vector<std::string> effects = f.t().audio().playedEffects();
    // The effect is recorded although a fresh store leaves the effects volume at 0, so the list
    // tells that the handler ran, not that anything was audible.
    EXPECT_NE(std::find(effects.begin(), effects.end(), "button.wav"), effects.end())
        << "the button's handler ran";
}

// Pages count from 1 and cards from 0: page 2 shows card(1), page 1 shows card(0).
TEST(KeyboardShell, ArrowsTurnTheCardsAndEnterOpensTheCardShown) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::GameSelect);
    auto* select = f.layer<screens::GameSelectLayer>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(tabTo(f, [&](eng::Node* n) { return n == select->card(0); }));
    f.t().key(eng::Key::Right);
    f.t().advance(0.3f);
    EXPECT_EQ(select->currentPage(), 2);
    EXPECT_EQ(f.store().getInt(app::kCurrPage, 0), 2) << "stored as a swipe stores it";
    EXPECT_EQ(f.t().stage().focusedNode(), select->card(1)) << "the focus follows the card that came in";
    // A centre at x 240 proves that the row has come to rest with this card in the middle; the
    // page number alone would not tell that.
    EXPECT_NEAR(centreOf(select->card(1)).x, 240.0f, 0.5f);
    f.t().key(eng::Key::Left);
    f.t().key(eng::Key::Left);  // while the row still moves: ignored
    f.t().advance(0.3f);
    EXPECT_EQ(select->currentPage(), 1);
    EXPECT_EQ(f.t().stage().focusedNode(), select->card(0));
    // Turns to the second card again, so that Enter has to open the game of the card shown
    // (kGameRed) and not that of the first one.
    f.t().key(eng::Key::Right);
    f.t().advance(0.3f);
    f.t().key(eng::Key::Activate);
    f.t().step();
    auto* page = f.layer<screens::PageLayer>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->game(), app::kGameRed);
}

TEST(KeyboardShell, ArrowsWalkTheLevelCellsAndTurnThePageAtItsEdge) {
    resetGlobals();
    ScreenFixture f;
    // Level 5, pressed at the end, lies within these 12. The walk also rests on level 16, so a
    // cell past the stored value still takes the focus.
    f.store().setInt("STACK_PASSED_LEVEL", 12);
    f.open(app::Screen::LevelSelect, app::kGameBalance);
    auto* levels = f.layer<screens::PageLayer>();
    ASSERT_NE(levels, nullptr);
    eng::Sprite* first = levels->page(0);
    // A cell's tag is its level number, which is how the start cell is found here and how each
    // step's focus is checked below.
    ASSERT_TRUE(tabTo(f, [&](eng::Node* n) { return n == first->getChildByTag(1); }));
    struct Step {
        eng::Key key;
        int page;   ///< page shown afterwards
        int level;  ///< cell focused afterwards
    };
    // The cells stand five to a row and ten to a page: Down goes from 2 to 7, Up from 16 to 11. A
    // page turn keeps the row: Right from 10, the end of page 1's second row, lands on 16, the
    // start of page 2's second row, and Left from 11 lands on 5. Each step starts where the one
    // before it stopped, so the order of the entries matters.
    const Step steps[] = {
        {eng::Key::Right, 1, 2},  {eng::Key::Down, 1, 7},   {eng::Key::Right, 1, 8}, {eng::Key::Right, 1, 9},
        {eng::Key::Right, 1, 10}, {eng::Key::Right, 2, 16}, {eng::Key::Up, 2, 11},   {eng::Key::Right, 2, 12},
        {eng::Key::Left, 2, 11},  {eng::Key::Left, 1, 5},   {eng::Key::Left, 1, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(eng::keyName(s.key)) + " to level " + std::to_string(s.level));
        f.t().key(s.key);
        // Gives a page turn time to end before the next key is sent.
        f.t().advance(0.3f);
        ASSERT_EQ(levels->currentPage(), s.page);
        eng::Node* focused = f.t().stage().focusedNode();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->tag(), s.level);
    }
    f.t().key(eng::Key::Right);  // level 5
    f.t().key(eng::Key::Activate);
    f.t().step();
    EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL", 0), 5) << "Enter taps the cell: the level is opened";
}

TEST(KeyboardShell, EscapePressesTheOnScreenBackButtonWhereBackHasNoMeaningOfItsOwn) {
    struct Case {
        const char* name;
        app::Screen screen;
        int game;
        const char* after;  ///< the layer shown afterwards
        const char* storeKey;
        int storedValue;  ///< the Back button's own store write
    };
    // Escape leads one screen back: from the game selection to the menu, from a level selection to
    // the game selection, from a game to its level selection. The last case has no store key, so
    // only its layer is checked.
    const Case cases[] = {
        {"game selection", app::Screen::GameSelect, -1, "MenuLayer", "CURR_PAGE", 1},
        {"level selection", app::Screen::LevelSelect, app::kGameRed, "GameSelectLayer", "RED_CURR_PAGE", 1},
        {"a game screen keeps its Back key", app::Screen::Game, app::kGameLight, "LightPageLayer", nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        // The page keys start at 3 and 2, away from the expected 1, so a 1 found afterwards was
        // written during the case.
        f.store().setInt("CURR_PAGE", 3);
        f.store().setInt("RED_CURR_PAGE", 2);
        f.store().setInt("LIGHT_CURR_LEVEL", 1);
        f.open(c.screen, c.game);
        f.t().key(eng::Key::Escape);
        f.t().step();
        ASSERT_FALSE(f.screen()->children().empty());
        EXPECT_EQ(f.screen()->children().front()->describe(), c.after);
        if (c.storeKey) {
            EXPECT_EQ(f.store().getInt(c.storeKey), c.storedValue) << "the button's handler ran";
        }
    }
    // The results screen has no Back button: Escape does nothing there, as the Back key.
    resetGlobals();
    ScreenFixture f;
    // Set after resetGlobals(), which would clear them, and before open(), which builds the
    // screen.
    sceneflag = app::kGameRed;
    current_level = 2;
    f.open(app::Screen::Results);
    f.t().key(eng::Key::Escape);
    f.t().step();
    EXPECT_EQ(f.screen()->children().front()->describe(), "CompleteLayer");
}
