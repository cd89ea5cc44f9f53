// light_game_layer.cpp: the Light game screen.
#include "light/light_game_layer.h"

#include "app/globals.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "light/light_background.h"
#include "light/light_levels.h"
#include "light/light_rules.h"

namespace light {

using namespace eng;

namespace {
// Puts one Light level on a GameLayer screen: it draws the backdrop and any note for
// current_level, then builds a LightBoard in the physics world the base class supplies. Afterwards
// frames go to tickLight and lifted touches to the board's tapAt. The board is the state they
// share, so buildLevel must run before tick or touchesEnded, which both dereference it.
struct Hint {
    int level;
    const char* picture;
    Vec2 position;
};
// Level 2 teaches what a tap may remove, level 3 (its first level of two transmitters) that
// every transmitter must carry current; each note sits clear of its level's pieces.
const Hint kHints[] = {
    {2, "helptext7.png", Vec2(190.0f, 24.0f)},
    {3, "helptext8.png", Vec2(150.0f, 290.0f)},
};
constexpr float kHintScale = 0.5f;

play::GameTraits lightTraits() {
    play::GameTraits t;
    t.game = app::kGameLight;
    // Larger y is higher in the level tables, so negative gravity makes a loose piece fall once
    // its support is tapped away.
    t.world.gravity = b2Vec2(0.0f, -10.0f);
    t.world.contactListener = true;
    t.logScore = false;
    t.checkReadoutExists = true;
    t.hideClockOnCancel = true;
    return t;
}
}  // namespace

LightGameLayer::LightGameLayer(app::Navigation& navigation) : GameLayer(lightTraits(), navigation) {}

// The board goes before the world it built in.
LightGameLayer::~LightGameLayer() { board_.reset(); }

// The second field is true for pictures whose name goes through app::localized, as the notes'
// names do in buildLevel.
const std::vector<app::Picture>& LightGameLayer::pictures() {
    // Its pieces; the backgrounds go by level.
    static const std::vector<app::Picture> kPictures = {
        {"L1.png", false},
        {"Rect.png", false},
        {"brick.png", false},
        {"bulb.png", false},
        {"bulb2.png", false},
        {"circle_dingzi.png", false},
        {"circle_elec.png", false},
        {"energysource.png", false},
        {"lighting1.png", false},
        {"lighting2.png", false},
        {"lighting3.png", false},
        {"rect2.png", false},
        {"rect_halfwoodjoint.png", false},
        {"rect_woodjoint.png", false},
        {"shape_Ljoint.png", false},
        {"shape_T.png", false},
        {"transmitter.png", false},
        {"transmitter2.png", false},
        {"wood.png", false},
        {"wood2.png", false},
    };
    return kPictures;
}

// As light_background.cpp chooses them.
std::vector<app::Picture> LightGameLayer::backgrounds(int level) {
    std::vector<app::Picture> out;
    // Level 20 leaves 2 and gets the four sky pictures; level 3 leaves 0 and takes the default.
    switch (level % 3) {
    case 1: out = {{"game2_1fg.png", false}}; break;
    case 2:
        out = {{"game2_3sky.png", false},
               {"game2_3fg.png", false},
               {"game2_3moon1.png", false},
               {"game2_3moon2.png", false}};
        break;
    default: out = {{"game2_2fg.png", false}}; break;
    }
    for (const Hint& h : kHints) {
        if (h.level == level) out.push_back({h.picture, true});
    }
    return out;
}

Ref<Scene> LightGameLayer::scene(app::Navigation& navigation) {
    return sceneWith<LightGameLayer>(navigation);
}

void LightGameLayer::buildBackground() { addLightBackground(*this, current_level); }

void LightGameLayer::buildLevel() {
    board_ = std::make_unique<LightBoard>(*this, *physics());
    // createlevel works from this table, so the rows go in first. A level outside 1 to 20 gets
    // level 1's rows.
    fillLevel(current_level, board_->table);
    for (const Hint& h : kHints) {
        if (h.level != current_level) continue;
        auto hint = Sprite::create(app::localized(h.picture));
        hint->setPosition(h.position);
        hint->setScale(kHintScale);
        addChild(hint);
    }
    // Levels without an entry in the placement list, such as 12, 14 and 20, use a default
    // LightPlacement.
    board_->createlevel(placementFor(current_level));
    board_->lightning_frame = 0;
}

void LightGameLayer::tick(float dt) { tickLight(*this, *board_, dt); }

void LightGameLayer::completed(float) {
    // A scheduled step repeats, so it removes itself first and succeed runs once.
    unschedule(&LightGameLayer::completed);
    succeed();
}

void LightGameLayer::touchesEnded(const TouchSet& touches) {
    for (const Touch& touch : touches) {
        // Each lifted finger is its own tap, and the sound plays only when tapAt reports a hit.
        if (board_->tapAt(touch.location)) Stage::current().audio().playEffect(app::kButtonSound);
    }
}

}  // namespace light
