// The Red rules: pushing forces, tap removal, arming, cancelling, winning and losing.
#include <gtest/gtest.h>

#include "engine/particles.h"
#include "play/game_layer.h"
#include "red_test_support.h"

using namespace eng;
using namespace red;
using namespace red_testing;
using testing_support::ScreenFixture;

namespace {

// The results screen is recognised by the first child of the current screen, so that screen must
// have at least one child.
bool resultsShown(ScreenFixture& f) { return f.screen()->children().front()->describe() == "CompleteLayer"; }

/// A level emptied of its elements, for laying out a case by hand.
RedGameLayer* emptyLevel(ScreenFixture& f) {
    RedGameLayer* layer = openRedLevel(f, 1);
    clearLevel(layer);
    return layer;
}

}  // namespace

// The expected values fit 0.012 N per square point with the fraction cut off: 40 x 40 gives 19.2,
// so 19, and 48 x 48 gives 27.6, so 27. A block of 8 x 8 comes to 0.77 and gets no push at all.
// Balls use the area of the circle whose diameter is size.
TEST(RedRules, ForceGrowsWithArea) {
    struct Case {
        int kind, width, height, size, newtons;
    };
    const Case cases[] = {
        {RED_RED, 40, 40, 0, 19}, {RED_DARKRED, 48, 48, 0, 27},    {RED_HALFRED, 96, 16, 0, 18},
        {RED_GREEN, 8, 8, 0, 0},  {RED_CIRCLE_BLUE, 0, 0, 40, 15}, {RED_CIRCLE_GREEN, 0, 0, 50, 23},
    };
    for (const Case& c : cases) {
        __SPRITE_PROPERTY r;
        r.type = c.kind;
        r.width = c.width;
        r.height = c.height;
        r.size = c.size;
        EXPECT_EQ(RedBoard::pushForce(r), c.newtons) << c.kind;
    }
}

TEST(RedRules, EachElementIsPushedItsOwnWay) {
    struct Case {
        int kind, direction;
        float vx, vy;  // m/s expected after the pushed steps
    };
    // 19 N on 1.5625 kg and 15 N on 2.454 kg, for 30 steps of 1/60 s.
    const float block = 19.0f / 1.5625f * 0.5f;
    // A size of 40 points is a radius of 0.625 m, and the factor 2 is the ball's density. The
    // result is about 3.06 m/s, against 6.08 m/s for the block, whose 1.25 m square weighs 1.5625
    // kg.
    const float ball = 15.0f / (2.0f * 3.14159265f * 0.625f * 0.625f) * 0.5f;
    const Case cases[] = {
        {RED_RED, kPushRight, block, 0},  {RED_RED, kPushDown, 0, -block},
        {RED_BLUE, kPushLeft, -block, 0}, {RED_GREEN, kPushUp, 0, block},
        {RED_DARKRED, kPushNone, 0, 0},   {RED_CIRCLE_BLUE, kPushDown, 0, -ball},
        {RED_CIRCLE_DARKRED, 7, 0, 0},
    };
    ScreenFixture f;
    for (const Case& c : cases) {
        RedGameLayer* layer = emptyLevel(f);
        // Width, height and size are all filled in, so one row layout serves both blocks and
        // balls. The last case has direction 7, which is none of the four pushes and is expected
        // to leave the ball still.
        __SPRITE_PROPERTY* r = place(layer, {c.kind, 240, 160, 40, 40, 40, false, c.direction});
        // The first tick pushes for the step after it.
        f.t().step(31);
        const b2Vec2 v = bodyOf(layer, r)->GetLinearVelocity();
        EXPECT_NEAR(v.x, c.vx, 0.01f) << c.kind << " dir " << c.direction;
        EXPECT_NEAR(v.y, c.vy, 0.01f) << c.kind << " dir " << c.direction;
        // The picture follows its body.
        EXPECT_NEAR(r->sprite->position().x, bodyOf(layer, r)->GetPosition().x * 32.0f, 0.001f);
    }
}

