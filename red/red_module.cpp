// red_module.cpp: the Red game's module description.
#include "red/red_module.h"

#include "red/red_game_layer.h"
#include "red/red_help_layer.h"
#include "red/red_levels.h"

namespace red {

const app::GameModule& module() {
    static const app::GameModule m = [] {
        app::GameModule d;
        d.id = app::kGameRed;
        d.name = "red";
        d.storePrefix = app::gameKeys(app::kGameRed).prefix;
        d.levels = kRedLevelCount;
        d.pages = (kRedLevelCount + 9) / 10;  // ten cells a page
        d.gameScene = &RedGameLayer::scene;
        d.helpScene = &RedHelpLayer::scene;
        d.pictures = RedGameLayer::pictures();
        return d;
    }();
    return m;
}

}  // namespace red
