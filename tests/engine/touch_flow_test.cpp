// Touches in flight when the screen changes, when a finger's end is lost, and while the game is
// in the background: every screen hears a touch end, and no input arrives while paused.
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/menu.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

class TouchLog : public Layer {
public:
    TouchLog() { setTouchEnabled(true); }
    void touchesBegan(const TouchSet& t) override { record('b', t); }
    void touchesMoved(const TouchSet& t) override { record('m', t); }
    void touchesEnded(const TouchSet& t) override { record('e', t); }
    void touchesCancelled(const TouchSet& t) override { record('c', t); }
    /// One letter and finger id per touch: "b1 m1 c1".
    std::string events;

private:
    void record(char phase, const TouchSet& touches) {
        for (const Touch& t : touches) {
            if (!events.empty()) events += ' ';
            events += phase + std::to_string(t.id);
        }
    }
};

struct Screen {
    Ref<Scene> scene = Scene::create();
    Ref<TouchLog> layer = std::make_shared<TouchLog>();
    Ref<MenuItemImage> button;
    Screen() { scene->addChild(layer); }
};

// A screen with a button centred at (100, 100).
Screen withButton(TestStage& t) {
    writePng(t.assetDir(), "button.png", 80, 40, {200, 0, 0, 255});
    writePng(t.assetDir(), "button_focus.png", 80, 40, {0, 200, 0, 255});
    Screen s;
    auto menu = Menu::create();
    s.button = MenuItemImage::create("button.png", "button_focus.png");
    s.button->setPosition(100, 100);
    menu->addChild(s.button);
    s.layer->addChild(menu);
    return s;
}

}  // namespace

TEST(TouchFlow, AScreenThatLeavesOrIsCoveredHearsItsTouchesCancelled) {
    enum class Change { Replace, Push, Pop };
    const Change changes[] = {Change::Replace, Change::Push, Change::Pop};
    for (Change change : changes) {
        SCOPED_TRACE(static_cast<int>(change));
        TestStage t;
        Screen below = withButton(t);
        Screen first = withButton(t);
        if (change == Change::Pop) {
            t.stage().runWithScene(below.scene);
            t.stage().pushScene(first.scene);
            t.step();
        } else {
            t.stage().runWithScene(first.scene);
        }
        t.down(300, 200, 1);  // a drag on the screen
        t.move(320, 200, 1);
        t.down(100, 100, 2);  // a finger pressing the button
        ASSERT_TRUE(first.button->isSelected());

        Screen next = withButton(t);
        if (change == Change::Replace) t.stage().replaceScene(next.scene);
        if (change == Change::Push) t.stage().pushScene(next.scene);
        if (change == Change::Pop) t.stage().popScene();
        t.step();
        EXPECT_EQ(first.layer->events, "b1 m1 c1") << "the drag ended at its last point";
        EXPECT_FALSE(first.button->isSelected());

        // The fingers lift on the new screen: nothing there began, so nothing ends there.
        Screen& shown = change == Change::Pop ? below : next;
        t.up(320, 200, 1);
        t.up(100, 100, 2);
        EXPECT_EQ(shown.layer->events, "");
        t.down(200, 200, 1);
        EXPECT_EQ(shown.layer->events, "b1") << "the next touch with the same id is new";
    }
}

TEST(TouchFlow, ACoveredScreenStartsAfreshWhenUncovered) {
    TestStage t;
    Screen game = withButton(t);
    t.stage().runWithScene(game.scene);
    t.down(300, 200, 1);
    Screen help;
    t.stage().pushScene(help.scene);
    t.step();
    t.tap(240, 160, 1);
    t.stage().popScene();
    t.step();
    t.down(250, 100, 1);
    t.up(250, 100, 1);
    EXPECT_EQ(game.layer->events, "b1 c1 b1 e1");
}

TEST(TouchFlow, AFingerWhoseEndWasLostIsCancelledBeforeItBeginsAgain) {
    TestStage t;
    Screen s = withButton(t);
    t.stage().runWithScene(s.scene);
    t.down(300, 200, 1);
    t.move(310, 200, 1);
    t.down(200, 100, 1);  // no up came for the first touch
    t.up(200, 100, 1);
    EXPECT_EQ(s.layer->events, "b1 m1 c1 b1 e1");
}

TEST(TouchFlow, NoInputReachesAScreenWhileTheGameIsPaused) {
    TestStage t;
    Screen s = withButton(t);
    int presses = 0;
    s.button->setHandler([&](MenuItem*) { ++presses; });
    int backs = 0;
    struct Keys : TouchLog {
        int* backs = nullptr;
        void keyBackClicked() override { ++*backs; }
    };
    auto keys = std::make_shared<Keys>();
    keys->backs = &backs;
    keys->setKeypadEnabled(true);
    s.scene->addChild(keys);
    t.stage().runWithScene(s.scene);

    t.down(300, 200, 1);
    t.down(100, 100, 2);
    // Queued before the pause, dispatched by no frame yet.
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 2, Vec2(100, 100)));
    t.stage().pause();
    EXPECT_EQ(s.layer->events, "b1 c1") << "the pause ended the drag";
    EXPECT_FALSE(s.button->isSelected());
    t.tap(100, 100, 3);
    t.tap(300, 200, 4);
    t.key(Key::Back);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(s.layer->events, "b1 c1");

    t.stage().resume();
    t.up(300, 200, 4);  // began in the background: nothing to end
    t.tap(100, 100, 3);
    t.tap(300, 200, 4);
    t.key(Key::Back);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(s.layer->events, "b1 c1 b4 e4");
}
