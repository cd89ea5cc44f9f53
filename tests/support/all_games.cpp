// all_games.cpp: the whole game behind the fixture's screens, for the suites that walk every game.
#include "shell/game_registry.h"
#include "support/fixture_games.h"

namespace testing_support {

const shell::Games& fixtureGames() { return shell::games(); }

}  // namespace testing_support
