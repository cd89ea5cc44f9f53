// game_layer.cpp: the shared in-game frame.
#include "play/game_layer.h"

#include "app/audio_switches.h"
#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "app/win_record.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "play/completion_clock.h"

namespace play {

using namespace eng;

namespace {

// Four digits fill a plate's window at this scale; at full size "1000" ran past the bar.
constexpr float kReadoutScale = 0.75f;

// The strip's first glyph is '/', the character just before '0' in ASCII, so one picture serves
// both plain numbers and the "1/N" level read-out.
Ref<LabelAtlas> yellowDigits(const std::string& text) {
    auto l = LabelAtlas::create(text, "yellownum.png", 22, 30, '/');
    l->setAnchorPoint(Vec2(0.5f, 0.5f));
    l->setScale(kReadoutScale);
    return l;
}

Ref<Sprite> addPicture(Node* parent, const std::string& file, float x, float y, int z) {
    auto s = Sprite::create(file);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

// T is deduced from both `owner` and `fn`, so the handler must be a member of the owner's own
// static type.
template <class T>
Ref<MenuItemImage> button(const std::string& normal, const std::string& pressed, T* owner,
                          void (T::*fn)(MenuItem*)) {
    auto item = MenuItemImage::create(normal, pressed);
    item->bind(owner, fn);
    return item;
}

}  // namespace

const std::vector<app::Picture>& GameLayer::laterPictures() {
    static const std::vector<app::Picture> kPictures = {{kClockPicture, false}, {kClockDigits, false}};
    return kPictures;
}

const std::vector<app::Picture>& GameLayer::framePictures() {
    // For the control bar's pictures the flag follows how buildControlBar loads them: true where
    // the name goes through app::localized, false where it is used as it stands. Keep the two in
    // step when a picture is added or changed.
    static const std::vector<app::Picture> kPictures = {
        {"gamemenubg.png", false},
        {"gamebestscore.png", true},
        {"gamelevel.png", true},
        {"gamescore.png", true},
        {"gamemenu.png", true},
        {"gamemenu_focus.png", true},
        {"gamereset.png", true},
        {"gamereset_focus.png", true},
        {"gamehelp.png", false},
        {"gamehelp_focus.png", false},
        {"yellownum.png", false},
        {"musicon.png", false},
        {"musicon_focus.png", false},
        {"musicoff.png", false},
        {"musicoff_focus.png", false},
        // The help screen, pushed over the game, has a Back button.
        {"back.png", true},
        {"back_focus.png", true},
    };
    return kPictures;
}

GameLayer::GameLayer(const GameTraits& traits, app::Navigation& navigation)
    : traits_(traits), navigation_(navigation) {}

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The world has to exist before buildLevel runs, because world() and groundBody() return null
    // until then.
    physics_ = std::make_unique<PhysicsWorld>(traits_.world);

    Store& store = Stage::current().store();
    const app::GameKeys& keys = app::gameKeys(traits_.game);
    // Read before the frame is built: the level read-out and the best-score key below both use it.
    current_level = store.getInt(keys.currLevel, 0);
    current_level_score = 1000;

    // buildLevel runs exactly once, either here or after the control bar, as the trait says.
    if (traits_.levelBeforeBackground) buildLevel();
    buildBackground();
    buildControlBar();

    // A best score of 0, also the default when nothing is stored, leaves the plate empty.
    const int best = store.getInt(app::bestScoreKey(traits_.game, current_level), 0);
    if (best > 0) {
        auto readout = yellowDigits(std::to_string(best));
        readout->setPosition(65, 213);
        // The read-out is a child of the bar, so this must come after buildControlBar.
        getChildByTag(kBarTag)->addChild(readout, 5);
    }

    if (!traits_.levelBeforeBackground) buildLevel();
    sceneflag = traits_.game;
    completionPending = 0;
    buildClock();

