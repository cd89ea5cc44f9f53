// Every Balance level is won by its stored solution, replayed through the real screens.
#include <gtest/gtest.h>

#include "balance/balance_levels.h"
#include "engine/replay.h"
#include "tools/level_runner.h"

TEST(BalanceSolutions, EveryStoredSolutionWinsItsLevel) {
    for (int level = 1; level <= balance::kLevelCount; ++level) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/level_%02d.txt", PT_SOLUTION_DIR, level);
        std::vector<eng::ReplayEvent> events;
        std::string error;
        if (!eng::loadReplay(path, events, error)) {
            ADD_FAILURE() << "level " << level << ": " << error;
            continue;
        }
        tools::LevelRunOptions options;
        options.maxSeconds = 40.0;
        const tools::LevelOutcome outcome = tools::runLevel(0, level, events, options);
        EXPECT_TRUE(outcome.won) << "level " << level << (outcome.lost ? " lost" : " not finished");
        EXPECT_TRUE(outcome.missingFiles.empty()) << "level " << level << " misses " << outcome.missingFiles.front();
    }
}
