// level_runner.cpp: one headless level run.
#include "tools/level_runner.h"

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/shell_navigation.h"

namespace tools {

namespace {
// Plays one level without a window: recorded events are fed to a real stage at a fixed 60 frames a
// second until the results screen appears, the stage ends or the time runs out. Time is the frame
// count times the frame length, not the wall clock, so a run's timing does not depend on the
// machine's speed. The level goes in through the store, and success comes back the same way.
constexpr double kFrameTime = 1.0 / 60.0;

// Looks only at the scene's first child, so the results layer has to be in front position to be
// noticed; no scene or an empty one counts as not shown.
bool resultsShown(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    return scene && !scene->children().empty() && scene->children().front()->describe() == "CompleteLayer";
}
}  // namespace

LevelOutcome runLevel(const app::GameModule& game, int level, const std::vector<eng::ReplayEvent>& events,
                      const LevelRunOptions& options) {
    shell::ShellNavigation navigation({&game});
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store("");
    eng::StageServices services;
    // These are plain pointers to locals declared before the stage, so they outlive it.
    services.device = &backend.device();
    services.audio = &audio;
    services.store = &store;
    services.assetDir = options.assetDir.empty() ? std::string(PT_ASSET_DIR) : options.assetDir;
    LevelOutcome outcome;
    {
        eng::Stage stage(services);
        // Set before the screen is built, because the store is how the level number gets to the
        // game.
        store.setInt(app::gameKeys(game.id).currLevel, level);
        stage.runWithScene(navigation.buildScreen(app::Screen::Game, game.id));
        eng::ReplayPlayer player(events);
        const bool draw = !options.screenshotPath.empty();
        const long maxFrames = static_cast<long>(options.maxSeconds / kFrameTime);
        long frame = 0;
        for (; frame < maxFrames && !stage.hasEnded(); ++frame) {
            // Events due at this frame's time go in before the stage advances, so the frame
            // already sees them.
            player.feed(stage, static_cast<double>(frame) * kFrameTime);
            stage.frame(static_cast<float>(kFrameTime));
            if (draw) stage.draw();
            if (resultsShown(stage)) {
                outcome.won = store.getInt(app::kSucceed, 0) == 1;
                // Set only once results show; a run that times out has both won and lost false.
                outcome.lost = !outcome.won;
                outcome.score = current_level_score;
                outcome.stars = outcome.won ? app::starsForScore(outcome.score) : 0;
                // The break skips the loop's own increment, so the finishing frame is counted
                // here: results at index 59 give 60 frames, or 1 s.
                ++frame;
                break;
            }
        }
        outcome.seconds = static_cast<double>(frame) * kFrameTime;
        if (draw) {
            stage.draw();
            backend.device().saveScreenshot(options.screenshotPath);
        }
        // Copied while the stage, which owns the texture list, still exists.
        const auto& missing = stage.textures().missingFiles();
        outcome.missingFiles.assign(missing.begin(), missing.end());
    }
    return outcome;
}

}  // namespace tools
