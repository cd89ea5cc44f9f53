// complete_layer.cpp: the results screen.
#include "complete_layer.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "app/win_record.h"
#include "engine/labels.h"
#include "engine/particles.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

namespace {

// Builds the results shown once a level ends, choosing between a win and a loss by the stored
// kSucceed value. init draws the background, then hands a loss to buildFailure or builds the win
// panel itself with its buttons, scores and stars. The game, level and score come from the globals
// sceneflag, current_level and current_level_score, so these must be set before the scene is
// built. The button handlers read sceneflag again when pressed and leave through navigation_. The
// best score must be stored before addhighscorestar runs, because that method reads it back from
// the store.
constexpr float kPanelScale = 0.6f;

// The centred anchor makes a position mean the middle of the text, so numbers of different lengths
// stay centred on their spot. The glyph strip starts at '.', and '.', '/' and the digits follow
// one another in ASCII, which is why a text like "2/15" can be drawn from it.
Ref<LabelAtlas> bigDigits(const std::string& text) {
    auto l = LabelAtlas::create(text, "num.png", 40, 55, '.');
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    return l;
}

// sceneflag counts games from 0 and is shown from 1: sceneflag 1 with level 15 gives "2/15".
std::string gameAndLevel() { return std::to_string(sceneflag + 1) + "/" + std::to_string(current_level); }

// The button handlers check this before sceneflag is used to look up a game or its keys; for a
// number out of range they play the click and stay on this screen.
bool knownGame() { return sceneflag >= 0 && sceneflag < app::kGameCount; }

}  // namespace

// An unknown game gives false without asking navigation for it. The win panel then shows a Next
// button, whose handler does nothing for such a game.
bool isLastLevel(const app::Navigation& navigation, int game, int level) {
    if (game < 0 || game >= app::kGameCount) return false;
    return level == navigation.game(game).levels;
}

// Both lists are static, so the returned reference stays valid for the rest of the program. The
// true flag goes with the files that this screen loads through app::localized. A picture added to
// the screen needs an entry here too.
const std::vector<app::Picture>& CompleteLayer::pictures(bool won) {
    static const std::vector<app::Picture> kWon = {
        {"resultbg.png", false},
        {"successbg.png", true},
        {"highscore.png", true},
        {"whitenum.png", false},
        {"num.png", false},
        {"bigstar.png", false},
        {"bigstar_focus.png", false},
        {"star.png", false},
        {"star_focus.png", false},
        {"resultmenu.png", true},
        {"resultmenu_focus.png", true},
        {"resultreplay.png", true},
        {"resultreplay_focus.png", true},
        {"resultnext.png", true},
        {"resultnext_focus.png", true},
    };
    static const std::vector<app::Picture> kLost = {
        {"resultbg.png", false},        {"failbg.png", true},       {"failfg.png", false},
        {"failicon.png", false},        {"num.png", false},         {"resultmenu.png", true},
        {"resultmenu_focus.png", true}, {"resultreplay.png", true}, {"resultreplay_focus.png", true},
    };
    return won ? kWon : kLost;
}

const std::vector<app::Picture>& CompleteLayer::pictures() {
    // Built once, on the first call: the 15 win pictures, then the loss pictures not among them.
    // The two lists share six names, so failbg, failfg and failicon are added and the result has
    // 18 entries.
    static const std::vector<app::Picture> kEither = [] {
        std::vector<app::Picture> out = pictures(true);
        for (const app::Picture& p : pictures(false)) {
            const bool listed = std::any_of(
                out.begin(), out.end(), [&](const app::Picture& q) { return std::string(q.name) == p.name; });
            // Without this test the shared backgrounds, digits and buttons would be listed twice.
            // The names are compared as text through std::string, not as pointers.
            if (!listed) out.push_back(p);
        }
        return out;
    }();
    return kEither;
}

Ref<Scene> CompleteLayer::scene(app::Navigation& navigation) { return sceneWith<CompleteLayer>(navigation); }

// `file` is the name without its ending: "resultmenu" gives resultmenu.png and
// resultmenu_focus.png, and each is then localized. x and y are in the panel's own unscaled space,
// since the menu is a child of the panel.
void CompleteLayer::addButton(Menu* menu, const char* file, void (CompleteLayer::*fn)(MenuItem*), float x,
                              float y) {
    std::string base = file;
    auto item = imageButton(app::localized(base + ".png"), app::localized(base + "_focus.png"), this, fn);
    item->setPosition(x, y);
    menu->addChild(item);
}

