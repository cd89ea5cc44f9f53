// light_test_support.h: a Light game screen or a bare Light board on the headless stage, and
// helpers to find and move elements.
#pragma once

#include <memory>

#include "app/store_keys.h"
#include "engine/layer.h"
#include "light/light_board.h"
#include "light/light_game_layer.h"
#include "play/physics.h"
#include "screens/screen_fixture.h"

namespace light_testing {

using namespace light;

/// The Light game screen for `level`, one frame in.
class LightScreen {
public:
    explicit LightScreen(int level) {
        testing_support::resetGlobals();
        fx.store().setInt(app::gameKeys(app::kGameLight).currLevel, level);
        fx.open(app::Screen::Game, app::kGameLight);
    }
    LightGameLayer* game() { return fx.layer<LightGameLayer>(); }
    LightBoard& board() { return *game()->board(); }
    __LIGHT_SPRITE_PROPERTY& slot(int i) { return board().table.light_sprite_array[i]; }
    b2Body* bodyOf(int i) { return bodyOfRecord(&slot(i)); }
    b2Body* bodyOfRecord(const __LIGHT_SPRITE_PROPERTY* r) {
        for (b2Body* b = game()->world()->GetBodyList(); b; b = b->GetNext()) {
            if (reinterpret_cast<void*>(b->GetUserData().pointer) == r) return b;
        }
        return nullptr;
    }
    /// Puts slot i's body at a screen point, at rest.
    void moveTo(int i, float x, float y) {
        b2Body* b = bodyOf(i);
        b->SetTransform(play::toMetres(eng::Vec2(x, y)), 0.0f);
        b->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        b->SetAngularVelocity(0.0f);
        b->SetAwake(true);
    }
    bool resultsShown() {
        return fx.layer<eng::Layer>() && fx.layer<eng::Layer>()->describe() == "CompleteLayer";
    }

    testing_support::ScreenFixture fx;
};

/// A board on a bare layer with a world of its own, for records a test writes itself.
class BareBoard {
public:
    BareBoard() : stage(PT_ASSET_DIR) {
        layer = eng::Layer::create();
        play::WorldSettings settings;
        settings.contactListener = true;
        physics = std::make_unique<play::PhysicsWorld>(settings);
        board = std::make_unique<LightBoard>(*layer, *physics);
    }
    ~BareBoard() { board.reset(); }
    __LIGHT_SPRITE_PROPERTY& add(int32_t type, int x, int y, float w, float h, float size, bool fixed,
                                 bool joint = false, int range = 0) {
        auto& r = board->table.light_sprite_array[board->table.light_sprite_array_length++];
        r.type = type;
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
        r.size = size;
        r.isStatic = fixed;
        r.isJoint = joint;
        if (pictureOf(type)) r.sprite = eng::Sprite::create(pictureOf(type));
        if (isElectric(type)) {
            r.elecRange = range;
            r.elecCircle = eng::Sprite::create("circle_elec.png");
        }
        return r;
    }
    /// Builds at scale 1 with no offset.
    void build() { board->createlevel(LightPlacement{1.0f, 1.0f, 0, 0}); }
    int bodies() const { return physics->world()->GetBodyCount(); }

    testing_support::TestStage stage;
    eng::Ref<eng::Layer> layer;
    std::unique_ptr<play::PhysicsWorld> physics;
    std::unique_ptr<LightBoard> board;
};

}  // namespace light_testing
