// desktop_shell.cpp: owns the backend, store, native host and stage, and runs the frame loop:
// poll events, measure dt, frame, draw, then sleep out the animation interval so the loop never
// spins faster than the stage asks, with or without vsync.
#include "platform/desktop_shell.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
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
#include "platform/window_memory.h"
#include "shell/game_registry.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Turns the parsed options into one run of the game and an exit code. The entry point finds the
// assets and picks the headless or the windowed runner. Both read the replay first, so a bad file
// ends the run with kExitUsage before a store or device exists. Each then wires device, audio and
// store into a NativeHost, and calls loadHook and rendererInitialised before taking the stage. The
// host lives in an inner block and is gone before the store is flushed.
constexpr double kHeadlessFrameTime = 1.0 / 60.0;    // seconds, the tests' fixed step
constexpr const char* kDataFolder = "physics-trio";  // below $XDG_DATA_HOME or ~/.local/share
constexpr double kBackgroundFrameTime = 0.1;         // seconds; a hidden window needs few frames

// Returns a store even without a data folder, so the runners dereference and flush it unchecked;
// in that case it gets an empty path and the game still runs.
std::unique_ptr<eng::Store> openStore(const Options& options) {
    std::string dir = eng::defaultDataDir(options.dataDir, kDataFolder);
    if (dir.empty()) {
        eng::log("store: no data folder (no home folder and no --data-dir); progress is not kept");
        return std::make_unique<eng::Store>(std::string());
    }
    return std::make_unique<eng::Store>(dir + "/progress.db");
}

// The windowed runner calls this twice, for the early picture decode and for the host, so both
// work from the same language and start level.
shell::LaunchSettings launchSettings(const Options& options) {
    shell::LaunchSettings launch;
    launch.languageOverride = options.language;
    launch.platformLanguage = eng::sdlPreferredLanguage();
    launch.startGame = options.levelGame;
    launch.startLevel = options.levelNumber;
    return launch;
}

// Hands out plain pointers and no ownership: device, audio and store must outlive the host, which
// is why the runners declare them outside the host's block.
HostServices hostServices(eng::RenderDevice& device, eng::Audio& audio, eng::Store& store,
                          const std::string& assetDir, const Options& options) {
    HostServices services;
    services.device = &device;
    services.audio = &audio;
    services.store = &store;
    services.assetDir = assetDir;
    services.launch = launchSettings(options);
    return services;
}

bool writeScreenshot(eng::RenderDevice& device, const std::string& path) {
    if (device.saveScreenshot(path)) return true;
    std::fprintf(stderr, "physics-trio: cannot write the screenshot %s\n", path.c_str());
    return false;
}

// An empty replay when none was asked for; false (after a message) when the file is bad.
// --autoplay reads the level's stored solution.
bool readReplay(const Options& options, std::vector<eng::ReplayEvent>& events) {
    // Autoplay wins: with it set, replayPath is not looked at. Level 7 reads level_07.txt in the
    // game's folder.
    if (options.autoplay) {
        const std::string path =
            solutionPath(findSolutionsDir(options.solutionsDir), options.levelGame, options.levelNumber);
        std::string error;
        if (!eng::loadReplay(path, events, error)) {
            std::fprintf(stderr, "physics-trio: --autoplay: no usable stored solution for %s level %d: %s\n",
                         shell::gameById(options.levelGame)->name, options.levelNumber, error.c_str());
            return false;
        }
        eng::log("autoplay: %zu events from %s", events.size(), path.c_str());
        return true;
    }
    // No replay asked for counts as success and leaves the list as it came, empty from both
    // runners.
    if (options.replayPath.empty()) return true;
    std::string error;
    if (eng::loadReplay(options.replayPath, events, error)) {
        eng::log("replay: %zu events from %s", events.size(), options.replayPath.c_str());
        return true;
    }
    std::fprintf(stderr, "physics-trio: --replay: %s\n", error.c_str());
    return false;
}

