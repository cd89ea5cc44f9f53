// navigation.cpp: the one place that knows every screen class.
#include "app/navigation.h"

#include "app/screen_pictures.h"
#include "engine/stage.h"
#include "screens/complete_layer.h"
#include "screens/game_select_layer.h"
#include "screens/menu_layer.h"
#include "screens/page_layer.h"
#include "balance/balance_game_layer.h"
#include "balance/balance_help_layer.h"
#include "light/light_game_layer.h"
#include "light/light_help_layer.h"
#include "play/help_stand_in_layer.h"
#include "red/red_game_layer.h"
#include "red/red_help_layer.h"

namespace app {

eng::Ref<eng::Scene> buildScreen(Screen screen, int game) {
    keepPicturesFor(eng::Stage::current().textures(), screen, game);
    switch (screen) {
    case Screen::MainMenu: return screens::MenuLayer::scene();
    case Screen::GameSelect: return screens::GameSelectLayer::scene();
    case Screen::LevelSelect:
        if (game == 0) return screens::BalancePageLayer::scene();
        if (game == 1) return screens::RedPageLayer::scene();
        return screens::LightPageLayer::scene();
    case Screen::Game:
        if (game == 0) return balance::BalanceGameLayer::scene();
        if (game == 1) return red::RedGameLayer::scene();
        return light::LightGameLayer::scene();
    case Screen::Results: return screens::CompleteLayer::scene();
    }
    return eng::Scene::create();
}

void showScreen(Screen screen, int game) { eng::Stage::current().replaceScene(buildScreen(screen, game)); }

void pushHelp(int game) {
    if (game == 0) return eng::Stage::current().pushScene(balance::BalanceHelpLayer::scene());
    if (game == 1) return eng::Stage::current().pushScene(red::RedHelpLayer::scene());
    if (game == 2) return eng::Stage::current().pushScene(light::LightHelpLayer::scene());
    eng::Stage::current().pushScene(play::HelpStandInLayer::scene(game));
}

}  // namespace app
