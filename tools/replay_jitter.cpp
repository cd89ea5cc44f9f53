// replay_jitter.cpp: seeded per-touch shifts of a replay and the pace of its drops.
#include "tools/replay_jitter.h"

#include <algorithm>
#include <map>
#include <random>

namespace tools {

// Moves whole touches rather than single events: a shift is drawn when a finger goes down, kept
// under that finger's number while it stays down, and dropped when it lifts or is cancelled. The
// shifted copy is then put back in time order. The drop measure below walks its events in the
// order given, so it needs them sorted by time, as this result is.
std::vector<eng::ReplayEvent> jitterTouches(const std::vector<eng::ReplayEvent>& events, unsigned seed,
                                            const Jitter& jitter) {
    struct Shift {
        float dx = 0.0f, dy = 0.0f;
        double dt = 0.0;
    };
    std::vector<eng::ReplayEvent> out = events;
    std::map<int, Shift> open;  // finger -> shift of its current touch
    int touches = 0;
    for (eng::ReplayEvent& e : out) {
        if (e.event.kind != eng::InputEvent::Kind::Touch) continue;
        if (e.event.phase == eng::TouchPhase::Began) {
            std::mt19937 rng(seed * 7919u + static_cast<unsigned>(touches++) * 104729u + 17u);
            std::uniform_real_distribution<float> place(-jitter.points, jitter.points);
            std::uniform_real_distribution<double> time(-jitter.seconds, jitter.seconds);
            Shift s;
            s.dx = place(rng);
            s.dy = place(rng);
            s.dt = time(rng);
            open[e.event.finger] = s;
        }
        // An event with no touch-down before it finds no entry, gets a zero shift and so stays
        // where it was.
        const Shift s = open[e.event.finger];
        e.event.location.x += s.dx;
        e.event.location.y += s.dy;
        // A touch at 0.05 to 0.08 s shifted by -0.1 s lands wholly at 0; the stable sort below
        // then keeps its down before its up.
        e.time = std::max(0.0, e.time + s.dt);
        if (e.event.phase == eng::TouchPhase::Ended || e.event.phase == eng::TouchPhase::Cancelled) {
            open.erase(e.event.finger);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.time < b.time; });
    for (eng::ReplayEvent& e : out) e.event.startsSet = true;
    return out;
}

double shortestDropGap(const std::vector<eng::ReplayEvent>& events) {
    // A negative last means no drop has been seen yet, so the first one only starts the measure.
    double shortest = 1e9, last = -1.0;
    for (const eng::ReplayEvent& e : events) {
        if (e.event.kind != eng::InputEvent::Kind::Touch || e.event.finger != 1) continue;
        if (e.event.phase != eng::TouchPhase::Ended) continue;
        if (last >= 0.0) shortest = std::min(shortest, e.time - last);
        last = e.time;
    }
    return shortest;
}

}  // namespace tools
