// session_probe: memory of a full session and the cost of building level screens, headless at
// 960 x 640 with the real audio backend (silent when there is no device). Prints one JSON object:
//  - peak_mb: VmHWM after the main menu, the game selection, every level selection, every level
//    played with its stored solution to the results screen, and the help screens;
//  - rss_20_mb, rss_200_mb: VmRSS after 2 and after 18 rounds of the same circle of 11 scene
//    switches (22 and 198), both on the circle's first screen;
//  - build_cold_ms, build_warm_ms: the slowest level screen build (Navigation::buildScreen) on a fresh
//    stage before its first frame (pictures loaded from files) and again with its pictures
//    cached; with the level;
//  - build_cold_parts: what the slowest cold build reads, each file decoded alone into a texture
//    on a fresh backend ("file WxH ms", slowest first), and build_cold_again_ms, that level's
//    cold build once more;
//  - build_preloaded_ms: the slowest first build of a level after its level selection was shown
//    and the preload it starts finished; preload_ms: the longest that preload took;
//  - build_replay_ms: the slowest build of a level by the results' Replay after a win (the
//    results decode Next's level ahead, so Replay's backgrounds decode as it is built);
//  - walk_mb: VmHWM of a fresh session after the main menu, the game selection, Balance's level
//    selection and its first level played, each with every preload it started finished.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "bench/level_rig.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "engine/texture_cache.h"
#include "platform/native_entry.h"
#include "shell/game_registry.h"
#include "shell/screen_pictures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDrawEvery = 15;  // frames between drawn frames while a level plays

double mb(long kb) { return static_cast<double>(kb) / 1024.0; }

struct Session {
    eng::HeadlessBackend backend;
    eng::SdlAudio audio{PT_ASSET_DIR};
    eng::Store store{std::string()};
    std::unique_ptr<platform::NativeHost> host;

    Session() {
        platform::HostServices services;
        services.device = &backend.device();
        services.audio = &audio;
        services.store = &store;
        services.assetDir = PT_ASSET_DIR;
        services.launch.languageOverride = "en";
        host = std::make_unique<platform::NativeHost>(services);
        host->loadHook(nullptr);
        host->rendererInitialised(backend.width(), backend.height());
    }
    ~Session() { host.reset(); }
    eng::Stage& stage() { return *host->stage(); }
    app::Navigation& navigation() { return host->application()->navigation(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage().frame(bench::kFrameTime);
            stage().draw();
        }
    }
    void show(app::Screen screen, int game = 0) {
        navigation().showScreen(screen, game);
        frames(2);
    }
    void playLevel(int game, int level) {
        std::vector<eng::ReplayEvent> events;
        bench::loadSolution(game, level, events);
        store.setInt(app::gameKeys(game).currLevel, level);
        show(app::Screen::Game, game);
        eng::ReplayPlayer player(events);
        const long limit = static_cast<long>((player.duration() + bench::kGraceSeconds) / bench::kFrameTime);
        for (long f = 0; f < limit; ++f) {
            player.feed(stage(), static_cast<double>(f) * bench::kFrameTime);
            stage().frame(bench::kFrameTime);
            if (f % kDrawEvery == 0) stage().draw();
            eng::Scene* scene = stage().runningScene();
            if (scene && !scene->children().empty() &&
                scene->children().front()->describe() == "CompleteLayer")
                break;
        }
        frames(2);
    }
};

double millisecondsOf(const std::function<void()>& fn) {
    const Clock::time_point start = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - start).count() * 1e3;
}

}  // namespace

