// screen_gallery.cpp: draws every shell screen, and every level at its start and after its
// stored solution has played, in English and Chinese, to PNG files, then lays each language out
// in one contact sheet (OUT_DIR/contact_sheet_en.png, _zh.png), to look at the whole game at once.
// Usage: screen_gallery OUT_DIR [--shell-only] [--size WxH] (960x640 unless given: a large size
// shows the 4x pictures).
#include <cstdio>
#include <functional>
#include <string>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/game_registry.h"
#include "tools/contact_sheet.h"

namespace {

// Builds each picture from a fresh headless backend, store and stage, steps the stage at a fixed
// 1/60 s, draws it and saves a PNG. A table of shots covers the shell screens, and the level
// routine plays stored replays through the game screen. The language and the results values are
// process globals that outlive each stage, so they are set again before the scenes that need them.
// Paths of saved pictures gather in one list per language, which becomes that language's sheet,
// and failed saves add up to the exit code.
struct Shot {
    const char* name;
    std::function<void(eng::Store&)> prepare;  ///< progress and globals the screen reads
    app::Screen screen;
    // The game's id, or -1 where the screen is not opened for one game; the results shots name
    // their game through win() instead.
    int game;
    std::function<void(eng::Stage&)> act;  ///< taps before the picture is taken
};

// Down and up each get a frame of their own, so the stage steps once with the finger down before
// it lifts.
void tap(eng::Stage& stage, float x, float y) {
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 1, eng::Vec2(x, y)));
    stage.frame(1.0f / 60.0f);
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Ended, 1, eng::Vec2(x, y)));
    stage.frame(1.0f / 60.0f);
}

// Balance scores climb by 4 a level, from 954 on level 1 to 998 on level 12, which makes the rows
// easy to tell apart.
void someProgress(eng::Store& s) {
    s.setInt("STACK_PASSED_LEVEL", 13);
    for (int n = 1; n <= 12; ++n) s.setInt(app::bestScoreKey(app::kGameBalance, n), 950 + 4 * n);
    s.setInt("RED_PASSED_LEVEL", 4);
    s.setInt("RED_BESTSCORE_1", 990);
    s.setInt("RED_BESTSCORE_2", 975);
}

// Fills both places a result is kept: the globals, which last until the next call, and the success
// flag, which goes with the shot's store.
void win(eng::Store& s, int game, int level, int score) {
    sceneflag = game;
    current_level = level;
    current_level_score = score;
    s.setInt(app::kSucceed, 1);
}

