// replay_jitter.h: a replay as a person's hand would play it: every touch moved by a small seeded
// offset in place and time, and the pace of its drops; the Balance solver and the solution tests
// stand on it.
#pragma once

#include <vector>

#include "engine/replay.h"

namespace tools {

/// How far a hand may stray from a planned touch.
struct Jitter {
    float points = 2.0f;   ///< largest shift in x and in y, points
    double seconds = 0.1;  ///< largest shift in time, seconds
};

/// Variants scored per plan.
constexpr int kJitterVariants = 8;

/// `events` with every touch (one finger from down to up, its moves included) shifted as one by
/// its own offset drawn uniformly within `jitter`. The offset of the n-th touch depends only on
/// `seed` and n, so a plan's prefix jitters as the whole plan does. Key events stay; the result
/// is sorted by time, each event its own touch set.
std::vector<eng::ReplayEvent> jitterTouches(const std::vector<eng::ReplayEvent>& events, unsigned seed,
                                            const Jitter& jitter = Jitter());

/// Seconds between the two closest consecutive drops (ends of finger 1's touches); a large
/// number when there are fewer than two.
double shortestDropGap(const std::vector<eng::ReplayEvent>& events);

}  // namespace tools