// Draws at most options.frames frames with no sleeping. A count of 0 draws none here, whereas in
// the windowed run 0 means no limit.
int runHeadless(const Options& options, const std::string& assetDir) {
    std::vector<eng::ReplayEvent> events;
    if (!readReplay(options, events)) return kExitUsage;
    eng::ReplayPlayer replay(std::move(events));
    eng::HeadlessBackend backend(options.windowWidth, options.windowHeight);
    eng::RecordedAudio audio;
    std::unique_ptr<eng::Store> store = openStore(options);
    int code = kExitOk;
    {
        NativeHost host(hostServices(backend.device(), audio, *store, assetDir, options));
        host.loadHook(nullptr);
        host.rendererInitialised(backend.width(), backend.height());
        eng::Stage& stage = *host.stage();
        for (int i = 0; i < options.frames && !stage.hasEnded(); ++i) {
            // Replay time comes from the frame number, not the wall clock, so runs repeat exactly:
            // frame 90 is always 1.5 seconds. Feeding comes before the frame that is to see the
            // input.
            replay.feed(stage, i * kHeadlessFrameTime);
            stage.frame(static_cast<float>(kHeadlessFrameTime));
            stage.draw();
        }
        // Pictures for screens that will never be shown are not waited for.
        stage.textures().abandonPreloads();
        if (!options.screenshotPath.empty() && !writeScreenshot(backend.device(), options.screenshotPath)) {
            code = kExitFailure;
        }
    }
    // Runs after a failed screenshot too, and after the host's destruction, so anything stored
    // during teardown is included.
    store->flush();
    return code;
}