    // Scheduled under a key, not a method pointer, and succeed() must use the same key to stop it.
    schedule(kTickTimer, [this](float dt) { tick(dt); });
    // One point goes each second, so a level that starts at 1000 stands at 940 after a minute.
    schedule(&GameLayer::countscore, kScoreInterval);
    return true;
}

void GameLayer::buildControlBar() {
    Stage& stage = Stage::current();
    Store& store = stage.store();
    auto bar = Sprite::create("gamemenubg.png");
    bar->setPosition(26, 167);
    bar->setScale(0.55f);
    addChild(bar, 99, kBarTag);
    auto buttons = Menu::create();
    buttons->setPosition(0, 5);
    bar->addChild(buttons, 0);

    auto resetButton = button(app::localized("gamereset.png"), app::localized("gamereset_focus.png"), this,
                              &GameLayer::reset);
    resetButton->setPosition(57, 551);
    // This and the two other item fields are weak references for keyShortcut, which locks them
    // before pressing. They do not keep a button alive once the menu lets it go.
    resetItem_ = resetButton;
    buttons->addChild(resetButton, 1);
    auto menuButton =
        button(app::localized("gamemenu.png"), app::localized("gamemenu_focus.png"), this, &GameLayer::menu);
    menuButton->setPosition(57, 481);
    buttons->addChild(menuButton, 1);

    const bool musicOn = store.getBool(app::kMusicOn, false);
    auto on = MenuItemImage::create("musicon.png", "musicon_focus.png");
    auto off = MenuItemImage::create("musicoff.png", "musicoff_focus.png");
    // The picture for the stored state goes first, so the order of the two items depends on the
    // switch.
    auto music = musicOn ? MenuItemToggle::create({on, off}) : MenuItemToggle::create({off, on});
    if (musicOn) stage.audio().resumeBackgroundMusic();
    music->bind(this, &GameLayer::MusicSwitch);
    music->setPosition(53, 146);
    musicItem_ = music;
    buttons->addChild(music, 1);

    // Muting is done through the volume, so the button handlers can call playEffect without asking
    // whether sound is on.
    stage.audio().setEffectsVolume(store.getBool(app::kSoundOn, false) ? 1.0f : 0.0f);

    auto helpButton = button("gamehelp.png", "gamehelp_focus.png", this, &GameLayer::help);
    helpButton->setPosition(53, 92);
    helpItem_ = helpButton;
    buttons->addChild(helpButton, 1);

    addPicture(bar.get(), app::localized("gamescore.png"), 59, 409, 4);
    addPicture(bar.get(), app::localized("gamelevel.png"), 58, 326, 4);
    addPicture(bar.get(), app::localized("gamebestscore.png"), 63, 231, 4);
    // Must agree with the starting value of current_level_score in init(); the text is next
    // rewritten by the first countscore.
    auto score = yellowDigits("1000");
    score->setPosition(65, 397);
    bar->addChild(score, 5, kScoreTag);
    auto level = yellowDigits("1/" + std::to_string(current_level));
    level->setPosition(60, 312);
    bar->addChild(level, 5);
}

void GameLayer::buildClock() { addCompletionClock(*this, kClockTag, kClockLabelTag); }

// One timer drives both the score and the pending win's clock, so the clock also moves in steps of
// kScoreInterval.
void GameLayer::countscore(float) {
    if (traits_.logScore) log("%d", current_level_score);
    current_level_score -= 1;
    Node* bar = getChildByTag(kBarTag);
    auto* readout = bar ? dynamic_cast<LabelAtlas*>(bar->getChildByTag(kScoreTag)) : nullptr;
    if (!readout) {
        // With this trait set, a missing read-out ends the step here: the score has already
        // dropped, but the clock is neither shown nor counted down. Without it the step goes on to
        // the clock.
        if (traits_.checkReadoutExists) return;
    } else {
        readout->setString(std::to_string(current_level_score));
    }
    if (completionPending) {
        // Shown first, then lowered: a countdown of 3 displays 3, and 2 one second later.
        showCompletionClock(*this, kClockTag, kClockLabelTag, completionCountdown);
        completionCountdown -= 1;
    }
}

// Callers ask this before doing anything else, so a Back key pressed just after a win can neither
// store a second outcome nor open a second screen. The flag is not cleared again in this class.
bool GameLayer::handOff() {
    if (handedOff_) return false;
    handedOff_ = true;
    return true;
}

void GameLayer::reset(MenuItem*) {
    if (handOff()) navigation_.showScreen(app::Screen::Game, traits_.game);
}

void GameLayer::menu(MenuItem*) {
    if (!handOff()) return;
    Stage::current().audio().playEffect(app::kButtonSound);
    navigation_.showScreen(app::Screen::LevelSelect, traits_.game);
}

// Does not hand off: help is pushed over the level, which goes on afterwards and must still be
// able to end.
void GameLayer::help(MenuItem*) {
    Stage::current().audio().playEffect(app::kButtonSound);
    navigation_.pushHelp(traits_.game);
}

void GameLayer::MusicSwitch(MenuItem*) { app::flipMusicSwitch(); }

// Leads to the same place as the Menu button, but without the button sound.
void GameLayer::keyBackClicked() {
    if (handOff()) navigation_.showScreen(app::Screen::LevelSelect, traits_.game);
}

void GameLayer::fail() {
    if (!handOff()) return;
    log("Failed\n");
    Stage& stage = Stage::current();
    // The outcome is stored before the results screen is asked for.
    stage.store().setInt(app::kSucceed, 0);
    // Only the score timer stops here. `tick` stays scheduled, but a later fail() or succeed()
    // from it returns at handOff().
    unschedule(&GameLayer::countscore);
    navigation_.showScreen(app::Screen::Results);
}

// completionCountdown keeps its last value, and countscore leaves it alone while the flag is 0.
void GameLayer::cancelCompletion() {
    completionPending = 0;
    if (traits_.hideClockOnCancel) {
        if (Node* clock = getChildByTag(kClockTag)) clock->setVisible(false);
    }
}

void GameLayer::succeed() {
    if (!handOff()) return;
    log("Haha Success\n");
    unschedule(kTickTimer);
    if (traits_.successStopsCountscore) unschedule(&GameLayer::countscore);
    // Takes the score as it stands now, so the win is recorded with the points left after the last
    // countscore, and before the results screen is requested.
    app::recordWin(Stage::current().store(), traits_.game, current_level, current_level_score);
    navigation_.showScreen(app::Screen::Results);
}

}  // namespace play
