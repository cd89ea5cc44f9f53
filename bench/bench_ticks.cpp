// bench_ticks.cpp: the cost of a game tick (world step, picture sync, rules), measured with timing
// probes on the screen's tick timer and its world while each level's stored solution plays,
// headless at 1/60 s.
//  - BM_ReferencePyramid: a 20-row pyramid of boxes (210 bodies) calibrates the machine: its
//    Step time per body.
//  - BM_LevelTick/<game>/<level>: each tick's own time and, inside it, Box2D's Step. Every level
//    is played kPlays times; medians and 99th percentiles are each play's own, the median of the
//    plays; the worst tick and tick_best_med_us keep each frame's fastest play, which drops the
//    machine's noise and keeps the level's own shape. Counters: median, 99th percentile and worst tick (us),
//    the tick / Step ratio per tick (median, p99), Step per dynamic body against the pyramid's, and
//    asleep_ratio: a tick with every body put to sleep against one with every body woken, in
//    alternating frames from the solution's frame with the most dynamic bodies.
//  - BM_StressTick/<pile|bins>/<shapes>: 50 to 2000 Balance shapes, all on screen, in one pile
//    or in many small bins (bench/stress_scene.h): tick per body and whole frame (tick and
//    drawing on the headless software renderer), single plays' medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "app/store_keys.h"
#include "balance/balance_game_layer.h"
#include "bench/level_rig.h"
#include "bench/stress_scene.h"
#include "engine/layer.h"
#include "engine/timing_probe.h"
#include "play/game_layer.h"
#include "play/physics.h"

namespace {

constexpr int kPlays = 5;
constexpr int kSleepPairs = 60;  // alternating asleep and awake frames
constexpr int kPyramidRows = 20;
constexpr int kPyramidSteps = 300;
constexpr int kStressFrames = 240;
constexpr int kStressPlays = 3;  // 2000 shapes take seconds a play

double gPyramidPerBodyUs = 0.0;  // set by BM_ReferencePyramid, which runs first

play::GameLayer* gameLayer(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<play::GameLayer*>(scene->children().front().get());
}

// The game screen's tick timer and, inside it, Box2D's Step, timed per frame.
struct TickProbes {
    eng::TimingProbe tick;
    eng::TimingProbe step;
    void clear() {
        tick.clear();
        step.clear();
    }
};

// Installs `probes` on the screen's tick timer and world; they must outlive the screen.
void installProbes(play::GameLayer* layer, TickProbes& probes) {
    if (!layer) return;
    layer->setTimerProbe(play::GameLayer::kTickTimer, &probes.tick);
    if (layer->physics()) layer->physics()->setStepProbe(&probes.step);
}

int dynamicBodies(b2World* world) {
    int n = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) ++n;
    }
    return n;
}

void setAllAwake(b2World* world, bool awake) {
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody) b->SetAwake(awake);
    }
}

// One tick of the stage, as the probe saw it.
struct TickSample {
    double tick = 0.0;  // seconds
    double step = 0.0;
    int bodies = 0;
};

// Plays a level's solution once; one sample per frame that ran the tick.
std::vector<TickSample> playOnce(int game, int level, const std::vector<eng::ReplayEvent>& events,
                                 bool& won) {
    std::vector<TickSample> samples;
    TickProbes probe;  // before the rig: it outlives the screen
    bench::LevelRig rig(game, level, events);
    installProbes(gameLayer(rig.stage()), probe);
    while (!rig.finished() && rig.frames() < rig.frameLimit() && !rig.stage().hasEnded()) {
        play::GameLayer* layer = gameLayer(rig.stage());
        const int bodies = layer && layer->world() ? dynamicBodies(layer->world()) : 0;
        probe.clear();
        rig.frame();
        if (probe.tick.calls == 0) continue;
        samples.push_back(TickSample{probe.tick.seconds, probe.step.seconds, bodies});
    }
    won = rig.won();
    return samples;
}

