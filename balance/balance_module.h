// balance_module.h: the Balance game as the shell's registry lists it.
#pragma once

#include "app/game_module.h"

namespace balance {

/// Id, names, level count, pages, scene factories and pictures of Balance.
const app::GameModule& module();

}  // namespace balance
