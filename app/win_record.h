// win_record.h: what a won level leaves in the store, written in one flush so that a kill
// leaves either no trace of the win or all of it. Depends on store_keys.h.
#pragma once

#include <cstdint>

namespace eng {
class Store;
}

namespace app {

/// The best score of `level` after a win with `score`: a first win always counts (also while
/// the stored best is 0 or below), later wins only with a strictly better score. No flush.
int32_t keepBestScore(eng::Store& store, int game, int level, int32_t score);

/// A won level: "SUCCEED" = 1, the next level opened and the best score kept, then one flush.
/// False when the flush failed (the values stay in memory for the next one).
bool recordWin(eng::Store& store, int game, int level, int32_t score);

}  // namespace app
