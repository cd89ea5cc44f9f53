// game_description.h: the module record a game exports, filled the same way for every game from
// its game screen and help screen classes. Depends on the module record and the store's keys.
#pragma once

#include "app/game_module.h"
#include "app/store_keys.h"

namespace play {

/// The module of the game `id`, named `name` on the command line, with `levels` levels shown
/// ten to a page, whose screens are `GameLayerT` and `HelpLayerT` (each with static scene(),
/// pictures() and, for the game screen, backgrounds()).
template <class GameLayerT, class HelpLayerT>
app::GameModule describeGame(app::GameId id, const char* name, int levels) {
    app::GameModule d;
    d.id = id;
    d.name = name;
    d.storePrefix = app::gameKeys(id).prefix;
    d.levels = levels;
    d.pages = (levels + 9) / 10;  // ten cells a page
    d.gameScene = &GameLayerT::scene;
    d.helpScene = &HelpLayerT::scene;
    d.pictures = GameLayerT::pictures();
    d.backgrounds = &GameLayerT::backgrounds;
    d.helpPictures = HelpLayerT::pictures();
    return d;
}

}  // namespace play
