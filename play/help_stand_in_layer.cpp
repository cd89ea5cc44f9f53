// help_stand_in_layer.cpp: the stand-in help page.
#include "play/help_stand_in_layer.h"

#include "engine/labels.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace play {

using namespace eng;

// If init() fails the scene is still returned, only without the layer.
Ref<Scene> HelpStandInLayer::scene(int game) {
    auto scene = Scene::create();
    auto layer = std::make_shared<HelpStandInLayer>(game);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool HelpStandInLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Indexed by game number: 0 Balance, 1 Red, 2 Light.
    static const char* const kHints[] = {
        "Drag each shape into place; a second finger turns it. Nothing may fall.",
        "Tap blocks away: every red piece must leave, every green one must stay.",
        "Tap pieces away so the transmitters link the source to the bulb.",
    };
    auto bg = Sprite::create("gameselectbg.png");
    bg->setPosition(240, 160);
    addChild(bg);
    // A number outside 0 to 2 falls back to the first hint, so -1 or 3 cannot read past the array.
    auto text = LabelTTF::create(kHints[game_ < 0 || game_ > 2 ? 0 : game_], "Dom", 14);
    text->setPosition(240, 170);
    addChild(text);
    auto close = LabelTTF::create("Tap to go back", "Dom", 12);
    close->setPosition(240, 120);
    addChild(close);
    return true;
}

// Several fingers may lift one after another, or Back may follow a tap. The flag lets only the
// first pop a scene; a second pop would take away the game beneath.
void HelpStandInLayer::touchesEnded(const TouchSet&) {
    if (leaving_) return;
    leaving_ = true;
    Stage::current().popScene();
}

// The touch set is not looked at, so an empty one will do, and Back shares the same guard.
void HelpStandInLayer::keyBackClicked() { touchesEnded({}); }

}  // namespace play
