// difficulty_plot.h: one game's difficulty against level number as a PNG, drawn with cairo.
#pragma once

#include <string>
#include <vector>

#include "tools/level_facts.h"

namespace tools {

/// What the bars are, under the title, for games whose random plans are random taps.
extern const char* const kRandomPlanCaption;

/// A share the levels after `afterLevel` (up to `lastLevel`) should stay under, drawn dashed.
struct ShareLimit {
    int afterLevel;
    int lastLevel;
    double share;
};

/// Red's and Light's limits on random plans: 5% past level 10, 2% past level 20.
extern const std::vector<ShareLimit> kRandomPlanLimits;

/// Bars of the random-plan win share per level on a log scale, fewer wins drawn higher, with the
/// share each stretch of levels should stay under and every level's taps above its bar. False when
/// the file cannot be written.
bool drawDifficulty(const std::vector<LevelFacts>& facts, const std::string& title,
                    const std::string& pngPath, const std::string& caption = kRandomPlanCaption,
                    const std::vector<ShareLimit>& limits = kRandomPlanLimits);

}  // namespace tools
