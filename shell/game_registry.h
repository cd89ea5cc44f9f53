// game_registry.h: the games of Physics Trio, in their order on the game selection. Everything
// that lists games (options, data paths, tools, benchmarks) reads them here.
#pragma once

#include <string>

#include "shell/shell_navigation.h"

namespace shell {

/// Balance, Red and Light.
const Games& games();
/// The game of `id`, or null.
const app::GameModule* gameById(int id);
/// The game whose command-line name is `name` ("red"), or null.
const app::GameModule* gameNamed(const std::string& name);
/// The games' names in order, joined: ", " and " or " give "balance, red or light".
std::string gameNameList(const char* separator, const char* lastSeparator);

}  // namespace shell
