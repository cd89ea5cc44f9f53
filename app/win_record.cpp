// win_record.cpp: a won level's outcome, unlock and best score in one flush.
#include "app/win_record.h"

#include "app/store_keys.h"
#include "engine/store.h"

namespace app {

int32_t keepBestScore(eng::Store& store, int game, int level, int32_t score) {
    const std::string key = bestScoreKey(game, level);
    const int32_t best = store.getInt(key, 0);
    if (best > 0 && score <= best) return best;
    store.setInt(key, score);
    return score;
}

bool recordWin(eng::Store& store, int game, int level, int32_t score) {
    store.setInt(kSucceed, 1);
    unlockNextLevel(store, game, level);
    keepBestScore(store, game, level, score);
    return store.flush();
}

}  // namespace app
