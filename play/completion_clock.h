// completion_clock.h: the faint stopwatch in the middle of a level that counts a pending win
// down, shared by the game screens and the Light lesson.
#pragma once

#include "engine/node.h"

namespace play {

/// The clock's picture. It shows only once a win is pending, seconds into a level, so a level
/// decodes it after its first frame rather than before its build.
constexpr const char* kClockPicture = "clock.png";
constexpr const char* kClockDigits = "num.png";

/// Adds the clock (hidden) to `screen` at z 10 with `tag`. Its picture and its number (a child
/// tagged `labelTag`) are taken when it first shows.
void addCompletionClock(eng::Node& screen, int tag, int labelTag);
/// Shows the clock of `screen` with `value` on it; nothing when it has none.
void showCompletionClock(eng::Node& screen, int tag, int labelTag, int value);

}  // namespace play
