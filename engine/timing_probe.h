// timing_probe.h: a measuring hook the benchmarks install on one timer of a node or on one game
// world: the wall time of every call it sees, summed. Nothing is measured (and nothing costs
// more than one pointer test) where no probe is installed.
#pragma once

namespace eng {

/// Sums of wall time, in seconds, over the calls seen while installed. Owned by whoever installs
/// it, who reads and clears it between frames.
struct TimingProbe {
    double seconds = 0.0;
    long calls = 0;

    void clear() { *this = TimingProbe(); }
};

/// Seconds on the cheapest trustworthy clock (the time-stamp counter where the kernel uses it),
/// for a probe's intervals; only differences between two readings mean anything.
double probeClock();

/// Runs `work`; with a probe, adds its wall time and one call to it.
template <class Work>
void timeInto(TimingProbe* probe, Work&& work) {
    if (probe == nullptr) {
        work();
        return;
    }
    const double start = probeClock();
    work();
    probe->seconds += probeClock() - start;
    ++probe->calls;
}

}  // namespace eng
