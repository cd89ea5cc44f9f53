// red_module.h: the Red game as the shell's registry lists it.
#pragma once

#include "app/game_module.h"

namespace red {

/// Id, names, level count, pages, scene factories and pictures of Red.
const app::GameModule& module();

}  // namespace red
