// balance_module.cpp: the Balance game's module description.
#include "balance/balance_module.h"

#include "balance/balance_game_layer.h"
#include "balance/balance_help_layer.h"
#include "balance/balance_levels.h"
#include "play/game_description.h"

namespace balance {

// Builds the game's description on the first call and hands out that same object afterwards, with
// kLevelCount telling the shell there are 30 levels.
const app::GameModule& module() {
    static const app::GameModule m =
        play::describeGame<BalanceGameLayer, BalanceHelpLayer>(app::kGameBalance, "balance", kLevelCount);
    return m;
}

}  // namespace balance
