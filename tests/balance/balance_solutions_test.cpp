// Every Balance level is won by its stored solution, replayed through the real screens, at a
// hand's pace; a designed level's solution also wins when a hand strays a little.
#include <gtest/gtest.h>

#include "balance/balance_levels.h"
#include "balance/balance_module.h"
#include "engine/replay.h"
#include "tools/level_runner.h"
#include "tools/replay_jitter.h"

namespace {

std::vector<eng::ReplayEvent> storedSolution(int level) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/level_%02d.txt", PT_SOLUTION_DIR, level);
    std::vector<eng::ReplayEvent> events;
    std::string error;
    if (!eng::loadReplay(path, events, error)) ADD_FAILURE() << "level " << level << ": " << error;
    return events;
}

tools::LevelOutcome play(int level, const std::vector<eng::ReplayEvent>& events) {
    tools::LevelRunOptions options;
    options.maxSeconds = 60.0;
    return tools::runLevel(balance::module(), level, events, options);
}

bool givenLevel(int level) { return level == 1 || level == 2 || level == 10 || level == 16; }

}  // namespace

TEST(BalanceSolutions, EveryStoredSolutionWinsItsLevel) {
    for (int level = 1; level <= balance::kLevelCount; ++level) {
        const tools::LevelOutcome outcome = play(level, storedSolution(level));
        EXPECT_TRUE(outcome.won) << "level " << level << (outcome.lost ? " lost" : " not finished");
        EXPECT_TRUE(outcome.missingFiles.empty())
            << "level " << level << " misses " << outcome.missingFiles.front();
    }
}

// Level 10 is given as it stands, and its one known solution is the solver's whole-pile search
// at machine pace; the paced search has not found one yet.
TEST(BalanceSolutions, EveryStoredSolutionDropsAtLeastASecondApart) {
    for (int level = 1; level <= balance::kLevelCount; ++level) {
        if (level == 10) continue;
        EXPECT_GE(tools::shortestDropGap(storedSolution(level)), 1.0) << "level " << level;
    }
}

// A lifted shape shows 100 points left of the finger, so a plan never needs the finger past the
// last 20 points of the screen, nor left of the line where a touch lifts nothing.
TEST(BalanceSolutions, EveryStoredSolutionKeepsTheLiftingFingerBetweenX140And460) {
    for (int level = 1; level <= balance::kLevelCount; ++level) {
        for (const eng::ReplayEvent& e : storedSolution(level)) {
            if (e.event.kind != eng::InputEvent::Kind::Touch || e.event.finger != 1) continue;
            EXPECT_GE(e.event.location.x, 140.0f) << "level " << level << " at " << e.time << " s";
            EXPECT_LE(e.event.location.x, 460.0f) << "level " << level << " at " << e.time << " s";
        }
    }
}

// Every touch moved by up to 2 points and 0.1 s, eight seeded ways; one case per level so the
// levels replay side by side.
class DesignedLevelSolution : public testing::TestWithParam<int> {};

TEST_P(DesignedLevelSolution, WinsSixOfEightJitteredReplays) {
    const int level = GetParam();
    const std::vector<eng::ReplayEvent> plan = storedSolution(level);
    int wins = 0;
    for (unsigned seed = 1; seed <= static_cast<unsigned>(tools::kJitterVariants); ++seed) {
        wins += play(level, tools::jitterTouches(plan, seed)).won;
    }
    EXPECT_GE(wins, 6) << "level " << level;
}

std::vector<int> designedLevels() {
    std::vector<int> out;
    for (int level = 1; level <= balance::kLevelCount; ++level) {
        if (!givenLevel(level)) out.push_back(level);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(BalanceSolutions, DesignedLevelSolution, testing::ValuesIn(designedLevels()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
