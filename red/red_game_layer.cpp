// red_game_layer.cpp: the Red game screen: its frame traits, background and level build order.
#include "red/red_game_layer.h"

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/sprite.h"
#include "red/red_tunables.h"

namespace red {

using namespace eng;

namespace {
play::GameTraits redTraits() {
    play::GameTraits t;
    t.game = app::kGameRed;
    t.world.gravity = b2Vec2(0.0f, 0.0f);
    t.world.contactListener = true;
    t.logScore = true;
    return t;
}
}  // namespace

RedGameLayer::RedGameLayer() : GameLayer(redTraits()) {}

Ref<Scene> RedGameLayer::scene() {
    auto scene = Scene::create();
    auto layer = std::make_shared<RedGameLayer>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

void RedGameLayer::buildBackground() {
    auto add = [this](const char* file) {
        auto s = Sprite::create(file);
        s->setPosition(240, 160);
        addChild(s, 0);
    };
    switch (current_level % 3) {
    case 1:
        add("game1_1sky.png");
        add("game1_1fg.png");
        break;
    case 2: add("game1_2fg.png"); break;
    default: add("game1_3fg.png"); break;
    }
}

void RedGameLayer::buildLevel() {
    for (auto& record : red_sprite_array) record = __SPRITE_PROPERTY{};
    red_sprite_array_length = 0;
    red_offset_x = kDefaultOffsetX;
    red_offset_y = kDefaultOffsetY;
    initLevel(current_level);
    correctOffsets(current_level);
    createlevel();
}

void RedGameLayer::iscompleted(float) {
    unschedule(&RedGameLayer::iscompleted);
    succeed();
}

}  // namespace red
