// window_frames: a level played by its stored solution at 1/60 s in a 960 x 640 window, with
// the renderer the game's window gets (OpenGL through Mesa under Xvfb): each frame's input,
// timers, actions, drawing and present timed. Prints one JSON line on standard output,
// {"renderer": NAME, "frame_ms": [...]}; bench/process_pairs.py runs it beside plain_sdl's
// window-frames mode, which draws the same quads.
// Usage: window_frames GAME LEVEL FRAMES (GAME 0 balance, 1 red, 2 light).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "app/store_keys.h"
#include "bench/level_rig.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/game_registry.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_frames GAME LEVEL FRAMES (GAME 0 balance, 1 red, 2 light)\n");
        return 2;
    }
    eng::setLogQuiet(true);
    const int game = std::atoi(argv[1]), level = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    std::vector<eng::ReplayEvent> events;
    if (!bench::loadSolution(game, level, events)) {
        std::fprintf(stderr, "window_frames: no stored solution for %s level %d\n", bench::gameName(game),
                     level);
        return 1;
    }
    eng::SdlWindowSettings settings;
    settings.title = "window_frames";
    std::string error;
    std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(settings, error);
    if (!window) {
        std::fprintf(stderr, "window_frames: %s\n", error.c_str());
        return 3;
    }
    eng::RecordedAudio audio;
    eng::Store store{std::string()};
    std::vector<double> times;
    {
        shell::ShellNavigation navigation(shell::games());
        eng::StageServices services;
        services.device = &window->device();
        services.audio = &audio;
        services.store = &store;
        services.assetDir = PT_ASSET_DIR;
        eng::Stage stage(services);
        store.setInt(app::gameKeys(game).currLevel, level);
        stage.runWithScene(navigation.buildScreen(app::Screen::Game, game));
        eng::ReplayPlayer player(std::move(events));
        eng::SdlInputTranslator translator([&stage](eng::Vec2 pixel) { return stage.viewToLogical(pixel); });
        for (int f = 0; f < frames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            eng::TranslatedInput input;
            window->pollEvents(translator, input);
            player.feed(stage, static_cast<double>(f) * bench::kFrameTime);
            stage.frame(bench::kFrameTime);
            stage.draw();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        stage.textures().abandonPreloads();
    }
    std::printf("{\"renderer\": \"%s\", \"vsync\": %s, \"frame_ms\": [", window->rendererName().c_str(),
                window->hasVsync() ? "true" : "false");
    for (size_t i = 0; i < times.size(); ++i) std::printf(i == 0 ? "%.4f" : ", %.4f", times[i]);
    std::printf("]}\n");
    return 0;
}
