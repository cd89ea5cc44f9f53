// frame_clock_test.cpp: the browser page's fixed-step game clock, fed uneven frame times.
#include <gtest/gtest.h>

#include <vector>

#include "web/frame_clock.h"

namespace {

// Feeds uneven frame times to the browser clock and checks the whole 1/60 s steps it hands out.
// stepsFor() keeps the remainder in pending from one call to the next, so the frames of a case
// must run in order on one clock.
struct FrameCase {
    const char* what;
    std::vector<double> frames;  // seconds between animation frames
    std::vector<int> steps;      // steps each frame gives
};

class FrameClockSteps : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameClockSteps, GivesWholeStepsForThePageTime) {
    const FrameCase& c = GetParam();
    web::FrameClock clock;
    long total = 0;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        const int steps = web::stepsFor(clock, c.frames[i]);
        EXPECT_EQ(steps, c.steps[i]) << c.what << ", frame " << i;
        total += steps;
    }
    EXPECT_EQ(clock.steps, total);
    // Rounding to the nearest step keeps the remainder within half a step either way; the small
    // margin is for floating point.
    EXPECT_LE(clock.pending, clock.step / 2.0 + 1e-9);
    EXPECT_GE(clock.pending, -clock.step / 2.0 - 1e-9);
}

// At 120 Hz, 0.0084 s is just over half a step and gives 1, leaving about -0.0083 s; the next
// frame brings that to almost zero and gives 0. A minute's gap is cut to 15 steps.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockSteps,
    ::testing::Values(
        FrameCase{"a 60 Hz display with jitter", {0.0166, 0.0168, 0.0165, 0.0169, 0.0167}, {1, 1, 1, 1, 1}},
        FrameCase{"a 120 Hz display", {0.0084, 0.0084, 0.0084, 0.0084}, {1, 0, 1, 0}},
        FrameCase{"a 30 Hz display", {1.0 / 30, 1.0 / 30}, {2, 2}},
        FrameCase{"a frame that decoded a picture", {1.0 / 60, 0.165, 1.0 / 60}, {1, 10, 1}},
        FrameCase{"a tab hidden for a minute", {60.0, 1.0 / 60}, {15, 1}},
        FrameCase{"a clock that went back", {-0.5, 1.0 / 60}, {0, 1}}));

TEST(FrameClock, GameTimeIsTheStepsCounted) {
    web::FrameClock clock;
    for (int i = 0; i < 90; ++i) web::stepsFor(clock, 0.05);
    // 4.5 s of page time at 20 frames a second: 270 steps, 3 each.
    EXPECT_EQ(clock.steps, 270);
    EXPECT_NEAR(web::gameSeconds(clock), 4.5, 1e-9);
}

}  // namespace
