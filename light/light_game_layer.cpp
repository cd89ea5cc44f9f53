// light_game_layer.cpp: the Light game screen.
#include "light/light_game_layer.h"

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace light {

using namespace eng;

namespace {
play::GameTraits lightTraits() {
    play::GameTraits t;
    t.game = app::kGameLight;
    t.world.gravity = b2Vec2(0.0f, -10.0f);
    t.world.contactListener = true;
    t.logScore = false;
    t.checkReadoutExists = true;
    t.hideClockOnCancel = true;
    return t;
}
}  // namespace

LightGameLayer::LightGameLayer() : GameLayer(lightTraits()) {}

Ref<Scene> LightGameLayer::scene() {
    auto scene = Scene::create();
    auto layer = std::make_shared<LightGameLayer>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

void LightGameLayer::buildBackground() {
    auto add = [this](const char* file, float x, float y) {
        auto s = Sprite::create(file);
        s->setPosition(x, y);
        addChild(s, 0);
        return s;
    };
    switch (current_level % 3) {
    case 1: add("game2_1fg.png", 240, 160); break;
    case 2: {
        add("game2_3sky.png", 240, 160);
        add("game2_3fg.png", 240, 160);
        auto moon = add("game2_3moon1.png", 458, 325);
        moon->runAction(RepeatForever::create(Animate::create(std::vector<std::string>{"game2_3moon1.png", "game2_3moon2.png"}, 0.5f)));
        break;
    }
    default: add("game2_2fg.png", 240, 160); break;
    }
}

void LightGameLayer::tick(float dt) { stepWorld(dt); }

void LightGameLayer::completed(float) {
    unschedule(&LightGameLayer::completed);
    succeed();
}

}  // namespace light
