// Lifting, dragging, turning with a second finger and dropping, through real touches.
#include <gtest/gtest.h>

#include "balance_test_support.h"

using namespace balance;
using balance_testing::bodiesOf;
using balance_testing::openBalanceLevel;
using balance_testing::pictureOf;
using balance_testing::trayOf;
using testing_support::ScreenFixture;

// Follows one shape from lift to drop. The picture sits 100 points left of the finger, so a touch
// at x 300 shows it at 200. Opacity 152 marks it as lifted and 255 as released.
TEST(BalanceTouch, ATouchLiftsTheWaitingShapeBesideTheFingerAndTheLiftDropsIt) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    auto t2 = pictureOf(f, 0);
    f.t().down(300, 200);
    EXPECT_EQ(layer->draggingTouch(), 1);
    EXPECT_EQ(t2->position(), eng::Vec2(200, 200));
    EXPECT_FLOAT_EQ(t2->scaleX(), 1.0f);  // 75 / 75: the real size
    EXPECT_FLOAT_EQ(t2->scaleY(), 1.0f);
    EXPECT_EQ(t2->opacity(), 152);
    f.t().move(350, 250);
    EXPECT_EQ(t2->position(), eng::Vec2(250, 250));
    // A dragged shape is only a picture. The physics body comes into being when the finger lifts,
    // so nothing on the stage can collide with it before then.
    EXPECT_TRUE(bodiesOf(layer->world(), b2_dynamicBody).empty());
    // The finger lifts away from its last move on purpose: the drop uses the lift's own location.
    // The shape's centre is 300 - 100 = 200 points, and at 32 points to the metre that is 6.25,
    // while the last move would have given 250 / 32 = 7.8125.
    f.t().up(300, 200);
    auto moving = bodiesOf(layer->world(), b2_dynamicBody);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_FLOAT_EQ(moving[0]->GetPosition().x, 6.25f);
    EXPECT_NEAR(moving[0]->GetPosition().y, 6.25f, 0.01f);  // one step of falling
    EXPECT_EQ(t2->opacity(), 255);
    EXPECT_EQ(layer->draggingTouch(), BalanceGameLayer::kNoTouch);
    EXPECT_EQ(trayOf(f)[0].type, SHAPE_PLACED);
    EXPECT_TRUE(f.t().logged("relase m_touch"));
}

// Pins the edge of the lifting zone from both sides: 139.9 lifts nothing and 140.0 does, so the
// comparison has to include the line itself.
TEST(BalanceTouch, OnlyTouchesFromTheLineAtX140Lift) {
    struct Case {
        float x;
        bool lifts;
    };
    for (const Case& c : {Case{139.9f, false}, Case{140.0f, true}, Case{20.0f, false}, Case{470.0f, true}}) {
        // A new fixture for each case keeps a shape placed by one case out of the tray that the
        // next case reads.
        ScreenFixture f;
        BalanceGameLayer* layer = openBalanceLevel(f, 1);
        f.t().down(c.x, 160);
        EXPECT_EQ(layer->draggingTouch() == 1, c.lifts) << c.x;
        EXPECT_EQ(pictureOf(f, 0)->opacity() == 152, c.lifts) << c.x;
        // The lift is sent after a refused touch too, to show that a finger which lifted nothing
        // also drops nothing.
        f.t().up(c.x, 160);
        EXPECT_EQ(trayOf(f)[0].type == SHAPE_PLACED, c.lifts) << c.x;
    }
}

// A turn has two signs: the picture's rotation goes up by 30 degrees while the table's angle, in
// radians for the body, goes down by 0.5235869. Both must change together, or the dropped body
// would lean the other way from its picture.
TEST(BalanceTouch, ASecondFingerTurnsTheLiftedShapeByThirtyDegrees) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    auto t2 = pictureOf(f, 0);
    auto ll = pictureOf(f, 1);
    f.t().down(300, 200, 1);
    f.t().down(400, 100, 2);
    EXPECT_EQ(layer->draggingTouch(), 1);  // the second finger is ignored when it begins
    f.t().up(400, 100, 2);
    EXPECT_FLOAT_EQ(t2->rotation(), 30.0f);
    // The tolerance is tight enough to tell the level data's shorter pi from the exact one: a true
    // 30 degrees is 0.5235988, about 0.000012 away.
    EXPECT_NEAR(trayOf(f)[0].angle, -0.5235869f, 1e-6f);
    EXPECT_FLOAT_EQ(ll->rotation(), 0.0f);  // the others keep their angle
    // The first finger must still steer the shape after the second has come and gone.
    f.t().move(320, 220, 1);
    EXPECT_EQ(t2->position(), eng::Vec2(220, 220));
    f.t().up(320, 220, 1);
    auto moving = bodiesOf(layer->world(), b2_dynamicBody);
    ASSERT_EQ(moving.size(), 1u);
    EXPECT_NEAR(moving[0]->GetAngle(), -0.5235869f, 1e-4f);
    EXPECT_NEAR(t2->rotation(), 30.0f, 0.1f);  // the sync keeps showing the body's turn
}

