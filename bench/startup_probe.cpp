// startup_probe: start-up to the first drawn main menu frame, against a bare SDL window and
// renderer start timed in the same program. Alternates the two kRounds times and prints one JSON
// object with the medians (milliseconds). Needs a display (the bench script starts Xvfb when
// there is none); prints {"error": ...} and exits 3 without one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/level_rig.h"
#include "engine/backend/sdl/bare_start.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "platform/native_entry.h"

namespace {

constexpr int kRounds = 15;
constexpr int kWidth = 960;   // window points
constexpr int kHeight = 640;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

// Seconds from the start to the end of each step of one game start.
struct Phases {
    double window = 0.0, audio = 0.0, launch = 0.0, frame = 0.0;
};

// What runWindow does up to its first drawn frame: window, audio, store, host, start-up, frame.
double gameStartSeconds(std::string& error, Phases& phases) {
    const Clock::time_point start = Clock::now();
    app::LaunchSettings launch;
    launch.languageOverride = "en";
    // As the desktop shell does: the menu's pictures decode while the window opens.
    std::shared_ptr<eng::PictureLoader> firstPictures =
        platform::firstScreenDecode(eng::SdlRenderDevice::decoderFor(false), PT_ASSET_DIR, launch);
    eng::SdlWindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(settings, error);
    if (!window) return -1.0;
    phases.window = since(start);
    eng::SdlAudio audio(PT_ASSET_DIR);
    phases.audio = since(start);
    eng::Store store{std::string()};
    double seconds = -1.0;
    {
        platform::HostServices services;
        services.device = &window->device();
        services.audio = &audio;
        services.store = &store;
        services.assetDir = PT_ASSET_DIR;
        services.launch = launch;
        services.pictureLoader = std::move(firstPictures);
        platform::NativeHost host(services);
        host.loadHook(nullptr);
        const eng::Size pixels = window->device().outputSize();
        host.rendererInitialised(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        phases.launch = since(start);
        eng::Stage& stage = *host.stage();
        stage.frame(0.0f);
        stage.draw();
        seconds = since(start);
        phases.frame = seconds;
    }
    return seconds;
}

}  // namespace

int main() {
    eng::setLogQuiet(true);
    std::vector<double> bare, game, window, audio, launch;
    std::string error;
    for (int round = 0; round < kRounds; ++round) {
        Phases phases;
        const double b = eng::bareWindowStartSeconds(kWidth, kHeight, error);
        const double g = b >= 0.0 ? gameStartSeconds(error, phases) : -1.0;
        if (b < 0.0 || g < 0.0) {
            std::printf("{\"error\": \"no window: %s\"}\n", error.c_str());
            return 3;
        }
        bare.push_back(b * 1e3);
        game.push_back(g * 1e3);
        window.push_back(phases.window * 1e3);
        audio.push_back((phases.audio - phases.window) * 1e3);
        launch.push_back((phases.launch - phases.audio) * 1e3);
    }
    const double bareMs = bench::percentile(bare, 50), gameMs = bench::percentile(game, 50);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("{\"rounds\": %d, \"bare_ms\": %.2f, \"game_ms\": %.2f, \"ratio\": %.3f, \"first_game_ms\": %.2f, "
                "\"window_ms\": %.2f, \"audio_ms\": %.2f, \"launch_ms\": %.2f, \"display\": \"%s\"}\n",
                kRounds, bareMs, gameMs, gameMs / bareMs, game.front(), bench::percentile(window, 50),
                bench::percentile(audio, 50), bench::percentile(launch, 50), driver ? driver : (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ""));
    return 0;
}
