// demo_layer.cpp: the stand-in first screen.
#include "demo_layer.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace app {

using namespace eng;

// Builds a scene around one layer whose init() adds the pictures, button and counter, then lets a
// one-second timer, touches and keys drive it. Taps add short-lived particle systems that remove
// themselves, and either key ends the stage. If init() fails the caller still gets a scene, only
// an empty one, not null.
Ref<Scene> DemoLayer::scene() {
    auto scene = Scene::create();
    auto layer = std::make_shared<DemoLayer>();
    if (!layer->init()) return scene;
    scene->addChild(layer);
    return scene;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    auto sky = Sprite::create("menusky.png");
    sky->setPosition(240, 160);
    addChild(sky);
    auto fg = Sprite::create("menufg.png");
    fg->setPosition(240, 160);
    addChild(fg);

    auto logo = Sprite::create("logobg.png");
    logo->setPosition(144, 201);
    logo->setScale(0.4f);
    // The two moves cancel out, (10, 10) then (-10, -10), so each 2.8 s round ends where it began
    // and the logo never drifts.
    logo->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.4f, Vec2(10, 10)), MoveBy::create(1.4f, Vec2(-10, -10))})));
    addChild(logo, 5);
    auto title = Sprite::create(localized("logo_HD.png"));
    title->setPosition(255, 348);
    // As a child of the logo, the title sways with it and shares its 0.4 scale; its position is in
    // the logo's own coordinates.
    logo->addChild(title, 5);

    auto sun = Sprite::create("sun1.png");
    sun->setPosition(420, 260);
    sun->setScale(0.5f);
    sun->runAction(RepeatForever::create(RotateBy::create(6.0f, 360.0f)));
    addChild(sun);

    auto circle = Sprite::create("menucircle1.png");
    circle->setPosition(440, 53);
    circle->setScale(0.4f);
    circle->runAction(RepeatForever::create(
        Animate::create({"menucircle1.png", "menucircle2.png", "menucircle3.png"}, 0.3f)));
    addChild(circle);

    auto menu = Menu::create();
    // The callback keeps a bare this: a shared reference would form a cycle from layer to menu to
    // item and back.
    auto play = MenuItemImage::create(localized("play.png"), localized("play_focus.png"),
                                      [this](MenuItem* item) { PlayCallback(item); });
    play->setPosition(334, 230);
    play->setScale(0.5f);
    menu->addChild(play);
    addChild(menu);

    counter_ = LabelAtlas::create("0", "yellownum.png", 22, 30, '/');
    counter_->setAnchorPoint(Vec2(0.5f, 0.5f));
    counter_->setPosition(334, 150);
    addChild(counter_, 5);

    // Scheduled after counter_ is made, because countSeconds() uses it without a null check.
    schedule(&DemoLayer::countSeconds, 1.0f);
    return true;
}

void DemoLayer::countSeconds(float) {
    // Counts timer calls and ignores the elapsed time passed in, so a late tick still adds one.
    ++seconds_;
    counter_->setString(std::to_string(seconds_));
}

void DemoLayer::PlayCallback(MenuItem*) {
    Stage::current().audio().playEffect("button.wav");
    log("Click Play");
    auto burst = ParticleSystem::create("particle.plist");
    // Without this every tap would leave a finished system among the layer's children.
    burst->setAutoRemoveOnFinish(true);
    burst->setDuration(0.7f);
    burst->setPosVar(Vec2(240, 60));
    burst->setPosition(240, 200);
    addChild(burst, 10);
}

void DemoLayer::touchesBegan(const TouchSet& touches) {
    for (const Touch& t : touches) {
        auto puff = ParticleSystem::create("touchparticle.plist");
        puff->setAutoRemoveOnFinish(true);
        puff->setDuration(0.01f);
        puff->setPosition(t.location);
        addChild(puff);
    }
}

void DemoLayer::keyBackClicked() {
    log("Back key: leaving");
    Stage::current().end();
}

void DemoLayer::keyMenuClicked() {
    log("Menu key: leaving");
    Stage::current().end();
}

}  // namespace app
