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

/// Pictures the first screen (the main menu, its credits aside) draws or builds with, in the
/// shown language: decoded side by side before it is built.
std::vector<std::string> firstScreenPictures(int language);
std::vector<std::string> firstScreenPictures();  ///< in the language chosen at start-up
/// Pictures of the main menu's credits panel, loaded when the panel is first shown.
std::vector<std::string> creditsPictures(int language);
/// Pictures `screen` draws or builds with, for `game` (Game only: the game screen's include
/// those its help screen shares with it, not the help's own, and the backgrounds of `level`, or
/// of every level for 0) in `language` (0 English, 1 Chinese). The game screen's later pictures
/// (play::GameLayer::laterPictures) are not among them: it decodes those after its first frame.
std::vector<std::string> screenPictures(app::Screen screen, const app::GameModule* game, int language,
                                        int level = 0);
/// Pictures the results draw for a win (`won`) or a loss, in `language`: a result shows one panel.
std::vector<std::string> resultsPictures(bool won, int language);
/// Pictures of every screen but the main menu (its credits included), for `games`, in the
/// language chosen at start-up.
std::vector<std::string> laterPictures(const Games& games);
/// The screens a player can reach from `screen` in one step, each with its game (-1: none).
std::vector<std::pair<app::Screen, int>> nextScreens(app::Screen screen, int game, const Games& games);

/// Keeps the texture cache to the pictures of the screen being shown and of a level that can follow.
class PictureKeeper {
public:
    explicit PictureKeeper(Games games);
    /// Called as `screen` is built: its own pictures are decoded now, those of a level that can
    /// follow it after its first frame (so that entering a level is instant), and every other
    /// screen's pictures are let go once nothing shows them.
    void keepFor(eng::TextureCache& cache, app::Screen screen, int game);

private:
    const app::GameModule* module(int game) const;
    /// The levels of `game` whose pictures are decoded ahead on `screen` (0: any): from a level
    /// selection the open ones, from the results the one Next leads to after a win, else Replay's.
    std::vector<int> levelsAfter(app::Screen screen, const app::GameModule* game) const;

    Games games_;
    std::vector<std::string> managed_;  ///< every screen's pictures, in both languages
    int lastGame_ = 0;                  ///< the results screen leads back to this game
};

}  // namespace shell
