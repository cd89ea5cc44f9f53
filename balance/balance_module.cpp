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
        d.pictures = BalanceGameLayer::pictures();
        return d;
    }();
    return m;
}

}  // namespace balance
