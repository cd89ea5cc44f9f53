// light_games.cpp: Light alone behind the fixture's screens; its tests link no other game.
#include "light/light_module.h"
#include "support/fixture_games.h"

namespace testing_support {

const shell::Games& fixtureGames() {
    static const shell::Games games = {&light::module()};
    return games;
}

}  // namespace testing_support
