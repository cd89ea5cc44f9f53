// Game selection and level selection: where they open, swipes, taps, locks, totals and stars.
#include <gtest/gtest.h>

#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/store.h"
#include "screen_fixture.h"
#include "screens/game_select_layer.h"
#include "screens/page_layer.h"

using namespace eng;
using namespace testing_support;
using screens::GameSelectLayer;
using screens::PageLayer;
using screens::SwipeRow;

namespace {

// Drives the game selection and level selection with synthetic touches on a ScreenFixture, then
// checks what is shown and what the store keeps. The screen tests reset the globals, put saved
// values in the store, open the screen, and only then tap, drag or flick; the saved values must
// come before the opening, since the checks expect the screen to start from them. Results are read
// from the layer's current page, node positions, sprites and store keys. drag waits until the snap
// is over, while flick returns during it, so a test can touch a row that is still sliding.
// SwipeRow's arithmetic is tested alone, without a screen.
void drag(ScreenFixture& f, float fromX, float toX, float y = 160) {
    f.t().down(fromX, y);
    f.t().move((fromX + toX) / 2, y);
    f.t().move(toX, y);
    f.t().up(toX, y);
    f.t().advance(0.3f);  // the snap takes 0.2 s
}

// Takes the texts in tree order, so comparing the whole vector also fixes how many labels a card
// has. The card index counts from 0, while currentPage() and CURR_PAGE count from 1.
std::vector<std::string> cardLabels(GameSelectLayer* layer, int card) {
    std::vector<std::string> out;
    for (LabelTTF* l : findAll<LabelTTF>(layer->card(card))) out.push_back(l->string());
    return out;
}

}  // namespace

// Page n is at rest when the first page's x is 240 - (n - 1) * spacing, with a spacing of 480 for
// pages and 240 for cards. snap gets the first page's x after the swipe and the swipe's dx, and
// returns the page to settle on and the distance still to move.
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
    // Worked example: a left swipe of 40 from page 1 leaves the first page at 200; page 2 rests at
    // 240 - 480 = -240, so the row still has to move -440. Past the end, the first page is at -800
    // and page 3 rests at -720, which gives +80.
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

// The star totals follow from three stars a level: 30 levels make 90 and 20 levels make 60. The
// fourth card has the caption alone, without a total or stars. Opening the screen also writes page
// 1 to a store that had none.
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

// Balance adds up 965 + 990 = 1955 with 1 + 3 = 4 stars; open level 3 has no stored best and adds
// nothing. Light has 21 stored as its passed level although it has 20 levels, and its sum must
// still come out as the one best of 975 with two stars.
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

// Each best is held to 0..1000 before it is added, so 30 levels give at most 30 * 1000 = 30000 and
// at least 0. Clamping only the sum would be too late: thirty times 2000000000 does not fit in 32
// bits. A best of 970 earns two stars, hence 30 * 970 = 29100 and 60 of 90.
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
        // One more than the last level, the value that stands for all 30 being passed, so that
        // every level enters the sum.
        f.store().setInt("STACK_PASSED_LEVEL", 31);
        for (int level = 1; level <= 30; ++level)
            f.store().setInt(app::bestScoreKey(app::kGameBalance, level), c.best);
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
    // The steps build on each other, each starting on the card where the last one settled. The
    // first drags right on card 1 and the fifth drags left on card 4, so both must spring back. A
    // drag of 200 points moves one card, as does one of 20, because only the direction counts.
    const Step steps[] = {{300, 400, 1}, {300, 250, 2}, {300, 100, 3},
                          {300, 280, 4}, {300, 100, 4}, {100, 300, 3}};
    for (const Step& s : steps) {
        drag(f, s.from, s.to);
        EXPECT_EQ(layer->currentPage(), s.card) << "drag " << s.from << " -> " << s.to;
        // Checks the position as well as the page number, since a row could report the right card
        // and still stand off centre.
        EXPECT_NEAR(layer->card(s.card - 1)->position().x, 240, 0.01);
        EXPECT_EQ(f.store().getInt("CURR_PAGE"), s.card);
    }
}

