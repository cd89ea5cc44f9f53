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
        // Its pieces, backgrounds and help.
        d.pictures = {
            {"game2_1fg.png", false}, {"game2_2fg.png", false}, {"game2_3fg.png", false},
            {"game2_3sky.png", false}, {"game2_3moon1.png", false}, {"game2_3moon2.png", false},
            {"L1.png", false}, {"brick.png", false}, {"bulb.png", false}, {"bulb2.png", false},
            {"circle_dingzi.png", false}, {"circle_elec.png", false}, {"energysource.png", false},
            {"lighting1.png", false}, {"lighting2.png", false}, {"lighting3.png", false},
            {"rect2.png", false}, {"rect_halfwoodjoint.png", false}, {"rect_woodjoint.png", false},
            {"shape_Ljoint.png", false}, {"shape_T.png", false}, {"transmitter.png", false},
            {"transmitter2.png", false}, {"wood.png", false}, {"wood2.png", false},
            {"controls_light.png", true}, {"helptext1.png", true}, {"helptext2.png", true},
            {"helptext3.png", true}, {"helptext4.png", true}, {"helptext5.png", true},
            {"helptext6.png", true}, {"helptext7.png", true}, {"helptext8.png", true},
        };
        return d;
    }();
    return m;
}

}  // namespace light
