// navigation.cpp: the one step every implementation shares.
#include "app/navigation.h"

#include "engine/stage.h"

namespace app {

void Navigation::showScreen(Screen screen, int game) {
    eng::Stage::current().replaceScene(build(screen, game));
}

}  // namespace app
