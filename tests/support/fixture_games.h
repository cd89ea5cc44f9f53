// fixture_games.h: the games a test binary's screens lead to, defined once per binary: a game's
// own tests play that game alone, the whole-game suites link all_games.cpp.
#pragma once

#include "shell/screen_pictures.h"

namespace testing_support {

const shell::Games& fixtureGames();

}  // namespace testing_support
