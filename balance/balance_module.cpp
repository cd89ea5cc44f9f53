// balance_module.cpp: the Balance game's module description.
#include "balance/balance_module.h"

#include "balance/balance_game_layer.h"
#include "balance/balance_help_layer.h"
#include "balance/balance_levels.h"

namespace balance {

const app::GameModule& module() {
    static const app::GameModule m = [] {
        app::GameModule d;
        d.id = app::kGameBalance;
        d.name = "balance";
        d.storePrefix = app::gameKeys(app::kGameBalance).prefix;
        d.levels = kLevelCount;
        d.pages = (kLevelCount + 9) / 10;  // ten cells a page
        d.gameScene = &BalanceGameLayer::scene;
        d.helpScene = &BalanceHelpLayer::scene;
        // Its pieces, backgrounds and help.
        d.pictures = {
            {"game3_1fg.png", false}, {"game3_2fg.png", false}, {"game3_3fg.png", false}, {"7.png", false},
            {"Circle.png", false}, {"Gunzi.png", false}, {"L.png", false}, {"LL.png", false},
            {"Rect.png", false}, {"T2.png", false}, {"Triangle.png", false}, {"Triangle2.png", false},
            {"Ugong.png", false}, {"Xiepo.png", false}, {"Xiepo2.png", false}, {"ao.png", false},
            {"gong.png", false}, {"shi.png", false}, {"transbar.png", false}, {"wizardtext1.png", true},
            {"wizardtext2.png", true}, {"wizardtext3.png", true}, {"wizardtext4.png", true},
            {"controls_balance.png", true},
        };
        return d;
    }();
    return m;
}

}  // namespace balance
