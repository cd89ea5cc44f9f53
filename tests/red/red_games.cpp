// red_games.cpp: Red alone behind the fixture's screens; its tests link no other game.
#include "red/red_module.h"
#include "support/fixture_games.h"

namespace testing_support {

const shell::Games& fixtureGames() {
    static const shell::Games games = {&red::module()};
    return games;
}

}  // namespace testing_support
