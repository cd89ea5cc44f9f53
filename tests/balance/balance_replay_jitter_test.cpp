// A replay as a hand plays it: each touch shifted as one within its bounds, seeded so a plan's
// prefix jitters as the whole plan does, and the pace of the drops.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/replay_jitter.h"

namespace {

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value. A
// plan that does not parse fails the test, and the events are still returned.
std::vector<eng::ReplayEvent> parsed(const std::string& text) {
    std::vector<eng::ReplayEvent> events;
    std::string error;
    EXPECT_TRUE(eng::parseReplay(text, events, error)) << error;
    return events;
}

// Finger 1 drags and lets go twice, finger 2 taps during the first drag, and a key falls between
// the drops. The tests rely on positions in this list: events 0 to 4 are the first drop with its
// tap, event 5 is the key.
const char* const kTwoDrops =
    "1.000 down 1 300 200\n"
    "1.200 down 2 440 60\n"
    "1.350 up 2 440 60\n"
    "1.400 move 1 305 200\n"
    "1.600 up 1 305 200\n"
    "2.000 key back\n"
    "2.700 down 1 250 150\n"
    "3.100 up 1 250 150\n";

}  // namespace

TEST(ReplayJitter, EachTouchMovesAsOneWithinItsBounds) {
    const std::vector<eng::ReplayEvent> plan = parsed(kTwoDrops);
    struct Case {
        float points;
        double seconds;
    };
    // The last case allows no shift in time, so there the touches may move in place alone.
    for (const Case c : {Case{2.0f, 0.1}, Case{10.0f, 0.1}, Case{0.5f, 0.0}}) {
        tools::Jitter jitter;
        jitter.points = c.points;
        jitter.seconds = c.seconds;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const std::vector<eng::ReplayEvent> moved = tools::jitterTouches(plan, seed, jitter);
            ASSERT_EQ(moved.size(), plan.size());
            // Match each moved event to its planned one by finger and phase order.
            double first[3] = {0, 0, 0};
            // The moved list is in time order, so an index may not point to the same event in both
            // lists. With shifts of up to 0.1 s, finger 1's move at 1.400 can land before finger
            // 2's release at 1.350.
            for (size_t i = 0; i < plan.size(); ++i) {
                const eng::ReplayEvent& p = plan[i];
                int seen = 0;
                for (const eng::ReplayEvent& m : moved) {
                    if (m.event.kind != p.event.kind || m.event.finger != p.event.finger ||
                        m.event.phase != p.event.phase)
                        continue;
                    // The rank counts earlier planned events of the same sort, and that many
                    // matches are passed over. The down at index 6 has rank 1, so the first down
                    // of finger 1 is skipped and the second is taken.
                    int rank = 0;
                    for (size_t k = 0; k < i; ++k) {
                        rank += plan[k].event.kind == p.event.kind &&
                                plan[k].event.finger == p.event.finger &&
                                plan[k].event.phase == p.event.phase;
                    }
                    if (seen++ != rank) continue;
                    // A key has no place to shift, and its time has to stay exactly as planned.
                    if (p.event.kind == eng::InputEvent::Kind::Key) {
                        EXPECT_EQ(m.time, p.time);
                        break;
                    }
                    const double dt = m.time - p.time;
                    const float dx = m.event.location.x - p.event.location.x;
                    const float dy = m.event.location.y - p.event.location.y;
                    EXPECT_LE(std::fabs(dt), c.seconds + 1e-9);
                    EXPECT_LE(std::fabs(dx), c.points);
                    EXPECT_LE(std::fabs(dy), c.points);
                    // The first drop's down, move and up share one shift.
                    if (p.event.finger == 1 && i <= 4) {
                        if (i == 0) {
                            first[0] = dt;
                            first[1] = dx;
                            first[2] = dy;
                        } else {
                            // Times are doubles and compare tightly. Coordinates are floats, whose
                            // spacing near 300 is about 0.00003, so adding a shift and subtracting
                            // it again needs the wider tolerance.
                            EXPECT_NEAR(dt, first[0], 1e-9) << "event " << i;
                            EXPECT_NEAR(dx, first[1], 1e-4) << "event " << i;
                            EXPECT_NEAR(dy, first[2], 1e-4) << "event " << i;
                        }
                    }
                    break;
                }
            }
            for (size_t i = 1; i < moved.size(); ++i) EXPECT_LE(moved[i - 1].time, moved[i].time);
        }
    }
}

TEST(ReplayJitter, SeedsDifferAndAPrefixJittersAsTheWholePlan) {
    const std::vector<eng::ReplayEvent> plan = parsed(kTwoDrops);
    const std::vector<eng::ReplayEvent> prefix(plan.begin(), plan.begin() + 5);
    const auto a = tools::jitterTouches(plan, 3), b = tools::jitterTouches(plan, 4);
    EXPECT_NE(a[0].event.location.x, b[0].event.location.x);
    const auto whole = tools::jitterTouches(plan, 5), part = tools::jitterTouches(prefix, 5);
    ASSERT_EQ(part.size(), 5u);
    for (size_t i = 0; i < part.size(); ++i) {
        // Exact equality holds if a touch's shift depends on the seed and on what came before it,
        // not on later events. The indexes line up because the key at 2.000 stays put, 0.4 s after
        // the prefix's last event.
        EXPECT_EQ(part[i].time, whole[i].time) << i;
        EXPECT_EQ(part[i].event.location.x, whole[i].event.location.x) << i;
    }
}

TEST(ReplayJitter, ShortestDropGapCountsTheLiftingFingersEnds) {
    struct Case {
        const char* text;
        double gap;
    };
    // Gaps run from release to release of the lifting finger: 3.100 - 1.600 = 1.5 in the first
    // plan. Counting finger 2's release at 1.350 would give 0.25 instead. A plan with a single
    // drop has no gap and yields 1e9.
    const Case cases[] = {
        {kTwoDrops, 1.5},
        {"0.5 down 1 300 200\n0.6 up 1 300 200\n0.8 down 1 300 200\n0.9 up 1 300 200\n", 0.3},
        // The turning finger's taps are not drops.
        {"0.5 down 1 300 200\n0.6 down 2 440 60\n0.7 up 2 440 60\n1.9 up 1 300 200\n", 1e9},
    };
    for (const Case& c : cases) EXPECT_NEAR(tools::shortestDropGap(parsed(c.text)), c.gap, 1e-9) << c.text;
}
