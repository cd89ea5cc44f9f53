// store_keys.cpp: key tables and the unlock and star rules.
#include "store_keys.h"

#include <cstdio>

#include "engine/store.h"

namespace app {

namespace {
// Rows stand in GameId order, since gameKeys() indexes them by number. Each bestScore must be the
// prefix plus "BESTSCORE_" and a single %d: bestScoreKey() formats one int with it, and
// isGrowingKey() rebuilds the text before the number.
const GameKeys kKeys[kGameCount] = {
    {"STACK_", "STACK_CURR_PAGE", "STACK_CURR_LEVEL", "STACK_PASSED_LEVEL", "STACK_BESTSCORE_%d"},
    {"RED_", "RED_CURR_PAGE", "RED_CURR_LEVEL", "RED_PASSED_LEVEL", "RED_BESTSCORE_%d"},
    {"LIGHT_", "LIGHT_CURR_PAGE", "LIGHT_CURR_LEVEL", "LIGHT_PASSED_LEVEL", "LIGHT_BESTSCORE_%d"},
};
}  // namespace

const GameKeys& gameKeys(int game) {
    if (game == kGameBalance || game == kGameRed) return kKeys[game];
    return kKeys[kGameLight];
}

std::string bestScoreKey(int game, int level) {
    char key[128] = {0};
    std::snprintf(key, sizeof key, gameKeys(game).bestScore, level);
    return key;
}

int32_t bestScoreForTotal(const eng::Store& store, int game, int level) {
    const int32_t best = store.getInt(bestScoreKey(game, level), 0);
    return best < 0 ? 0 : best > kStartScore ? kStartScore : best;
}

int32_t readTakenAsOne(const eng::Store& store, const char* key) {
    // The raised value is only returned, not written back.
    int32_t v = store.getInt(key, 0);
    return v < 1 ? 1 : v;
}

int starsForScore(int32_t score) {
    // The limits are exclusive: 980 earns three stars, 979 two.
    if (score > 979) return 3;
    if (score > 969) return 2;
    if (score > 959) return 1;
    return 0;
}

bool isGrowingKey(const std::string& key) {
    for (const GameKeys& keys : kKeys) {
        if (key == keys.passedLevel) return true;
        const std::string best = std::string(keys.prefix) + "BESTSCORE_";
        // The longer size demands something after the prefix: "RED_BESTSCORE_7" matches,
        // "RED_BESTSCORE_" does not.
        if (key.size() > best.size() && key.compare(0, best.size(), best) == 0) return true;
    }
    return false;
}

void unlockNextLevel(eng::Store& store, int game, int level) {
    const GameKeys& keys = gameKeys(game);
    // With level 5 open, winning 5 stores 6 and replaying 3 changes nothing. In an empty store
    // level 1 counts as open, so winning it stores 2.
    if (level >= readTakenAsOne(store, keys.passedLevel)) store.setInt(keys.passedLevel, level + 1);
}

}  // namespace app