TEST(GameSelect, TapsOpenTheCentredGameOrOnlyClickOnComingSoon) {
    resetGlobals();
    ScreenFixture f;
    // A stored page must be taken up at opening, so the test starts on the fourth card without a
    // swipe.
    f.store().setInt("CURR_PAGE", 4);
    // Sound has to be on for the click to show up among the played effects.
    f.store().setInt("SOUND_ON", 1);
    f.open(app::Screen::GameSelect);
    EXPECT_EQ(f.layer<GameSelectLayer>()->currentPage(), 4);
    f.t().tap(240, 175);
    EXPECT_NE(f.layer<GameSelectLayer>(), nullptr) << "coming soon stays";
    EXPECT_EQ(f.t().audio().playedEffects(), std::vector<std::string>{"button.wav"});
    f.t().tap(20, 300);  // outside the card: nothing, not even a click
    // The list still holds the one click from the tap on the card, so this tap added none.
    EXPECT_EQ(f.t().audio().playedEffects().size(), 1u);

    drag(f, 100, 300);  // to card 3, Light
    f.t().tap(240, 175);
    EXPECT_NE(f.layer<screens::LightPageLayer>(), nullptr);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 3);
}

TEST(GameSelect, BackResetsTheCardAndOpensTheMainMenu) {
    resetGlobals();
    ScreenFixture f;
    // Starts away from card 1, so that the 1 expected below can only come from the reset.
    f.store().setInt("CURR_PAGE", 3);
    f.open(app::Screen::GameSelect);
    auto back = spritesShowing(f.screen(), "back.png");
    ASSERT_EQ(back.size(), 1u);
    f.tapNode(back[0]);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 1);
    // Either sign of the main menu is enough: its name in the log or a toggle item in the tree.
    EXPECT_TRUE(f.t().logged("MenuLayer") || findFirst<MenuItemToggle>(f.screen()) != nullptr);
}

TEST(LevelSelect, AFreshInstallOpensLevelOneOnly) {
    for (int game : {app::kGameBalance, app::kGameRed, app::kGameLight}) {
        SCOPED_TRACE(game);
        // The reset and the fixture belong inside the loop, so that no game sees what the one
        // before it left in the globals or the store.
        resetGlobals();
        ScreenFixture f;
        f.open(app::Screen::LevelSelect, game);
        auto* layer = f.layer<PageLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->currentPage(), 1);
        EXPECT_EQ(spritesShowing(f.screen(), "lockless.png").size(), 1u);
        // Level 1 is open and the rest are locked: 20 - 1 = 19 for Light, 30 - 1 = 29 for the
        // other two.
        EXPECT_EQ(spritesShowing(f.screen(), "lock.png").size(), game == app::kGameLight ? 19u : 29u);
        // The three empty stars belong to the single open level; locked cells show none.
        EXPECT_EQ(spritesShowing(f.screen(), "star.png").size(), 3u);
        EXPECT_EQ(spritesShowing(f.screen(), "num1.png").size(), 1u);
        EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
    }
}

// A cell's tag is its level number, and ten levels share a page, so level 10 is on page(0) and
// level 11 on page(1). A single digit stands at x 50, while two digits stand at 36 and 70. A best
// of 975 lights two stars and 960 lights one. With 11 as the passed level, cell 11 is open and
// cell 12 is the first locked one.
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

// The log proves that the tap reached cell 7 and was turned down there; without it the other
// checks would also pass if the tap had missed the cell.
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

// Level 13 is on page 2, which the stored page opens directly. After the tap the store holds level
// and page for the next visit, and the globals current_level and sceneflag tell which game and
// level are running.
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
    // Each step starts from the page where the last one settled: the first springs back at page 1
    // and the fourth at page 3. The drag of 40 points back to page 2 is enough for a swipe.
    const Step steps[] = {{100, 300, 1}, {300, 250, 2}, {300, 50, 3},
                          {300, 100, 3}, {100, 140, 2}, {100, 400, 1}};
    for (const Step& s : steps) {
        drag(f, s.from, s.to);
        EXPECT_EQ(layer->currentPage(), s.page) << "drag " << s.from << " -> " << s.to;
        EXPECT_NEAR(layer->page(s.page - 1)->position().x, 240, 0.01);
    }
    // The drags run across the page at the height of the cells, and lifting the finger at the end
    // of a swipe must not count as a tap on one.
    EXPECT_FALSE(f.store().has("STACK_CURR_LEVEL")) << "swiping stores nothing";
}