// Ticks with every body asleep and with every body woken, in alternating frames, from the first
// frame of the solution with the most dynamic bodies (the level's fullest world: after the last
// drop in Balance, before the first tap in Red and Light).
struct SleepComparison {
    double asleepUs = 0.0;  // tick medians
    double awakeUs = 0.0;
    double asleepStepUs = 0.0;  // Box2D's Step inside them
    double awakeStepUs = 0.0;
    double asleepOwnUs = 0.0;  // the rest of the tick, the game's own part
    double awakeOwnUs = 0.0;
};

SleepComparison sleepComparison(int game, int level, const std::vector<eng::ReplayEvent>& events) {
    long fullest = 0;
    int most = 0;
    {
        bench::LevelRig rig(game, level, events);
        while (!rig.finished() && rig.frames() < rig.frameLimit() && !rig.stage().hasEnded()) {
            play::GameLayer* layer = gameLayer(rig.stage());
            const int bodies = layer && layer->world() ? dynamicBodies(layer->world()) : 0;
            if (bodies > most) {
                most = bodies;
                fullest = rig.frames();
            }
            rig.frame();
        }
    }
    TickProbes probe;
    bench::LevelRig rig(game, level, events);
    while (!rig.finished() && rig.frames() < fullest) rig.frame();
    installProbes(gameLayer(rig.stage()), probe);
    std::vector<double> asleep, awake, asleepStep, awakeStep, asleepOwn, awakeOwn;
    for (int i = 0; i < 2 * kSleepPairs && !rig.finished(); ++i) {
        play::GameLayer* layer = gameLayer(rig.stage());
        if (!layer || !layer->world() || dynamicBodies(layer->world()) == 0) break;
        const bool sleepy = i % 2 == 0;
        setAllAwake(layer->world(), !sleepy);
        probe.clear();
        rig.frame();
        if (probe.tick.calls == 0) continue;
        (sleepy ? asleep : awake).push_back(probe.tick.seconds * 1e6);
        (sleepy ? asleepStep : awakeStep).push_back(probe.step.seconds * 1e6);
        (sleepy ? asleepOwn : awakeOwn).push_back((probe.tick.seconds - probe.step.seconds) * 1e6);
    }
    SleepComparison c;
    c.asleepUs = bench::percentile(asleep, 50);
    c.awakeUs = bench::percentile(awake, 50);
    c.asleepStepUs = bench::percentile(asleepStep, 50);
    c.awakeStepUs = bench::percentile(awakeStep, 50);
    c.asleepOwnUs = bench::percentile(asleepOwn, 50);
    c.awakeOwnUs = bench::percentile(awakeOwn, 50);
    return c;
}

