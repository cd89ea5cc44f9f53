// light_figures.h: what the Light solver measures of a level and its stored solution: the start
// (at rest, no overlaps, on screen and clear of the bar) and, for the solution, its timing
// windows, its jitter robustness, the share of random tap plans that win and its score.
#pragma once

#include <string>
#include <vector>

#include "tools/light_sim.h"

namespace tools {

/// Problems with a level's first frame, one line each; empty when it starts well.
std::vector<std::string> startProblems(int level);

/// The stored solution as point taps, or empty when there is none.
std::vector<Tap> storedTaps(int level);

/// Share of `plans` random plans (distinct removable pieces, as many as the stored solution
/// taps, 0.1 to 3 s apart) that win, in percent.
double randomWinShare(int level, int plans, int* losses = nullptr);

/// The winning range of one tap's time: for the first tap its time, for the others the gap
/// before it, moved on a fine grid while the other gaps stay.
struct TapWindow {
    double from = 0.0, to = 0.0;  ///< seconds, the winning run around the stored value
    bool rhythmFree = true;       ///< every gap from 0.3 s to 2 s wins (not asked of the first tap)
    double width() const { return to - from; }
};

struct LevelFigures {
    int level = 0;
    std::string idea;
    int taps = 0;
    double seconds = 0.0;  ///< game time until the results screen
    int stars = 0;
    bool won = false;
    double randomShare = 0.0;
    std::vector<TapWindow> windows;
    int jitterWins = 0;  ///< of kJitterVariants
    std::vector<std::string> startProblems;
    double narrowest() const;  ///< seconds, the narrowest window of any tap
    bool rhythmFree() const;
};

constexpr int kJitterVariants = 8;
constexpr int kRandomPlans = 400;

/// Every figure of `level`; logs what it measures to standard error.
LevelFigures measureLevel(int level);
/// One line of figures.txt.
std::string figuresLine(const LevelFigures& f);
/// The one-line comment above the level's table in light_levels.cpp.
std::string ideaOf(int level);

}  // namespace tools