// Ten points are too few for a swipe, so the touch counts as a tap, yet the row has already
// followed the finger. At the first page a rightward pull is halved: 240 + 10 / 2 = 245. If the
// row were not brought back, five such drags would add up to 25 points.
TEST(LevelSelect, ATenPointDragIsATapAndTheRowComesBackToRest) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto* layer = f.layer<PageLayer>();
    for (int i = 0; i < 5; ++i) {  // repeated short drags must not walk the row away
        f.t().down(300, 300);
        f.t().move(310, 300);
        EXPECT_FLOAT_EQ(layer->page(0)->position().x, 245) << "halved: the first page is at the start";
        f.t().up(310, 300);
        f.t().advance(0.3f);
        EXPECT_EQ(layer->currentPage(), 1);
        EXPECT_NEAR(layer->page(0)->position().x, 240, 0.01) << "drag " << i;
    }
    // The same short drag on an open cell opens its level.
    f.t().down(75, 230);
    f.t().move(85, 230);
    f.t().up(85, 230);
    EXPECT_EQ(f.store().getInt("RED_CURR_LEVEL"), 1);
    EXPECT_EQ(f.layer<PageLayer>(), nullptr);
}

TEST(LevelSelect, BackResetsThePage) {
    resetGlobals();
    ScreenFixture f;
    // Starts on the last page, so that the 1 expected below shows a reset and not the default.
    f.store().setInt("RED_CURR_PAGE", 3);
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto back = spritesShowing(f.screen(), "back.png");
    ASSERT_EQ(back.size(), 1u);
    f.tapNode(back[0]);
    EXPECT_EQ(f.store().getInt("RED_CURR_PAGE"), 1);
    EXPECT_NE(f.layer<GameSelectLayer>(), nullptr);
}

namespace {

// A flick: down, one move, up, one frame each.
void flick(ScreenFixture& f, float fromX, float toX, float y) {
    f.t().down(fromX, y);
    f.t().move(toX, y);
    f.t().up(toX, y);
}

// Ends a touch as the system would when it takes the touch away, with no lift. The event is only
// queued, so the step is needed for the screen to handle it.
void cancel(ScreenFixture& f, float x, float y) {
    f.t().stage().queueEvent(InputEvent::touch(TouchPhase::Cancelled, 1, Vec2(x, y)));
    f.t().step();
}

}  // namespace

// The second flick has to count from the card the row is heading for, not from where the row
// happens to be. Two left flicks go 1 to 2 to 3, even with no frame between them; left then right
// goes 1 to 2 and back to 1.
TEST(GameSelect, QuickFlicksComeToRestOnACard) {
    struct Case {
        const char* name;
        int gapFrames;   ///< frames between the first flick's lift and the second's touch
        float secondTo;  ///< the second flick goes from 300 to here
        int card;
    };
    const Case cases[] = {
        {"two left flicks 30 ms apart", 2, 200, 3},
        {"two left flicks at once", 0, 200, 3},
        {"left then right while sliding", 2, 400, 1},
        {"a second flick just before the first settles", 11, 200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        f.open(app::Screen::GameSelect);
        auto* layer = f.layer<GameSelectLayer>();
        flick(f, 300, 200, 175);
        f.t().step(c.gapFrames);
        flick(f, 300, c.secondTo, 175);
        f.t().advance(0.5f);
        EXPECT_EQ(layer->currentPage(), c.card);
        EXPECT_EQ(f.store().getInt("CURR_PAGE"), c.card);
        // Checks all the cards, so a row stopped between two cards fails. With card 3 centred,
        // index 2 gives 240 * (2 + 2 - 3) = 240 and index 0 gives -240.
        for (int i = 0; i < GameSelectLayer::kCardCount; ++i) {
            EXPECT_NEAR(layer->card(i)->position().x, 240.0f * static_cast<float>(i + 2 - c.card), 0.01) << i;
        }
    }
}

// The tap must be matched against the cells where they are drawn in that frame, not where they
// will be once the row is at rest.
TEST(LevelSelect, ATapOnASlidingRowOpensTheCellDrawnUnderTheFinger) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("STACK_PASSED_LEVEL", 30);
    f.open(app::Screen::LevelSelect, app::kGameBalance);
    auto* layer = f.layer<PageLayer>();
    flick(f, 300, 200, 160);  // to page 2, sliding for 0.2 s
    f.t().step(4);
    Node* cell15 = layer->page(1)->getChildByTag(15);
    // A cell's position is relative to its page, so the page converts it to the stage point where
    // the touch has to land.
    const Vec2 drawn = layer->page(1)->convertToWorldSpace(cell15->position());
    // Without this check the test could pass on a row at rest and prove nothing about sliding
    // ones.
    ASSERT_GT(drawn.x, 300.0f) << "page 2 is still on its way in";
    f.t().tap(drawn.x, drawn.y);
    EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL"), 15);
    EXPECT_EQ(f.store().getInt("STACK_CURR_PAGE"), 2);
    f.t().step();
    EXPECT_EQ(current_level, 15);
}

