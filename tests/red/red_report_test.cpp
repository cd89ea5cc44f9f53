// The level report's Red table says what the stored solutions do: each is replayed, with its
// jitter variants, and compared with docs/levels.md.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "red/red_levels.h"
#include "tools/level_facts.h"

// The written table is compared field by field with a quick measurement made now. The random wins
// and the narrowest window are not compared with it; they are just checked for a sensible range.
TEST(RedReport, TableMatchesTheStoredSolutions) {
    std::ifstream in(std::string(PT_SOURCE_DIR) + "/docs/levels.md");
    ASSERT_TRUE(in) << "docs/levels.md is missing: run level_report";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<tools::LevelFacts> written;
    ASSERT_TRUE(tools::parseTable(text.str(), "Red", written));
    const std::vector<tools::LevelFacts> measured = tools::measureRed(PT_SOURCE_DIR, tools::Measure::Quick);
    // Stops here on a mismatch, since the loop uses the measured index to read the written list.
    ASSERT_EQ(written.size(), measured.size());
    for (size_t i = 0; i < measured.size(); ++i) {
        const tools::LevelFacts& w = written[i];
        const tools::LevelFacts& m = measured[i];
        SCOPED_TRACE("level " + std::to_string(m.level) + ": the report is out of date, run level_report");
        EXPECT_EQ(w.level, m.level);
        EXPECT_EQ(w.idea, m.idea);
        // Checked on the measurement itself, as is the win below. Otherwise an empty idea or a
        // lost level would pass as long as the report said the same.
        EXPECT_FALSE(m.idea.empty());
        EXPECT_TRUE(m.won);
        EXPECT_EQ(w.won, m.won);
        EXPECT_EQ(w.taps, m.taps);
        // Wide enough for a time rounded to hundredths of a second, which is off by at most 0.005.
        EXPECT_NEAR(w.seconds, m.seconds, 0.006);
        EXPECT_EQ(w.stars, m.stars);
        EXPECT_EQ(w.jitterWins, m.jitterWins);
        EXPECT_GE(w.randomWins, 0);
        EXPECT_GT(w.narrowestWindow, 0.0);
    }
}

TEST(RedReport, ReadsBackTheTableItWrites) {
    tools::LevelFacts f;
    f.level = 4;
    f.idea = "wait for the ball";
    f.won = true;
    f.taps = 2;
    f.seconds = 6.5;
    f.stars = 3;
    f.jitterWins = 7;
    f.randomWins = 9;
    f.randomPlans = 400;
    f.narrowestWindow = 0.45;
    // The second heading checks that reading stops at the end of the Red section, where one row is
    // expected.
    const std::string report = "## Red\n\n" + tools::formatTable({f}) + "\n## Light\n";
    std::vector<tools::LevelFacts> back;
    ASSERT_TRUE(tools::parseTable(report, "Red", back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].idea, f.idea);
    EXPECT_EQ(back[0].taps, 2);
    EXPECT_DOUBLE_EQ(back[0].seconds, 6.5);
    EXPECT_EQ(back[0].jitterWins, 7);
    EXPECT_EQ(back[0].randomWins, 9);
    EXPECT_EQ(back[0].randomPlans, 400);
    EXPECT_DOUBLE_EQ(back[0].narrowestWindow, 0.45);
    // A game with no section is reported as a failure, not as an empty table.
    EXPECT_FALSE(tools::parseTable(report, "Balance", back));
}
