// Actions: moves, turns, fades, delays, calls, sequences, repeats, frame animations, copies.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;
using testing_support::writePng;

namespace {

// A running scene with one layer, so that nodes put on the layer get their time from the stage.
// The stage is declared first and therefore destroyed last, after the layer reference is let go.
struct Fixture {
    TestStage t;
    Ref<Layer> layer;
    Fixture() {
        auto scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        t.stage().runWithScene(scene);
    }
    Ref<Node> node(Vec2 at = Vec2(0, 0)) {
        auto n = Node::create();
        n->setPosition(at);
        layer->addChild(n);
        return n;
    }
};

}  // namespace

TEST(Actions, IntervalActionsReachTheirEndValues) {
    Fixture f;
    auto moveTo = f.node(Vec2(10, 10));
    moveTo->runAction(MoveTo::create(0.5f, Vec2(110, 60)));
    auto moveBy = f.node(Vec2(10, 10));
    moveBy->runAction(MoveBy::create(0.5f, Vec2(-20, 30)));
    auto turn = f.node();
    turn->setRotation(15);
    turn->runAction(RotateBy::create(0.5f, 90));
    auto fadeOut = f.node();
    fadeOut->runAction(FadeOut::create(0.5f));
    auto fadeIn = f.node();
    fadeIn->setOpacity(0);
    fadeIn->runAction(FadeIn::create(0.5f));

    // Halfway through, the move is at 10 + 100 / 2 = 60 and the turn at 15 + 90 / 2 = 60. The fade
    // is at 127.5, which no whole opacity can match, hence the tolerance of 1.
    f.t.advance(0.25f);
    EXPECT_NEAR(moveTo->position().x, 60, 0.01);
    EXPECT_NEAR(turn->rotation(), 60, 0.01);
    EXPECT_NEAR(fadeOut->opacity(), 128, 1);
    f.t.advance(0.25f);
    EXPECT_EQ(moveTo->position(), Vec2(110, 60));
    EXPECT_NEAR(moveBy->position().x, -10, 1e-4);
    EXPECT_NEAR(moveBy->position().y, 40, 1e-4);
    EXPECT_NEAR(turn->rotation(), 105, 1e-4);
    EXPECT_EQ(fadeOut->opacity(), 0);
    EXPECT_EQ(fadeIn->opacity(), 255);
    // A finished action must leave its node, not stay on it at its end value.
    for (auto* n : {moveTo.get(), moveBy.get(), turn.get(), fadeOut.get(), fadeIn.get()})
        EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST(Actions, ASequenceLosesNoTimeBetweenItsSteps) {
    Fixture f;
    auto n = f.node();
    int calls = 0;
    long frameOfCall = -1;
    n->runAction(
        Sequence::create({MoveBy::create(0.3f, Vec2(30, 0)), DelayTime::create(0.2f), CallFunc::create([&] {
                              ++calls;
                              frameOfCall = f.t.stage().frameCount();
                          })}));
    const long start = f.t.stage().frameCount();
    // The move fills frames 1 to 18 and the delay frames 19 to 30, so nothing may be called by
    // frame 29. A step that waited a frame before starting would push the call past frame 30.
    f.t.step(29);
    EXPECT_EQ(calls, 0);
    f.t.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameOfCall - start, 30) << "0.3 s + 0.2 s at 60 frames a second";
    f.t.step(10);
    EXPECT_EQ(calls, 1);
}

// The second move starts while the first is half done, and both run together for 0.1 s. Each has
// to add its own share to the current position: -260 + 371 - 100 = 11. A move that wrote its start
// plus its progress would wipe out the other's part.
TEST(Actions, MovesOnOneNodeAddUp) {
    Fixture f;
    auto n = f.node(Vec2(-260, 160));
    n->runAction(MoveBy::create(0.2f, Vec2(371, 0)));
    f.t.advance(0.1f);
    n->runAction(MoveBy::create(0.2f, Vec2(-100, 0)));
    f.t.advance(0.5f);
    EXPECT_NEAR(n->position().x, 11, 1e-3);
}