void BM_LevelTick(benchmark::State& state, int game, int level) {
    std::vector<eng::ReplayEvent> events;
    if (!bench::loadSolution(game, level, events)) {
        state.SkipWithError("no stored solution");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<TickSample> best;
    bool won = false;
    std::vector<double> playTickP99, playRatioP99, playTickMed, playStepMed, playRatioMed,
        playOwnP99;  // each play's own
    for (auto _ : state) {
        for (int play = 0; play < kPlays; ++play) {
            std::vector<TickSample> run = playOnce(game, level, events, won);
            std::vector<double> runTicks, runSteps, runRatios, runOwn;
            for (const TickSample& s : run) {
                runTicks.push_back(s.tick * 1e6);
                runSteps.push_back(s.step * 1e6);
                runOwn.push_back((s.tick - s.step) * 1e6);
                if (s.step > 0.0) runRatios.push_back(s.tick / s.step);
            }
            playOwnP99.push_back(bench::percentile(runOwn, 99));
            playTickP99.push_back(bench::percentile(runTicks, 99));
            playRatioP99.push_back(bench::percentile(runRatios, 99));
            playTickMed.push_back(bench::percentile(runTicks, 50));
            playStepMed.push_back(bench::percentile(runSteps, 50));
            playRatioMed.push_back(bench::percentile(runRatios, 50));
            if (best.empty()) {
                best = run;
                continue;
            }
            best.resize(std::min(best.size(), run.size()));
            for (size_t i = 0; i < best.size(); ++i) {
                best[i].tick = std::min(best[i].tick, run[i].tick);
                best[i].step = std::min(best[i].step, run[i].step);
            }
        }
    }
    std::vector<double> ticks, steps, ratios, perBody;
    double total = 0.0;
    for (const TickSample& s : best) {
        ticks.push_back(s.tick * 1e6);
        steps.push_back(s.step * 1e6);
        if (s.step > 0.0) ratios.push_back(s.tick / s.step);
        if (s.bodies > 0) perBody.push_back(s.step * 1e6 / s.bodies);
        total += s.tick;
    }
    const SleepComparison sleep = sleepComparison(game, level, events);
    state.counters["ticks"] = static_cast<double>(best.size());
    state.counters["won"] = won ? 1 : 0;
    // Medians and 99th percentiles are single plays': the median of the plays' own figures.
    state.counters["tick_med_us"] = bench::percentile(playTickMed, 50);
    state.counters["tick_best_med_us"] = bench::percentile(ticks, 50);
    state.counters["tick_p99_us"] = bench::percentile(playTickP99, 50);
    state.counters["tick_max_us"] = bench::percentile(ticks, 100);
    state.counters["step_med_us"] = bench::percentile(playStepMed, 50);
    state.counters["ratio_med"] = bench::percentile(playRatioMed, 50);
    state.counters["ratio_best_med"] = bench::percentile(ratios, 50);
    state.counters["ratio_p99"] = bench::percentile(playRatioP99, 50);
    // The game's own part of a tick (tick - Step), at the 99th percentile of each play.
    state.counters["own_p99_us"] = bench::percentile(playOwnP99, 50);
    state.counters["body_step_us"] = bench::percentile(perBody, 50);
    state.counters["vs_pyramid"] =
        gPyramidPerBodyUs > 0 ? bench::percentile(perBody, 50) / gPyramidPerBodyUs : 0.0;
    state.counters["asleep_us"] = sleep.asleepUs;
    state.counters["awake_us"] = sleep.awakeUs;
    state.counters["asleep_ratio"] = sleep.awakeUs > 0.0 ? sleep.asleepUs / sleep.awakeUs : 0.0;
    // The same comparison for Box2D's Step alone: the floor the whole tick can reach.
    state.counters["asleep_step_ratio"] =
        sleep.awakeStepUs > 0.0 ? sleep.asleepStepUs / sleep.awakeStepUs : 0.0;
    // And for the game's own part of the tick (tick - Step), medians of each.
    state.counters["asleep_own_us"] = sleep.asleepOwnUs;
    state.counters["awake_own_us"] = sleep.awakeOwnUs;
    state.SetIterationTime(total);
}

// The Box2D testbed's pyramid: 0.5 m boxes on a ground edge, stepped as the games step.
void BM_ReferencePyramid(benchmark::State& state) {
    std::vector<double> best(kPyramidSteps, 1e9);
    int bodies = 0;
    for (auto _ : state) {
        for (int play = 0; play < kPlays; ++play) {
            play::PhysicsWorld physics{play::WorldSettings()};
            b2World* world = physics.world();
            b2BodyDef groundDef;
            b2Body* ground = world->CreateBody(&groundDef);
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(-40.0f, 0.0f), b2Vec2(40.0f, 0.0f));
            ground->CreateFixture(&edge, 0.0f);
            b2PolygonShape box;
            const float a = 0.5f;
            box.SetAsBox(a, a);
            b2Vec2 x(-7.0f, 0.75f);
            bodies = 0;
            for (int i = 0; i < kPyramidRows; ++i) {
                b2Vec2 y = x;
                for (int j = i; j < kPyramidRows; ++j) {
                    b2BodyDef def;
                    def.type = b2_dynamicBody;
                    def.position = y;
                    world->CreateBody(&def)->CreateFixture(&box, 5.0f);
                    ++bodies;
                    y += b2Vec2(1.125f, 0.0f);
                }
                x += b2Vec2(0.5625f, 1.0f);
            }
            eng::TimingProbe probe;
            physics.setStepProbe(&probe);
            for (int s = 0; s < kPyramidSteps; ++s) {
                probe.clear();
                physics.step(bench::kFrameTime);
                best[static_cast<size_t>(s)] = std::min(best[static_cast<size_t>(s)], probe.seconds);
            }
            physics.setStepProbe(nullptr);
        }
    }
    std::vector<double> perBody;
    double total = 0.0;
    for (double s : best) {
        perBody.push_back(s * 1e6 / bodies);
        total += s;
    }
    gPyramidPerBodyUs = bench::percentile(perBody, 50);
    state.counters["bodies"] = bodies;
    state.counters["step_med_us"] = gPyramidPerBodyUs * bodies;
    state.counters["body_step_us"] = gPyramidPerBodyUs;
    state.SetIterationTime(total);
}

