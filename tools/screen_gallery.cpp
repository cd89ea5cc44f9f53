// screen_gallery.cpp: draws every shell screen and the first level of each game, in English and
// Chinese, to PNG files, so they can be looked at side by side.
// Usage: screen_gallery OUT_DIR
#include <cstdio>
#include <functional>
#include <string>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace {

struct Shot {
    const char* name;
    std::function<void(eng::Store&)> prepare;  ///< progress and globals the screen reads
    app::Screen screen;
    int game;
    std::function<void(eng::Stage&)> act;  ///< taps before the picture is taken
};

void tap(eng::Stage& stage, float x, float y) {
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 1, eng::Vec2(x, y)));
    stage.frame(1.0f / 60.0f);
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Ended, 1, eng::Vec2(x, y)));
    stage.frame(1.0f / 60.0f);
}

void someProgress(eng::Store& s) {
    s.setInt("STACK_PASSED_LEVEL", 13);
    for (int n = 1; n <= 12; ++n) s.setInt(app::bestScoreKey(app::kGameBalance, n), 950 + 4 * n);
    s.setInt("RED_PASSED_LEVEL", 4);
    s.setInt("RED_BESTSCORE_1", 990);
    s.setInt("RED_BESTSCORE_2", 975);
}

void win(eng::Store& s, int game, int level, int score) {
    sceneflag = game;
    current_level = level;
    current_level_score = score;
    s.setInt(app::kSucceed, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_gallery OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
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
             s.setInt(app::kSucceed, 0);
         },
         app::Screen::Results, -1, nullptr},
        {"game_balance", [](eng::Store& s) { s.setInt("STACK_CURR_LEVEL", 1); }, app::Screen::Game, 0, nullptr},
        {"game_red", [](eng::Store& s) { s.setInt("RED_CURR_LEVEL", 1); }, app::Screen::Game, 1, nullptr},
        {"game_light", [](eng::Store& s) { s.setInt("LIGHT_CURR_LEVEL", 1); }, app::Screen::Game, 2, nullptr},
    };
    eng::setLogQuiet(true);
    int failures = 0;
    for (int language = 0; language < 2; ++language) {
        for (const Shot& shot : shots) {
            eng::HeadlessBackend backend;
            eng::RecordedAudio audio;
            eng::Store store("");
            eng::StageServices services{&backend.device(), &audio, &store, PT_ASSET_DIR};
            gLanguage = language;
            if (shot.prepare) shot.prepare(store);
            eng::Stage stage(services);
            stage.runWithScene(app::buildScreen(shot.screen, shot.game));
            stage.frame(1.0f / 60.0f);
            if (shot.act) shot.act(stage);
            for (int i = 0; i < 40; ++i) stage.frame(1.0f / 60.0f);
            stage.draw();
            std::string file = out + "/" + shot.name + (language ? "_zh" : "_en") + ".png";
            if (!backend.device().saveScreenshot(file)) {
                std::fprintf(stderr, "screen_gallery: cannot write %s\n", file.c_str());
                ++failures;
            }
            for (const auto& missing : stage.textures().missingFiles()) {
                std::fprintf(stderr, "%s: missing %s\n", shot.name, missing.c_str());
            }
        }
    }
    std::printf("screen_gallery: wrote %d pictures to %s\n", 2 * static_cast<int>(std::size(shots)) - failures,
                out.c_str());
    return failures == 0 ? 0 : 1;
}