int main() {
    eng::setLogQuiet(true);
    // First, in a process that has done nothing else: the menus walked into a level, the peak
    // after each screen (its pictures and those of a level that can follow, all decoded).
    const char* const walkNames[] = {"menu", "game_select", "level_select", "level"};
    double walk[4] = {0.0, 0.0, 0.0, 0.0};
    {
        Session s;
        s.frames(60);
        s.stage().textures().finishPreloads();
        walk[0] = mb(bench::procStatusKb("VmHWM"));
        s.show(app::Screen::GameSelect);
        s.stage().textures().finishPreloads();
        s.frames(2);
        walk[1] = mb(bench::procStatusKb("VmHWM"));
        s.show(app::Screen::LevelSelect, 0);
        s.stage().textures().finishPreloads();
        s.frames(2);
        walk[2] = mb(bench::procStatusKb("VmHWM"));
        s.playLevel(0, 1);
        s.stage().textures().finishPreloads();
        s.frames(2);
        walk[3] = mb(bench::procStatusKb("VmHWM"));
    }
    double peak = 0.0, rss20 = 0.0, rss200 = 0.0;
    {
        Session s;
        s.frames(2);
        s.show(app::Screen::GameSelect);
        for (int game = 0; game < bench::kGames; ++game) {
            s.show(app::Screen::LevelSelect, game);
            for (int level = 1; level <= bench::levelCount(game); ++level) s.playLevel(game, level);
            s.show(app::Screen::Game, game);
            s.navigation().pushHelp(game);
            s.frames(30);
            s.stage().popScene();
            s.frames(2);
        }
        s.show(app::Screen::MainMenu);
        peak = mb(bench::procStatusKb("VmHWM"));

        // The circle a player goes round: menu, games, levels, a game, its results.
        const std::vector<std::pair<app::Screen, int>> circle = {
            {app::Screen::MainMenu, 0}, {app::Screen::GameSelect, 0}, {app::Screen::LevelSelect, 0},
            {app::Screen::Game, 0},     {app::Screen::Results, 0},    {app::Screen::LevelSelect, 1},
            {app::Screen::Game, 1},     {app::Screen::Results, 1},    {app::Screen::LevelSelect, 2},
            {app::Screen::Game, 2},     {app::Screen::Results, 2},
        };
        // Both readings on the same screen of the circle (its first, after whole rounds): what one
        // screen holds differs from another's by megabytes, which would read as growth or loss.
        const int rounds = static_cast<int>(circle.size());
        const int first = 2 * rounds, last = 18 * rounds;
        for (int n = 1; n <= last; ++n) {
            const auto& next = circle[static_cast<size_t>(n) % circle.size()];
            sceneflag = next.second;
            s.store.setInt(app::gameKeys(next.second).currLevel, 1 + n % 20);
            s.show(next.first, next.second);
            if (n == first) rss20 = mb(bench::procStatusKb("VmRSS"));
        }
        rss200 = mb(bench::procStatusKb("VmRSS"));
    }

    // Cold: built straight after start-up, before any frame is shown, so the background preload
    // has not begun and every picture of the level is read from its file.
    double coldMs = 0.0, warmMs = 0.0;
    int coldGame = 0, coldLevel = 0, warmGame = 0, warmLevel = 0;
    for (int game = 0; game < bench::kGames; ++game) {
        for (int level = 1; level <= bench::levelCount(game); ++level) {
            Session s;
            s.store.setInt(app::gameKeys(game).currLevel, level);
            eng::Ref<eng::Scene> keep;
            const double cold =
                millisecondsOf([&] { keep = s.navigation().buildScreen(app::Screen::Game, game); });
            const double warm =
                millisecondsOf([&] { keep = s.navigation().buildScreen(app::Screen::Game, game); });
            keep.reset();
            if (cold > coldMs) coldMs = cold, coldGame = game, coldLevel = level;
            if (warm > warmMs) warmMs = warm, warmGame = game, warmLevel = level;
        }
    }
    // The parts of the slowest cold build: its files, each decoded alone. The screen's own
    // pictures decode side by side on the workers, so the build waits about as long as the
    // slowest of them, and makes their textures one after another.
    std::string coldParts;
    double coldAgainMs = 0.0;
    {
        Session s;
        s.store.setInt(app::gameKeys(coldGame).currLevel, coldLevel);
        eng::Ref<eng::Scene> keep;
        coldAgainMs = millisecondsOf([&] { keep = s.navigation().buildScreen(app::Screen::Game, coldGame); });
        const std::vector<std::string> sources = eng::TextureCache::sourceFiles(
            PT_ASSET_DIR, shell::screenPictures(app::Screen::Game, shell::gameById(coldGame), 0, coldLevel));
        std::vector<std::pair<double, std::string>> parts;
        for (const std::string& file : sources) {
            eng::HeadlessBackend fresh;
            std::shared_ptr<eng::Texture> texture;
            const double ms = millisecondsOf([&] {
                texture = fresh.device().loadTexture(eng::TextureCache::pictureFolder(PT_ASSET_DIR, 2) + "/" +
                                                     file);
            });
            char part[300];
            std::snprintf(part, sizeof part, "%s %dx%d %.1f", file.c_str(),
                          texture ? texture->pixelWidth() : 0, texture ? texture->pixelHeight() : 0, ms);
            parts.emplace_back(ms, part);
        }
        std::sort(parts.rbegin(), parts.rend());
        for (const auto& p : parts) coldParts += (coldParts.empty() ? "" : "; ") + p.second;
    }
    // What a player meets: the first menu frame shown, the background preload run to its end
    // (timed from that frame), then the level screen built for the first time.
    double preloadedMs = 0.0, preloadMs = 0.0;
    int preloadedGame = 0, preloadedLevel = 0;
    for (int game = 0; game < bench::kGames; ++game) {
        for (int level = 1; level <= bench::levelCount(game); ++level) {
            Session s;
            s.store.setInt(app::gameKeys(game).currLevel, level);
            // Open, as a level entered from its selection is: only open ones are decoded ahead.
            s.store.setInt(app::gameKeys(game).passedLevel, level);
            s.frames(1);
            // A level's pictures decode while its level selection is shown.
            s.show(app::Screen::LevelSelect, game);
            preloadMs = std::max(preloadMs, millisecondsOf([&] { s.stage().textures().finishPreloads(); }));
            eng::Ref<eng::Scene> keep;
            const double built =
                millisecondsOf([&] { keep = s.navigation().buildScreen(app::Screen::Game, game); });
            keep.reset();
            if (built > preloadedMs) preloadedMs = built, preloadedGame = game, preloadedLevel = level;
        }
    }
    // Replay after a win: the results decode Next's level ahead, so Replay's own backgrounds
    // decode as its screen is built.
    double replayMs = 0.0;
    int replayGame = 0, replayLevel = 0;
    for (int game = 0; game < bench::kGames; ++game) {
        for (int level = 1; level < bench::levelCount(game); ++level) {
            Session s;
            s.store.setInt(app::gameKeys(game).currLevel, level);
            s.store.setInt(app::gameKeys(game).passedLevel, level + 1);
            s.store.setInt(app::kSucceed, 1);
            s.frames(1);
            s.show(app::Screen::Game, game);
            s.stage().textures().finishPreloads();
            s.show(app::Screen::Results, game);
            s.stage().textures().finishPreloads();
            eng::Ref<eng::Scene> keep;
            const double built =
                millisecondsOf([&] { keep = s.navigation().buildScreen(app::Screen::Game, game); });
            keep.reset();
            if (built > replayMs) replayMs = built, replayGame = game, replayLevel = level;
        }
    }
    std::printf(
        "{\"build_replay_ms\": %.3f, \"build_replay_level\": \"%s %d\", ", replayMs, bench::gameName(replayGame),
        replayLevel);
    std::printf(
        "\"peak_mb\": %.1f, \"rss_20_mb\": %.1f, \"rss_200_mb\": %.1f, \"growth\": %.4f, "
        "\"build_cold_ms\": %.2f, \"build_cold_level\": \"%s %d\", \"build_cold_again_ms\": %.2f, "
        "\"build_cold_parts\": \"%s\", \"build_warm_ms\": %.3f, "
        "\"build_warm_level\": \"%s %d\", \"build_preloaded_ms\": %.3f, \"build_preloaded_level\": \"%s "
        "%d\", "
        "\"preload_ms\": %.1f, \"walk_mb\": {\"%s\": %.1f, \"%s\": %.1f, \"%s\": %.1f, \"%s\": %.1f}}\n",
        peak, rss20, rss200, rss200 / rss20, coldMs, bench::gameName(coldGame), coldLevel, coldAgainMs,
        coldParts.c_str(), warmMs, bench::gameName(warmGame), warmLevel, preloadedMs,
        bench::gameName(preloadedGame), preloadedLevel, preloadMs, walkNames[0], walk[0], walkNames[1],
        walk[1], walkNames[2], walk[2], walkNames[3], walk[3]);
    return 0;
}