int runWindow(const Options& options, const std::string& assetDir) {
    std::vector<eng::ReplayEvent> events;
    if (!readReplay(options, events)) return kExitUsage;
    eng::ReplayPlayer replay(std::move(events));
    const std::string windowFile = windowStatePath(eng::defaultDataDir(options.dataDir, kDataFolder));
    const WindowState chosen = chooseWindow(options, loadWindowState(windowFile));
    eng::SdlWindowSettings settings;
    settings.title = "Physics Trio";
    settings.width = chosen.width;
    settings.height = chosen.height;
    settings.fullscreen = chosen.fullscreen;
    // The first screen's pictures decode while the window opens, which is mostly waiting on the
    // display; decoded for a GPU renderer, the likely one on a display.
    int firstPicturesSet = 2;
    std::shared_ptr<eng::PictureLoader> firstPictures =
        firstScreenDecode(eng::SdlRenderDevice::decoderFor(false), assetDir, launchSettings(options),
                          chosen.width, chosen.height, firstPicturesSet);
    std::string error;
    // Opened before audio and store, so a missing display returns with nothing to flush.
    std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(settings, error);
    if (!window) {
        std::fprintf(stderr, "physics-trio: %s\n", error.c_str());
        return kExitNoDisplay;
    }
    eng::log("window: %d x %d%s, renderer %s%s", chosen.width, chosen.height,
             chosen.fullscreen ? ", full screen" : "", window->rendererName().c_str(),
             window->hasVsync() ? " with vsync" : "");
    eng::SdlRenderDevice& device = window->device();
    // Has to be set before the first frame: the screenshot is taken only after the loop, when the
    // last frame has already been shown.
    if (!options.screenshotPath.empty()) device.setKeepLastFrame(true);

    eng::SdlAudio audio(assetDir);
    std::unique_ptr<eng::Store> store = openStore(options);
    int code = kExitOk;
    {
        HostServices services = hostServices(device, audio, *store, assetDir, options);
        services.pictureLoader = std::move(firstPictures);
        services.pictureLoaderSet = firstPicturesSet;
        NativeHost host(services);
        host.loadHook(nullptr);
        eng::Size pixels = device.outputSize();
        host.rendererInitialised(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        eng::Stage& stage = *host.stage();

        // The lambda holds a reference to the host's stage; declared after the host, the
        // translator is destroyed before it.
        eng::SdlInputTranslator translator([&stage](eng::Vec2 pixel) { return stage.viewToLogical(pixel); });
        window->updateViewSize(translator);

        bool quit = false;
        bool firstShown = false;  // logged once: start-up is timed to that line
        int frames = 0;
        // One reading starts three clocks: last measures dt, deadline paces the loop, and
        // firstFrame is the replay's zero.
        Clock::time_point last = Clock::now();
        Clock::time_point deadline = last;
        const Clock::time_point firstFrame = last;
        while (!quit && !stage.hasEnded()) {
            eng::TranslatedInput input;
            window->pollEvents(translator, input);
            for (const eng::InputEvent& event : input.events) stage.queueEvent(event);
            for (eng::WindowCommand command : input.commands) {
                switch (command) {
                // This break leaves only the switch. Commands left from the same poll are still
                // carried out, then the check below the loop ends the run without another frame.
                case eng::WindowCommand::Quit: quit = true; break;
                case eng::WindowCommand::ToggleFullscreen: window->toggleFullscreen(); break;
                case eng::WindowCommand::EnterBackground: host.onPause(); break;
                case eng::WindowCommand::EnterForeground: host.onResume(); break;
                case eng::WindowCommand::Resized: break;  // the stage asks the device each frame
                case eng::WindowCommand::SurfaceRecreated: {
                    // What a phone shell does when its surface comes back: the same callback again.
                    eng::Size size = device.outputSize();
                    host.rendererInitialised(static_cast<int>(size.width), static_cast<int>(size.height));
                    break;
                }
                }
            }
            if (quit) break;

            Clock::time_point now = Clock::now();
            // Covers the whole previous turn, its sleep included; after a stall the full time goes
            // to the stage.
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            replay.feed(stage, std::chrono::duration<double>(now - firstFrame).count());
            stage.frame(dt);
            stage.draw();
            if (!firstShown) {
                firstShown = true;
                eng::log("first frame shown");
            }
            // Asked after the frame, so the pointer shape follows what the stage holds now.
            window->setHandPointer(translator.hasPointer() &&
                                   stage.isPressableAt(translator.pointerLocation()));

            // Frames are counted only when a limit is set; the last one leaves before the sleep.
            if (options.frames > 0 && ++frames >= options.frames) break;

            double interval = translator.inBackground() ? kBackgroundFrameTime : stage.animationInterval();
            auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
            // Steps from the old deadline rather than from now, so waking 3 ms late does not push
            // later frames back.
            deadline += step;
            now = Clock::now();
            // After a stall, start counting again rather than racing to catch up.
            if (deadline + step < now) deadline = now;
            // With a 20 ms step and the deadline at 40 ms, a clock at 55 skips the sleep and the
            // next turn aims for 60. At 70 the deadline is first moved to 70, so the next aims for
            // 90.
            if (deadline > now) std::this_thread::sleep_until(deadline);
        }
        // Pictures for screens that will never be shown are not waited for.
        stage.textures().abandonPreloads();
        if (!options.screenshotPath.empty() && !writeScreenshot(device, options.screenshotPath)) {
            code = kExitFailure;
        }
    }
    store->flush();
    WindowState last;
    // The windowed size is kept apart from the full-screen flag, so leaving in full screen still
    // records a size to return to.
    window->windowedSize(last.width, last.height);
    last.fullscreen = window->isFullscreen();
    // An empty path means there is nowhere to save; a failed save is logged but leaves the exit
    // code alone.
    if (!windowFile.empty() && !saveWindowState(windowFile, last)) {
        eng::log("window: cannot save the window size to %s", windowFile.c_str());
    }
    return code;
}

}  // namespace

int runDesktopShell(const Options& options) {
    eng::setLogQuiet(options.quiet);
    std::string assetDir = findAssetDir();
    // The search returns its last candidate even when no folder exists, hence this check. The run
    // goes on regardless.
    if (!isDirectory(assetDir))
        eng::log("assets: folder %s not found; pictures and sounds will be missing", assetDir.c_str());
    return options.headless ? runHeadless(options, assetDir) : runWindow(options, assetDir);
}

}  // namespace platform
