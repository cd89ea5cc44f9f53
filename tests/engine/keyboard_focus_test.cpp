// Keyboard focus on the stage: a focus key shows a frame on a target, arrows move it, Enter taps
// the focused target through the input queue, a touch hides the frame, a new screen starts at its
// first target.
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::Rgba;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

// Drives the stage with keys and taps and checks which node has the focus, what gets pressed and
// where the frame is drawn. Most tests call build() for a common screen of two visible buttons, a
// hidden one and a picture, then send keys. This layer sits behind the menu and records only the
// touches that reach it, which shows whether a button claimed a tap or let it through. The first
// key merely reveals the focus, so tests spend one key on that before they expect a move or a
// press.
class TapLayer : public Layer {
public:
    void touchesEnded(const TouchSet& t) override {
        for (const Touch& touch : t) taps.push_back(touch.location);
    }
    std::vector<Vec2> taps;
};

// Two buttons side by side (left at (100, 200), right at (300, 200)), a hidden one and a focusable
// picture below (at (200, 80)); each button counts its presses.
struct Screen {
    Ref<Scene> scene;
    Ref<TapLayer> layer;
    Ref<MenuItemImage> left, right, hidden;
    Ref<Sprite> picture;
    // Counted by the button callbacks, which hold a reference to this struct; it must stay in
    // place for as long as the buttons can be pressed.
    int leftPresses = 0, rightPresses = 0, hiddenPresses = 0;
};

// Writes the pictures before the items that load them are created, and ends with one step so that
// the screen is running when a test sends its first key. The buttons are 40 x 20 points and the
// picture is 60 x 30.
void build(TestStage& t, Screen& s) {
    writePng(t.assetDir(), "button.png", 80, 40, {200, 0, 0, 255});
    writePng(t.assetDir(), "button_focus.png", 80, 40, {0, 200, 0, 255});
    writePng(t.assetDir(), "card.png", 120, 60, {0, 0, 200, 255});
    s.scene = Scene::create();
    s.layer = std::make_shared<TapLayer>();
    // Without this the layer would get no touches, and the empty taps list in the Enter test would
    // prove nothing.
    s.layer->setTouchEnabled(true);
    s.scene->addChild(s.layer);
    auto menu = Menu::create();
    s.left = MenuItemImage::create("button.png", "button_focus.png", [&s](MenuItem*) { ++s.leftPresses; });
    s.left->setPosition(100, 200);
    s.right = MenuItemImage::create("button.png", "button_focus.png", [&s](MenuItem*) { ++s.rightPresses; });
    s.right->setPosition(300, 200);
    s.hidden =
        MenuItemImage::create("button.png", "button_focus.png", [&s](MenuItem*) { ++s.hiddenPresses; });
    s.hidden->setPosition(200, 280);
    s.hidden->setVisible(false);
    menu->addChild(s.left);
    menu->addChild(s.right);
    menu->addChild(s.hidden);
    s.layer->addChild(menu);
    s.picture = Sprite::create("card.png");
    s.picture->setPosition(200, 80);
    // A plain sprite is not a focus target by itself; this makes it one.
    s.picture->setFocusable(true);
    s.layer->addChild(s.picture);
    t.stage().runWithScene(s.scene);
    t.step();
}

// The limits keep the frame apart from the screen's own colours: the buttons' red reaches only
// 200, and the green and blue pictures have no red at all.
bool isFocusYellow(const Rgba& p) { return p.r > 230 && p.g > 190 && p.b < 110; }

}  // namespace

TEST(KeyboardFocus, TargetsAreTheVisibleButtonsAndFocusableNodes) {
    TestStage t;
    Screen s;
    build(t, s);
    std::vector<Ref<Node>> targets = t.stage().focusTargets();
    // The hidden button is left out, and the rest come in reading order: the upper row from left
    // to right, then the picture below.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], s.left);
    EXPECT_EQ(targets[1], s.right);
    EXPECT_EQ(targets[2], s.picture);
    s.left->setEnabled(false);
    EXPECT_EQ(t.stage().focusTargets().size(), 2u) << "a disabled button is skipped";
    // Centred at x 600 the picture spans 570..630, wholly beyond the 480 point width of the stage.
    s.picture->setPosition(600, 80);
    EXPECT_EQ(t.stage().focusTargets().size(), 1u) << "a node off the screen is skipped";
}