TEST(LevelSelect, QuickFlicksComeToRestOnAPage) {
    resetGlobals();
    ScreenFixture f;
    f.open(app::Screen::LevelSelect, app::kGameRed);
    auto* layer = f.layer<PageLayer>();
    flick(f, 300, 200, 160);
    f.t().step(2);
    flick(f, 300, 200, 160);
    f.t().advance(0.5f);
    EXPECT_EQ(layer->currentPage(), 3);
    // With page 3 at rest, index 2 gives 240 and index 0 gives 240 - 960 = -720.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(layer->page(i)->position().x, 240.0f + 480.0f * (i - 2), 0.01) << i;
}

// A pull of 50 points would be a swipe if the finger were lifted, so the return to the first card
// or page shows that the cancelled touch was not counted as one. Both rows are tried, because each
// layer handles its own touches.
TEST(SelectionRows, ACancelledTouchIsDroppedAndTheRowReturnsToRest) {
    for (bool cards : {true, false}) {
        SCOPED_TRACE(cards ? "game cards" : "level pages");
        resetGlobals();
        ScreenFixture f;
        f.open(cards ? app::Screen::GameSelect : app::Screen::LevelSelect, app::kGameBalance);
        const float y = cards ? 175.0f : 160.0f;
        f.t().down(300, y);
        f.t().move(250, y);  // 50 points off
        cancel(f, 250, y);
        f.t().advance(0.3f);
        Node* first = cards ? static_cast<Node*>(f.layer<GameSelectLayer>()->card(0))
                            : static_cast<Node*>(f.layer<PageLayer>()->page(0));
        EXPECT_NEAR(first->position().x, 240, 0.01) << "back at rest";
        // The next touch is a touch of its own: a tap on level 1, or on the Balance card.
        const Vec2 at = cards ? Vec2(240, 175) : Vec2(80, 230);
        f.t().tap(at.x, at.y);
        if (cards) {
            EXPECT_NE(f.layer<screens::BalancePageLayer>(), nullptr);
        } else {
            EXPECT_EQ(f.store().getInt("STACK_CURR_LEVEL"), 1);
            EXPECT_EQ(f.layer<PageLayer>(), nullptr);
        }
    }
}

// The scale is 560 / 320 = 1.75 pixels a point, so 480 points fill 840 pixels from x 180 to 1020.
// Card 2 rests at 240 + 240 = 480 points, which is pixel 1020: its right half would fall in the
// bar if drawing were not cut off at the picture's edge.
TEST(SelectionRows, NothingIsDrawnBesideThePictureInAWideWindow) {
    // 1200 x 560: the picture is 840 x 560 pixels with 180-pixel bars; card 2 lies just right of it.
    resetGlobals();
    ScreenFixture f("", 1200, 560);
    f.open(app::Screen::GameSelect);
    f.t().step();
    for (int y : {150, 280, 400}) {
        for (int x : {1030, 1100, 1190}) {
            const uint32_t v = f.t().backend().pixelAt(x, y);
            // The mask drops the top byte, so only the three colour bytes have to be black.
            EXPECT_EQ(v & 0x00FFFFFFu, 0u) << x << "," << y;
        }
    }
    // Guards against an empty frame, which would pass the checks of the bar as well.
    const uint32_t inside = f.t().backend().pixelAt(1000, 280);
    EXPECT_NE(inside & 0x00FFFFFFu, 0u) << "the picture itself is drawn";
}
