// balance_game_layer.cpp: the Balance game screen: its frame traits, background and level.
#include "balance/balance_game_layer.h"

#include "app/globals.h"
#include "app/store_keys.h"
#include "engine/sprite.h"

namespace balance {

using namespace eng;

namespace {
play::GameTraits balanceTraits() {
    play::GameTraits t;
    t.game = app::kGameBalance;
    t.world.gravity = b2Vec2(0.0f, -10.0f);
    t.world.contactListener = false;
    t.levelBeforeBackground = true;
    t.logScore = true;
    t.successStopsCountscore = true;
    return t;
}
}  // namespace

BalanceGameLayer::BalanceGameLayer() : GameLayer(balanceTraits()) {}

Ref<Scene> BalanceGameLayer::scene() {
    auto scene = Scene::create();
    auto layer = std::make_shared<BalanceGameLayer>();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

void BalanceGameLayer::buildBackground() {
    const int variant = current_level % 3 + 1;
    auto bg = Sprite::create("game3_" + std::to_string(variant) + "fg.png");
    bg->setPosition(240, 160);
    addChild(bg, -3);
}

void BalanceGameLayer::buildLevel() {
    initwithlevel(current_level);
    auto bar = Sprite::create("transbar.png");
    bar->setPosition(328, 325);
    bar->setScale(0.5f);
    addChild(bar, 0);
}

}  // namespace balance
