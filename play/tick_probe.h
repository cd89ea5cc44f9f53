// tick_probe.h: a measuring hook for the benchmarks: the time spent in the game screens' `tick`
// timer and, inside it, in Box2D's Step. Nothing is measured (and nothing costs more than one
// pointer test) unless a benchmark installs a probe.
#pragma once

namespace play {

/// Sums of wall time, in seconds, while installed. The benchmark reads and clears it per frame.
struct TickProbe {
    double tickSeconds = 0.0;  ///< inside the game layer's `tick` (world step, picture sync, rules)
    double stepSeconds = 0.0;  ///< inside b2World::Step, called from PhysicsWorld::step
    long ticks = 0;
    long steps = 0;

    void clear() { *this = TickProbe(); }
};

/// Installs `probe` (owned by the caller, who removes it with nullptr before it goes away).
void installTickProbe(TickProbe* probe);
/// The installed probe, or null.
TickProbe* tickProbe();

/// Seconds on the cheapest trustworthy clock (the time-stamp counter where the kernel uses it),
/// for the probe's intervals; only differences between two readings mean anything.
double probeClock();

}  // namespace play
