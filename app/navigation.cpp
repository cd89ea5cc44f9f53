// navigation.cpp: the navigation in use, set up by whoever composed the games.
#include "app/navigation.h"

#include <cstdio>
#include <cstdlib>

#include "engine/stage.h"

namespace app {

namespace {
// Set only by UseNavigation, which the composition root keeps for the process's life.
Navigation* gInUse = nullptr;
}  // namespace

UseNavigation::UseNavigation(Navigation& navigation) : previous_(gInUse) { gInUse = &navigation; }

UseNavigation::~UseNavigation() { gInUse = previous_; }

Navigation& navigation() {
    if (gInUse == nullptr) {
        // A screen was built outside any composition of the games: a programming error.
        std::fprintf(stderr, "no navigation set up: build screens through the shell\n");
        std::abort();
    }
    return *gInUse;
}

void showScreen(Screen screen, int game) {
    eng::Stage::current().replaceScene(navigation().buildScreen(screen, game));
}

}  // namespace app
