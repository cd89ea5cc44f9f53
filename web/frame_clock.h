// frame_clock.h: whole stage frames of 1/60 s out of a page's uneven animation frames, so that the
// game steps as the desktop window and the headless runs do, whatever the browser's frame times.
// Depends on nothing.
#pragma once

namespace web {

/// The page's game clock: page time goes in, a count of fixed steps comes out.
struct FrameClock {
    double step = 1.0 / 60.0;  ///< seconds of game time in one stage frame
    double maxCatchUp = 0.25;  ///< seconds of page time one animation frame may step; the rest is dropped
    double pending = 0.0;      ///< seconds of page time not yet stepped (half a step either way)
    long steps = 0;            ///< stage frames counted since the start
};

/// Adds `elapsed` seconds of page time (negative counts as none, more than maxCatchUp as
/// maxCatchUp) and returns how many fixed steps to run now. Rounds to the nearest step, so that
/// frames of a display's 1/60 s with their jitter give one step each.
int stepsFor(FrameClock& clock, double elapsed);

/// Game time in seconds: the steps counted so far.
inline double gameSeconds(const FrameClock& clock) { return static_cast<double>(clock.steps) * clock.step; }

}  // namespace web
