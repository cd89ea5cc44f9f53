// Timers: per-frame and interval timers, rescheduling, unscheduling inside a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/timing_probe.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;

namespace {

// Drives node timers through a stage stepped by hand and checks how often callbacks ran and which
// time each was given. The layer here only records its calls; runLayer puts one into a running
// scene, and the tests schedule callbacks on it, pass frames or seconds, and then read the
// records. A plain step counts as 1/60 s. Each test builds its own stage and layer, so no timer
// carries over to another test.
class TimerLayer : public Layer {
public:
    void everyFrame(float dt) { frameDts.push_back(dt); }
    void periodic(float counted) { periodicCalls.push_back(counted); }
    void once(float) {
        ++onceCalls;
        // This takes the timer away while its own callback is still running.
        unschedule(&TimerLayer::once);
    }
    std::vector<float> frameDts;
    std::vector<float> periodicCalls;
    int onceCalls = 0;
};

// The stage keeps the scene running after the local reference ends; the layer is returned so that
// the test can schedule on it and read its records.
Ref<TimerLayer> runLayer(TestStage& t) {
    auto scene = Scene::create();
    auto layer = std::make_shared<TimerLayer>();
    scene->addChild(layer);
    t.stage().runWithScene(scene);
    return layer;
}

}  // namespace

TEST(Scheduler, IntervalTimerRunsWithTheTimeCounted) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::periodic, 1.0f);
    // 59 frames of 1/60 s count up to about 0.983 s, just short of the interval; the next frame
    // completes it.
    t.step(59);
    EXPECT_TRUE(layer->periodicCalls.empty());
    t.step(1);
    ASSERT_EQ(layer->periodicCalls.size(), 1u);
    // An interval callback receives the time counted since its last run, not the 1/60 s of the
    // frame it runs in.
    EXPECT_NEAR(layer->periodicCalls[0], 1.0f, 1e-4);
    t.step(60);
    EXPECT_EQ(layer->periodicCalls.size(), 2u);
}

TEST(Scheduler, EveryFrameTimerGetsTheFrameTime) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::everyFrame);
    t.step(3);
    ASSERT_EQ(layer->frameDts.size(), 3u);
    EXPECT_FLOAT_EQ(layer->frameDts[0], 1.0f / 60.0f);
}

TEST(Scheduler, RescheduleKeepsElapsedTime) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::periodic, 10.0f);
    t.advance(2.0f);
    // Shortening the interval keeps the 2 s already counted: due 1 s later, not 3 s.
    layer->schedule(&TimerLayer::periodic, 3.0f);
    // 2 s + 0.9 s = 2.9 s, still below the new interval; the 0.2 s below carries the count past 3
    // s.
    t.advance(0.9f);
    EXPECT_TRUE(layer->periodicCalls.empty());
    t.advance(0.2f);
    ASSERT_EQ(layer->periodicCalls.size(), 1u);
    EXPECT_NEAR(layer->periodicCalls[0], 3.0f, 0.02f);
}

TEST(Scheduler, RescheduleBelowTheCountedTimeFiresAtTheNextUpdate) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::periodic, 10.0f);
    t.advance(5.0f);
    layer->schedule(&TimerLayer::periodic, 3.0f);
    // The 5 s counted already exceed 3 s, so one frame is enough, and the callback is given the
    // full count of about 5.017 s rather than 3 s.
    t.step(1);
    ASSERT_EQ(layer->periodicCalls.size(), 1u);
    EXPECT_NEAR(layer->periodicCalls[0], 5.0f + 1.0f / 60.0f, 0.01f);
}

TEST(Scheduler, UnscheduleInsideItsOwnCallbackIsSafe) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::once, 0.5f);
    layer->schedule(&TimerLayer::everyFrame);
    // Without the unschedule, a 0.5 s interval would run about four times in 2 s.
    t.advance(2.0f);
    EXPECT_EQ(layer->onceCalls, 1);
    EXPECT_FALSE(layer->isScheduled(&TimerLayer::once));
    EXPECT_TRUE(layer->isScheduled(&TimerLayer::everyFrame));
}

