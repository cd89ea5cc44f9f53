// The start-up preload lists: the main menu's pictures are decoded before it is built, every
// other screen's after the first frame, and together they hold every picture the screens load,
// in both languages, so that no screen reads a file the player waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/store_keys.h"
#include "engine/sprite.h"
#include "play/game_layer.h"
#include "screen_fixture.h"
#include "shell/game_registry.h"
#include "shell/screen_pictures.h"

using namespace testing_support;

namespace {

int levelsOf(int game) { return shell::gameById(game)->levels; }

}  // namespace

TEST(PreloadLists, HoldEveryPictureTheScreensLoadInBothLanguages) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        resetGlobals();
        ScreenFixture f;
        f.launch(lang);
        std::set<std::string> listed;
        for (const std::string& p : shell::firstScreenPictures()) listed.insert(p);
        for (const std::string& p : shell::laterPictures(shell::games())) listed.insert(p);
        eng::TextureCache& cache = f.t().stage().textures();
        cache.finishPreloads();
        auto visit = [&](app::Screen screen, int game) {
            sceneflag = game < 0 ? 0 : game;
            f.t().stage().replaceScene(f.navigation().buildScreen(screen, game));
            f.t().step(2);
        };
        visit(app::Screen::GameSelect, -1);
        for (int game = 0; game < 3; ++game) {
            visit(app::Screen::LevelSelect, game);
            for (int level = 1; level <= levelsOf(game); ++level) {
                f.store().setInt(app::gameKeys(game).currLevel, level);
                visit(app::Screen::Game, game);
            }
            f.navigation().pushHelp(game);
            f.t().step(2);
            f.t().stage().popScene();
            visit(app::Screen::Results, game);
        }
        for (const std::string& file : cache.cachedFiles())
            EXPECT_EQ(listed.count(file), 1u) << file << " is in no list";
        EXPECT_TRUE(cache.missingFiles().empty()) << "every listed picture exists";
    }
}

TEST(PreloadLists, TheMenuIsBuiltFromDecodedPicturesAndHoldsNoOtherScreensPictures) {
    resetGlobals();
    ScreenFixture f;
    shell::Application application(shell::LaunchSettings{"en", ""});
    application.applicationDidFinishLaunching();
    eng::TextureCache& cache = f.t().stage().textures();
    EXPECT_FALSE(cache.get("menusky.png")->isPlaceholder());
    const size_t menuOnly = cache.size();
    for (int i = 0; i < 600 && cache.preloading(); ++i) f.t().step();
    cache.finishPreloads();
    f.t().step(2);
    // No level follows the menu: the game selection decodes its pictures as it is built.
    EXPECT_EQ(cache.size(), menuOnly);
    EXPECT_FALSE(cache.resident("gameselectbg.png"));
    EXPECT_TRUE(cache.missingFiles().empty());
}

// A level screen built after its pictures were decoded loads nothing else: every picture it
// holds is in its own list.
TEST(PreloadLists, ALevelScreenHoldsOnlyPicturesOfItsOwnList) {
    resetGlobals();
    ScreenFixture f;
    f.launch("en");
    eng::TextureCache& cache = f.t().stage().textures();
    for (const app::GameModule* game : shell::games()) {
        for (int level : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << game->name << " " << level);
            sceneflag = game->id;
            f.store().setInt(app::gameKeys(game->id).currLevel, level);
            f.t().stage().replaceScene(f.navigation().buildScreen(app::Screen::Game, game->id));
            f.t().step(2);
            cache.finishPreloads();
            f.t().step(1);
            std::vector<std::string> own = shell::screenPictures(app::Screen::Game, game, 0, level);
            for (const app::Picture& p : play::GameLayer::laterPictures()) own.push_back(p.name);
            for (const std::string& file : cache.cachedFiles()) {
                EXPECT_NE(std::find(own.begin(), own.end(), file), own.end()) << file;
            }
        }
    }
}

