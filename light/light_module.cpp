// light_module.cpp: the Light game's module description.
#include "light/light_module.h"

#include "light/light_game_layer.h"
#include "light/light_help_layer.h"
#include "light/light_levels.h"

namespace light {

const app::GameModule& module() {
    static const app::GameModule m = [] {
        app::GameModule d;
        d.id = app::kGameLight;
        d.name = "light";
        d.storePrefix = app::gameKeys(app::kGameLight).prefix;
        d.levels = kLightLevelCount;
        d.pages = (kLightLevelCount + 9) / 10;  // ten cells a page
        d.gameScene = &LightGameLayer::scene;
        d.helpScene = &LightHelpLayer::scene;
        d.pictures = LightGameLayer::pictures();
        return d;
    }();
    return m;
}

}  // namespace light