// Two separate reasons for staying put: the first element is fixed although it has a push
// direction, and the second is free to move but has none. The second would fall if the world had
// gravity.
TEST(RedRules, FixedElementStaysPutWithoutGravity) {
    ScreenFixture f;
    RedGameLayer* layer = emptyLevel(f);
    __SPRITE_PROPERTY* fixed = place(layer, {RED_HALFRED, 240, 160, 40, 40, 0, true, kPushDown});
    __SPRITE_PROPERTY* idle = place(layer, {RED_BLUE, 340, 160, 40, 40, 0, false, kPushNone});
    f.t().step(60);
    EXPECT_EQ(fixed->sprite->position(), Vec2(240, 160));
    EXPECT_EQ(idle->sprite->position(), Vec2(340, 160));
}

TEST(RedRules, ArmsOnlyWhileNoGreenMovesFasterThanOneMetrePerSecond) {
    struct Case {
        float speed;  // m/s
        bool arms;
    };
    const Case cases[] = {{0.0f, true}, {0.5f, true}, {0.99f, true}, {1.01f, false}, {3.0f, false}};
    ScreenFixture f;
    for (const Case& c : cases) {
        // With no red in the level, the speed of the green is what decides whether the win is
        // armed.
        RedGameLayer* layer = emptyLevel(f);
        __SPRITE_PROPERTY* green = place(layer, {RED_GREEN, 240, 160, 40, 40, 0, false, kPushNone});
        bodyOf(layer, green)->SetLinearVelocity(b2Vec2(c.speed, 0.0f));
        f.t().step(2);
        EXPECT_EQ(layer->completionPending, c.arms ? 1 : 0) << c.speed;
        // The pending flag and the scheduled countdown must agree, so both are checked for every
        // speed.
        EXPECT_EQ(layer->isScheduled(&RedGameLayer::iscompleted), c.arms) << c.speed;
    }
}

TEST(RedRules, GreenSpeedingUpCancelsAndStoppingRearms) {
    ScreenFixture f;
    RedGameLayer* layer = emptyLevel(f);
    __SPRITE_PROPERTY* green = place(layer, {RED_GREEN, 240, 160, 40, 40, 0, false, kPushNone});
    b2Body* body = bodyOf(layer, green);
    f.t().step();
    ASSERT_EQ(layer->completionPending, 1);
    // Arming starts a countdown of three, one step a second. The 1.5 s below therefore show the
    // clock without reaching the win.
    EXPECT_EQ(layer->completionCountdown, 3);
    f.t().advance(1.5f);  // a countscore shows the clock
    Node* clock = layer->getChildByTag(play::GameLayer::kClockTag);
    ASSERT_TRUE(clock->isVisible());

    body->SetLinearVelocity(b2Vec2(0.0f, 2.0f));
    f.t().step();
    EXPECT_EQ(layer->completionPending, 0);
    EXPECT_FALSE(layer->isScheduled(&RedGameLayer::iscompleted));
    EXPECT_TRUE(clock->isVisible()) << "the clock keeps its last number";
    // Still drifting to and fro: never armed, never won.
    for (int frame = 0; frame < 240; ++frame) {
        // The speed is set afresh every frame and turns round every 30 frames. At 2 m/s that is 32
        // points each way, so the green stays well inside the screen and cannot end the level by
        // leaving it. The 240 frames last 4 s, longer than a whole countdown.
        body->SetLinearVelocity(b2Vec2(0.0f, (frame / 30) % 2 ? -2.0f : 2.0f));
        f.t().step();
        ASSERT_EQ(layer->completionPending, 0) << frame;
    }
    EXPECT_FALSE(resultsShown(f));

    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    f.t().step();
    EXPECT_EQ(layer->completionPending, 1);
    // Arming again starts from three, not from where the cancelled countdown stopped. That is why
    // there is no result after 2.9 s and a win by 3.1 s.
    EXPECT_EQ(layer->completionCountdown, 3);
    f.t().advance(2.9f);
    EXPECT_FALSE(resultsShown(f));
    f.t().advance(0.2f);
    ASSERT_TRUE(resultsShown(f));
    // The default of -1 tells a result that was never written from a stored loss, which is 0.
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 1);
    EXPECT_GE(f.store().getInt("RED_PASSED_LEVEL", 0), 2);
}

