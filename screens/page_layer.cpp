// page_layer.cpp: the level selection screens.
#include "page_layer.h"

#include <algorithm>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

namespace {
// Builds the level pages of one game, ten cells to a page in two rows of five, and opens the level
// whose unlocked cell is tapped. The three subclasses pass their game number to the shared base,
// and sceneFor picks the scene by that number. A cell's tag is its level number, and init, tapAt
// and keyFocusMoving all rely on the same numbering to get from a place on a page to a level.
// Touches pass through swipe_ first; a tap goes on to tapAt, which stores level and page before it
// opens the game.
constexpr float kCellScale = 0.5f;
// In the cell's own space, before kCellScale is applied.
const Vec2 kStarSpots[3] = {{25, 27}, {53, 27}, {81, 27}};

// Row 0 is the upper one, as y falls with the row. Row 1, column 4 lies at (384, 143) on its page.
Vec2 cellPosition(int row, int col) {
    return Vec2(80.0f + 76.0f * static_cast<float>(col), 230.0f - 87.0f * static_cast<float>(row));
}
}  // namespace

BalancePageLayer::BalancePageLayer(app::Navigation& navigation) : PageLayer(navigation, app::kGameBalance) {}
RedPageLayer::RedPageLayer(app::Navigation& navigation) : PageLayer(navigation, app::kGameRed) {}
LightPageLayer::LightPageLayer(app::Navigation& navigation) : PageLayer(navigation, app::kGameLight) {}
Ref<Scene> BalancePageLayer::scene(app::Navigation& navigation) {
    return sceneWith<BalancePageLayer>(navigation);
}
Ref<Scene> RedPageLayer::scene(app::Navigation& navigation) { return sceneWith<RedPageLayer>(navigation); }
Ref<Scene> LightPageLayer::scene(app::Navigation& navigation) {
    return sceneWith<LightPageLayer>(navigation);
}

// Every digit a cell's number can hold is listed, so that none is kept past the screen.
const std::vector<app::Picture>& PageLayer::pictures() {
    static const std::vector<app::Picture> kPictures = {
        {"gameselectbg.png", false}, {"transbg.png", false},    {"lock.png", false}, {"lockless.png", false},
        {"star.png", false},         {"star_focus.png", false}, {"back.png", true},  {"back_focus.png", true},
        {"num0.png", false},         {"num1.png", false},       {"num2.png", false}, {"num3.png", false},
        {"num4.png", false},         {"num5.png", false},       {"num6.png", false}, {"num7.png", false},
        {"num8.png", false},         {"num9.png", false},
    };
    return kPictures;
}

Ref<Scene> PageLayer::sceneFor(app::Navigation& navigation, int game) {
    // Indexed by game number, so the order must follow the values of kGameBalance, kGameRed and
    // kGameLight. A higher kGameCount without a new entry would leave a null pointer here.
    static Ref<Scene> (*const kScenes[app::kGameCount])(app::Navigation&) = {
        BalancePageLayer::scene, RedPageLayer::scene, LightPageLayer::scene};
    // As the store's keys do: a number no game has is Light.
    return kScenes[game >= 0 && game < app::kGameCount ? game : app::kGameLight](navigation);
}

bool PageLayer::init() {
    if (!Layer::init()) return false;
    log("%s init", describe().c_str());
    Stage& stage = Stage::current();
    Store& store = stage.store();
    const app::GameKeys& keys = app::gameKeys(game_);
    stage.audio().pauseBackgroundMusic();
    setTouchEnabled(true);
    addSprite(this, "gameselectbg.png", 240, 160);
    auto menu = Menu::create();
    addChild(menu);

    pageCount_ = navigation_.game(game_).pages;
    int currentPage = store.getInt(keys.currPage, 0);
    // Pages count from 1. A missing value reads as 0 and is corrected in the store too.
    if (currentPage < 1) {
        currentPage = 1;
        store.setInt(keys.currPage, 1);
        store.flush();
    }
    // A stored page past the game's last one would leave the screen without a page in view.
    currentPage = std::min(currentPage, pageCount_);
    // Pages lie 480 points apart, twice the spacing of the game cards, so a resting row shows one
    // page at a time.
    swipe_.setUp(SwipeRow{480.0f, 240.0f, pageCount_}, kPageY, currentPage);
    // Kept in a member so that tapAt refuses exactly the cells drawn with a lock here.
    passedLevel_ = app::readTakenAsOne(store, keys.passedLevel);

    for (int i = 0; i < pageCount_; ++i) {
        auto page = Sprite::create("transbg.png");
        // The current page lands at x 240. With page 2 of three shown, they stand at -240, 240 and
        // 720.
        page->setPosition(static_cast<float>(i + 1 - currentPage) * 480.0f + 240.0f, kPageY);
        addChild(page, 1, i + 1);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Levels run along the rows and on from page to page: i 1, row 1, col 2 gives 10 +
                // 5 + 2 + 1 = 18.
                const int n = i * 10 + row * 5 + col + 1;
                Ref<Sprite> cell;
                // The level equal to passedLevel_ is open itself; locks start with the one after
                // it.
                if (passedLevel_ < n) {
                    cell = Sprite::create("lock.png");
                } else {
                    cell = Sprite::create("lockless.png");
                    // Two digit pictures side by side: 18 uses num1 and num8. This holds up to
                    // level 99, as there is one picture for the tens.
                    if (n > 9) {
                        addSprite(cell.get(), "num" + std::to_string(n / 10) + ".png", 36, 85);
                        addSprite(cell.get(), "num" + std::to_string(n % 10) + ".png", 70, 85);
                    } else {
                        addSprite(cell.get(), "num" + std::to_string(n) + ".png", 50, 85);
                    }
                    addhighscorestar(cell.get(), n);
                }
                cell->setScale(kCellScale);
                // Locked cells can take the focus as well, so it can move over the whole grid;
                // choosing one is refused in tapAt.
                cell->setFocusable(true);
                cell->setPosition(cellPosition(row, col));
                // The tag must be the level number, since taps and key moves look cells up by it.
                page->addChild(cell, 0, n);
            }
        }
        // Added in page order, because swipe_.page(index) is used with the page number minus 1.
        swipe_.addPage(page);
    }

    auto back =
        imageButton(app::localized("back.png"), app::localized("back_focus.png"), this, &PageLayer::BackMain);
    back->setBackButton(true);
    back->setPosition(60, 37);
    back->setScale(0.5f);
    menu->addChild(back);
    return true;
}

