// screen_fixture.h: a headless game with the real generated assets and a store file in a fresh
// data folder, started the way the shell starts it.
#pragma once

#include <memory>
#include <string>

#include "app/globals.h"
#include "app/navigation.h"
#include "engine/layer.h"
#include "shell/application.h"
#include "shell/shell_navigation.h"
#include "support/fixture_games.h"
#include "support/node_query.h"
#include "support/test_stage.h"

namespace testing_support {

class ScreenFixture {
public:
    /// `width` x `height`: the headless surface in pixels.
    explicit ScreenFixture(std::string dataDir = "", int width = eng::HeadlessBackend::kDefaultWidth,
                           int height = eng::HeadlessBackend::kDefaultHeight)
        : dataDir_(std::move(dataDir)), width_(width), height_(height) {
        if (dataDir_.empty()) {
            dataDir_ = makeTempDir("data");
            ownsDataDir_ = true;
        }
        start();
    }
    ~ScreenFixture() {
        application_.reset();
        game_.reset();
        if (ownsDataDir_) removeTree(dataDir_);
    }

    /// Ends this run (unflushed writes are lost, as when the process dies) and starts a new one
    /// on the same data folder.
    void restart() {
        application_.reset();
        game_.reset();
        start();
    }

    /// Runs the start-up sequence: language, preloads, music, main menu.
    void launch(const std::string& lang = "en") {
        // Kept: its navigation over every game is the one in use while it lives.
        application_ = std::make_unique<shell::Application>(shell::LaunchSettings{lang, ""});
        application_->applicationDidFinishLaunching();
        t().step();
    }
    /// Opens a screen directly (after start-up's preloads are skipped).
    void open(app::Screen screen, int game = -1) {
        t().stage().runWithScene(navigation().buildScreen(screen, game));
        t().step();
    }

    TestStage& t() { return *game_; }
    /// The launched application's navigation, or before a launch the one over the fixture's games:
    /// it builds the screens `open` shows.
    app::Navigation& navigation() { return application_ ? application_->navigation() : navigation_; }
    eng::Store& store() { return game_->store(); }
    eng::Node* screen() { return game_->stage().runningScene(); }
    /// The running screen's layer, or null.
    template <class T>
    T* layer() {
        eng::Node* s = screen();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front().get());
    }
    void tapNode(const eng::Node* n) {
        eng::Vec2 c = centreOf(n);
        game_->tap(c.x, c.y);
    }
    const std::string& dataDir() const { return dataDir_; }

private:
    void start() {
        game_ = std::make_unique<TestStage>(PT_ASSET_DIR, dataDir_ + "/progress.db", width_, height_);
    }

    shell::ShellNavigation navigation_{fixtureGames()};
    std::string dataDir_;
    int width_;
    int height_;
    bool ownsDataDir_ = false;
    std::unique_ptr<TestStage> game_;
    std::unique_ptr<shell::Application> application_;
};

/// Resets the globals a previous test may have left.
inline void resetGlobals() {
    sceneflag = -1;
    current_level = 0;
    current_level_score = 0;
    gLanguage = 0;
}

}  // namespace testing_support
