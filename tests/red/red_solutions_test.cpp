// Every Red level is won by its stored solution, replayed through the real screens.
#include <gtest/gtest.h>

#include "engine/replay.h"
#include "red/red_levels.h"
#include "red/red_module.h"
#include "tools/level_runner.h"

TEST(RedSolutions, EveryStoredSolutionWinsItsLevel) {
    for (int level = 1; level <= red::kRedLevelCount; ++level) {
        char path[512];
        // The level number is padded to two digits, so level 1 reads level_01.txt.
        std::snprintf(path, sizeof path, "%s/level_%02d.txt", PT_SOLUTION_DIR, level);
        std::vector<eng::ReplayEvent> events;
        std::string error;
        ASSERT_TRUE(eng::loadReplay(path, events, error)) << error;
        tools::LevelRunOptions options;
        options.maxSeconds = 40.0;
        const tools::LevelOutcome outcome = tools::runLevel(red::module(), level, events, options);
        EXPECT_TRUE(outcome.won) << "level " << level << (outcome.lost ? " lost" : " not finished");
        // The streamed message is evaluated just when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(outcome.missingFiles.empty())
            << "level " << level << " misses " << outcome.missingFiles.front();
    }
}

// An empty event list means no taps at all. Twelve seconds leave room for the three-second
// countdown to finish if a level could win by itself. Losing is allowed here, as the check is on
// winning alone.
TEST(RedSolutions, DoingNothingWinsNoLevel) {
    for (int level = 1; level <= red::kRedLevelCount; ++level) {
        tools::LevelRunOptions options;
        options.maxSeconds = 12.0;
        EXPECT_FALSE(tools::runLevel(red::module(), level, {}, options).won) << "level " << level;
    }
}
