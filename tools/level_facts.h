// level_facts.h: what the level report says about each level, measured from the stored solutions
// (and, for the slow columns, from the search), and the report's Markdown table read back. One
// section per game; a game joins the report by adding its measure here.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct LevelFacts {
    int level = 0;
    std::string idea;  ///< the one-line comment above the level's table
    bool won = false;
    int taps = 0;
    double seconds = 0.0;  ///< game time until the results screen
    int stars = 0;
    int jitterWins = -1;  ///< of the seeded variants; -1 not measured
    int randomWins = -1;  ///< of the random plans; -1 not measured
    int randomPlans = 0;
    double narrowestWindow = -1.0;  ///< seconds; -1 not measured
    bool windowOpenEnded = false;   ///< the narrowest window reached the scan's limit
};

/// Which columns to measure: the quick ones replay the stored solution and its jitter variants;
/// the slow ones also play the random plans and scan every tap's window.
enum class Measure { Quick, Full };

/// The ideas of a game's levels, from the comment lines "// N: idea" of its level source.
std::vector<std::string> levelIdeas(const std::string& levelSource, int levels);

/// Every Red level, from levels/solutions/red/ and red/red_levels.cpp under `sourceDir`.
std::vector<LevelFacts> measureRed(const std::string& sourceDir, Measure measure);

/// The table of one game's section as Markdown rows, and read back from a report.
std::string formatTable(const std::vector<LevelFacts>& facts);
/// The rows of the table under the heading "## `title`" of `report`; false when it has none.
bool parseTable(const std::string& report, const std::string& title, std::vector<LevelFacts>& out);

}  // namespace tools
