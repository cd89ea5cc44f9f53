// timing_probe.cpp: the probes' clock.
#include "engine/timing_probe.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define PT_HAVE_TSC 1
#endif

namespace eng {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

#ifdef PT_HAVE_TSC
// The time-stamp counter is read in a few nanoseconds where the system clock takes tens: on
// a step of half a microsecond that difference would be counted as the game's own work. It
// is used only where the kernel itself trusts it as its clock.
bool kernelClockIsTsc() {
    FILE* f = std::fopen("/sys/devices/system/clocksource/clocksource0/current_clocksource", "r");
    if (!f) return false;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, f) != nullptr;
    std::fclose(f);
    return read && std::strncmp(name, "tsc", 3) == 0;
}

// Seconds per counter tick, measured once against the steady clock over 20 ms; 0 when the
// counter is not to be used.
double secondsPerTsc() {
    static const double factor = [] {
        if (!kernelClockIsTsc()) return 0.0;
        const double s0 = steadySeconds();
        const unsigned long long c0 = __rdtsc();
        double s1 = s0;
        while (s1 - s0 < 0.02) s1 = steadySeconds();
        const unsigned long long c1 = __rdtsc();
        return c1 > c0 ? (s1 - s0) / static_cast<double>(c1 - c0) : 0.0;
    }();
    return factor;
}
#endif

}  // namespace

double probeClock() {
#ifdef PT_HAVE_TSC
    if (const double factor = secondsPerTsc(); factor > 0.0) return static_cast<double>(__rdtsc()) * factor;
#endif
    return steadySeconds();
}

}  // namespace eng
