// Faults from outside: pictures, particle files and the font missing or broken, a store file of
// random bytes, and stored values out of range. Every screen still comes up and says what is
// wrong once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sqlite3.h>
#include <sys/stat.h>

#include "../red/red_test_support.h"
#include "../screens/screen_fixture.h"
#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/store.h"
#include "screens/game_select_layer.h"
#include "screens/page_layer.h"
#include "shell/game_registry.h"

using namespace eng;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A screen together with the game number handed to buildScreen; -1 stands where the screen belongs
// to no single game.
struct Visit {
    app::Screen screen;
    int game;
};

// Both walkers below go through this list in order. The level selections are written out as games
// 0 to 2 rather than taken from app::kGameCount, so a further game needs its own entry here.
const Visit kShellScreens[] = {
    {app::Screen::MainMenu, -1},   {app::Screen::GameSelect, -1}, {app::Screen::LevelSelect, 0},
    {app::Screen::LevelSelect, 1}, {app::Screen::LevelSelect, 2}, {app::Screen::Results, -1},
};

// Builds each screen in turn and runs it for a second.
void visitAll(ScreenFixture& f, bool withGames) {
    // Each step replaces the running scene, so the caller opens a first screen before calling
    // this.
    for (const Visit& v : kShellScreens) {
        f.t().stage().replaceScene(f.navigation().buildScreen(v.screen, v.game));
        f.t().advance(1.0f);
    }
    if (!withGames) return;
    // No level is chosen here: each game starts at whatever its stored current level says, which
    // is how out-of-range values reach the game screens.
    for (int game = 0; game < app::kGameCount; ++game) {
        f.t().stage().replaceScene(f.navigation().buildScreen(app::Screen::Game, game));
        f.t().advance(2.0f);
    }
}

// Counts log lines, not mentions: each line adds 0 or 1, however often it names the file. The name
// must have ": " before it and a space after it, so a message worded otherwise is not counted.
int linesNaming(const TestStage& t, const std::string& file) {
    int n = 0;
    // ": lock.png " names lock.png and not clock.png.
    for (const auto& l : t.logLines()) n += l.find(": " + file + " ") != std::string::npos;
    return n;
}

// From the main menu through every shell screen, a second on each (with a tap in the middle
// when `tap`), as a results screen after a win of level 3 where one is shown.
void visitShellScreens(app::Navigation& navigation, TestStage& t, bool tap) {
    // The stage is still empty, so the first scene is run; the later ones replace it.
    t.stage().runWithScene(navigation.buildScreen(app::Screen::MainMenu));
    for (const Visit& v : kShellScreens) {
        // Set again before every build, so nothing an earlier screen left behind carries over. An
        // entry without a game gets sceneflag 1, so {Results, -1} is shown as game 1, while
        // {LevelSelect, 2} keeps 2.
        current_level = 3;
        sceneflag = v.game < 0 ? 1 : v.game;
        t.store().setInt(app::kSucceed, 1);
        t.stage().replaceScene(navigation.buildScreen(v.screen, v.game));
        // The tap comes before the wait, so whatever it sets off has the full second to run.
        if (tap) t.tap(240, 160);
        t.advance(1.0f);
    }
}

// Replaces the file's whole content. mt19937 gives the same sequence for the same seed on every
// platform, so a failure can be repeated with identical bytes.
void writeRandomBytes(const std::string& path, size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (size_t i = 0; i < count; ++i) out.put(static_cast<char>(rng() & 0xff));
}

}  // namespace

