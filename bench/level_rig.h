// level_rig.h: what the benchmarks stand on: a headless stage (960 x 640 software surface)
// showing one game screen, played frame by frame at 1/60 s with a replay, and the stored
// solutions and level counts of the three games.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/recording_device.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/game_registry.h"

namespace bench {

constexpr float kFrameTime = 1.0f / 60.0f;  // seconds
constexpr int kGames = app::kGameCount;
constexpr double kGraceSeconds = 15.0;

/// The game's name in the registry ("red").
const char* gameName(int game);
/// Levels of `game`, from its module.
int levelCount(int game);
/// The stored winning replay of a level; false (events empty) when the file is missing.
bool loadSolution(int game, int level, std::vector<eng::ReplayEvent>& events);

/// One game screen on a headless stage, drawing through a recorder over the surface's device.
class LevelRig {
public:
    LevelRig(int game, int level, std::vector<eng::ReplayEvent> events);
    ~LevelRig();
    LevelRig(const LevelRig&) = delete;
    LevelRig& operator=(const LevelRig&) = delete;

    /// Feeds the replay and runs one frame's input, timers and actions.
    void frame();
    /// True once the results screen shows (won or lost).
    bool finished() const;
    /// True once the results screen shows a win.
    bool won();
    long frames() const { return frames_; }
    /// Frames a replay gets to finish its level: its last event and kGraceSeconds more (a
    /// replay that no longer wins its level is cut off there, not played for minutes).
    long frameLimit() const { return frameLimit_; }
    eng::Stage& stage() { return *stage_; }
    eng::HeadlessBackend& backend() { return backend_; }
    RecordingDevice& recorder() { return recorder_; }

private:
    shell::ShellNavigation navigation_{shell::games()};
    eng::HeadlessBackend backend_;
    RecordingDevice recorder_{backend_.device()};
    eng::RecordedAudio audio_;
    eng::Store store_;
    std::unique_ptr<eng::Stage> stage_;
    eng::ReplayPlayer player_;
    long frames_ = 0;
    long frameLimit_ = 0;
};

/// The 50th or 99th (or any) percentile of `values` (sorted copy, nearest rank).
double percentile(std::vector<double> values, double p);

/// Resident memory of this process in kilobytes from /proc/self/status ("VmRSS", "VmHWM").
long procStatusKb(const char* field);

}  // namespace bench
