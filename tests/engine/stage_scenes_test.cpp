// The scene stack: run, replace, push, pop, end; when changes take effect.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/layer.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;

namespace {

// Runs small scenes on a stage stepped by hand and checks which scene gets time and when scenes
// are destroyed. A screen pairs a scene with a layer that counts its timer calls, so the tick
// count shows whether that scene was live in a given frame. Scene changes are requests carried out
// during a later frame, which is why the tests step once after asking and only then look at the
// result.
class CountingLayer : public Layer {
public:
    void count(float) { ++ticks; }
    int ticks = 0;
};

struct Screen {
    Ref<Scene> scene;
    Ref<CountingLayer> layer;
};

Screen makeScreen() {
    Screen s{Scene::create(), std::make_shared<CountingLayer>()};
    s.scene->addChild(s.layer);
    s.layer->schedule(&CountingLayer::count);
    return s;
}

}  // namespace

TEST(StageScenes, ReplaceTakesEffectAfterTheFramesTimersAndDestroysTheOldScene) {
    TestStage t;
    Screen first = makeScreen();
    // Weak pointers observe the old scene and layer without keeping them alive. The test drops its
    // own references below, so that any survivor is held by the engine.
    std::weak_ptr<Scene> oldScene = first.scene;
    t.stage().runWithScene(first.scene);
    Screen second = makeScreen();
    first.scene.reset();
    std::weak_ptr<CountingLayer> oldLayer = first.layer;
    first.layer.reset();

    // The replace is asked for from inside a timer of the old scene, as a game screen does.
    oldLayer.lock()->schedule("leave", [&](float) { t.stage().replaceScene(second.scene); });
    t.stage().frame(1.0f / 60.0f);
    EXPECT_EQ(t.stage().runningScene(), second.scene.get());
    EXPECT_TRUE(oldScene.expired()) << "the old scene and its layer are gone after the frame";
    EXPECT_TRUE(oldLayer.expired());
    EXPECT_EQ(second.layer->ticks, 0) << "the new scene's timers start on the next frame";
    t.step(2);
    EXPECT_EQ(second.layer->ticks, 2);
}

TEST(StageScenes, PushStopsAndPopResumesTheCoveredScene) {
    TestStage t;
    Screen game = makeScreen();
    auto mover = Node::create();
    game.layer->addChild(mover);
    mover->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    t.stage().runWithScene(game.scene);
    t.step(30);
    EXPECT_EQ(game.layer->ticks, 30);
    const float xBefore = mover->position().x;

    Screen help = makeScreen();
    t.stage().pushScene(help.scene);
    // This frame carries out the push; the help layer gets no tick in it, so the next 120 frames
    // give exactly 120.
    t.step(1);
    const int ticksAtPush = game.layer->ticks;
    t.step(120);
    EXPECT_EQ(game.layer->ticks, ticksAtPush) << "covered timers stand still";
    // The move covers 60 units in 60 frames, 1 per frame. The window allows about two frames of
    // movement, while 120 uncovered frames would have reached the end at 60.
    EXPECT_NEAR(mover->position().x, xBefore + 1.0f, 1.01f) << "covered actions stand still";
    EXPECT_EQ(help.layer->ticks, 120);
    EXPECT_EQ(t.stage().sceneCount(), 2u);

    t.stage().popScene();
    t.step(1);
    EXPECT_EQ(t.stage().runningScene(), game.scene.get());
    // The move had at most 30 of its 60 frames left, so 60 more finish it.
    t.step(60);
    EXPECT_NEAR(mover->position().x, 60.0f, 1e-3) << "the move finishes after the pop";
    EXPECT_GT(game.layer->ticks, ticksAtPush);
}

TEST(StageScenes, PoppingTheLastSceneEndsTheLoop) {
    TestStage t;
    Screen only = makeScreen();
    t.stage().runWithScene(only.scene);
    EXPECT_FALSE(t.stage().hasEnded());
    t.stage().popScene();
    t.step(1);
    EXPECT_TRUE(t.stage().hasEnded());
}

TEST(StageScenes, RemovingANodeInsideItsOwnTimerIsSafe) {
    TestStage t;
    Screen s = makeScreen();
    t.stage().runWithScene(s.scene);
    auto child = Node::create();
    s.layer->addChild(child);
    std::weak_ptr<Node> weak = child;
    // A shared pointer captured by the node's own timer would keep the node alive, so the callback
    // holds a raw one.
    Node* raw = child.get();
    child->schedule("self-remove", [raw](float) { raw->removeFromParent(); });
    // From here the parent holds the node, and removal from it inside the callback drops that
    // ownership.
    child.reset();
    t.step(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(s.layer->children().empty());
}