TEST(RedRules, CentreOnAnEdgeIsGoneForRedAndStillOnScreenForGreen) {
    struct Case {
        int x, y;
        bool onScreen;  // strictly inside, or beyond the edge
    };
    // Both tests on the 480 x 320 screen are strict, in opposite senses. A red is present while
    // its centre is strictly inside, and a green is lost once its centre is strictly outside, so
    // on the edge itself the red is gone and the green is not lost.
    const Case edges[] = {{0, 160, false}, {480, 160, false}, {240, 0, false}, {240, 320, false}};
    const Case others[] = {{1, 160, true}, {240, 319, true}, {-1, 160, false}, {240, 321, false}};
    ScreenFixture f;
    for (const Case& c : edges) {
        RedGameLayer* layer = emptyLevel(f);
        // Fixed elements keep their centres exactly on the edge while the frame runs. Having both
        // kinds at the same point shows the two rules giving different answers in a single frame.
        place(layer, {RED_HALFRED, c.x, c.y, 40, 40, 0, true, 0});
        place(layer, {RED_HALFGREEN, c.x, c.y, 40, 40, 0, true, 0});
        f.t().step();
        EXPECT_EQ(layer->completionPending, 1) << c.x << "," << c.y << ": red on the edge counts as gone";
        EXPECT_FALSE(resultsShown(f)) << c.x << "," << c.y << ": green on the edge is not lost";
    }
    for (const Case& c : others) {
        RedGameLayer* layer = emptyLevel(f);
        place(layer, {RED_HALFRED, c.x, c.y, 40, 40, 0, true, 0});
        f.t().step();
        EXPECT_EQ(layer->completionPending, c.onScreen ? 0 : 1) << c.x << "," << c.y;
        // The green gets a level of its own, so the red placed before cannot affect the outcome.
        // While it is on screen the win is armed, but one frame is too short to finish the
        // countdown.
        layer = emptyLevel(f);
        place(layer, {RED_HALFGREEN, c.x, c.y, 40, 40, 0, true, 0});
        f.t().step();
        EXPECT_EQ(resultsShown(f), !c.onScreen) << c.x << "," << c.y;
        if (!c.onScreen) {
            EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 0);
            EXPECT_TRUE(f.t().logged("Failed"));
        }
    }
}

TEST(RedRules, GreenLeavingWhileArmedLoses) {
    ScreenFixture f;
    RedGameLayer* layer = emptyLevel(f);
    __SPRITE_PROPERTY* green = place(layer, {RED_GREEN, 240, 300, 40, 40, 0, false, kPushNone});
    f.t().step();
    ASSERT_EQ(layer->completionPending, 1);
    // Slow enough to stay armed, fast enough to cross the top edge before the win.
    bodyOf(layer, green)->SetLinearVelocity(b2Vec2(0.0f, 0.95f));
    f.t().advance(1.0f);
    ASSERT_TRUE(resultsShown(f));
    EXPECT_EQ(f.store().getInt(app::kSucceed, -1), 0);
}