// The level at its first frame, and after its solution plus a second and a half.
int drawLevel(app::Navigation& navigation, const app::GameModule& game, int level, const std::string& out,
              int width, int height, std::vector<std::string>& frames) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/levels/solutions/%s/level_%02d.txt", PT_SOURCE_DIR, game.name,
                  level);
    std::vector<eng::ReplayEvent> events;
    std::string error;
    // A replay that cannot be loaded is reported but not counted as a failure, and the level is
    // still run.
    if (!eng::loadReplay(path, events, error)) std::fprintf(stderr, "screen_gallery: %s\n", error.c_str());
    eng::HeadlessBackend backend(width, height);
    eng::RecordedAudio audio;
    eng::Store store("");
    eng::StageServices services{&backend.device(), &audio, &store, PT_ASSET_DIR, nullptr};
    // buildScreen takes no level number, so the level is passed through the game's current-level
    // key, stored before the scene is built.
    store.setInt(app::gameKeys(game.id).currLevel, level);
    eng::Stage stage(services);
    stage.runWithScene(navigation.buildScreen(app::Screen::Game, game.id));
    eng::ReplayPlayer player(events);
    // A replay of 4 s gives (4 + 1.5) * 60 = 330, and the loop runs frames 0 to 330 inclusive.
    const long later = static_cast<long>((player.duration() + 1.5) * 60.0);
    int failures = 0;
    for (long frame = 0; frame <= later; ++frame) {
        // Events due by this moment go in before the step, so the frame that follows already acts
        // on them.
        player.feed(stage, static_cast<double>(frame) / 60.0);
        stage.frame(1.0f / 60.0f);
        // Every frame is simulated, but only the first and the last are drawn and saved.
        if (frame != 0 && frame != later) continue;
        stage.draw();
        char name[256];
        std::snprintf(name, sizeof name, "%s/%s_%02d_%s_%s.png", out.c_str(), game.name, level,
                      frame == 0 ? "a_start" : "b_played", gLanguage ? "zh" : "en");
        if (backend.device().saveScreenshot(name))
            frames.push_back(name);
        else
            ++failures;
    }
    // Asked after the run, so pictures first needed in mid-play are covered too; they are reported
    // without adding to the failures.
    for (const auto& missing : stage.textures().missingFiles()) {
        std::fprintf(stderr, "%s level %d: missing %s\n", game.name, level, missing.c_str());
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    bool shellOnly = false, usage = argc < 2;
    int width = eng::HeadlessBackend::kDefaultWidth, height = eng::HeadlessBackend::kDefaultHeight;
    // Options start at the second argument, since the first is the output directory; with no
    // arguments the usage flag is already set and the loop is skipped.
    for (int i = 2; i < argc && !usage; ++i) {
        const std::string arg = argv[i];
        if (arg == "--shell-only") {
            shellOnly = true;
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
                   width <= 8192 && height <= 8192) {
            // Steps over the size value, which is taken only when both numbers parse and lie
            // within 1 to 8192; 0x640 falls through to the usage message.
            ++i;
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: screen_gallery OUT_DIR [--shell-only] [--size WxH]\n");
        return 2;
    }
    const std::string out = argv[1];
    shell::ShellNavigation navigation(shell::games());
    // Each prepare runs before the stage exists, so the scene is built on the stored values; each
    // act runs after the first frame, when there is a screen to tap.
    const Shot shots[] = {
        {"main_menu", nullptr, app::Screen::MainMenu, -1, nullptr},
        {"credits", nullptr, app::Screen::MainMenu, -1, [](eng::Stage& s) { tap(s, 383, 116); }},
        {"game_select", someProgress, app::Screen::GameSelect, -1, nullptr},
        {"level_select_balance", someProgress, app::Screen::LevelSelect, 0, nullptr},
        {"level_select_red", someProgress, app::Screen::LevelSelect, 1, nullptr},
        {"level_select_light", nullptr, app::Screen::LevelSelect, 2, nullptr},
        {"results_win", [](eng::Store& s) { win(s, 1, 4, 985); }, app::Screen::Results, -1, nullptr},
        {"results_win_last", [](eng::Store& s) { win(s, 0, 30, 964); }, app::Screen::Results, -1, nullptr},
        {"results_fail",
         [](eng::Store& s) {
             win(s, 2, 7, 990);
             // Must follow win(), which has just stored 1 under the same key.
             s.setInt(app::kSucceed, 0);
         },
         app::Screen::Results, -1, nullptr},
        {"game_balance", [](eng::Store& s) { s.setInt("STACK_CURR_LEVEL", 1); }, app::Screen::Game, 0,
         nullptr},
        {"game_red", [](eng::Store& s) { s.setInt("RED_CURR_LEVEL", 1); }, app::Screen::Game, 1, nullptr},
        {"game_light", [](eng::Store& s) { s.setInt("LIGHT_CURR_LEVEL", 1); }, app::Screen::Game, 2, nullptr},
    };
    eng::setLogQuiet(true);
    int failures = 0;
    for (int language = 0; language < 2; ++language) {
        std::vector<std::string> frames;
        for (const Shot& shot : shots) {
            eng::HeadlessBackend backend(width, height);
            eng::RecordedAudio audio;
            eng::Store store("");
            // The services hold plain pointers to the backend, audio and store, so those are
            // declared before the stage and destroyed after it.
            eng::StageServices services{&backend.device(), &audio, &store, PT_ASSET_DIR, nullptr};
            gLanguage = language;
            if (shot.prepare) shot.prepare(store);
            eng::Stage stage(services);
            stage.runWithScene(navigation.buildScreen(shot.screen, shot.game));
            stage.frame(1.0f / 60.0f);
            if (shot.act) shot.act(stage);
            // Forty frames, about 0.67 s, let the screen move on from its opening or from the tap
            // before it is drawn.
            for (int i = 0; i < 40; ++i) stage.frame(1.0f / 60.0f);
            stage.draw();
            std::string file = out + "/" + shot.name + (language ? "_zh" : "_en") + ".png";
            if (!backend.device().saveScreenshot(file)) {
                std::fprintf(stderr, "screen_gallery: cannot write %s\n", file.c_str());
                ++failures;
            } else {
                frames.push_back(file);
            }
            for (const auto& missing : stage.textures().missingFiles()) {
                std::fprintf(stderr, "%s: missing %s\n", shot.name, missing.c_str());
            }
        }
        if (!shellOnly) {
            gLanguage = language;
            for (const app::GameModule* game : shell::games()) {
                for (int level = 1; level <= game->levels; ++level) {
                    failures += drawLevel(navigation, *game, level, out, width, height, frames);
                }
            }
        }
        std::string error;
        const std::string sheet = out + "/contact_sheet_" + (language ? "zh" : "en") + ".png";
        // Ten pictures a row at a quarter of the default size each way. The twelve shots come
        // first, an even number, so each level's start and played pictures stay side by side when
        // every save succeeds.
        if (!tools::writeContactSheet(frames, 10, 240, 160, sheet, error)) {
            std::fprintf(stderr, "screen_gallery: %s: %s\n", sheet.c_str(), error.c_str());
            ++failures;
        }
        std::printf("screen_gallery: %zu frames in %s\n", frames.size(), sheet.c_str());
    }
    return failures == 0 ? 0 : 1;
}