TEST(AssetFaults, MissingAndBrokenFilesAreNamedOnceAndNothingCrashes) {
    // The damage is done to a private copy; the real asset folder is only read.
    const std::string copy = makeTempDir("assets-copy");
    fs::copy(PT_ASSET_DIR, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Each of these must be asked for by some screen visited below, since the test wants exactly
    // one log line for each: a file nobody loads would count 0 and fail.
    const char* removed[] = {"menusky.png",    "play.png", "num.png",       "lock.png",
                             "particle.plist", "Dom.ttf",  "yellownum.png", "gamemenubg.png"};
    for (const char* file : removed) fs::remove(copy + "/" + file);
    const char* broken[] = {"gameselectbg.png", "transbg.png", "touchparticle.plist", "clock.png"};
    unsigned seed = 1;
    // Seeds 1 to 4, so that no two files hold the same bytes.
    for (const char* file : broken) writeRandomBytes(copy + "/" + file, 300, seed++);

    resetGlobals();
    {
        // Declared before the stage and so destroyed after it: the scenes never outlive the
        // navigation that built them. The block also ends both before the folder is removed.
        shell::ShellNavigation navigation(shell::games());
        TestStage damaged(copy);
        visitShellScreens(navigation, damaged, false);
        // The same stage goes on, so a file already reported by a shell screen must not be
        // reported again by a game.
        for (int game = 0; game < app::kGameCount; ++game) {
            damaged.stage().replaceScene(navigation.buildScreen(app::Screen::Game, game));
            damaged.advance(1.0f);
        }
        EXPECT_NE(damaged.stage().runningScene(), nullptr);
        for (const char* file : removed) {
            // Exactly one: 0 would mean a silent failure, 2 a message repeated by a later screen.
            EXPECT_EQ(linesNaming(damaged, file), 1) << file;
        }
        // touchparticle.plist is damaged as well but left out of this count.
        for (const char* file : {"gameselectbg.png", "transbg.png", "clock.png"}) {
            EXPECT_EQ(linesNaming(damaged, file), 1) << file;
        }
        EXPECT_TRUE(damaged.stage().textures().missingFiles().count("menusky.png"));
        EXPECT_TRUE(damaged.screenshot(copy + "/frame.png")) << "a frame with placeholders still draws";
    }
    removeTree(copy);
}

TEST(AssetFaults, FifosAndFoldersInPlaceOfAssetsAreRefusedWithoutWaiting) {
    const std::string copy = makeTempDir("assets-copy");
    fs::copy(PT_ASSET_DIR, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // No process ever writes into these FIFOs: opening one for reading the plain way waits forever.
    const char* fifos[] = {"menufg.png", "particle.plist", "Dom.ttf"};
    for (const char* file : fifos) {
        // The original has to go first, because mkfifo fails on a path that already exists.
        fs::remove(copy + "/" + file);
        ASSERT_EQ(mkfifo((copy + "/" + file).c_str(), 0644), 0) << file;
    }
    const char* folders[] = {"star.png", "touchparticle.plist"};
    for (const char* file : folders) {
        fs::remove(copy + "/" + file);
        fs::create_directory(copy + "/" + file);
    }
    resetGlobals();
    {
        shell::ShellNavigation navigation(shell::games());
        TestStage damaged(copy);
        visitShellScreens(navigation, damaged, true);
        for (const char* file : {"menufg.png", "particle.plist", "Dom.ttf", "star.png"}) {
            EXPECT_EQ(linesNaming(damaged, file), 1) << file;
        }
        int saidWhy = 0;
        for (const auto& l : damaged.logLines()) saidWhy += l.find("not a regular file") != std::string::npos;
        // A lower bound: menufg.png, star.png and particle.plist make three, and the font is not
        // counted on to give this reason.
        EXPECT_GE(saidWhy, 3) << "the pictures and the particle file say why they were refused";
    }
    removeTree(copy);
}

TEST(StoreFaults, AStoreFileOfRandomBytesIsMovedAsideAndTheGameStartsFresh) {
    const std::string data = makeTempDir("data");
    writeRandomBytes(data + "/progress.db", 4096, 7);
    resetGlobals();
    {
        ScreenFixture f(data);
        f.launch();
        EXPECT_FALSE(f.store().getBool(app::kMusicOn));
        bool said = false;
        for (const auto& l : f.t().logLines()) said = said || l.find("progress.db") != std::string::npos;
        EXPECT_TRUE(said) << "the log says what happened to the file";
        // Set, flush, then restart: the value can only come back if the replacement file is a
        // working store.
        f.store().setBool(app::kSoundOn, true);
        EXPECT_TRUE(f.store().flush());
        f.restart();
        EXPECT_TRUE(f.store().getBool(app::kSoundOn)) << "the fresh store keeps what was flushed";
    }
    // Counted after the fixture is gone. Exactly one copy also shows that the restart did not move
    // the fresh store aside in its turn.
    int brokenCopies = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        brokenCopies += entry.path().filename().string().find("broken") != std::string::npos;
    }
    EXPECT_EQ(brokenCopies, 1) << "the unreadable file is kept aside, not deleted";
    removeTree(data);
}

TEST(StoreFaults, AStoreLockedAtStartUpIsMergedLaterAndNeverLowersProgress) {
    const std::string data = makeTempDir("data");
    {
        // The block closes this store before the lock is taken; an open connection could get in
        // its way.
        Store store(data + "/progress.db");
        store.setInt("RED_PASSED_LEVEL", 10);
        store.setInt("RED_BESTSCORE_1", 999);
        ASSERT_TRUE(store.flush());
    }
    // Another program (a backup tool, a second copy of the game) holds the file locked.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data + "/progress.db").c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement
    // that touches the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    resetGlobals();
    {
        ScreenFixture f(data);
        f.launch();
        EXPECT_EQ(f.store().getInt("RED_PASSED_LEVEL"), 0) << "nothing could be read";
        // A first win as this session sees it: level 1 opens level 2, best 996 or so.
        red_testing::clearLevel(red_testing::openRedLevel(f, 1));
        // Only the stored result matters here, so hardly any frames are drawn. The emptied level
        // is won within the 3.5 seconds.
        f.t().setDrawEvery(1000);
        f.t().advance(3.5f);
        ASSERT_EQ(f.store().getInt(app::kSucceed), 1);
        ASSERT_EQ(f.store().getInt("RED_PASSED_LEVEL"), 2);

        // The lock has to be released before the flush, which is the session's chance to read the
        // old progress and write its own.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        other = nullptr;
        EXPECT_TRUE(f.store().flush());
        // The session holds level 2 and the disk 10, and the larger stays. The best score goes the
        // same way, 999 over about 996, while the new win's outcome is kept from the session.
        EXPECT_EQ(f.store().getInt("RED_PASSED_LEVEL"), 10) << "the session now sees the progress on disk";
        // Reading again after a restart shows that the merged values are in the file and not just
        // in memory.
        f.restart();
        EXPECT_EQ(f.store().getInt("RED_PASSED_LEVEL"), 10);
        EXPECT_EQ(f.store().getInt("RED_BESTSCORE_1"), 999);
        EXPECT_EQ(f.store().getInt(app::kSucceed), 1);
    }
    if (other != nullptr) sqlite3_close(other);
    removeTree(data);
}

TEST(StoreFaults, ValuesOutOfRangeStillShowSensibleScreens) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> values;
    };
    // Levels and pages count from 1, so 0 is the nearest wrong value below. A score of 2000000000
    // still fits a 32-bit int, but adding a second one like it would not.
    const Case cases[] = {
        {"negative pages and levels",
         {{"CURR_PAGE", -5},
          {"STACK_CURR_PAGE", -1},
          {"RED_PASSED_LEVEL", -3},
          {"LIGHT_CURR_LEVEL", -7},
          {"STACK_CURR_LEVEL", 0}}},
        {"huge pages and levels",
         {{"CURR_PAGE", 99},
          {"RED_CURR_PAGE", 50},
          {"LIGHT_CURR_PAGE", 1000000},
          {"STACK_PASSED_LEVEL", 9999},
          {"RED_CURR_LEVEL", 9999},
          {"STACK_CURR_LEVEL", 31}}},
        {"wild scores",
         {{"STACK_PASSED_LEVEL", 31},
          {"STACK_BESTSCORE_1", 2000000000},
          {"STACK_BESTSCORE_2", -2000000000},
          {"LIGHT_BESTSCORE_1", 99999},
          {"LIGHT_PASSED_LEVEL", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        // A new fixture for each case, so that one case's values do not leak into the next.
        ScreenFixture f;
        // Stored before any screen opens, so that every screen meets the bad values while it is
        // being built.
        for (const auto& [key, value] : c.values) f.store().setInt(key, value);
        f.open(app::Screen::MainMenu);
        visitAll(f, true);
        f.open(app::Screen::GameSelect);
        auto* select = f.layer<screens::GameSelectLayer>();
        ASSERT_NE(select, nullptr);
        EXPECT_GE(select->currentPage(), 1);
        EXPECT_LE(select->currentPage(), 4);
        for (int game = 0; game < app::kGameCount; ++game) {
            f.open(app::Screen::LevelSelect, game);
            auto* pages = f.layer<screens::PageLayer>();
            ASSERT_NE(pages, nullptr);
            EXPECT_GE(pages->currentPage(), 1);
            // The upper limit is the game's own page count, unlike the fixed 4 of the game
            // selection.
            EXPECT_LE(pages->currentPage(), shell::gameById(game)->pages);
            // currentPage counts from 1 and page() from 0, so page 1 is page(0). 240 is the middle
            // of the 480-point wide screen.
            EXPECT_NEAR(pages->page(pages->currentPage() - 1)->position().x, 240, 0.01)
                << "the shown page is centred";
        }
    }
}
