// balance_games.cpp: Balance alone behind the fixture's screens; its tests link no other game.
#include "balance/balance_module.h"
#include "support/fixture_games.h"

namespace testing_support {

const shell::Games& fixtureGames() {
    static const shell::Games games = {&balance::module()};
    return games;
}

}  // namespace testing_support
