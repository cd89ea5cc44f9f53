// placeholder_game_layer.cpp: the stand-in game screen.
#include "placeholder_game_layer.h"

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/screen_kit.h"

namespace screens {

using namespace eng;

// Shows a screen with the chosen game's name, its stored level and a way back. init() reads the
// level through the game's own store key and sets the shared level values before building the
// labels. If init() fails, scene() still returns a scene, only without the layer.
Ref<Scene> PlaceholderGameLayer::scene(int game) {
    auto scene = Scene::create();
    auto layer = std::make_shared<PlaceholderGameLayer>(game);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool PlaceholderGameLayer::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    Store& store = Stage::current().store();
    sceneflag = game_;
    // Must come before the title below, which prints it; with no stored level it is 0.
    current_level = store.getInt(app::gameKeys(game_).currLevel, 0);
    current_level_score = 1000;
    log("%s: game %d level %d", describe().c_str(), game_, current_level);

    // game_ indexes this table directly, so it must be 0 to 2: game 1 at level 7 gives "Red level
    // 7".
    static const char* const kNames[] = {"Balance", "Red", "Light"};
    addSprite(this, "gameselectbg.png", 240, 160);
    auto title = LabelTTF::create(std::string(kNames[game_]) + " level " + std::to_string(current_level), "Dom", 28);
    title->setPosition(240, 200);
    addChild(title);
    auto note = LabelTTF::create("This game arrives in a later build.", "Dom", 16);
    note->setPosition(240, 160);
    addChild(note);

    auto menu = Menu::create();
    addChild(menu);
    auto back = imageButton(app::localized("back.png"), app::localized("back_focus.png"), this,
                            &PlaceholderGameLayer::MenuCallback);
    back->setPosition(60, 37);
    back->setScale(0.5f);
    menu->addChild(back);
    return true;
}

void PlaceholderGameLayer::MenuCallback(MenuItem*) {
    Stage::current().audio().playEffect("button.wav");
    app::showScreen(app::Screen::LevelSelect, game_);
}

// Goes to the same level selection as the button, but plays no sound.
void PlaceholderGameLayer::keyBackClicked() { app::showScreen(app::Screen::LevelSelect, game_); }

}  // namespace screens
