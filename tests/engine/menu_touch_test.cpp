// Menus claim the touches that begin on their items; every other touch reaches the layers.
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/menu.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

// Keeps what reaches the layer, one vector entry per call and not per finger, so a size counts
// deliveries: two fingers in one set add one entry holding two touches.
class TouchLayer : public Layer {
public:
    void touchesBegan(const TouchSet& t) override { began.push_back(t); }
    void touchesMoved(const TouchSet& t) override { moved.push_back(t); }
    void touchesEnded(const TouchSet& t) override { ended.push_back(t); }
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
    std::vector<TouchSet> began, moved, ended;
    int backs = 0, menus = 0;
};

// The button's handler adds to presses through a reference to this struct, so it must outlive the
// taps and stay where build() filled it.
struct MenuScreen {
    Ref<TouchLayer> layer;
    Ref<MenuItemImage> button;
    int presses = 0;
};

// A 40 x 20 point button centred at (100, 100).
void build(TestStage& t, MenuScreen& s) {
    // The pictures have two pixels to a point, so the button covers x 80 to 120 and y 90 to 110.
    // The coordinates in the tests rely on these bounds.
    writePng(t.assetDir(), "button.png", 80, 40, {200, 0, 0, 255});
    writePng(t.assetDir(), "button_focus.png", 80, 40, {0, 200, 0, 255});
    auto scene = Scene::create();
    s.layer = std::make_shared<TouchLayer>();
    // Touches are switched on here, so an empty touch record in a test means the menu kept the
    // finger and not that the layer was deaf to it.
    s.layer->setTouchEnabled(true);
    s.layer->setKeypadEnabled(true);
    scene->addChild(s.layer);
    auto menu = Menu::create();
    s.button = MenuItemImage::create("button.png", "button_focus.png", [&s](MenuItem*) { ++s.presses; });
    s.button->setPosition(100, 100);
    menu->addChild(s.button);
    s.layer->addChild(menu);
    t.stage().runWithScene(scene);
}

}  // namespace

TEST(MenuTouch, ATouchThatBeginsOnAnItemBelongsToTheMenu) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    t.down(105, 102);
    EXPECT_TRUE(s.button->isSelected());
    EXPECT_EQ(s.button->shownImage(), s.button->pressedImage());
    t.move(300, 200);  // slides off: no longer pressed
    EXPECT_FALSE(s.button->isSelected());
    // Sliding off suspends the press without ending the claim: the finger returns to a point 10
    // and 5 points from the centre, and lifting it there still fires.
    t.move(110, 95);
    t.up(110, 95);
    EXPECT_EQ(s.presses, 1);
    EXPECT_FALSE(s.button->isSelected());
    EXPECT_TRUE(s.layer->began.empty() && s.layer->moved.empty() && s.layer->ended.empty())
        << "the screen's own handlers never see a touch the menu claimed";
}

TEST(MenuTouch, EndingOffTheItemDoesNotFire) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    t.down(100, 100);
    t.move(200, 200);
    // The menu keeps its claim on a finger that lifts 100 points away, so no press fires and the
    // layer gets no end either.
    t.up(200, 200);
    EXPECT_EQ(s.presses, 0);
    EXPECT_TRUE(s.layer->ended.empty());
}

TEST(MenuTouch, OtherTouchesReachTheLayerAsSets) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    // Two fingers down in the same frame form one set; the one on the button is claimed.
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, Vec2(300, 200)));
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 2, Vec2(350, 50)));
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 3, Vec2(100, 100)));
    // Queued events wait for this step, which delivers all three together.
    t.step();
    ASSERT_EQ(s.layer->began.size(), 1u);
    ASSERT_EQ(s.layer->began[0].size(), 2u);
    EXPECT_EQ(s.layer->began[0][0].id, 1);
    EXPECT_EQ(s.layer->began[0][1].id, 2);
    t.move(310, 190, 1);
    ASSERT_EQ(s.layer->moved.size(), 1u);
    EXPECT_EQ(s.layer->moved[0][0].previousLocation, Vec2(300, 200));
    EXPECT_EQ(s.layer->moved[0][0].startLocation, Vec2(300, 200));
    t.up(310, 190, 1);
    // Finger 3 came down together with the two unclaimed ones, yet its claim stands by itself:
    // lifting on the button fires.
    t.up(100, 100, 3);
    EXPECT_EQ(s.presses, 1);
    ASSERT_EQ(s.layer->ended.size(), 1u) << "only finger 1's end reached the layer";
}

TEST(MenuTouch, HiddenItemsAndHiddenMenusDoNotClaim) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    s.button->setVisible(false);
    t.tap(100, 100);
    EXPECT_EQ(s.presses, 0);
    EXPECT_EQ(s.layer->began.size(), 1u);
    // The button is shown again first, so that the hidden menu alone accounts for the second
    // refusal. The layer's count goes from 1 to 2 as that tap falls through too.
    s.button->setVisible(true);
    s.button->parent()->setVisible(false);
    t.tap(100, 100);
    EXPECT_EQ(s.presses, 0);
    EXPECT_EQ(s.layer->began.size(), 2u);
}

