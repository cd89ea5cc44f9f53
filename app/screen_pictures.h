// screen_pictures.h: which pictures each screen draws, which screens can follow it, and the
// texture cache kept to what the shown screen and those that can follow it use. Depends on the
// engine's texture cache and app/navigation.h (the screens).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/navigation.h"
#include "engine/texture_cache.h"

namespace app {

/// Pictures the first screen (the main menu) draws or builds with, in the shown language:
/// decoded side by side before it is built.
std::vector<std::string> firstScreenPictures(int language);
std::vector<std::string> firstScreenPictures();  ///< in the language chosen at start-up
/// Pictures `screen` draws or builds with, for `game` (LevelSelect and Game; the game screen's
/// include its help screen's) in `language` (0 English, 1 Chinese).
std::vector<std::string> screenPictures(Screen screen, int game, int language);
/// Pictures of every screen but the main menu, in the language chosen at start-up.
std::vector<std::string> laterPictures();
/// The screens a player can reach from `screen` in one step, each with its game (-1: none).
std::vector<std::pair<Screen, int>> nextScreens(Screen screen, int game);
/// Called as `screen` is built: its own pictures are decoded now, those of the screens that
/// can follow it after its first frame (so that entering a level from its selection is
/// instant), and every other screen's pictures are let go once nothing shows them.
void keepPicturesFor(eng::TextureCache& cache, Screen screen, int game);

}  // namespace app
