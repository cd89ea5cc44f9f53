// game_player.cpp: the player.
#include "game_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "engine/menu.h"
#include "screens/game_select_layer.h"
#include "screens/page_layer.h"
#include "shell/game_registry.h"

namespace testing_support {

using namespace eng;

// The folder is the game's registered name and the level is padded to two digits, so level 3 reads
// level_03.txt. A failed load marks the test as failed but still returns, so the caller goes on
// with whatever events were read.
std::vector<ReplayEvent> loadSolution(int game, int level) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/levels/solutions/%s/level_%02d.txt", PT_SOURCE_DIR,
                  shell::gameById(game)->name, level);
    std::vector<ReplayEvent> events;
    std::string error;
    if (!loadReplay(path, events, error)) ADD_FAILURE() << error;
    return events;
}

// A screen is known by its scene's first child. With no scene or an empty one the result is an
// empty string, which matches no screen name.
std::string GamePlayer::screenName() {
    Node* s = f_.screen();
    return s && !s->children().empty() ? s->children().front()->describe() : "";
}

// The other methods advance the stage through here, which keeps the run's frame counter exact.
void GamePlayer::frame() {
    f_.t().stage().frame(kFrameTime);
    ++frames_;
}

void GamePlayer::wait(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// Began and Ended go out in separate frames, as a real tap would, so a successful press costs two
// frames and a failed one none. playLevel counts on that two.
bool GamePlayer::press(const std::string& file) {
    for (MenuItemImage* item : findAll<MenuItemImage>(f_.screen())) {
        // Buttons that exist in the tree but are not shown are passed over, since a player could
        // not tap them.
        if (item->normalImage()->fileName() != file || !shown(item)) continue;
        Vec2 c = centreOf(item);
        f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, c));
        frame();
        f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, c));
        frame();
        return true;
    }
    return false;
}

void GamePlayer::drag(float fromX, float toX, float y) {
    Stage& stage = f_.t().stage();
    stage.queueEvent(InputEvent::touch(TouchPhase::Began, 1, Vec2(fromX, y)));
    frame();
    for (int i = 1; i <= 4; ++i) {
        // Four equal steps: a drag from 380 to 200 passes 335, 290 and 245 before it ends.
        stage.queueEvent(InputEvent::touch(TouchPhase::Moved, 1, Vec2(fromX + (toX - fromX) * i / 4, y)));
        frame();
    }
    stage.queueEvent(InputEvent::touch(TouchPhase::Ended, 1, Vec2(toX, y)));
    frame();
    wait(20);  // the snap
}

// Cards count from 1, as pages do, but the card list is indexed from 0. Dragging left goes to a
// later page.
void GamePlayer::openCard(int card) {
    auto* select = f_.layer<screens::GameSelectLayer>();
    ASSERT_NE(select, nullptr) << screenName();
    // The guard ends the loop if swipes stop turning pages; the assertion after it then reports
    // the wrong page.
    for (int guard = 0; guard < 8 && select->currentPage() != card; ++guard) {
        if (select->currentPage() < card)
            drag(380, 200, 175);
        else
            drag(100, 280, 175);
    }
    ASSERT_EQ(select->currentPage(), card);
    Vec2 c = centreOf(select->card(card - 1));
    f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, c));
    frame();
    f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, c));
    frame();
}

void GamePlayer::openLevel(int level) {
    auto* pages = f_.layer<screens::PageLayer>();
    ASSERT_NE(pages, nullptr) << screenName();
    // Ten levels to a page: level 10 gives page 1 and level 11 gives page 2.
    const int page = (level - 1) / 10 + 1;
    for (int guard = 0; guard < 6 && pages->currentPage() != page; ++guard) {
        if (pages->currentPage() < page)
            drag(400, 150, 300);
        else
            drag(80, 330, 300);
    }
    ASSERT_EQ(pages->currentPage(), page);
    // Each cell carries its level number as its tag, so the tag is the level itself and not its
    // place on the page.
    Node* cell = pages->page(page - 1)->getChildByTag(level);
    ASSERT_NE(cell, nullptr);
    Vec2 c = centreOf(cell);
    f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, c));
    frame();
    f_.t().stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, c));
    frame();
}

// Runs on the level's own clock: levelFrames grows only while the game's scene is the running one,
// so time spent on the help screen does not push the solution's touches late. Running out of time
// leaves both won and lost false.
GamePlayer::Result GamePlayer::playLevel(int game, int level, const Detour& detour, double maxSeconds) {
    Result result;
    Stage& stage = f_.t().stage();
    ReplayPlayer solution(loadSolution(game, level));
    // Kept to tell the level apart from a screen pushed over it.
    Scene* gameScene = stage.runningScene();
    const std::string gameName = screenName();
    long levelFrames = 0;
    bool detourDone = false;
    const long maxFrames = static_cast<long>(maxSeconds * 60);
    while (levelFrames < maxFrames) {
        if (screenName() == "CompleteLayer") break;
        // Detours happen before the solution's first move, on the level's third frame.
        if (!detourDone && levelFrames == 3 && stage.runningScene() == gameScene) {
            detourDone = true;
            if (detour.help) {
                press("gamehelp.png");
                // press ran two frames without touching levelFrames, so they are added by hand to
                // keep the solution's timing.
                levelFrames += 2;
                EXPECT_NE(stage.runningScene(), gameScene) << "help covers the game";
                wait(90);
                EXPECT_TRUE(press(gLanguage == 1 ? "back_CN.png" : "back.png"))
                    << "the help screen's back button";
                EXPECT_EQ(stage.runningScene(), gameScene) << "and the game is back";
                continue;
            }
            if (detour.backKey) {
                f_.t().stage().queueEvent(InputEvent::keyPress(Key::Back));
                frame();
                EXPECT_NE(f_.layer<screens::PageLayer>(), nullptr) << "Back leads to the level selection";
                wait(10);
                openLevel(level);
                EXPECT_EQ(screenName(), gameName);
                // Coming back through the cell starts a new level screen, so the solution must
                // begin again from time zero. The empty detour stops the replay from leaving a
                // second time.
                return playLevel(game, level, Detour(), maxSeconds);
            }
        }
        // Read before the frame runs, so the frame in which the level gives way to another screen
        // still counts as level time.
        const bool gameRuns = stage.runningScene() == gameScene;
        // Touches are fed before the frame so that those due now are handled in it.
        if (gameRuns) solution.feed(stage, static_cast<double>(levelFrames) / 60.0);
        frame();
        if (gameRuns) ++levelFrames;
    }
    result.seconds = static_cast<double>(levelFrames) / 60.0;
    if (screenName() == "CompleteLayer") {
        result.won = f_.store().getInt("SUCCEED", 0) == 1;
        result.lost = !result.won;
        result.score = current_level_score;
    }
    return result;
}

}  // namespace testing_support
