// game_module.h: what a game folder tells the rest of the game about itself, as one plain record.
// Each game exports one (balance::module(), red::module(), light::module()); the shell's registry
// lists them. Depends on the engine's scene only.
#pragma once

#include <vector>

#include "app/store_keys.h"
#include "engine/layer.h"

namespace app {

class Navigation;

/// A picture a screen draws; `localized` ones have a Chinese variant (localized()), and a
/// `chinese` name, where one is given, stands for it in Chinese.
struct Picture {
    const char* name;
    bool localized;
    const char* chinese = nullptr;
};

struct GameModule {
    GameId id = kGameBalance;
    const char* name = "";         ///< on the command line and as the solutions folder: "red"
    const char* storePrefix = "";  ///< its keys' prefix in the store: "RED_"
    int levels = 0;                ///< levels 1..levels
    int pages = 0;                 ///< level selection pages of ten cells
    /// A new scene holding the game screen for the level the store's current-level key names;
    /// the screen opens the next ones through `navigation`.
    eng::Ref<eng::Scene> (*gameScene)(Navigation& navigation) = nullptr;
    /// A new scene holding the help screen, pushed over the game screen.
    eng::Ref<eng::Scene> (*helpScene)(Navigation& navigation) = nullptr;
    /// Pictures of the game screen, beyond the frame every game shares and the backgrounds.
    std::vector<Picture> pictures;
    /// The pictures of one level (1..levels): the backgrounds it and its help screen draw, and
    /// any other picture only that level shows. A level holds its own alone.
    std::vector<Picture> (*backgrounds)(int level) = nullptr;
    /// Pictures of the help screen alone, loaded when it is shown.
    std::vector<Picture> helpPictures;
};

}  // namespace app
