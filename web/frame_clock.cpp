// frame_clock.cpp: the page's fixed-step game clock.
#include "web/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace web {

int stepsFor(FrameClock& clock, double elapsed) {
    // A long stall (a hidden tab, a picture decoding) is not raced through: the game slows instead.
    clock.pending += std::clamp(elapsed, 0.0, clock.maxCatchUp);
    const int steps = static_cast<int>(std::floor(clock.pending / clock.step + 0.5));
    clock.pending -= steps * clock.step;
    clock.steps += steps;
    return steps;
}

}  // namespace web
