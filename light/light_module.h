// light_module.h: the Light game as the shell's registry lists it.
#pragma once

#include "app/game_module.h"

namespace light {

/// Id, names, level count, pages, scene factories and pictures of Light.
const app::GameModule& module();

}  // namespace light
