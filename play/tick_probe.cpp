// tick_probe.cpp: the benchmarks' measuring hook for ticks and world steps.
#include "play/tick_probe.h"

#include <chrono>

namespace play {

namespace {
TickProbe* gProbe = nullptr;  // one frame loop, one probe
}  // namespace

void installTickProbe(TickProbe* probe) { gProbe = probe; }

TickProbe* tickProbe() { return gProbe; }

double probeClock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace play