TEST(BalanceTouch, TwoFingersInOneSetLiftWithTheFirstAndTurnWithTheSecond) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    auto& stage = f.t().stage();
    // Both touches are queued before a single step so that they arrive in the same frame. The
    // helper calls used elsewhere would not show which finger wins when two begin together.
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 7, eng::Vec2(300, 200)));
    stage.queueEvent(eng::InputEvent::touch(eng::TouchPhase::Began, 8, eng::Vec2(350, 150)));
    f.t().step();
    EXPECT_EQ(layer->draggingTouch(), 7);
    f.t().up(350, 150, 8);
    EXPECT_FLOAT_EQ(pictureOf(f, 0)->rotation(), 30.0f);
    EXPECT_EQ(layer->draggingTouch(), 7);
}

// Twelve turns of 30 degrees make 360, which the picture must report as 0 rather than as 360.
TEST(BalanceTouch, TwelveTurnsComeBackToTheStart) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    f.t().down(300, 200, 1);
    for (int k = 0; k < 12; ++k) f.t().tap(420, 60, 2);
    EXPECT_FLOAT_EQ(pictureOf(f, 0)->rotation(), 0.0f);
    f.t().up(300, 200, 1);
    auto moving = bodiesOf(layer->world(), b2_dynamicBody);
    ASSERT_EQ(moving.size(), 1u);
    // -2 pi with the level data's pi: a whole turn within a ten-thousandth of a radian.
    EXPECT_NEAR(std::remainder(moving[0]->GetAngle(), 2.0 * 3.14159265358979), 0.0, 2e-4);
}

// Level 0 has no shapes, yet the touch is still recorded as the dragging one. Code that reads the
// dragging touch therefore can't take it as proof that a shape is lifted.
TEST(BalanceTouch, ATouchWithNothingLeftOnlyClearsTheDrag) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 0);
    f.t().down(300, 200);
    EXPECT_EQ(layer->draggingTouch(), 1);
    f.t().up(300, 200);
    EXPECT_EQ(layer->draggingTouch(), BalanceGameLayer::kNoTouch);
    EXPECT_EQ(layer->world()->GetBodyCount(), 0);
}

// A cancelled touch must undo the lift without creating a body: position, small scale and opacity
// go back to their tray values, and the entry keeps its shape type so it still counts as waiting.
TEST(BalanceTouch, ACancelledDragPutsTheShapeBackInTheTray) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    f.t().down(300, 200, 1);
    f.t().tap(420, 60, 2);
    f.t().stage().queueEvent(eng::InputEvent::touch(eng::TouchPhase::Cancelled, 1, eng::Vec2(300, 200)));
    f.t().step();
    EXPECT_EQ(layer->draggingTouch(), BalanceGameLayer::kNoTouch);
    auto t2 = pictureOf(f, 0);
    EXPECT_EQ(t2->position(), eng::Vec2(120, 293));
    EXPECT_FLOAT_EQ(t2->scaleX(), 0.3f);
    EXPECT_EQ(t2->opacity(), 255);
    EXPECT_NEAR(t2->rotation(), 30.0f, 1e-3f);  // keeps the turn it was given
    EXPECT_EQ(trayOf(f)[0].type, SHAPE_T2);
    // A different finger id shows that no trace of the cancelled touch 1 blocks a new lift.
    f.t().down(300, 200, 3);  // and the next touch lifts it again
    EXPECT_EQ(layer->draggingTouch(), 3);
}

// Covering the level ends the drag at once, before the finger itself lifts. The later lift and the
// reuse of the same id then check that nothing of the old drag survives.
TEST(BalanceTouch, OpeningHelpMidDragPutsTheShapeBackAndTheNextTouchIsNew) {
    ScreenFixture f;
    BalanceGameLayer* layer = openBalanceLevel(f, 1);
    eng::MenuItemImage* help = nullptr;
    for (eng::MenuItemImage* item : testing_support::findAll<eng::MenuItemImage>(layer)) {
        // The button is found by its picture's file name, so renaming that picture makes the
        // assertion below fail.
        if (item->normalImage()->fileName() == "gamehelp.png") help = item;
    }
    ASSERT_NE(help, nullptr);
    f.t().down(300, 200, 1);
    ASSERT_EQ(pictureOf(f, 0)->opacity(), 152);
    const eng::Vec2 at = testing_support::centreOf(help);
    f.t().tap(at.x, at.y, 2);  // the help screen is pushed over the level
    EXPECT_EQ(layer->draggingTouch(), BalanceGameLayer::kNoTouch);
    // The level's screen lies under the help screen now.
    EXPECT_EQ(layer->board()->sprite_array1[0].sprite.lock()->opacity(), 255)
        << "no shape hangs lifted behind the help screen";
    f.t().up(300, 200, 1);  // the finger lifts over the help screen
    f.t().key(eng::Key::Back);
    f.t().step(2);
    ASSERT_EQ(f.layer<BalanceGameLayer>(), layer) << "back on the level";
    EXPECT_TRUE(bodiesOf(layer->world(), b2_dynamicBody).empty()) << "nothing was dropped";
    f.t().down(350, 220, 1);  // the same id again: a new lift where this finger is
    EXPECT_EQ(layer->draggingTouch(), 1);
    EXPECT_EQ(pictureOf(f, 0)->position(), eng::Vec2(250, 220));
    f.t().up(350, 220, 1);
    EXPECT_EQ(bodiesOf(layer->world(), b2_dynamicBody).size(), 1u);
}
