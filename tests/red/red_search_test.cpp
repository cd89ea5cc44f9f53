// The Red search the solver and the level report stand on: delayed first taps, tap windows and
// seeded jitter of a replay.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/red_search.h"

using namespace redsearch;

TEST(RedSearch, FindsAWinThatNeedsADelayedFirstTap) {
    // Level 13 is lost by a tap at once: its plank must go while the ball rolls over the gap.
    Sandbox box(13);
    SearchOptions options;
    options.maxTaps = 1;
    SearchStats stats;
    const std::vector<Plan> winners = search(box, options, stats);
    ASSERT_FALSE(winners.empty());
    for (const Plan& plan : winners) {
        ASSERT_EQ(plan.size(), 1u);
        EXPECT_GT(plan[0].frame, kFirstTapFrame);
    }
    EXPECT_NE(box.run(Plan{Tap{winners[0][0].element, kFirstTapFrame}}, kGiveUpSeconds).end, End::Won);
}

TEST(RedSearch, WindowHoldsTheTapAndEndsWhereTheWinDoes) {
    Sandbox box(13);
    const Plan plan{Tap{1, 147}};  // the plank at 2.45 s
    ASSERT_EQ(box.run(plan, kGiveUpSeconds).end, End::Won);
    const std::vector<Window> w = windows(box, plan, kGiveUpSeconds);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_LE(w[0].loFrame, 147);
    EXPECT_GE(w[0].hiFrame, 147);
    EXPECT_FALSE(w[0].openEnded);
    EXPECT_NE(box.run(Plan{Tap{1, w[0].hiFrame + kFineGrainFrames}}, kGiveUpSeconds).end, End::Won);
    EXPECT_NE(box.run(Plan{Tap{1, w[0].loFrame - kFineGrainFrames}}, kGiveUpSeconds).end, End::Won);
}

TEST(RedSearch, JitterIsSeededAndStaysWithinAPersonsReach) {
    std::vector<eng::ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(
        eng::parseReplay("1.000 down 1 200 150\n1.000 up 1 200 150\n2.500 down 1 300 100\n"
                         "2.500 up 1 300 100\n",
                         events, error))
        << error;
    const std::vector<ReplayTap> stored = tapsOf(events);
    bool anyMoved = false;
    for (int v = 0; v < kJitterVariants; ++v) {
        const std::vector<ReplayTap> a = tapsOf(jittered(events, 7, v));
        const std::vector<ReplayTap> b = tapsOf(jittered(events, 7, v));
        ASSERT_EQ(a.size(), stored.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].time, b[i].time);
            EXPECT_EQ(a[i].x, b[i].x);
            EXPECT_LE(std::hypot(a[i].x - stored[i].x, a[i].y - stored[i].y), kJitterPoints + 0.01f);
            EXPECT_LE(std::fabs(a[i].time - stored[i].time), kJitterSeconds + 0.001);
            anyMoved = anyMoved || a[i].time != stored[i].time || a[i].x != stored[i].x;
        }
    }
    EXPECT_TRUE(anyMoved);
}
