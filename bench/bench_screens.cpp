// bench_screens.cpp: whole frames of the game screens on the headless software renderer at
// 960 x 640: input, timers, actions and drawing (there is no display to wait for).
//  - BM_LevelDraw/<game>/<level>: the level's stored solution played once, drawn every frame:
//    geometry calls per frame (median, most) and quads per frame.
//  - BM_BusiestFrame/<game>: the level of the game that draws the most quads, played kPlays
//    times: each play's frame time median and p99 (the median of the plays' figures, and the
//    worst play's p99), and replaying the same frame's recorded geometry calls straight to the
//    device (each frame its fastest of kPlays replays).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/level_rig.h"

namespace {

constexpr int kPlays = 5;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::map<int, std::pair<int, double>> gBusiest;  // game -> (level, median quads)

void BM_LevelDraw(benchmark::State& state, int game, int level) {
    std::vector<eng::ReplayEvent> events;
    if (!bench::loadSolution(game, level, events)) {
        state.SkipWithError("no stored solution");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<double> calls, quads, times;
    double total = 0.0;
    bool won = false;
    for (auto _ : state) {
        bench::LevelRig rig(game, level, events);
        while (!rig.finished() && rig.frames() < rig.frameLimit()) {
            const Clock::time_point start = Clock::now();
            rig.frame();
            rig.stage().draw();
            const double t = seconds(start, Clock::now());
            total += t;
            times.push_back(t * 1e3);
            calls.push_back(rig.stage().lastGeometryCalls());
            quads.push_back(rig.recorder().quads);
        }
        won = rig.won();
    }
    const double medianQuads = bench::percentile(quads, 50);
    auto& best = gBusiest[game];
    if (medianQuads > best.second) best = {level, medianQuads};
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["won"] = won ? 1 : 0;
    state.counters["calls_med"] = bench::percentile(calls, 50);
    state.counters["calls_max"] = bench::percentile(calls, 100);
    state.counters["quads_med"] = medianQuads;
    state.counters["quads_max"] = bench::percentile(quads, 100);
    state.counters["frame_med_ms"] = bench::percentile(times, 50);
    state.counters["frame_p99_ms"] = bench::percentile(times, 99);
    state.SetIterationTime(total);
}

void BM_BusiestFrame(benchmark::State& state, int game) {
    const int level = gBusiest.count(game) ? gBusiest[game].first : 1;
    std::vector<eng::ReplayEvent> events;
    if (!bench::loadSolution(game, level, events)) {
        state.SkipWithError("no stored solution");
        for (auto _ : state) {
        }
        return;
    }
    std::vector<double> best, replayBest;
    std::vector<int> calls;
    std::vector<double> playMedians, playP99s;  // milliseconds, one of each per play
    for (auto _ : state) {
        for (int play = 0; play < kPlays; ++play) {
            bench::LevelRig rig(game, level, events);
            std::vector<std::vector<bench::RecordingDevice::Call>> recorded;
            // The first play records every frame's calls; the later ones are only timed.
            rig.recorder().recording = play == 0;
            size_t frame = 0;
            std::vector<double> playMs;
            while (!rig.finished() && rig.frames() < rig.frameLimit()) {
                const Clock::time_point start = Clock::now();
                rig.frame();
                rig.stage().draw();
                const double t = seconds(start, Clock::now());
                playMs.push_back(t * 1e3);
                if (play == 0) {
                    best.push_back(t);
                    recorded.push_back(rig.recorder().calls);
                    calls.push_back(rig.stage().lastGeometryCalls());
                } else if (frame < best.size()) {
                    best[frame] = std::min(best[frame], t);
                }
                ++frame;
            }
            playMedians.push_back(bench::percentile(playMs, 50));
            playP99s.push_back(bench::percentile(playMs, 99));
            if (play != 0) continue;
            // The same quads straight to the device, as often as the frames were played.
            replayBest.assign(recorded.size(), 1e9);
            eng::RenderDevice& device = rig.backend().device();
            for (int r = 0; r < kPlays; ++r) {
                for (size_t f = 0; f < recorded.size(); ++f) {
                    const Clock::time_point start = Clock::now();
                    bench::RecordingDevice::replay(device, recorded[f]);
                    replayBest[f] = std::min(replayBest[f], seconds(start, Clock::now()));
                }
            }
        }
    }
    std::vector<double> ms, replayMs;
    double total = 0.0;
    for (size_t f = 0; f < best.size(); ++f) {
        ms.push_back(best[f] * 1e3);
        if (f < replayBest.size()) replayMs.push_back(replayBest[f] * 1e3);
        total += best[f];
    }
    std::vector<double> callCounts(calls.begin(), calls.end());
    state.counters["level"] = level;
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["frame_med_ms"] = bench::percentile(playMedians, 50);
    state.counters["frame_p99_ms"] = bench::percentile(playP99s, 50);
    state.counters["frame_p99_worst_ms"] = bench::percentile(playP99s, 100);
    state.counters["replay_med_ms"] = bench::percentile(replayMs, 50);
    state.counters["replay_p99_ms"] = bench::percentile(replayMs, 99);
    state.counters["vs_replay_med"] =
        bench::percentile(ms, 50) / std::max(1e-9, bench::percentile(replayMs, 50));
    state.counters["vs_replay_p99"] =
        bench::percentile(ms, 99) / std::max(1e-9, bench::percentile(replayMs, 99));
    state.counters["calls_max"] = bench::percentile(callCounts, 100);
    state.SetIterationTime(total);
}

}  // namespace

int main(int argc, char** argv) {
    for (int game = 0; game < bench::kGames; ++game) {
        for (int level = 1; level <= bench::levelCount(game); ++level) {
            char name[64];
            std::snprintf(name, sizeof name, "BM_LevelDraw/%s/%02d", bench::gameName(game), level);
            benchmark::RegisterBenchmark(name, BM_LevelDraw, game, level)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (int game = 0; game < bench::kGames; ++game) {
        char name[64];
        std::snprintf(name, sizeof name, "BM_BusiestFrame/%s", bench::gameName(game));
        benchmark::RegisterBenchmark(name, BM_BusiestFrame, game)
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