TEST(KeyboardFocus, TheFirstKeyShowsTheFocusAndArrowsMoveIt) {
    TestStage t;
    Screen s;
    build(t, s);
    EXPECT_FALSE(t.stage().isFocusShown());
    EXPECT_EQ(t.stage().focusedNode(), nullptr);
    t.key(Key::Right);
    EXPECT_TRUE(t.stage().isFocusShown());
    EXPECT_EQ(t.stage().focusedNode(), s.left.get()) << "the first key only shows where the focus is";
    t.key(Key::Right);
    EXPECT_EQ(t.stage().focusedNode(), s.right.get());
    t.key(Key::Down);
    EXPECT_EQ(t.stage().focusedNode(), s.picture.get());
    // The picture is the last of the three targets, so Next goes round to the left button and
    // Previous comes back the same way.
    t.key(Key::Next);
    EXPECT_EQ(t.stage().focusedNode(), s.left.get()) << "Tab wraps to the first target";
    t.key(Key::Previous);
    EXPECT_EQ(t.stage().focusedNode(), s.picture.get());
    EXPECT_EQ(s.leftPresses + s.rightPresses, 0) << "moving presses nothing";
}

TEST(KeyboardFocus, EnterTapsTheFocusedTargetThroughTheQueue) {
    TestStage t;
    Screen s;
    build(t, s);
    t.key(Key::Activate);  // shows the focus on the left button
    EXPECT_EQ(s.leftPresses, 0);
    t.key(Key::Activate);
    EXPECT_EQ(s.leftPresses, 1);
    EXPECT_TRUE(s.layer->taps.empty()) << "the menu claimed the tap";
    t.key(Key::Right);
    t.key(Key::Activate);
    EXPECT_EQ(s.rightPresses, 1);
    t.key(Key::Down);
    t.key(Key::Activate);
    // The two button taps before this one left no entry, so the single tap recorded is the one on
    // the picture.
    ASSERT_EQ(s.layer->taps.size(), 1u) << "a focusable picture gets a real tap on its centre";
    EXPECT_FLOAT_EQ(s.layer->taps[0].x, 200.0f);
    EXPECT_FLOAT_EQ(s.layer->taps[0].y, 80.0f);
    EXPECT_EQ(s.hiddenPresses, 0);
}

TEST(KeyboardFocus, TheFrameIsDrawnAroundTheFocusAndATouchHidesIt) {
    TestStage t;
    Screen s;
    build(t, s);
    // The left button spans 80..120 x 190..210; its bright frame band lies 1 to 3 points above it.
    const float frameX = 100.0f;
    // The button's top edge is at 210 and the band covers 211..213, so 2 points above the edge is
    // the middle of the band.
    const float frameY = 210.0f + 2.0f;
    EXPECT_FALSE(isFocusYellow(t.pixelAtPoint(frameX, frameY)));
    t.key(Key::Down);
    t.step();
    EXPECT_TRUE(isFocusYellow(t.pixelAtPoint(frameX, frameY)));
    // The right button stands at the same height, so the same y would hit its frame if it had one.
    EXPECT_FALSE(isFocusYellow(t.pixelAtPoint(300.0f, frameY))) << "only the focused button has a frame";
    // An empty spot: no button or picture covers (400, 300), so the touch itself hides the frame,
    // not a press.
    t.tap(400, 300);
    t.step();
    EXPECT_FALSE(t.stage().isFocusShown());
    EXPECT_FALSE(isFocusYellow(t.pixelAtPoint(frameX, frameY)));
}

TEST(KeyboardFocus, ANewScreenStartsAtItsFirstTargetWhileTheKeyboardIsInUse) {
    TestStage t;
    Screen first;
    build(t, first);
    // Brings the keyboard into use before the switch; the new scene is expected to show its focus
    // without another key.
    t.key(Key::Next);
    Screen second;
    second.scene = Scene::create();
    auto menu = Menu::create();
    second.right = MenuItemImage::create("button.png", "button_focus.png", nullptr);
    second.right->setPosition(400, 60);
    second.left = MenuItemImage::create("button.png", "button_focus.png", nullptr);
    second.left->setPosition(80, 60);
    // The right button is added first, so a focus that followed the order of adding would land on
    // the wrong one.
    menu->addChild(second.right);
    menu->addChild(second.left);
    second.scene->addChild(menu);
    t.stage().replaceScene(second.scene);
    t.step();
    EXPECT_TRUE(t.stage().isFocusShown());
    EXPECT_EQ(t.stage().focusedNode(), second.left.get());
}

TEST(KeyboardFocus, PressableAtFindsButtonsAndFocusableNodesOnly) {
    TestStage t;
    Screen s;
    build(t, s);
    struct Case {
        float x, y;
        bool pressable;
    };
    // The left button spans 80..120 x 190..210, so (119, 209) is just inside its corner. (200,
    // 200) falls in the gap between the buttons, where only the touch layer lies, and that does
    // not count as pressable.
    const Case cases[] = {{100, 200, true}, {119, 209, true},  {300, 200, true},
                          {200, 80, true},  {200, 200, false}, {200, 280, false} /* hidden */,
                          {10, 10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.stage().isPressableAt(Vec2(c.x, c.y)), c.pressable) << c.x << ", " << c.y;
    }
}
