// level_rig.cpp: the benchmarks' headless game screen.
#include "bench/level_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/node.h"

namespace bench {

// Plays one game level without a window at a fixed time step, and gives benchmarks their replay,
// percentile and memory helpers. A rig puts the level in its store, then builds the game screen on
// its stage. Each frame() moves replay and stage on together; finished() inspects the running
// scene, and won() also reads the result from that store.
const char* gameName(int game) {
    const app::GameModule* module = shell::gameById(game);
    return module != nullptr ? module->name : "unknown";
}

int levelCount(int game) {
    const app::GameModule* module = shell::gameById(game);
    return module != nullptr ? module->levels : 0;
}

bool loadSolution(int game, int level, std::vector<eng::ReplayEvent>& events) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/levels/solutions/%s/level_%02d.txt", PT_SOURCE_DIR, gameName(game),
                  level);
    std::string error;
    events.clear();
    return eng::loadReplay(path, events, error);
}

namespace {
eng::StageServices services(eng::RenderDevice& device, eng::Audio& audio, eng::Store& store) {
    eng::StageServices s;
    s.device = &device;
    s.audio = &audio;
    s.store = &store;
    s.assetDir = PT_ASSET_DIR;
    return s;
}
}  // namespace

LevelRig::LevelRig(int game, int level, std::vector<eng::ReplayEvent> events)
    : store_(std::string()), player_(std::move(events)) {
    eng::setLogQuiet(true);
    // Read from player_, since events has been moved into it. A 10 s replay gives 1499: 25 s over
    // a float slightly above 1/60, truncated.
    frameLimit_ = static_cast<long>((player_.duration() + kGraceSeconds) / kFrameTime);
    stage_ = std::make_unique<eng::Stage>(services(recorder_, audio_, store_));
    // buildScreen is given no level, so the store must hold it first.
    store_.setInt(app::gameKeys(game).currLevel, level);
    stage_->runWithScene(navigation_.buildScreen(app::Screen::Game, game));
}

// Drops the stage while the devices and store it points to still exist.
LevelRig::~LevelRig() { stage_.reset(); }

void LevelRig::frame() {
    // Multiplying the frame count keeps rounding from piling up; the first frame feeds time 0.
    player_.feed(*stage_, static_cast<double>(frames_) * kFrameTime);
    stage_->frame(kFrameTime);
    ++frames_;
}

bool LevelRig::finished() const {
    eng::Scene* scene = stage_->runningScene();
    return scene && !scene->children().empty() && scene->children().front()->describe() == "CompleteLayer";
}

bool LevelRig::won() { return finished() && store_.getInt(app::kSucceed, 0) == 1; }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
    // Raising rank 0 to 1 keeps the subtraction from wrapping. Ten values at p 99 give rank 10,
    // index 9.
    const size_t index = static_cast<size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

long procStatusKb(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        // The colon check rejects longer names that merely start with field.
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            kb = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

}  // namespace bench
