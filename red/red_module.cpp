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
        // Its pieces, backgrounds and help.
        d.pictures = {
            {"game1_1sky.png", false}, {"game1_1fg.png", false}, {"game1_2fg.png", false},
            {"game1_3fg.png", false}, {"circle_blue.png", false}, {"circle_darkred.png", false},
            {"circle_green.png", false}, {"rect_blue.png", false}, {"rect_darkred.png", false},
            {"rect_green.png", false}, {"rect_halfblue.png", false}, {"rect_halfgreen.png", false},
            {"rect_halfred.png", false}, {"rect_red.png", false}, {"face1_1.png", false},
            {"face1_2.png", false}, {"face1_3.png", false}, {"face1_4.png", false}, {"face2_1.png", false},
            {"face2_2.png", false}, {"face2_3.png", false}, {"face2_4.png", false}, {"face2_5.png", false},
            {"face2_6.png", false}, {"face2_7.png", false}, {"face3_1.png", false}, {"face3_2.png", false},
            {"face3_3.png", false}, {"face4_1.png", false}, {"face4_2.png", false}, {"face4_3.png", false},
            {"face4_4.png", false}, {"face4_5.png", false}, {"redhelp1.png", true}, {"redhelp2.png", true},
            {"redhelp3.png", true}, {"redhelp4.png", true}, {"redhelp5.png", true},
            {"redhelpwithbg.png", true},
        };
        return d;
    }();
    return m;
}

}  // namespace red
