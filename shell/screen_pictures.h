// screen_pictures.h: which pictures each screen draws, which screens can follow it, and the
// texture cache kept to what the shown screen and those that can follow it use. Depends on the
// engine's texture cache and the games' module descriptions (their own pictures).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/game_module.h"
#include "app/navigation.h"
#include "engine/texture_cache.h"

namespace shell {

using Games = std::vector<const app::GameModule*>;

/// Pictures the first screen (the main menu) draws or builds with, in the shown language:
/// decoded side by side before it is built.
std::vector<std::string> firstScreenPictures(int language);
std::vector<std::string> firstScreenPictures();  ///< in the language chosen at start-up
/// Pictures `screen` draws or builds with, for `game` (Game only: the game screen's include
/// its help screen's) in `language` (0 English, 1 Chinese).
std::vector<std::string> screenPictures(app::Screen screen, const app::GameModule* game, int language);
/// Pictures of every screen but the main menu, for `games`, in the language chosen at start-up.
std::vector<std::string> laterPictures(const Games& games);
/// The screens a player can reach from `screen` in one step, each with its game (-1: none).
std::vector<std::pair<app::Screen, int>> nextScreens(app::Screen screen, int game, const Games& games);

/// Keeps the texture cache to the pictures of the screen being shown and those that can follow.
class PictureKeeper {
public:
    explicit PictureKeeper(Games games);
    /// Called as `screen` is built: its own pictures are decoded now, those of the screens that
    /// can follow it after its first frame (so that entering a level from its selection is
    /// instant), and every other screen's pictures are let go once nothing shows them.
    void keepFor(eng::TextureCache& cache, app::Screen screen, int game);

private:
    const app::GameModule* module(int game) const;

    Games games_;
    std::vector<std::string> managed_;  ///< every screen's pictures, in both languages
    int lastGame_ = 0;                  ///< the results screen leads back to this game
};

}  // namespace shell