bool CompleteLayer::init() {
    if (!Layer::init()) return false;
    addSprite(this, "resultbg.png", 240, 160, -1);
    Stage& stage = Stage::current();
    Store& store = stage.store();
    // A missing value reads as 0 and so counts as a loss.
    if (store.getInt(app::kSucceed, 0) == 0) {
        buildFailure();
        return true;
    }

    stage.audio().pauseBackgroundMusic();
    stage.audio().playEffect(app::kWinSound);
    panel_ = Sprite::create(app::localized("successbg.png"));
    panel_->setPosition(240, 160);
    panel_->setScale(kPanelScale);
    addChild(panel_);

    auto menu = Menu::create();
    panel_->addChild(menu);
    // The last level has no Next, so its two buttons stand further apart.
    if (isLastLevel(navigation_, sceneflag, current_level)) {
        addButton(menu.get(), "resultmenu", &CompleteLayer::goLevelSelectLayer, 128, 10);
        addButton(menu.get(), "resultreplay", &CompleteLayer::playAgain, 287, 10);
    } else {
        addButton(menu.get(), "resultmenu", &CompleteLayer::goLevelSelectLayer, 78, 15);
        addButton(menu.get(), "resultreplay", &CompleteLayer::playAgain, 212, 15);
        addButton(menu.get(), "resultnext", &CompleteLayer::gotoNextLevel, 347, 15);
    }

    // The caption is drawn as text for language 0 alone; it sits in panel space like the labels
    // below.
    if (gLanguage == 0) {
        auto caption = LabelTTF::create("SCORE", "Dom", 35);
        caption->setPosition(215, 143);
        panel_->addChild(caption, 2);
    }

    // The success step has kept the best score already; a results screen reached some other
    // way still counts the win.
    const int32_t best = app::keepBestScore(store, sceneflag, current_level, current_level_score);
    store.flush();
    auto bestLabel = bigDigits(std::to_string(best));
    bestLabel->setPosition(250, 267);
    bestLabel->setScale(0.4f);
    panel_->addChild(bestLabel, 3);
    auto levelLabel = bigDigits(gameAndLevel());
    levelLabel->setPosition(94, 289);
    levelLabel->setScale(0.7f);
    panel_->addChild(levelLabel, 3);
    auto score = LabelAtlas::create(std::to_string(current_level_score), "whitenum.png", 24, 44, '.');
    score->setAnchorPoint(Vec2(0.5f, 0.5f));
    score->setPosition(140, 92);
    panel_->addChild(score, 0);

    addstar();
    addhighscorestar();
    addSprite(panel_.get(), app::localized("highscore.png"), 212, 284, 2);

    // The burst is a child of the layer, not of the panel, so the panel's scale does not shrink
    // it. Its start points spread 240 to either side of x 240 and 60 above and below y 200, which
    // is 0 to 480 across and 140 to 260 up.
    auto burst = ParticleSystem::create("particle.plist");
    // Lets the emitter leave the layer by itself once its last particle is gone; nothing else here
    // removes it.
    burst->setAutoRemoveOnFinish(true);
    burst->setPositionType(ParticleSystem::PositionType::Free);
    burst->setDuration(0.7f);
    burst->setPosVar(Vec2(240, 60));
    burst->setPosition(240, 200);
    addChild(burst);
    return true;
}

// The loss counterpart of the win part of init. It fills the same panel_ member but stores no
// score, and it offers only Menu and Replay.
void CompleteLayer::buildFailure() {
    Stage& stage = Stage::current();
    stage.audio().pauseBackgroundMusic();
    stage.audio().playEffect(app::kFailSound);
    panel_ = Sprite::create(app::localized("failbg.png"));
    panel_->setPosition(240, 168);
    panel_->setScale(kPanelScale);
    addChild(panel_);
    auto levelLabel = bigDigits(gameAndLevel());
    levelLabel->setPosition(94, 289);
    levelLabel->setScale(0.7f);
    panel_->addChild(levelLabel, 3);
    auto menu = Menu::create();
    panel_->addChild(menu);
    addButton(menu.get(), "resultmenu", &CompleteLayer::goLevelSelectLayer, 134, 10);
    addButton(menu.get(), "resultreplay", &CompleteLayer::playAgain, 288, 10);
    addSprite(panel_.get(), "failfg.png", 206, 123);
    addSprite(panel_.get(), "failicon.png", 331, 283);
}

// Rates the score of the level just played and fills the stars from the left: with lit at 2, the
// stars at 235 and 270 are bright and the one at 305 is dark.
void CompleteLayer::addstar() {
    const int lit = app::starsForScore(current_level_score);
    const float xs[3] = {235, 270, 305};
    for (int i = 0; i < 3; ++i)
        addSprite(panel_.get(), i < lit ? "bigstar_focus.png" : "bigstar.png", xs[i], 95);
}

// Rates the best score in the same way, in smaller stars beside the best-score label. The value
// comes from the store, so a win that sets a new best shows its new stars only because init has
// called keepBestScore first.
void CompleteLayer::addhighscorestar() {
    const int best = Stage::current().store().getInt(app::bestScoreKey(sceneflag, current_level), 0);
    const int lit = app::starsForScore(best);
    const float xs[3] = {305, 330, 355};
    for (int i = 0; i < 3; ++i)
        addSprite(panel_.get(), i < lit ? "star_focus.png" : "star.png", xs[i], 271, 3);
}

void CompleteLayer::goLevelSelectLayer(MenuItem*) {
    Stage::current().audio().playEffect(app::kButtonSound);
    if (knownGame()) navigation_.showScreen(app::Screen::LevelSelect, sceneflag);
}

// Leaves the stored currLevel alone, so the same level is opened again.
void CompleteLayer::playAgain(MenuItem*) {
    Stage::current().audio().playEffect(app::kButtonSound);
    if (knownGame()) navigation_.showScreen(app::Screen::Game, sceneflag);
}

void CompleteLayer::gotoNextLevel(MenuItem*) {
    Stage& stage = Stage::current();
    stage.audio().playEffect(app::kButtonSound);
    if (!knownGame()) return;
    const app::GameKeys& keys = app::gameKeys(sceneflag);
    // Never past the game's last level, whatever the key held before.
    const int last = navigation_.game(sceneflag).levels;
    // A missing value counts as 0 and leads to level 1. With 30 levels and 30 stored, min(31, 30)
    // gives 30, so the last level is opened again.
    const int next = std::min(stage.store().getInt(keys.currLevel, 0) + 1, last);
    // Must come before showScreen, so that the new level is in the store when the game screen is
    // built.
    stage.store().setInt(keys.currLevel, next);
    navigation_.showScreen(app::Screen::Game, sceneflag);
    stage.store().flush();
}

}  // namespace screens