// Pictures resident by need: each screen holds its own pictures and those of a level that can
// follow it, in the shown language only; the rest are let go once nothing shows them.
TEST(PictureResidency, ScreensHoldTheirOwnAndALevelThatCanComeNextAndLetTheRestGo) {
    struct Step {
        app::Screen screen;
        int game;
        int level;                      // the store's current level of the game
        int open;                       // its highest open level
        std::vector<const char*> held;  // a texture, or on an atlas page that is one
        std::vector<const char*> notHeld;
        int won = 0;  // the results follow a win
    };
    // Balance levels 1, 2 and 3 draw game3_2fg, game3_3fg and game3_1fg.
    const std::vector<Step> walk = {
        {app::Screen::MainMenu,
         -1,
         1,
         1,
         {"menusky.png"},
         {"gameselectbg.png", "game3_1fg.png", "resultbg.png"}},
        {app::Screen::GameSelect,
         -1,
         1,
         1,
         {"gameselectbg.png", "stackerbg.png"},
         {"menusky.png", "game3_1fg.png"}},
        // Only the open levels can be entered.
        {app::Screen::LevelSelect,
         0,
         1,
         1,
         {"gameselectbg.png", "game3_2fg.png", "Rect.png"},
         {"menusky.png", "stackerbg.png", "game1_1fg.png", "game3_1fg.png", "game3_3fg.png", "clock.png"}},
        {app::Screen::LevelSelect,
         0,
         1,
         3,
         {"gameselectbg.png", "game3_1fg.png", "game3_2fg.png", "game3_3fg.png", "Rect.png"},
         {"menusky.png", "stackerbg.png", "game1_1fg.png"}},
        {app::Screen::Game,
         0,
         1,
         3,
         {"game3_2fg.png", "back.png", "clock.png"},
         {"game3_1fg.png", "game3_3fg.png", "resultbg.png", "gameselectbg.png", "menusky.png", "face1_1.png",
          "stackerbg.png", "wizardtext1.png", "transbg.png", "lock.png"}},
        // After a loss only Replay can follow; after a win Next is decoded ahead, and Replay's
        // own background waits until it is built.
        {app::Screen::Results,
         -1,
         1,
         3,
         {"game3_2fg.png", "resultbg.png", "Rect.png"},
         {"game3_3fg.png", "game3_1fg.png", "menusky.png", "game2_1fg.png", "stackerbg.png", "gameselectbg.png"}},
        {app::Screen::Results,
         -1,
         1,
         3,
         {"game3_3fg.png", "resultbg.png", "Rect.png"},
         {"game3_2fg.png", "game3_1fg.png", "menusky.png", "stackerbg.png", "gameselectbg.png"},
         1},
        // The last level has no Next.
        {app::Screen::Results, -1, 30, 30, {"game3_1fg.png", "Rect.png"}, {"game3_2fg.png", "game3_3fg.png"}, 1},
        {app::Screen::Game, 0, 2, 3, {"game3_3fg.png"}, {"game3_1fg.png", "game3_2fg.png", "resultbg.png"}},
        {app::Screen::LevelSelect,
         1,
         1,
         1,
         {"game1_1fg.png", "face1_1.png"},
         {"game1_2fg.png", "game3_1fg.png", "resultbg.png"}},
    };
    resetGlobals();
    ScreenFixture f;
    f.launch("en");
    eng::TextureCache& cache = f.t().stage().textures();
    for (const Step& step : walk) {
        SCOPED_TRACE(testing::Message() << "screen " << static_cast<int>(step.screen) << " game " << step.game
                                        << " level " << step.level);
        sceneflag = step.game < 0 ? 0 : step.game;
        const app::GameKeys& keys = app::gameKeys(step.game < 0 ? 0 : step.game);
        f.store().setInt(keys.currLevel, step.level);
        f.store().setInt(keys.passedLevel, step.open);
        f.store().setInt(app::kSucceed, step.won);
        f.t().stage().replaceScene(f.navigation().buildScreen(step.screen, step.game));
        f.t().step(2);
        cache.finishPreloads();
        f.t().step(1);
        for (const char* file : step.held) EXPECT_TRUE(cache.resident(file)) << file;
        for (const char* file : step.notHeld) EXPECT_FALSE(cache.resident(file)) << file;
        for (const std::string& file : cache.cachedFiles()) {
            EXPECT_EQ(file.find("_CN"), std::string::npos) << file << " in English";
        }
        EXPECT_FALSE(cache.resident("play_CN.png")) << "nor on a Chinese page";
    }
}

// A result shows one panel: the results are built after the level stored its outcome, and load
// that panel's pictures alone, from one page, and draw nothing outside their list.
TEST(PictureResidency, AResultLoadsOnlyItsOwnPanel) {
    // Drawn textures: a page, or a picture's own texture.
    struct Drawn {
        std::set<std::string> files;
        std::set<const eng::Texture*> textures;
    };
    std::function<void(const eng::Node&, Drawn&)> collect = [&](const eng::Node& node, Drawn& out) {
        for (const eng::Ref<eng::Node>& child : node.children()) {
            collect(*child, out);
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child.get());
            if (sprite == nullptr || !sprite->texture() || !sprite->isVisible()) continue;
            out.files.insert(sprite->texture()->sourceFile());
            out.textures.insert(sprite->texture()->drawTexture());
        }
    };
    for (const char* lang : {"en", "zh"}) {
        for (bool won : {true, false}) {
            SCOPED_TRACE(testing::Message() << lang << (won ? " win" : " loss"));
            resetGlobals();
            ScreenFixture f;
            f.launch(lang);
            eng::TextureCache& cache = f.t().stage().textures();
            sceneflag = 1;
            f.store().setInt(app::gameKeys(1).currLevel, 1);
            f.store().setInt(app::kSucceed, won ? 1 : 0);
            f.t().stage().replaceScene(f.navigation().buildScreen(app::Screen::Results, 1));
            f.t().step(2);
            cache.finishPreloads();
            f.t().step(1);
            const std::string zh = std::string(lang) == "zh" ? "_CN" : "";
            const std::string shown = (won ? "successbg" : "failbg") + zh + ".png";
            const std::string other = (won ? "failbg" : "successbg") + zh + ".png";
            EXPECT_TRUE(cache.resident(shown));
            EXPECT_FALSE(cache.resident(other));
            EXPECT_FALSE(cache.resident(won ? "failfg.png" : "whitenum.png"));
            Drawn drawn;
            collect(*f.t().stage().runningScene(), drawn);
            const std::vector<std::string> listed = shell::resultsPictures(won, gLanguage);
            for (const std::string& file : drawn.files) {
                EXPECT_NE(std::find(listed.begin(), listed.end(), file), listed.end())
                    << file << " is listed";
            }
            // The background is a picture of its own; everything else shares one page, and in
            // Chinese the words are on a page of their own.
            EXPECT_EQ(drawn.textures.size(), zh.empty() ? 2u : 3u);
        }
    }
}
