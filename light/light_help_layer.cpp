// light_help_layer.cpp: the Light tutorial screen and its script.
#include "light/light_help_layer.h"

#include <string>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "light/light_background.h"
#include "light/light_levels.h"
#include "light/light_rules.h"
#include "play/completion_clock.h"

namespace light {

using namespace eng;

namespace {
// Plays the Light lesson as a chain of timed actions over a playable level 1. init builds the
// physics world, the notes and the board, schedules tick and countscore, and then calls
// startAnimation. From there each step's action sequence ends by calling the next: five notes, the
// sliding finger, the tap on the plank with the last note, and restart. The player's touches reach
// the same board as the script, and completing the level stops tick but not the chain.
constexpr int kLessonLevel = 1;
constexpr int kHintZ = 99;
constexpr float kHintScale = 0.5f;
constexpr float kFingerScale = 0.7f;
constexpr float kFingerTurn = -45.0f;  // degrees
constexpr float kFadeTime = 1.0f;      // seconds
constexpr float kHintPause = 0.5f;
constexpr float kFingerSlide = 0.8f;
constexpr float kLastHintWait = 2.0f;
constexpr float kLastHintLinger = 2.0f;
const Vec2 kFingerStart(420.0f, 180.0f);
// Only the picture stops here; the tap itself lands on kPlankPoint.
const Vec2 kFingerEnd(350.0f, 180.0f);
// The centre of level 1's movable plank once placed.
const Vec2 kPlankPoint(275.0f, 220.0f);
const Vec2 kHintPositions[LightHelpLayer::kHintCount] = {
    {140.0f, 270.0f}, {140.0f, 60.0f}, {430.0f, 240.0f}, {260.0f, 270.0f}, {260.0f, 270.0f}, {300.0f, 70.0f},
};
}  // namespace

LightHelpLayer::LightHelpLayer(app::Navigation& navigation) : navigation_(navigation) {}

// The board goes before the world it built in.
LightHelpLayer::~LightHelpLayer() {
    board_.reset();
    physics_.reset();
}

const std::vector<app::Picture>& LightHelpLayer::pictures() {
    static const std::vector<app::Picture> kPictures = {
        {"controls_light.png", true}, {"helptext1.png", true}, {"helptext2.png", true},
        {"helptext3.png", true},      {"helptext4.png", true}, {"helptext5.png", true},
        {"helptext6.png", true},      {"finger.png", false},
    };
    return kPictures;
}

Ref<Scene> LightHelpLayer::scene(app::Navigation& navigation) {
    return sceneWith<LightHelpLayer>(navigation);
}

bool LightHelpLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    play::WorldSettings settings;
    settings.gravity = b2Vec2(0.0f, -10.0f);
    settings.contactListener = true;
    physics_ = std::make_unique<play::PhysicsWorld>(settings);

    Store& store = Stage::current().store();
    // The backdrop follows the stored level although the board is built from kLessonLevel: with 5
    // stored, 5 % 3 = 2 puts the moon scene behind level 1's pieces.
    current_level = store.getInt(app::gameKeys(app::kGameLight).currLevel, 0);
    current_level_score = 1000;
    addLightBackground(*this, current_level);

    for (int i = 0; i < kHintCount; ++i) {
        hints_[i] = Sprite::create(app::localized("helptext" + std::to_string(i + 1) + ".png"));
        hints_[i]->setPosition(kHintPositions[i]);
        hints_[i]->setScale(kHintScale);
        addChild(hints_[i], kHintZ);
    }
    // How to play without touch, in the empty corner below the bulb.
    auto controls = Sprite::create(app::localized("controls_light.png"));
    controls->setPosition(388, 30);
    addChild(controls, kHintZ);
    finger_ = Sprite::create("finger.png");
    addChild(finger_, 0);
    finger_->setRotation(kFingerTurn);
    finger_->setScale(kFingerScale);
    finger_->setVisible(false);

    auto menu = Menu::create();
    menu->setPosition(0, 0);
    auto back = MenuItemImage::create(app::localized("back.png"), app::localized("back_focus.png"));
    back->setBackButton(true);
    back->bind(this, &LightHelpLayer::BackMain);
    back->setPosition(43, 25);
    back->setScale(0.32f);
    menu->addChild(back);
    addChild(menu);