// A stress scene (bench/stress_scene.h) piling up for kStressFrames frames; `layout` says which.
void BM_StressTick(benchmark::State& state, bench::StressLayout layout) {
    const int shapes = static_cast<int>(state.range(0));
    std::vector<double> playTickMed, playStepMed, playFrameMed,
        playFrameP99;  // per body (us); per frame (ms)
    float size = 0.0f;
    double touching = 0.0;  // touching contacts per shape at the end of the last play
    for (auto _ : state) {
        for (int play = 0; play < kStressPlays; ++play) {
            TickProbes probe;  // before the rig: it outlives the screen
            bench::LevelRig rig(app::kGameBalance, bench::stressLevel(), {});
            auto* layer = dynamic_cast<balance::BalanceGameLayer*>(gameLayer(rig.stage()));
            if (!layer) {
                state.SkipWithError("no Balance screen");
                return;
            }
            size = bench::addStressShapes(*layer, shapes, layout);
            if (size <= 0.0f) {
                state.SkipWithError("the screen does not hold that many shapes");
                return;
            }
            installProbes(layer, probe);
            std::vector<double> ticks, steps, frames;
            for (int f = 0; f < kStressFrames && !rig.finished(); ++f) {
                probe.clear();
                const auto start = std::chrono::steady_clock::now();
                rig.frame();
                rig.stage().draw();
                frames.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
                ticks.push_back(probe.tick.seconds * 1e6 / shapes);
                steps.push_back(probe.step.seconds * 1e6 / shapes);
            }
            int n = 0;
            for (b2Contact* c = layer->world()->GetContactList(); c; c = c->GetNext()) n += c->IsTouching();
            touching = static_cast<double>(n) / shapes;
            playTickMed.push_back(bench::percentile(ticks, 50));
            playStepMed.push_back(bench::percentile(steps, 50));
            playFrameMed.push_back(bench::percentile(frames, 50));
            playFrameP99.push_back(bench::percentile(frames, 99));
        }
    }
    const double perBody = bench::percentile(playTickMed, 50);
    state.counters["shapes"] = shapes;
    state.counters["size_pt"] = size;
    state.counters["contacts_per_body"] = touching;
    state.counters["tick_med_us"] = perBody * shapes;
    state.counters["tick_per_body_us"] = perBody;
    state.counters["step_per_body_us"] = bench::percentile(playStepMed, 50);
    state.counters["frame_med_ms"] = bench::percentile(playFrameMed, 50);
    state.counters["frame_p99_ms"] = bench::percentile(playFrameP99, 50);
    state.SetIterationTime(perBody * shapes * 1e-6 * kStressFrames);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_ReferencePyramid", BM_ReferencePyramid)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (int game = 0; game < bench::kGames; ++game) {
        for (int level = 1; level <= bench::levelCount(game); ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "BM_LevelTick/%s/%02d", bench::gameName(game), level);
            benchmark::RegisterBenchmark(name, BM_LevelTick, game, level)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (bench::StressLayout layout : {bench::StressLayout::Pile, bench::StressLayout::Bins}) {
        const std::string name = std::string("BM_StressTick/") + bench::layoutName(layout);
        benchmark::RegisterBenchmark(name.c_str(), BM_StressTick, layout)
            ->Arg(50)
            ->Arg(100)
            ->Arg(200)
            ->Arg(400)
            ->Arg(1000)
            ->Arg(2000)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
