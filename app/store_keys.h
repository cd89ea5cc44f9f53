// store_keys.h: the names of every persistent key, the per-game prefixes, and the two rules
// that turn stored values into open levels and stars. Level counts are the games' own (their
// modules).
#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Store;
}

namespace app {

/// Which game: the index of its keys here and of its module in the shell's registry. A plain
/// enum, so that the screens' and the store's int game numbers stay what they were.
enum GameId : int { kGameBalance = 0, kGameRed = 1, kGameLight = 2 };
constexpr int kGameCount = 3;

constexpr const char* kMusicOn = "MUSIC_ON";
constexpr const char* kSoundOn = "SOUND_ON";
constexpr const char* kCurrPage = "CURR_PAGE";  ///< game card, 1..4
constexpr const char* kSucceed = "SUCCEED";     ///< 1 won, 0 lost

/// What each game keeps under its own prefix.
struct GameKeys {
    const char* prefix;       ///< "STACK_", "RED_", "LIGHT_"
    const char* currPage;     ///< level selection page
    const char* currLevel;    ///< level the game screen builds next
    const char* passedLevel;  ///< highest open level
    const char* bestScore;    ///< printf format of a level's best score
};

/// Keys of game 0 (Balance), 1 (Red) or 2 (Light); any other number gives Light's, as the
/// results screen expects.
const GameKeys& gameKeys(int game);

/// The best-score key of `level` ("RED_BESTSCORE_7").
std::string bestScoreKey(int game, int level);

/// The score every level starts with; no win scores more.
constexpr int32_t kStartScore = 1000;

/// The best score of `level` as the game card's total counts it: held within 0 (never won, or
/// won after the score ran out) and kStartScore, whatever an edited store holds.
int32_t bestScoreForTotal(const eng::Store& store, int game, int level);

/// A stored value read with default 0, with anything below 1 taken as 1.
int32_t readTakenAsOne(const eng::Store& store, const char* key);

/// 3 stars above 979, 2 above 969, 1 above 959, else 0.
int starsForScore(int32_t score);

/// True for keys of progress that only grows: a game's highest open level and its best scores.
bool isGrowingKey(const std::string& key);

/// After a win of `level`: open the next level unless a later one is open already. No flush.
void unlockNextLevel(eng::Store& store, int game, int level);

}  // namespace app
