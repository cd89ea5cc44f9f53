// globals.h: the process-wide game state through which a game screen tells the results screen
// what was played. Not persisted.
#pragma once

#include <cstdint>
#include <string>

/// Game of the last built game screen: 0 Balance, 1 Red, 2 Light; -1 before the first.
extern int32_t sceneflag;
/// Level (from 1) being played in that game.
extern int32_t current_level;
/// Score of the level being played; not clamped, it can fall below 0.
extern int32_t current_level_score;
/// 1 when the game shows Chinese, else 0. Fixed once at start-up.
extern int32_t gLanguage;

namespace app {

/// "play.png" -> "play_CN.png" while gLanguage is 1.
std::string localized(const std::string& file);
/// The same for `language` (0 English, 1 Chinese) rather than the game's.
std::string localized(const std::string& file, int language);

}  // namespace app