TEST(RedRules, TapRemovesOnlyRemovableKinds) {
    struct Case {
        int kind;
        bool fixed;
        bool removed;
    };
    const Case cases[] = {
        {RED_RED, false, true},           {RED_HALFRED, true, true},      {RED_BLUE, false, true},
        {RED_HALFBLUE, true, true},       {RED_CIRCLE_BLUE, false, true}, {RED_DARKRED, false, false},
        {RED_GREEN, false, false},        {RED_HALFGREEN, true, false},   {RED_CIRCLE_DARKRED, false, false},
        {RED_CIRCLE_GREEN, false, false},
    };
    ScreenFixture f;
    for (const Case& c : cases) {
        RedGameLayer* layer = emptyLevel(f);
        __SPRITE_PROPERTY* r = place(layer, {c.kind, 240, 160, 40, 40, 40, c.fixed, kPushNone});
        f.t().audio().clear();
        // The layer may already hold particle systems, so the check below looks at how many were
        // added.
        const size_t puffsBefore = testing_support::findAll<ParticleSystem>(layer).size();
        // Five points off the centre in both directions, but still inside the shape. The puff's
        // position can then be told apart from the element's own.
        f.t().tap(245, 155);
        f.t().step();
        EXPECT_EQ(bodyOf(layer, r) == nullptr, c.removed) << c.kind;
        EXPECT_EQ(r->sprite->parent() == nullptr, c.removed) << c.kind;
        // Reads as a condition: if the element was removed, its sprite must have no actions
        // running. Elements that stay pass either way.
        EXPECT_EQ(r->sprite->numberOfRunningActions() == 0 || !c.removed, true) << c.kind;
        const auto played = f.t().audio().playedEffects();
        EXPECT_EQ(played, c.removed ? std::vector<std::string>{"button.wav"} : std::vector<std::string>{})
            << c.kind;
        const auto puffs = testing_support::findAll<ParticleSystem>(layer);
        EXPECT_EQ(puffs.size(), puffsBefore + (c.removed ? 1 : 0)) << c.kind;
        // The count above is an EXPECT and does not stop the test, so the list is checked again
        // before its last entry is read.
        if (c.removed && !puffs.empty()) {
            EXPECT_EQ(puffs.back()->position(), Vec2(245, 155));
            EXPECT_FLOAT_EQ(puffs.back()->config().duration, 0.01f);
        }
        EXPECT_EQ(layer->board()->table.red_sprite_array_length, 1) << "a removed element keeps its record";
    }
}

TEST(RedRules, TapOnEmptySpaceOrOutsideABallDoesNothing) {
    ScreenFixture f;
    RedGameLayer* layer = emptyLevel(f);
    __SPRITE_PROPERTY* ball = place(layer, {RED_CIRCLE_BLUE, 240, 160, 0, 0, 40, true, 0});
    f.t().audio().clear();
    f.t().tap(400, 100);
    // The point is about 25.5 points from the centre, beyond the radius of 20, while 18 on each
    // axis is still within the box. A hit test on the box alone would remove the ball.
    f.t().tap(240 + 18, 160 + 18);  // inside the ball's box, outside the ball
    f.t().step();
    EXPECT_NE(bodyOf(layer, ball), nullptr);
    EXPECT_TRUE(f.t().audio().playedEffects().empty());
}

TEST(RedRules, RemovingTheSupportDropsTheBlockAndArmsTheWin) {
    ScreenFixture f;
    RedGameLayer* layer = emptyLevel(f);
    // The floor's upper edge is 100 + 10 = 110 and the block's lower edge is 130 - 20 = 110, so
    // the two touch from the start. The floor is blue and does not count as a red still to be
    // cleared.
    __SPRITE_PROPERTY* floor = place(layer, {RED_HALFBLUE, 240, 100, 120, 20, 0, true, 0});
    __SPRITE_PROPERTY* red = place(layer, {RED_RED, 240, 130, 40, 40, 0, false, kPushDown});
    f.t().advance(1.0f);
    EXPECT_NEAR(red->sprite->position().y, 130.0f, 1.0f) << "resting on its floor";
    EXPECT_EQ(layer->completionPending, 0);
    f.t().tap(240, 100);
    // The block counts as present until its centre reaches height 0, so the win must stay unarmed
    // for the whole fall. It must then be armed in the very frame that ends the loop.
    while (red->sprite->position().y > 0.0f) {
        EXPECT_EQ(layer->completionPending, 0);
        f.t().step();
    }
    EXPECT_EQ(layer->completionPending, 1) << "armed in the first tick with no red inside";
    EXPECT_EQ(bodyOf(layer, floor), nullptr);
}
