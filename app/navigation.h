// navigation.h: how one screen opens another without knowing its class. The screens lead to each
// other in a circle, so each asks here; one file (navigation.cpp) sees them all.
#pragma once

#include "engine/layer.h"

namespace app {

enum class Screen { MainMenu, GameSelect, LevelSelect, Game, Results };

/// A new scene holding a new screen. `game` (0 Balance, 1 Red, 2 Light) matters for
/// LevelSelect and Game.
eng::Ref<eng::Scene> buildScreen(Screen screen, int game = -1);
/// Replaces the running scene with a new screen, at once, without a transition.
void showScreen(Screen screen, int game = -1);
/// Pushes the game's help screen over the running game screen.
void pushHelp(int game);

}  // namespace app
