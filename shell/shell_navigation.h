// shell_navigation.h: the navigation the screens use, over a list of game modules: the one place
// that sees every screen class. The game uses it over the registry's three games; a game's own
// tests use it over that game alone.
#pragma once

#include "app/navigation.h"
#include "shell/screen_pictures.h"

namespace shell {

class ShellNavigation : public app::Navigation {
public:
    /// `games` are kept by pointer: module descriptions live for the whole process.
    explicit ShellNavigation(Games games);

    void pushHelp(int game) override;
    const app::GameModule& game(int game) const override;

    const Games& games() const { return games_; }

protected:
    eng::Ref<eng::Scene> build(app::Screen screen, int game) override;

private:
    /// The module of `game`, or null when this navigation has no such game.
    const app::GameModule* find(int game) const;

    Games games_;
    PictureKeeper pictures_;
};

}  // namespace shell
