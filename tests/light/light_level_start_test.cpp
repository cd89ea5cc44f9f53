// light_level_start_test.cpp: the first frame of every designed Light level: pieces at rest,
// none inside another, all on screen right of the control bar. Levels 1, 5 and 7 keep the data
// they were given and are held only to what that data is known to do.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "light/light_levels.h"
#include "tools/light_figures.h"

namespace {

bool given(int level) { return level == 1 || level == 5 || level == 7; }

bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(LightLevelStart, EveryDesignedLevelStartsAtRestOnScreenWithoutOverlaps) {
    for (int level = 1; level <= light::kLightLevelCount; ++level) {
        if (given(level)) continue;
        const std::vector<std::string> problems = tools::startProblems(level);
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << "level " << level << ":" << all;
    }
}

// The same check finds what the given data is known to do, so a quiet check above means
// something.
TEST(LightLevelStart, TheCheckFindsTheGivenLevelsKnownFaults) {
    struct Case {
        int level;
        const char* problem;
    };
    const Case cases[] = {
        {1, "slot 5 (transmitter) and slot 4 (wood) overlap"},
        {5, "slot 9 (wood) spans x 413..483"},
        {7, "slot 8 (wood) and slot 5 (brick) overlap"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(mentions(tools::startProblems(c.level), c.problem)) << "level " << c.level;
    }
}
