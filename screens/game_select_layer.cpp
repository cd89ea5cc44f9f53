// game_select_layer.cpp: the game selection screen.
#include "game_select_layer.h"

#include <algorithm>
#include <cstdint>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

namespace {

// Shows a row of cards, one for each game and a last one for what is still to come, and opens the
// level pages of the game that is tapped. init reads the stored page, gives swipe_ the measures of
// the row and adds the cards in the order of kCards, so a card's page number is its table index
// plus 1. Touches go to swipe_; when one ends, touchesEnded either stores the page a swipe led to
// or treats the touch as a tap on the shown card. Left and Right keys go through queueSwipe and
// move the focus along.
struct CardArt {
    const char* picture;
    // Used when gLanguage is 1; init picks it directly instead of calling app::localized.
    const char* pictureCN;
    const char* icon;
    int game;  ///< -1 for the coming-soon card
};

// The order here is the order on screen. A row fewer than kCardCount would still compile, but
// leave a card with null picture names and game 0.
const CardArt kCards[GameSelectLayer::kCardCount] = {
    {"stackerbg.png", "stackerbg_CN.png", "stackericon.png", app::kGameBalance},
    {"removerbg.png", "removerbg_CN.png", "removericon.png", app::kGameRed},
    {"lightupbg.png", "lightupbg_CN.png", "stackerandremovericon.png", app::kGameLight},
    {"comingsoon.png", "comingsoon_CN.png", "comingsoonicon.png", -1},
};

struct Totals {
    int64_t score = 0;  // 64 bits: no sum of stored values can overflow
    int stars = 0;
};

// Sums up to the highest open level, which adds 0 until it is won.
Totals gameTotals(const Store& store, const app::GameModule& game) {
    const app::GameKeys& keys = app::gameKeys(game.id);
    const int levels = game.levels;
    // The cap keeps a stored level above the game's count from adding levels that do not exist: 35
    // stored in a game of 30 sums levels 1 to 30.
    const int open = std::min(app::readTakenAsOne(store, keys.passedLevel), levels);
    Totals t;
    for (int n = 1; n <= open; ++n) {
        const int best = app::bestScoreForTotal(store, game.id, n);
        t.score += best;
        // Stars are rated level by level, since the summed score says nothing about how it was
        // spread.
        t.stars += app::starsForScore(best);
    }
    return t;
}

}  // namespace

const std::vector<app::Picture>& GameSelectLayer::pictures() {
    static const std::vector<app::Picture> kPictures = {
        {"gameselectbg.png", false},
        {"star_focus.png", false},
        {"back.png", true},
        {"back_focus.png", true},
        {"stackerbg.png", true},
        {"removerbg.png", true},
        {"lightupbg.png", true},
        {"comingsoon.png", true},
        {"stackericon.png", false},
        {"removericon.png", false},
        {"stackerandremovericon.png", false},
        {"comingsoonicon.png", false},
    };
    return kPictures;
}

Ref<Scene> GameSelectLayer::scene(app::Navigation& navigation) {
    return sceneWith<GameSelectLayer>(navigation);
}

