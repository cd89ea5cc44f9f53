// red_module.cpp: the Red game's module description.
#include "red/red_module.h"

#include "play/game_description.h"
#include "red/red_game_layer.h"
#include "red/red_help_layer.h"
#include "red/red_levels.h"

namespace red {

const app::GameModule& module() {
    static const app::GameModule m =
        play::describeGame<RedGameLayer, RedHelpLayer>(app::kGameRed, "red", kRedLevelCount);
    return m;
}

}  // namespace red