TEST(Scheduler, TimersRunOnlyWhileTheNodeIsInTheRunningScene) {
    TestStage t;
    auto layer = runLayer(t);
    auto loose = std::make_shared<TimerLayer>();  // never added to a scene
    loose->schedule(&TimerLayer::everyFrame);
    layer->schedule(&TimerLayer::everyFrame);
    t.step(5);
    EXPECT_TRUE(loose->frameDts.empty());
    EXPECT_EQ(layer->frameDts.size(), 5u);
}

TEST(Scheduler, LongFramesAreCappedAndResumeStartsAtZero) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule(&TimerLayer::everyFrame);
    t.stage().frame(2.5f);
    t.stage().pause();
    t.stage().frame(0.016f);  // paused: no timers
    t.stage().resume();
    t.stage().frame(0.5f);  // first frame after a resume passes no time
    t.stage().frame(0.02f);
    // Four frames give three records: the paused one adds none, while the one after the resume
    // still calls the timer, with zero.
    ASSERT_EQ(layer->frameDts.size(), 3u);
    EXPECT_FLOAT_EQ(layer->frameDts[0], Stage::kMaxFrameTime);
    EXPECT_FLOAT_EQ(layer->frameDts[1], 0.0f);
    EXPECT_FLOAT_EQ(layer->frameDts[2], 0.02f);
}

TEST(Scheduler, ACallbackThatSchedulesManyTimersKeepsItsOwnStateToTheEnd) {
    TestStage t;
    auto layer = runLayer(t);
    Node* node = layer.get();
    std::vector<int> seen;
    int added = 0;
    // The new timers outgrow the timer list while this callback runs; what it captured must
    // still be there after them.
    layer->schedule("grow", [node, &seen, &added, kept = std::vector<int>{1, 2, 3}](float) {
        // 64 different keys make 64 separate timers, none replacing another.
        for (int i = 0; i < 64; ++i) node->schedule("t" + std::to_string(i), [&added](float) { ++added; });
        seen = kept;
        // Without this the next frame would run the callback again.
        node->unschedule("grow");
    });
    t.step(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(added, 0);  // new timers first run in the next frame
    t.step(1);
    EXPECT_EQ(added, 64);
    EXPECT_FALSE(layer->isScheduled("grow"));
}

TEST(Scheduler, ATimingProbeCountsTheRunsOfItsOwnTimerOnly) {
    TestStage t;
    auto layer = runLayer(t);
    layer->schedule("frame", [&](float dt) { layer->everyFrame(dt); });
    layer->schedule(
        "second", [&](float dt) { layer->periodic(dt); }, 1.0f);
    TimingProbe frame, second;
    EXPECT_FALSE(layer->setTimerProbe("missing", &frame)) << "no timer has that key";
    ASSERT_TRUE(layer->setTimerProbe("frame", &frame));
    ASSERT_TRUE(layer->setTimerProbe("second", &second));
    // 120 frames are 2 s, so the one-second timer runs twice.
    t.step(120);
    EXPECT_EQ(frame.calls, 120);
    EXPECT_EQ(second.calls, 2) << "an interval timer is timed when it runs, not every frame";
    EXPECT_GE(frame.seconds, 0.0);
    layer->setTimerProbe("frame", nullptr);
    t.step(10);
    EXPECT_EQ(frame.calls, 120) << "a removed probe sees nothing more";
    EXPECT_EQ(layer->frameDts.size(), 130u) << "the timer itself runs on";
    layer->unschedule("second");
    layer->schedule(
        "second", [&](float dt) { layer->periodic(dt); }, 1.0f);
    // One second lets the new timer run once, so an inherited probe would show 3.
    t.step(60);
    EXPECT_EQ(second.calls, 2) << "a timer scheduled again starts without a probe";
}
