// level_runner.h: plays one level headlessly from its first game frame with a replay, at a fixed
// dt of 1/60 s, through the real screens and input queue; the solvers and the solution tests
// stand on it.
#pragma once

#include <string>
#include <vector>

#include "app/game_module.h"
#include "engine/replay.h"

namespace tools {

struct LevelOutcome {
    bool won = false;
    bool lost = false;
    int score = 0;         ///< score handed to the results screen
    int stars = 0;         ///< what the star rule gives for it
    double seconds = 0.0;  ///< game time until the results screen
    std::vector<std::string> missingFiles;
};

struct LevelRunOptions {
    double maxSeconds = 90.0;    ///< gives up (neither won nor lost) after this much game time
    std::string screenshotPath;  ///< PNG of the last frame, when set (frames are then drawn)
    std::string assetDir;        ///< empty: the build's asset folder
};

/// Builds `game`'s screen for `level` with a fresh store and plays `events`, with that game alone
/// behind the screens. Needs no display. Must not be called while another stage exists.
LevelOutcome runLevel(const app::GameModule& game, int level, const std::vector<eng::ReplayEvent>& events,
                      const LevelRunOptions& options = LevelRunOptions());

}  // namespace tools