TEST(MenuTouch, ToggleShowsTheOtherItemThenCallsItsHandler) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    auto on = MenuItemImage::create("button.png", "button_focus.png");
    auto off = MenuItemImage::create("button_focus.png", "button.png");
    // 99 is no index of a two-item toggle, so a handler that never ran cannot pass for one.
    size_t seen = 99;
    // Declared before create() because the handler captures the variable by reference and reads it
    // when tapped; by then it holds the toggle.
    Ref<MenuItemToggle> toggle;
    toggle = MenuItemToggle::create({on, off}, [&](MenuItem*) { seen = toggle->selectedIndex(); });
    toggle->setPosition(300, 100);
    s.button->parent()->addChild(toggle);
    t.tap(300, 100);
    EXPECT_EQ(seen, 1u) << "the handler sees the item already switched";
    EXPECT_EQ(toggle->selectedItem(), off.get());
    // A second tap wraps from index 1 back to 0.
    t.tap(300, 100);
    EXPECT_EQ(toggle->selectedItem(), on.get());
}

TEST(MenuTouch, KeysReachKeypadLayers) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    t.key(Key::Back);
    t.key(Key::Menu);
    t.key(Key::Back);
    EXPECT_EQ(s.layer->backs, 2);
    EXPECT_EQ(s.layer->menus, 1);
    s.layer->setKeypadEnabled(false);
    t.key(Key::Back);
    EXPECT_EQ(s.layer->backs, 2);
}

TEST(MenuTouch, AHandlerThatReplacesTheSceneIsSafe) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    // This handler takes the place of the counting one and sends away the scene that holds the
    // button while the button's own press is being handled.
    s.button->setHandler([&](MenuItem*) { t.stage().replaceScene(Scene::create()); });
    t.tap(100, 100);
    // With the test's references gone, nothing here keeps the old layer and button alive during
    // the next two frames.
    s.layer.reset();
    s.button.reset();
    t.step(2);
    EXPECT_EQ(t.stage().runningScene()->children().size(), 0u);
}

TEST(MenuTouch, AButtonFollowsOneFingerAndFiresOnce) {
    // Finger 2 lands on the button while finger 1 holds it; the fingers lift in either order.
    struct Case {
        const char* name;
        bool together;     ///< both downs in one touch set, both ups in one
        bool secondFirst;  ///< finger 2 lifts first
    };
    const Case cases[] = {
        {"two fingers land and lift together", true, false},
        {"the second finger lifts first", false, true},
        {"the first finger lifts first", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestStage t;
        MenuScreen s;
        build(t, s);
        if (c.together) {
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, Vec2(100, 100)));
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 2, Vec2(104, 102)));
            t.step();
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, Vec2(100, 100)));
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 2, Vec2(104, 102)));
            t.step();
        } else {
            t.down(100, 100, 1);
            t.down(104, 102, 2);
            t.move(106, 100, 2);
            // In the second case finger 2 lifts at (106, 100) with no press, and finger 1 then
            // fires at (100, 100). In the third, finger 1 fires first and the lift of finger 2
            // adds nothing.
            t.up(c.secondFirst ? 106 : 100, 100, c.secondFirst ? 2 : 1);
            EXPECT_EQ(s.presses, c.secondFirst ? 0 : 1) << "only the first finger presses";
            EXPECT_EQ(s.button->isSelected(), c.secondFirst) << "the first finger still holds it";
            t.up(c.secondFirst ? 100 : 106, 100, c.secondFirst ? 1 : 2);
        }
        EXPECT_EQ(s.presses, 1);
        EXPECT_FALSE(s.button->isSelected());
        EXPECT_TRUE(s.layer->began.empty() && s.layer->ended.empty()) << "the menu kept both fingers";
        // A fresh finger shows that neither earlier one still holds the button.
        t.tap(100, 100, 3);
        EXPECT_EQ(s.presses, 2) << "the next finger presses again";
    }
}

TEST(MenuTouch, NothingElseFiresOnAScreenThatIsLeaving) {
    TestStage t;
    MenuScreen s;
    build(t, s);
    // A second menu, as a panel with its own buttons has one.
    auto other = Menu::create();
    int otherPresses = 0;
    auto leave = MenuItemImage::create("button.png", "button_focus.png", [&](MenuItem*) { ++otherPresses; });
    leave->setPosition(300, 100);
    other->addChild(leave);
    s.layer->addChild(other);
    s.button->setHandler([&](MenuItem*) {
        ++s.presses;
        t.stage().replaceScene(Scene::create());
    });
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, Vec2(100, 100)));
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 2, Vec2(300, 100)));
    t.step();
    // Both ends go out in one step, finger 1 first. Its handler replaces the scene, so the end of
    // finger 2 must not fire the other button, even though it lies right on it.
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, Vec2(100, 100)));
    t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 2, Vec2(300, 100)));
    t.step();
    EXPECT_EQ(s.presses, 1);
    EXPECT_EQ(otherPresses, 0) << "the first handler already sent the screen away";
}