    board_ = std::make_unique<LightBoard>(*this, *physics_);
    fillLevel(kLessonLevel, board_->table);
    board_->createlevel(placementFor(kLessonLevel));

    completionPending = 0;
    board_->lightning_frame = 0;
    schedule(&LightHelpLayer::tick);
    schedule(&LightHelpLayer::countscore, 1.0f);
    sceneflag = app::kGameLight;

    // The clock takes two neighbouring tags, and countscore must pass the same pair to update it.
    play::addCompletionClock(*this, kLightClockTag, kLightClockTag + 1);

    startAnimation();
    return true;
}

// n counts from 1 while hints_ counts from 0. next runs once the fade and pause are over, 1.5 s
// after the call.
void LightHelpLayer::fadeInThen(int n, void (LightHelpLayer::*next)()) {
    hints_[n - 1]->runAction(
        Sequence::create({FadeIn::create(kFadeTime), DelayTime::create(kHintPause), callMember(this, next)}));
}

void LightHelpLayer::startAnimation() {
    // The sixth note is cleared too, since it waits for showhelp6. Nothing fades a note out again,
    // so each stays until the scene is replaced.
    for (auto& h : hints_) h->setOpacity(0);
    fadeInThen(1, &LightHelpLayer::showhelp2);
}

void LightHelpLayer::showhelp2() { fadeInThen(2, &LightHelpLayer::showhelp3); }
void LightHelpLayer::showhelp3() { fadeInThen(3, &LightHelpLayer::showhelp4); }
void LightHelpLayer::showhelp4() { fadeInThen(4, &LightHelpLayer::showhelp5); }
void LightHelpLayer::showhelp5() { fadeInThen(5, &LightHelpLayer::showfinger); }

void LightHelpLayer::showfinger() {
    finger_->setPosition(kFingerStart);
    finger_->setVisible(true);
    finger_->runAction(Sequence::create(
        {MoveTo::create(kFingerSlide, kFingerEnd), callMember(this, &LightHelpLayer::showhelp6)}));
}

void LightHelpLayer::showhelp6() {
    // Tapping before the 2 s wait gives the upper transmitter time to drop before the last note
    // appears.
    touchedwood();
    finger_->setVisible(false);
    hints_[5]->runAction(
        Sequence::create({DelayTime::create(kLastHintWait), FadeIn::create(kFadeTime),
                          DelayTime::create(kLastHintLinger), callMember(this, &LightHelpLayer::restart)}));
}

// The point comes from level 1's plank row at (450, 440) and its placement: 450 * 0.5 + 50 = 275
// and 440 * 0.5 + 0 = 220. If either changes, kPlankPoint must follow or the tap can miss.
void LightHelpLayer::touchedwood() { board_->tapAt(kPlankPoint); }

// Replacing rather than pushing keeps the scene stack at the same depth, so one press of back
// leaves the lesson however often it has restarted.
void LightHelpLayer::restart() { Stage::current().replaceScene(LightHelpLayer::scene(navigation_)); }

void LightHelpLayer::BackMain(MenuItem*) {
    Stage::current().audio().playEffect(app::kButtonSound);
    Stage::current().popScene();
}

void LightHelpLayer::tick(float dt) { tickLight(*this, *board_, dt); }

void LightHelpLayer::countscore(float) {
    if (!completionPending) return;
    play::showCompletionClock(*this, kLightClockTag, kLightClockTag + 1, completionCountdown);
    // The value is shown before it drops, so a countdown of 3 reads 3, 2, 1 on successive calls.
    completionCountdown -= 1;
}

void LightHelpLayer::completed(float) {
    log("Haha Success\n");
    unschedule(&LightHelpLayer::completed);
    unschedule(&LightHelpLayer::tick);
}

void LightHelpLayer::fail() {
    log("Failed\n");
    // Stored before the switch, so the outcome is already in place when the results screen opens.
    Stage::current().store().setInt(app::kSucceed, 0);
    unschedule(&LightHelpLayer::countscore);
    navigation_.showScreen(app::Screen::Results);
}

// Removing a piece here is silent.
void LightHelpLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) board_->tapAt(touch.location);
}

}  // namespace light
