// light_module.cpp: the Light game's module description.
#include "light/light_module.h"

#include "light/light_game_layer.h"
#include "light/light_help_layer.h"
#include "light/light_levels.h"
#include "play/game_description.h"

namespace light {

// Builds the Light game's description from its two layer types and level count on the first call;
// later calls return that same object.
const app::GameModule& module() {
    static const app::GameModule m =
        play::describeGame<LightGameLayer, LightHelpLayer>(app::kGameLight, "light", kLightLevelCount);
    return m;
}

}  // namespace light
