// navigation.h: how one screen opens another without knowing its class. The screens lead to each
// other in a circle, so each asks here; the shell implements it and alone sees every screen.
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
    virtual eng::Ref<eng::Scene> buildScreen(Screen screen, int game) = 0;
    /// Pushes the game's help screen over the running game screen.
    virtual void pushHelp(int game) = 0;
    /// The module of `game`; any number it does not know gives the last game's, as the store's
    /// keys do.
    virtual const GameModule& game(int game) const = 0;
};

/// Makes `navigation` the one the screens use while this object lives (the composition root,
/// a tool or a test holds one), then puts back the one before.
class UseNavigation {
public:
    explicit UseNavigation(Navigation& navigation);
    ~UseNavigation();
    UseNavigation(const UseNavigation&) = delete;
    UseNavigation& operator=(const UseNavigation&) = delete;

private:
    Navigation* previous_ = nullptr;
};

/// The navigation in use; aborts with a message when nothing has set one up.
Navigation& navigation();

inline eng::Ref<eng::Scene> buildScreen(Screen screen, int game = -1) {
    return navigation().buildScreen(screen, game);
}
/// Replaces the running scene with a new screen, at once, without a transition.
void showScreen(Screen screen, int game = -1);
inline void pushHelp(int game) { navigation().pushHelp(game); }

}  // namespace app