TEST(Actions, RepeatForeverKeepsGoingWithoutDrift) {
    Fixture f;
    auto n = f.node(Vec2(100, 100));
    n->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.4f, Vec2(10, 10)), MoveBy::create(1.4f, Vec2(-10, -10))})));
    // Five rounds of 2.8 s end where they began. The node covers about 0.12 units a frame on each
    // axis, so the tolerance of 0.05 catches a drift of even half a frame.
    f.t.advance(2.8f * 5);
    EXPECT_NEAR(n->position().x, 100, 0.05);
    EXPECT_NEAR(n->position().y, 100, 0.05);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST(Actions, CopiesRunTheSameMoveOnAnotherNode) {
    Fixture f;
    auto a = f.node(Vec2(0, 0));
    auto b = f.node(Vec2(50, 50));
    Ref<Action> move = MoveBy::create(0.5f, Vec2(20, 0));
    a->runAction(move);
    // The clone is taken after the original was started on the other node, yet it must begin from
    // its own node's position: 50 + 20 = 70.
    b->runAction(move->clone());
    f.t.advance(0.5f);
    EXPECT_NEAR(a->position().x, 20, 1e-3);
    EXPECT_NEAR(b->position().x, 70, 1e-3);
    EXPECT_NEAR(b->position().y, 50, 1e-3);
}

TEST(Actions, RemovingWithCleanupStopsActionsAndTimers) {
    Fixture f;
    auto n = f.node();
    int ticks = 0;
    n->schedule("tick", [&](float) { ++ticks; });
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    f.t.step(3);
    // The local reference keeps the node alive while it has no parent, so it can be added again.
    // Three frames of the move gave 100 * 3 / 60 = 5. Had the timer and the move survived, ten
    // more frames would give 13 ticks and an x near 21.7.
    n->removeFromParent(true);
    f.layer->addChild(n);
    f.t.step(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_NEAR(n->position().x, 5, 0.01);
}

TEST(Actions, ACallThatRemovesItsNodeIsSafe) {
    Fixture f;
    auto n = f.node();
    std::weak_ptr<Node> weak = n;
    Node* raw = n.get();
    // The lambda takes a raw pointer because a counted reference would let the action keep its own
    // node alive.
    n->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([raw] { raw->removeFromParent(); })}));
    // With the test's reference gone, the removal inside the call drops the layer's hold on the
    // node while its own sequence is still being run.
    n.reset();
    f.t.advance(0.5f);
    EXPECT_TRUE(weak.expired());
}

TEST(Actions, FrameAnimationShowsEachPictureForItsDelay) {
    Fixture f;
    writePng(f.t.assetDir(), "a.png", 8, 8, {255, 0, 0, 255});
    writePng(f.t.assetDir(), "b.png", 8, 8, {0, 255, 0, 255});
    writePng(f.t.assetDir(), "c.png", 8, 8, {0, 0, 255, 255});
    auto s = Sprite::create("a.png");
    f.layer->addChild(s);
    s->runAction(RepeatForever::create(Animate::create({"a.png", "b.png", "c.png"}, 0.3f)));
    // The checks fall at 0.1, 0.4, 0.7 and 1.0 s, each 0.1 s into a picture and so clear of the
    // moment of change. A full round takes 0.9 s.
    f.t.advance(0.1f);
    EXPECT_EQ(s->shownFile(), "a.png");
    f.t.advance(0.3f);
    EXPECT_EQ(s->shownFile(), "b.png");
    f.t.advance(0.3f);
    EXPECT_EQ(s->shownFile(), "c.png");
    f.t.advance(0.3f);
    EXPECT_EQ(s->shownFile(), "a.png") << "and round again";
}

TEST(Actions, AFadeToStartsWhereTheOpacityIsAndTheLastOneAskedForWins) {
    Fixture f;
    auto n = f.node();
    n->setOpacity(200);
    n->runAction(FadeTo::create(0.4f, 100));
    f.t.advance(0.2f);
    EXPECT_NEAR(n->opacity(), 150, 1);
    n->runAction(FadeTo::create(0.4f, 255));  // changed its mind halfway
    // The first fade had 0.2 s left and the second needs 0.4 s, so both would be over by now.
    // Ending at 255 shows that the older fade did not pull the opacity back to its 100.
    f.t.advance(0.5f);
    EXPECT_EQ(n->opacity(), 255);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    n->runAction(FadeTo::create(0.2f, 255));  // already there: nothing flickers
    // A single frame is enough to show a fade that starts from anything other than the current
    // opacity.
    f.t.step();
    EXPECT_EQ(n->opacity(), 255);
}
