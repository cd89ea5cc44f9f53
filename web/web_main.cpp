// web_main.cpp: physics-trio in a browser: the page's command line, the IndexedDB-backed data
// folder, then the frame loop as browser animation frames (emscripten_set_main_loop_arg), never a
// blocking loop, stepping the stage in fixed 1/60 s frames. Depends on the SDL backend, the native host and
// emscripten.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/store_keys.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_locale.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "platform/data_paths.h"
#include "platform/native_entry.h"
#include "platform/options.h"
#include "shell/game_registry.h"
#include "web/frame_clock.h"
#include "web/web_storage.h"

namespace {

// Where the page's packed files and the lasting data folder sit in emscripten's file system.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kSolutionsDir = "/solutions";
constexpr const char* kDataDir = "/data";
constexpr int kExitUsage = 2;  // as the desktop binary's

// Everything the frame loop needs. main owns it: the main loop is entered as an endless loop
// there, so main's frame (and this object in it) stays for the page's life.
struct WebGame {
    platform::Options options;
    web::DataFolderReady dataFolder;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::SdlAudio> audio;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<platform::NativeHost> host;
    std::unique_ptr<eng::SdlInputTranslator> translator;
    std::unique_ptr<eng::ReplayPlayer> replay;
    web::FrameClock clock;
    double last = 0.0;  // milliseconds, emscripten_get_now, at the last drawn frame
    long frames = 0;    // drawn frames
    bool ended = false;
};

shell::LaunchSettings launchSettings(const platform::Options& options) {
    shell::LaunchSettings launch;
    launch.languageOverride = options.language;
    // SDL reads navigator.languages in a browser.
    launch.platformLanguage = eng::sdlPreferredLanguage();
    launch.startGame = options.levelGame;
    launch.startLevel = options.levelNumber;
    return launch;
}

void endGame(WebGame& game, const char* why) {
    game.ended = true;
    game.store->flush();
    emscripten_cancel_main_loop();
    eng::log("web: %s; reload the page to play again", why);
    // A desktop window would close here; a page says so instead of freezing silently.
    EM_ASM({
        if (Module.setStatus) Module.setStatus("The game has ended. Reload the page to play again.");
    });
}

void frame(void* arg) {
    WebGame& game = *static_cast<WebGame*>(arg);
    // Until the data folder is read back there is nothing to draw.
    if (game.ended || !game.host) return;
    eng::Stage& stage = *game.host->stage();
    eng::TranslatedInput input;
    game.window->pollEvents(*game.translator, input);
    for (const eng::InputEvent& event : input.events) stage.queueEvent(event);
    for (eng::WindowCommand command : input.commands) {
        switch (command) {
        case eng::WindowCommand::Quit: return endGame(game, "the page asked the game to quit");
        case eng::WindowCommand::ToggleFullscreen: game.window->toggleFullscreen(); break;
        case eng::WindowCommand::EnterBackground: game.host->onPause(); break;
        case eng::WindowCommand::EnterForeground:
            game.host->onResume();
            // The time the tab was hidden is not made up.
            game.last = emscripten_get_now();
            game.clock.pending = 0.0;
            break;
        case eng::WindowCommand::Resized: break;  // the stage asks the device each frame
        case eng::WindowCommand::SurfaceRecreated: {
            eng::Size size = game.window->device().outputSize();
            game.host->rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
            break;
        }
        }
    }
    const double now = emscripten_get_now();
    // The stage steps 1/60 s at a time, as in the window and the tests, however long the
    // browser's frames are: a frame that decoded a picture is made up by more steps.
    const int steps = game.frames == 0 ? web::stepsFor(game.clock, game.clock.step)
                                       : web::stepsFor(game.clock, (now - game.last) / 1000.0);
    game.last = now;
    const long first = game.clock.steps - steps;
    for (int i = 0; i < steps && !stage.hasEnded(); ++i) {
        game.replay->feed(stage, static_cast<double>(first + i) * game.clock.step);
        stage.frame(static_cast<float>(game.clock.step));
    }
    stage.draw();
    game.window->setHandPointer(game.translator->hasPointer() &&
                                stage.isPressableAt(game.translator->pointerLocation()));
    if (++game.frames == 1) {
        // The page's test and its size report read this line.
        eng::log("web: first frame %.0f ms after the page started", now);
        EM_ASM({ Module.ptFirstFrameMs = $0; }, now);
    }
    if (stage.hasEnded()) return endGame(game, "the game ended");
    if (game.options.frames > 0 && game.frames >= game.options.frames) {
        return endGame(game, "the frames asked for have run");
    }
}

bool readReplay(const platform::Options& options, std::vector<eng::ReplayEvent>& events) {
    std::string error;
    if (options.autoplay) {
        const std::string path =
            platform::solutionPath(kSolutionsDir, options.levelGame, options.levelNumber);
        if (!eng::loadReplay(path, events, error)) {
            std::fprintf(stderr, "physics-trio: --autoplay: no usable stored solution: %s\n", error.c_str());
            return false;
        }
        eng::log("autoplay: %zu events from %s", events.size(), path.c_str());
        return true;
    }
    if (options.replayPath.empty()) return true;
    if (!eng::loadReplay(options.replayPath, events, error)) {
        std::fprintf(stderr, "physics-trio: --replay: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The data folder is ready: the window, the store and the game, then frames from the next one on.
void start(void* context, bool stored) {
    WebGame& game = *static_cast<WebGame*>(context);
    std::vector<eng::ReplayEvent> events;
    if (!readReplay(game.options, events)) return;
    game.replay = std::make_unique<eng::ReplayPlayer>(std::move(events));

    // The canvas fills the page (its style sheet); SDL follows its size from there on.
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    eng::SdlWindowSettings settings;
    settings.width = cssWidth >= 1.0 ? static_cast<int>(cssWidth) : game.options.windowWidth;
    settings.height = cssHeight >= 1.0 ? static_cast<int>(cssHeight) : game.options.windowHeight;
    std::string error;
    game.window = eng::SdlWindow::open(settings, error);
    if (!game.window) {
        std::fprintf(stderr, "physics-trio: %s\n", error.c_str());
        return;
    }
    eng::log("window: %d x %d, renderer %s", settings.width, settings.height,
             game.window->rendererName().c_str());
    eng::SdlRenderDevice& device = game.window->device();
    game.audio = std::make_unique<eng::SdlAudio>(kAssetDir);
    game.store = std::make_unique<eng::Store>(std::string(kDataDir) + "/progress.db");
    if (stored) game.store->setFlushListener([] { web::saveDataFolder(); });
    eng::log("store: %s%s", game.store->path().c_str(),
             stored ? " (kept in IndexedDB)" : " (this page only)");

    platform::HostServices services;
    services.device = &device;
    services.audio = game.audio.get();
    services.store = game.store.get();
    services.assetDir = kAssetDir;
    services.launch = launchSettings(game.options);
    game.host = std::make_unique<platform::NativeHost>(services);
    game.host->loadHook(nullptr);
    eng::Size pixels = device.outputSize();
    game.host->rendererInitialised(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    eng::Stage& stage = *game.host->stage();
    game.translator = std::make_unique<eng::SdlInputTranslator>(
        [&stage](eng::Vec2 pixel) { return stage.viewToLogical(pixel); });
    game.window->updateViewSize(*game.translator);
    // The page's own test finds the game through this.
    EM_ASM({ Module.ptGame = $0; }, &game);
}

// Where stage point (x, y) is on the page, in CSS pixels: its x (`across`) or its y; -1 before the
// game runs.
double pagePoint(const WebGame* game, double x, double y, bool across) {
    if (game == nullptr || !game->host || game->host->stage() == nullptr) return -1.0;
    const eng::Vec2 pixel =
        game->host->stage()->logicalToView().apply(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    const eng::Size size = game->window->device().outputSize();
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    return across ? pixel.x * cssWidth / size.width : pixel.y * cssHeight / size.height;
}

}  // namespace

// Probes for the page's own browser test, each given the game (Module.ptGame): where a stage point
// is on the page (CSS pixels), a stored switch as the store reads it, how many frames have been
// drawn and how much game time has been stepped.
extern "C" {

EMSCRIPTEN_KEEPALIVE double pt_web_page_x(const WebGame* game, double x, double y) {
    return pagePoint(game, x, y, true);
}

EMSCRIPTEN_KEEPALIVE double pt_web_page_y(const WebGame* game, double x, double y) {
    return pagePoint(game, x, y, false);
}

EMSCRIPTEN_KEEPALIVE int pt_web_stored_bool(const WebGame* game, const char* key) {
    if (game == nullptr || !game->store || !game->store->has(key)) return -1;
    return game->store->getBool(key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pt_web_frames(const WebGame* game) {
    return game == nullptr ? 0 : static_cast<int>(game->frames);
}

EMSCRIPTEN_KEEPALIVE double pt_web_game_seconds(const WebGame* game) {
    return game == nullptr ? 0.0 : web::gameSeconds(game->clock);
}

}  // extern "C"

int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "physics-trio: %s\n%s", error.c_str(), platform::usageText().c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(platform::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(platform::versionText().c_str(), stdout);
        return 0;
    }
    if (options.levelGame >= 0) {
        const int levels = shell::gameById(options.levelGame)->levels;
        if (options.levelNumber < 1 || options.levelNumber > levels) {
            std::fprintf(stderr, "physics-trio: %s: this game has levels 1 to %d, not %d\n",
                         options.autoplay ? "--autoplay" : "--level", levels, options.levelNumber);
            return kExitUsage;
        }
    }
    // What a page cannot do: no second window, no files on the visitor's disk.
    const char* refused = options.headless                  ? "--headless"
                          : !options.screenshotPath.empty() ? "--screenshot"
                          : !options.dataDir.empty()        ? "--data-dir"
                          : options.fullscreen              ? "--fullscreen"
                                                            : nullptr;
    if (refused != nullptr) {
        std::fprintf(stderr, "physics-trio: %s is not available in the browser\n", refused);
        return kExitUsage;
    }
    eng::setLogQuiet(options.quiet);
    WebGame game;
    game.options = options;
    game.dataFolder.ready = start;
    game.dataFolder.context = &game;
    eng::log("web: reading the data folder from IndexedDB");
    web::openDataFolder(kDataDir, game.dataFolder);
    // 0: the browser's animation frames set the pace. 1: this call never returns, as a desktop
    // loop would not, so `game` lives on in main's frame.
    emscripten_set_main_loop_arg(frame, &game, 0, 1);
    return 0;
}