// A level without a stored best reads as 0. Only open cells come here; a locked one has no stars.
void PageLayer::addhighscorestar(Node* cell, int n) {
    const int best = Stage::current().store().getInt(app::bestScoreKey(game_, n), 0);
    const int lit = app::starsForScore(best);
    for (int s = 0; s < 3; ++s) {
        addSprite(cell, s < lit ? "star_focus.png" : "star.png", kStarSpots[s].x, kStarSpots[s].y, 3);
    }
}

// Forgets the page, so the next visit to this game starts at page 1, unlike a level tap, which
// stores the page it was on.
void PageLayer::BackMain(MenuItem*) {
    Stage& stage = Stage::current();
    stage.store().setInt(app::gameKeys(game_).currPage, 1);
    stage.store().flush();
    stage.audio().playEffect(app::kButtonSound);
    navigation_.showScreen(app::Screen::GameSelect);
}

// Takes Left and Right only where they would leave the page sideways, and returns false elsewhere.
// While the row slides it returns true and does nothing, so the key is used up.
bool PageLayer::keyFocusMoving(Key key) {
    if (key != Key::Left && key != Key::Right) return false;
    Stage& stage = Stage::current();
    // A row still sliding takes no new swipe, or the two moves would add up off the grid.
    if (swipe_.page(0)->numberOfRunningActions() > 0) return true;
    Node* focused = stage.focusedNode();
    const int page = swipe_.currentPage();
    // Checks that the focus is on a cell of the shown page, as the arithmetic below needs a level
    // number for a tag. The null and page tests must come first, since the last one uses both.
    if (focused == nullptr || page < 1 || focused->parent() != swipe_.page(page - 1)) return false;
    // Turns the tag into a place from 0 to 9 on its page: level 18 gives 17 % 10 = 7, which is row
    // 1, column 2.
    const int k = (focused->tag() - 1) % 10;
    const int row = k / 5;
    const int col = k % 5;
    const int direction = key == Key::Left ? -1 : 1;
    const int next = page + direction;
    if ((direction < 0 && col != 0) || (direction > 0 && col != 4) || next < 1 || next > pageCount_)
        return false;
    queueSwipe(kPageY, direction);
    // Enters the next page at the near edge of the same row. Right from level 15 gives 20 + 0 + 0
    // + 1 = 21, and Left from 21 gives 10 + 0 + 4 + 1 = 15.
    const int n = (next - 1) * 10 + row * 5 + (direction < 0 ? 4 : 0) + 1;
    stage.setFocus(swipe_.page(next - 1)->getChildByTag(n));
    return true;
}

void PageLayer::touchesBegan(const TouchSet& touches) { swipe_.began(touches); }

void PageLayer::touchesMoved(const TouchSet& touches) { swipe_.moved(touches); }

void PageLayer::touchesCancelled(const TouchSet& touches) { swipe_.cancelled(touches); }

// A swipe stores nothing: only a level tap records the page.
void PageLayer::touchesEnded(const TouchSet& touches) {
    SwipeTracker::End end = swipe_.ended(touches);
    if (end.tap) tapAt(end.location);
}

void PageLayer::tapAt(Vec2 point) {
    // The page drawn under the finger, which is the shown one unless the row was still sliding.
    const int tappedPage = swipe_.pageAt(point);
    // 0 means that no page lies under the point; going on would ask for page index -1.
    if (tappedPage == 0) return;
    Sprite* page = swipe_.page(tappedPage - 1);
    // Cells are children of the page and their bounding boxes are in its space, so the point has
    // to be converted before the test.
    const Vec2 local = page->convertToNodeSpace(point);
    for (int k = 0; k < 10; ++k) {
        const int n = (tappedPage - 1) * 10 + k + 1;
        Node* cell = page->getChildByTag(n);
        if (!cell || !cell->boundingBox().contains(local)) continue;
        log("touch it!!!!!!! level=%d", n);
        // A locked cell ends the search without a sound or a change to the store.
        if (n > passedLevel_) {
            log("curr level locked");
            return;
        }
        Stage& stage = Stage::current();
        const app::GameKeys& keys = app::gameKeys(game_);
        // Level and page are stored before the screen changes, so the game finds its level and the
        // level pages can open again where the player left them.
        stage.store().setInt(keys.currLevel, n);
        stage.store().setInt(keys.currPage, tappedPage);
        stage.store().flush();
        stage.audio().playEffect(app::kButtonSound);
        navigation_.showScreen(app::Screen::Game, game_);
        return;
    }
}

}  // namespace screens
