// Balance with keys or a controller: Enter lifts and drops, the arrows carry the shape (a press
// a small step, held a glide, Shift fine), Turn and the shoulders turn it, the bar stays near.
#include <gtest/gtest.h>

#include "balance_test_support.h"
#include "engine/menu.h"

using namespace balance;
using balance_testing::bodiesOf;
using balance_testing::openBalanceLevel;
using balance_testing::pictureOf;
using balance_testing::trayOf;
using eng::InputEvent;
using eng::Key;
using testing_support::ScreenFixture;

namespace {

void press(ScreenFixture& f, Key key, bool fine = false) {
    f.t().stage().queueEvent(InputEvent::keyPress(key, fine));
    f.t().step();
}

}  // namespace

TEST(BalanceKeyboard, EnterLiftsMidFieldArrowsCarryAndEnterDrops) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    auto shape = pictureOf(f, 0);
    press(f, Key::Activate);
    f.t().step();
    ASSERT_TRUE(layer->keyboardLifting());
    EXPECT_EQ(shape->position(), eng::Vec2(kKeyboardLiftX - kLiftOffsetX, kKeyboardLiftY));
    EXPECT_EQ(shape->opacity(), kLiftedOpacity);

    struct Step {
        Key key;
        bool fine;
        eng::Vec2 by;
    };
    const Step steps[] = {{Key::Right, false, {2, 0}},
                          {Key::Up, false, {0, 2}},
                          {Key::Left, true, {-0.5f, 0}},
                          {Key::Down, true, {0, -0.5f}}};
    for (const Step& s : steps) {
        const eng::Vec2 before = shape->position();
        press(f, s.key, s.fine);
        f.t().stage().queueEvent(InputEvent::keyRelease(s.key));
        f.t().step(2);
        EXPECT_NEAR(shape->position().x - before.x, s.by.x, 1e-3) << eng::keyName(s.key);
        EXPECT_NEAR(shape->position().y - before.y, s.by.y, 1e-3) << eng::keyName(s.key);
    }

    // Held for a second: the glide starts after a short wait, then 120 points a second.
    const float x0 = shape->position().x;
    press(f, Key::Left);
    f.t().advance(1.0f);
    f.t().stage().queueEvent(InputEvent::keyRelease(Key::Left));
    f.t().step(2);
    const float glided = x0 - shape->position().x;
    EXPECT_NEAR(glided, 2.0f + 120.0f * 0.75f, 6.0f);
    f.t().advance(0.5f);
    EXPECT_FLOAT_EQ(x0 - shape->position().x, glided) << "letting go stops it";

    press(f, Key::Turn);
    f.t().step();
    EXPECT_FLOAT_EQ(shape->rotation(), 30.0f);
    press(f, Key::Next);  // a shoulder button turns too
    f.t().step();
    EXPECT_FLOAT_EQ(shape->rotation(), 60.0f);

    const eng::Vec2 dropAt = shape->position();
    press(f, Key::Activate);
    f.t().step();
    EXPECT_FALSE(layer->keyboardLifting());
    auto moving = bodiesOf(layer->world(), b2_dynamicBody);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_NEAR(moving[0]->GetPosition().x * 32.0f, dropAt.x, 0.01f);
    EXPECT_EQ(trayOf(f)[0].type, SHAPE_PLACED);

    press(f, Key::Activate);  // the next shape is lifted where the last was dropped
    f.t().step();
    EXPECT_EQ(pictureOf(f, 1)->position(), dropAt);
}

TEST(BalanceKeyboard, WithNothingLiftedTheArrowsWalkTheBarAndRightReturnsToTheField) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    eng::Stage& stage = f.t().stage();
    press(f, Key::Up);
    ASSERT_TRUE(stage.isFocusShown());
    EXPECT_NE(dynamic_cast<eng::MenuItem*>(stage.focusedNode()), nullptr) << "a bar button";
    press(f, Key::Right);
    EXPECT_FALSE(stage.isFocusShown());
    press(f, Key::Activate);
    f.t().step();
    EXPECT_TRUE(layer->keyboardLifting()) << "Enter lifts once the focus is back in the field";
    press(f, Key::Reset);
    f.t().step();
    EXPECT_NE(f.layer<BalanceGameLayer>(), layer) << "R resets the level";
}
