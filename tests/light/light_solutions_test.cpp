// light_solutions_test.cpp: every stored Light solution, replayed through the real screens,
// wins its level.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "engine/replay.h"
#include "light/light_levels.h"
#include "light/light_module.h"
#include "tools/level_runner.h"

// Runs every Light level through the level runner twice: with its stored replay, which must win
// within 40 s, and with no input for 12 s, which must neither win nor lose. Together they show
// that the taps make the win.
TEST(LightSolutions, EveryLevelIsWonByItsStoredReplay) {
    for (int level = 1; level <= light::kLightLevelCount; ++level) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/levels/solutions/light/level_%02d.txt", PT_SOURCE_DIR, level);
        SCOPED_TRACE(path);
        std::vector<eng::ReplayEvent> events;
        std::string error;
        // ASSERT ends the whole test at the first file that cannot be read, since a run without
        // its events would prove nothing.
        ASSERT_TRUE(eng::loadReplay(path, events, error)) << error;
        tools::LevelRunOptions options;
        options.maxSeconds = 40.0;
        const tools::LevelOutcome out = tools::runLevel(light::module(), level, events, options);
        EXPECT_TRUE(out.won) << "level " << level;
        EXPECT_TRUE(out.missingFiles.empty());
    }
}

TEST(LightSolutions, NoLevelIsWonWithoutATap) {
    for (int level = 1; level <= light::kLightLevelCount; ++level) {
        tools::LevelRunOptions options;
        options.maxSeconds = 12.0;
        const tools::LevelOutcome out = tools::runLevel(light::module(), level, {}, options);
        EXPECT_FALSE(out.won) << "level " << level;
        // Levels must also wait for the player without losing by themselves.
        EXPECT_FALSE(out.lost) << "level " << level;
    }
}
