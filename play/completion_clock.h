// completion_clock.h: the faint stopwatch in the middle of a level that counts a pending win
// down, shared by the game screens and the Light lesson.
#pragma once

#include "engine/node.h"

namespace play {

/// Adds the clock (hidden) to `screen` at z 10 with `tag`, its number a child tagged `labelTag`.
void addCompletionClock(eng::Node& screen, int tag, int labelTag);
/// Shows the clock of `screen` with `value` on it; nothing when it has none.
void showCompletionClock(eng::Node& screen, int tag, int labelTag, int value);

}  // namespace play