bool GameSelectLayer::init() {
    if (!Layer::init()) return false;
    log("GameSelectLayer init");
    Stage& stage = Stage::current();
    Store& store = stage.store();
    stage.audio().pauseBackgroundMusic();
    setTouchEnabled(true);
    addSprite(this, "gameselectbg.png", 240, 160);
    auto menu = Menu::create();
    addChild(menu);

    pageCount_ = kCardCount;
    int currentPage = store.getInt(app::kCurrPage, 0);
    // On a first run the key is missing and reads as 0. Pages count from 1, so the value is
    // corrected in the store as well.
    if (currentPage < 1) {
        currentPage = 1;
        store.setInt(app::kCurrPage, 1);
        store.flush();
    }
    // A value stored by a later version (or damaged) must still show a card.
    currentPage = std::min(currentPage, pageCount_);
    // Cards stand 240 points apart with the shown one at x 240, so its neighbours are centred on 0
    // and 480. swipe_ gets the page already capped, in step with the positions worked out below.
    swipe_.setUp(SwipeRow{240.0f, 240.0f, pageCount_}, kCardY, currentPage);

    for (int i = 0; i < kCardCount; ++i) {
        const CardArt& art = kCards[i];
        auto card = Sprite::create(gLanguage == 1 ? art.pictureCN : art.picture);
        // Puts the current page at x 240. With page 2 shown, the four cards stand at 0, 240, 480
        // and 720.
        card->setPosition(static_cast<float>(i + 2 - currentPage) * 240.0f, kCardY);
        card->setScale(0.65f);
        addChild(card, 1, i + 1);
        addSprite(card.get(), art.icon, 140, 163);
        addSprite(card.get(), "star_focus.png", 217, 68);
        auto caption = LabelTTF::create("SCORE", "Dom", 25);
        caption->setPosition(80, 68);
        card->addChild(caption);
        // The coming-soon card keeps its caption and star but gets no numbers; its game of -1 must
        // not reach navigation_.game.
        if (art.game >= 0) {
            const app::GameModule& game = navigation_.game(art.game);
            Totals t = gameTotals(store, game);
            auto score = LabelTTF::create(std::to_string(t.score > 0 ? t.score : 0), "Dom", 30);
            score->setPosition(80, 36);
            card->addChild(score);
            // Room enough for any two ints: 11 characters each, the slash and the closing zero
            // make 24.
            char stars[32];
            // Three stars a level at most.
            std::snprintf(stars, sizeof stars, "%d/%d", t.stars, 3 * game.levels);
            auto starLabel = LabelTTF::create(stars, "Dom", 30);
            starLabel->setPosition(218, 36);
            card->addChild(starLabel);
        }
        card->setFocusable(true);
        // Pages must be added in table order, because card(index) and kCards are read with the
        // same index.
        swipe_.addPage(card);
    }

    auto back = imageButton(app::localized("back.png"), app::localized("back_focus.png"), this,
                            &GameSelectLayer::BackMain);
    back->setBackButton(true);
    back->setPosition(60, 37);
    back->setScale(0.5f);
    menu->addChild(back);
    return true;
}

// Sets the page back to 1, so the next visit starts at the first card.
void GameSelectLayer::BackMain(MenuItem*) {
    Stage& stage = Stage::current();
    stage.store().setInt(app::kCurrPage, 1);
    stage.store().flush();
    stage.audio().playEffect(app::kButtonSound);
    navigation_.showScreen(app::Screen::MainMenu);
}

// Returns false for keys it does not take: other keys, or Left and Right with no focusable node in
// focus. While the row slides it returns true without doing anything, which uses the key up.
bool GameSelectLayer::keyFocusMoving(Key key) {
    if (key != Key::Left && key != Key::Right) return false;
    Stage& stage = Stage::current();
    // A row still sliding takes no new swipe, or the two moves would add up off the grid.
    if (card(0)->numberOfRunningActions() > 0) return true;
    Node* focused = stage.focusedNode();
    if (focused == nullptr || !focused->isFocusable()) return false;
    const int direction = key == Key::Left ? -1 : 1;
    // Worked out before the swipe is queued, while swipe_ still holds the old page. At either end
    // the clamp keeps the focus on the same card: Right on page 4 gives 4 again.
    const int page = std::max(1, std::min(pageCount_, swipe_.currentPage() + direction));
    queueSwipe(kCardY, direction);
    stage.setFocus(card(page - 1));
    return true;
}

void GameSelectLayer::touchesBegan(const TouchSet& touches) { swipe_.began(touches); }

void GameSelectLayer::touchesMoved(const TouchSet& touches) { swipe_.moved(touches); }

void GameSelectLayer::touchesCancelled(const TouchSet& touches) { swipe_.cancelled(touches); }

void GameSelectLayer::touchesEnded(const TouchSet& touches) {
    bool swiped = false;
    SwipeTracker::End end = swipe_.ended(touches, &swiped);
    Stage& stage = Stage::current();
    // Read after ended(), so that after a swipe it is the page the row is moving to.
    const int page = swipe_.currentPage();
    if (swiped) {
        stage.store().setInt(app::kCurrPage, page);
        stage.store().flush();
        return;
    }
    // The test for page 0 must stand before card(page - 1), which would otherwise ask for index
    // -1. Only the shown card takes taps; a neighbour that is partly visible does not.
    if (!end.tap || page == 0 || !card(page - 1)->boundingBox().contains(end.location)) return;
    stage.store().setInt(app::kCurrPage, page);
    stage.audio().playEffect(app::kButtonSound);
    const int game = kCards[page - 1].game;
    // A tap on the coming-soon card plays the click and stays here.
    if (game >= 0) navigation_.showScreen(app::Screen::LevelSelect, game);
}

}  // namespace screens
