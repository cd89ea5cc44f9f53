// navigation.h: how one screen opens another without knowing its class. The screens lead to each
// other in a circle, so each is handed the navigation that built it; the shell implements it and
// alone sees every screen.
#pragma once

#include "app/game_module.h"
#include "engine/layer.h"

namespace app {

enum class Screen { MainMenu, GameSelect, LevelSelect, Game, Results };

class Navigation {
public:
    virtual ~Navigation() = default;
    /// A new scene holding a new screen. `game` (0 Balance, 1 Red, 2 Light) matters for
    /// LevelSelect and Game.
    eng::Ref<eng::Scene> buildScreen(Screen screen, int game = -1) { return build(screen, game); }
    /// Replaces the running scene with a new screen, at once, without a transition.
    void showScreen(Screen screen, int game = -1);
    /// Pushes the game's help screen over the running game screen.
    virtual void pushHelp(int game) = 0;
    /// The module of `game`; any number it does not know gives the last game's, as the store's
    /// keys do.
    virtual const GameModule& game(int game) const = 0;

protected:
    virtual eng::Ref<eng::Scene> build(Screen screen, int game) = 0;
};

}  // namespace app
