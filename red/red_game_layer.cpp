// red_game_layer.cpp: the Red game screen: its frame traits, background, hint and level build
// order, and what a tick's outcome and a tap do on the screen.
#include "red/red_game_layer.h"

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {

// Runs one Red level as a screen. buildBackground and buildLevel put up the scenery, the hint and
// the board; after that each tick turns the board's RedState into a loss, a delayed win or no
// change. A win is armed on Cleared, broken by Shaken and carried out by iscompleted when its
// delay has run. tick and touchesEnded use the board without a null test, so buildLevel must come
// first. backgrounds() repeats the picture choice of buildBackground and addHint, so a change to
// one belongs in the other too.
struct Hint {
    int level;
    const char* picture;
    float scale, x, y;        ///< English
    float scaleCn, xCn, yCn;  ///< Chinese
};

// A level without a row here has no hint. backgrounds() and addHint both read this table, so a new
// row reaches both.
const Hint kHints[] = {
    {1, "redhelp1.png", 0.6f, 260, 270, 0.6f, 260, 270},
    {2, "redhelp2.png", 0.45f, 260, 280, 0.45f, 260, 280},
    {3, "redhelp3.png", 0.6f, 260, 270, 0.6f, 260, 270},
    {6, "redhelp4.png", 0.5f, 260, 265, 0.6f, 260, 270},
    {12, "redhelp5.png", 0.5f, 260, 265, 0.6f, 260, 270},
};

play::GameTraits redTraits() {
    play::GameTraits t;
    t.game = app::kGameRed;
    // With gravity off, nothing falls by itself; the board's push in each tick sets the pieces
    // moving.
    t.world.gravity = b2Vec2(0.0f, 0.0f);
    t.world.contactListener = true;
    t.logScore = true;
    return t;
}
}  // namespace

RedGameLayer::RedGameLayer(app::Navigation& navigation) : GameLayer(redTraits(), navigation) {}

// The board goes before the world it built in.
RedGameLayer::~RedGameLayer() { board_.reset(); }

const std::vector<app::Picture>& RedGameLayer::pictures() {
    // Its pieces; the backgrounds and hints go by level.
    static const std::vector<app::Picture> kPictures = {
        {"circle_blue.png", false},   {"circle_darkred.png", false}, {"circle_green.png", false},
        {"rect_blue.png", false},     {"rect_darkred.png", false},   {"rect_green.png", false},
        {"rect_halfblue.png", false}, {"rect_halfgreen.png", false}, {"rect_halfred.png", false},
        {"rect_red.png", false},      {"face1_1.png", false},        {"face1_2.png", false},
        {"face1_3.png", false},       {"face1_4.png", false},        {"face2_1.png", false},
        {"face2_2.png", false},       {"face2_3.png", false},        {"face2_4.png", false},
        {"face2_5.png", false},       {"face2_6.png", false},        {"face2_7.png", false},
        {"face3_1.png", false},       {"face3_2.png", false},        {"face3_3.png", false},
        {"face4_1.png", false},       {"face4_2.png", false},        {"face4_3.png", false},
        {"face4_4.png", false},       {"face4_5.png", false},
    };
    // The list is built on the first call and shared afterwards, so the returned reference stays
    // valid.
    return kPictures;
}

// As the game and help screens choose them.
std::vector<app::Picture> RedGameLayer::backgrounds(int level) {
    std::vector<app::Picture> out;
    // Backgrounds repeat every three levels. Level 6 gives 6 % 3 = 0 and so game1_3fg.png, and the
    // loop below then adds its hint, redhelp4.png.
    switch (level % 3) {
    case 1: out = {{"game1_1sky.png", false}, {"game1_1fg.png", false}}; break;
    case 2: out = {{"game1_2fg.png", false}}; break;
    default: out = {{"game1_3fg.png", false}}; break;
    }
    for (const Hint& h : kHints) {
        if (h.level == level) out.push_back({h.picture, true});
    }
    return out;
}

Ref<Scene> RedGameLayer::scene(app::Navigation& navigation) { return sceneWith<RedGameLayer>(navigation); }

void RedGameLayer::buildBackground() {
    auto add = [this](const char* file) {
        auto s = Sprite::create(file);
        s->setPosition(240, 160);
        addChild(s, 0);
    };
    switch (current_level % 3) {
    case 1: {
        add("game1_1sky.png");
        // The meadows are a strip along the bottom edge.
        auto meadows = Sprite::create("game1_1fg.png");
        // The anchor moves to the middle of the lower edge, so y = 0 rests the strip on the bottom
        // of the screen.
        meadows->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        meadows->setPosition(240, 0);
        addChild(meadows, 0);
        break;
    }
    case 2: add("game1_2fg.png"); break;
    default: add("game1_3fg.png"); break;
    }
}

void RedGameLayer::buildLevel() {
    // physics() is dereferenced here, so the world has to exist before the level is built.
    board_ = std::make_unique<RedBoard>(*this, *physics());
    // initLevel resets the offsets, so the corrections must follow it, and createlevel must come
    // last because it uses the final offsets.
    board_->initLevel(current_level);
    board_->correctOffsets(current_level);
    addHint();
    board_->createlevel();
}

// Under the pieces, above the background.
void RedGameLayer::addHint() {
    for (const Hint& h : kHints) {
        if (h.level != current_level) continue;
        // The language picks one of two layouts in the row: for level 6, Chinese uses scale 0.6 at
        // (260, 270), any other language 0.5 at (260, 265).
        const bool cn = gLanguage == 1;
        auto hint = Sprite::create(app::localized(h.picture));
        hint->setScale(cn ? h.scaleCn : h.scale);
        hint->setPosition(cn ? h.xCn : h.x, cn ? h.yCn : h.y);
        addChild(hint, kHintZ);
    }
}

void RedGameLayer::tick(float dt) {
    switch (board_->tick(dt)) {
    case RedState::Lost:
        // One loss is enough: the results screen is already on its way.
        fail();
        break;
    case RedState::Shaken:
        // Movement during the delay drops the pending win together with its timer; the next
        // Cleared starts the full delay again.
        if (completionPending) {
            cancelCompletion();
            unschedule(&RedGameLayer::iscompleted);
        }
        break;
    case RedState::Waiting: break;
    case RedState::Cleared:
        // The board may report Cleared on many ticks in a row. Arming only when nothing is pending
        // keeps later ticks from setting the countdown back.
        if (!completionPending) {
            completionPending = 1;
            completionCountdown = kCompletionDelay;
            schedule(&RedGameLayer::iscompleted, static_cast<float>(kCompletionDelay));
        }
        break;
    }
}

void RedGameLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        // Each touch is judged alone, so two fingers can remove two blocks in one event, and a
        // touch that removes nothing makes no sound or puff.
        if (!board_->tapAt(touch.location)) continue;
        Stage::current().audio().playEffect(kTapSound);
        auto puff = ParticleSystem::create(kTapParticles);
        // No handle to the puff is kept, so it has to take itself off the layer when it finishes.
        puff->setAutoRemoveOnFinish(true);
        puff->setPositionType(ParticleSystem::PositionType::Free);
        puff->setDuration(kTapParticleDuration);
        puff->setPosition(touch.location);
        addChild(puff, kTapParticleZ);
    }
}

void RedGameLayer::iscompleted(float) {
    // The timer is taken down before succeeding, so one armed win does not fire again at the next
    // interval.
    unschedule(&RedGameLayer::iscompleted);
    succeed();
}

}  // namespace red
