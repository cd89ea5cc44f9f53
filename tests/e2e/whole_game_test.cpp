// The whole game as a player meets it: from a fresh install through start-up, the menus, every
// level of every game in order by its stored solution, results after each (Next, sometimes
// Replay, Menu at page ends), help screens opened and closed mid-level, Back keys, and a restart
// of the program halfway (the second half is a new process on the same data folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/store.h"
#include "game_player.h"
#include "screens/game_select_layer.h"
#include "shell/game_registry.h"

using namespace eng;
using namespace testing_support;

namespace {

std::string dataDir() {
    const char* dir = std::getenv("PT_E2E_DATA");
    return dir ? dir : "";
}

// Plays levels `first` to `last` of `game`, starting on its level selection.
void playLevels(ScreenFixture& f, GamePlayer& p, int game, int first, int last) {
    const int levels = shell::gameById(game)->levels;
    p.openLevel(first);
    for (int level = first; level <= last; ++level) {
        SCOPED_TRACE(std::string(app::gameKeys(game).prefix) + std::to_string(level));
        ASSERT_EQ(current_level, level) << p.screenName();
        Detour detour;
        detour.help = level % 7 == 3;
        detour.backKey = level % 11 == 2;
        GamePlayer::Result r = p.playLevel(game, level, detour);
        ASSERT_TRUE(r.won) << "lost=" << r.lost << " after " << r.seconds << " s";
        p.wait(30);
        EXPECT_GE(f.store().getInt(app::bestScoreKey(game, level)), r.score);
        if (level % 9 == 4) {
            // Once in a while the player replays a level; the same moves give the same score.
            ASSERT_TRUE(p.press(app::localized("resultreplay.png")));
            GamePlayer::Result again = p.playLevel(game, level);
            ASSERT_TRUE(again.won);
            EXPECT_EQ(again.score, r.score);
            p.wait(30);
        }
        const bool pageEnd = level % 10 == 0 || level == levels;
        if (level == last && !pageEnd) {
            // Stop where the caller stops: back to the level selection.
            ASSERT_TRUE(p.press(app::localized("resultmenu.png")));
            break;
        }
        if (pageEnd) {
            ASSERT_TRUE(p.press(app::localized("resultmenu.png")));
            ASSERT_EQ(p.screenName().find("PageLayer") != std::string::npos, true) << p.screenName();
            if (level < last) p.openLevel(level + 1);
        } else {
            // No waiting here: the solution is timed from the level screen's first frame.
            ASSERT_TRUE(p.press(app::localized("resultnext.png")));
        }
    }
}

// From the level selection of one game to the level selection of another.
void switchGame(GamePlayer& p, int toGame) {
    ASSERT_TRUE(p.press(app::localized("back.png")));
    ASSERT_EQ(p.screenName(), "GameSelectLayer");
    p.openCard(toGame + 1);
    p.wait(2);
}

// From start-up to `game`'s level selection.
void startAndOpen(ScreenFixture& f, GamePlayer& p, int game) {
    f.launch();
    ASSERT_EQ(p.screenName(), "MenuLayer");
    ASSERT_TRUE(p.press(app::localized("play.png")));
    ASSERT_EQ(p.screenName(), "GameSelectLayer");
    p.openCard(game + 1);
    p.wait(2);
}

}  // namespace

TEST(WholeGame, FirstHalfFromAFreshInstall) {
    ASSERT_FALSE(dataDir().empty()) << "PT_E2E_DATA names the data folder both halves share";
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    resetGlobals();
    ScreenFixture f(dataDir());
    GamePlayer p(f);
    startAndOpen(f, p, app::kGameBalance);
    ASSERT_EQ(p.screenName(), "BalancePageLayer");
    playLevels(f, p, app::kGameBalance, 1, 30);
    switchGame(p, app::kGameRed);
    ASSERT_EQ(p.screenName(), "RedPageLayer");
    playLevels(f, p, app::kGameRed, 1, 15);
    EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
    // The process ends here without any goodbye: only what the game flushed survives.
}

TEST(WholeGame, SecondHalfAfterARestart) {
    ASSERT_FALSE(dataDir().empty());
    resetGlobals();
    ScreenFixture f(dataDir());
    EXPECT_EQ(f.store().getInt("STACK_PASSED_LEVEL"), 31) << "the first half's progress is on disk";
    EXPECT_EQ(f.store().getInt("RED_PASSED_LEVEL"), 16);
    GamePlayer p(f);
    startAndOpen(f, p, app::kGameRed);
    ASSERT_EQ(p.screenName(), "RedPageLayer");
    playLevels(f, p, app::kGameRed, 16, 30);
    switchGame(p, app::kGameLight);
    ASSERT_EQ(p.screenName(), "LightPageLayer");
    playLevels(f, p, app::kGameLight, 1, 20);
    EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());

    // Every level open, every best stored, and the cards add them up by the star rule.
    switchGame(p, app::kGameBalance);
    ASSERT_TRUE(p.press(app::localized("back.png")));
    ASSERT_EQ(p.screenName(), "GameSelectLayer");
    auto* select = f.layer<screens::GameSelectLayer>();
    for (int game = 0; game < app::kGameCount; ++game) {
        const app::GameKeys& keys = app::gameKeys(game);
        const int levels = shell::gameById(game)->levels;
        EXPECT_EQ(f.store().getInt(keys.passedLevel), levels + 1) << keys.prefix;
        int total = 0, stars = 0;
        for (int n = 1; n <= levels; ++n) {
            const int best = f.store().getInt(app::bestScoreKey(game, n));
            EXPECT_GT(best, 0) << keys.prefix << n;
            total += best;
            stars += app::starsForScore(best);
        }
        std::vector<std::string> labels;
        for (LabelTTF* l : findAll<LabelTTF>(select->card(game))) labels.push_back(l->string());
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[1], std::to_string(total)) << keys.prefix;
        EXPECT_EQ(labels[2], std::to_string(stars) + "/" + std::to_string(3 * levels)) << keys.prefix;
    }
    for (const auto& line : f.t().logLines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}
