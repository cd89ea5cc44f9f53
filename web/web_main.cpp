// web_main.cpp: physics-trio in a browser: the page's command line, the IndexedDB-backed data
// folder, then the frame loop as browser animation frames (emscripten_set_main_loop), never a
// blocking loop. Depends on the SDL backend, the native host and emscripten.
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
#include "web/web_storage.h"

namespace {

// Where the page's packed files and the lasting data folder sit in emscripten's file system.
constexpr const char* kAssetDir = "/assets";
constexpr const char* kSolutionsDir = "/solutions";
constexpr const char* kDataDir = "/data";
constexpr int kExitUsage = 2;  // as the desktop binary's

// Everything the frame loop needs; made once and kept for the page's life, because the main
// loop never returns to the function that started it.
struct WebGame {
    platform::Options options;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::SdlAudio> audio;
    std::unique_ptr<eng::Store> store;
    std::unique_ptr<platform::NativeHost> host;
    std::unique_ptr<eng::SdlInputTranslator> translator;
    std::unique_ptr<eng::ReplayPlayer> replay;
    double firstFrame = 0.0;  // milliseconds, emscripten_get_now
    double last = 0.0;
    long frames = 0;
    bool ended = false;
};

WebGame* gGame = nullptr;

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
    if (game.ended) return;
    eng::Stage& stage = *game.host->stage();
    eng::TranslatedInput input;
    game.window->pollEvents(*game.translator, input);
    for (const eng::InputEvent& event : input.events) stage.queueEvent(event);
    for (eng::WindowCommand command : input.commands) {
        switch (command) {
        case eng::WindowCommand::Quit:
            return endGame(game, "the page asked the game to quit");
        case eng::WindowCommand::ToggleFullscreen:
            game.window->toggleFullscreen();
            break;
        case eng::WindowCommand::EnterBackground:
            game.host->onPause();
            break;
        case eng::WindowCommand::EnterForeground:
            game.host->onResume();
            break;
        case eng::WindowCommand::Resized:
            break;  // the stage asks the device each frame
        case eng::WindowCommand::SurfaceRecreated: {
            eng::Size size = game.window->device().outputSize();
            game.host->rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
            break;
        }
        }
    }
    const double now = emscripten_get_now();
    const float dt = game.frames == 0 ? static_cast<float>(stage.animationInterval())
                                      : static_cast<float>((now - game.last) / 1000.0);
    game.last = now;
    if (game.frames == 0) game.firstFrame = now;
    game.replay->feed(stage, (now - game.firstFrame) / 1000.0);
    stage.frame(dt);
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

void start(bool stored) {
    WebGame& game = *gGame;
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
    // 0: the browser's animation frames set the pace; the stage's interval is 1/60 s as well.
    emscripten_set_main_loop_arg(frame, gGame, 0, 0);
}

// Where stage point (x, y) is on the page, in CSS pixels: its x (`across`) or its y; -1 before the
// game runs.
double pagePoint(double x, double y, bool across) {
    if (gGame == nullptr || !gGame->host || gGame->host->stage() == nullptr) return -1.0;
    const eng::Vec2 pixel =
        gGame->host->stage()->logicalToView().apply(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    const eng::Size size = gGame->window->device().outputSize();
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    return across ? pixel.x * cssWidth / size.width : pixel.y * cssHeight / size.height;
}

}  // namespace

// Probes for the page's own browser test: where a stage point is on the page (CSS pixels), a
// stored switch as the store reads it, and how many frames have been drawn.
extern "C" {

EMSCRIPTEN_KEEPALIVE double pt_web_page_x(double x, double y) { return pagePoint(x, y, true); }

EMSCRIPTEN_KEEPALIVE double pt_web_page_y(double x, double y) { return pagePoint(x, y, false); }

EMSCRIPTEN_KEEPALIVE int pt_web_stored_bool(const char* key) {
    if (gGame == nullptr || !gGame->store || !gGame->store->has(key)) return -1;
    return gGame->store->getBool(key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pt_web_frames() { return gGame == nullptr ? 0 : static_cast<int>(gGame->frames); }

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
    gGame = new WebGame();
    gGame->options = options;
    eng::log("web: reading the data folder from IndexedDB");
    web::openDataFolder(kDataDir, start);
    // main returns; the runtime stays up for the data folder's callback and the frame loop.
    return 0;
}
