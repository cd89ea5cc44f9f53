// Platform faults: windows of tiny and huge sizes, going to the background in the middle of a
// level, and a very long frame. The picture stays centred and the world never jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "../screens/screen_fixture.h"
#include "app/store_keys.h"
#include "engine/store.h"
#include "play/game_layer.h"
#include "shell/game_registry.h"

using namespace eng;
using namespace testing_support;

namespace {

// The highest moving body of the level: something that falls when nothing holds it.
b2Body* movingBody(b2World* world) {
    b2Body* found = nullptr;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody && (!found || b->GetPosition().y > found->GetPosition().y))
            found = b;
    }
    return found;
}

}  // namespace

TEST(PlatformFaults, AnyWindowSizeKeepsTheScreenCentredAndTouchesMapBack) {
    struct Case {
        int w, h;
    };
    const Case cases[] = {{1, 1}, {3, 200}, {960, 640}, {1920, 640}, {640, 1920}, {7680, 4320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        HeadlessBackend backend(c.w, c.h);
        RecordedAudio audio;
        Store store("");
        shell::ShellNavigation navigation(shell::games());
        Stage stage(StageServices{&backend.device(), &audio, &store, PT_ASSET_DIR, nullptr});
        Affine view = stage.logicalToView();
        // The screen's centre lands on the window's centre, and a point maps back to itself.
        Vec2 centre = view.apply(Vec2(240, 160));
        EXPECT_NEAR(centre.x, c.w / 2.0, 0.01);
        EXPECT_NEAR(centre.y, c.h / 2.0, 0.01);
        Vec2 back = stage.viewToLogical(view.apply(Vec2(37, 291)));
        EXPECT_NEAR(back.x, 37, 0.05);
        EXPECT_NEAR(back.y, 291, 0.05);
        EXPECT_GT(std::fabs(view.a), 0.0f) << "never a zero scale";
        stage.runWithScene(navigation.buildScreen(app::Screen::MainMenu));
        stage.frame(1.0f / 60.0f);
        stage.draw();  // drawing at any size must not crash
    }
}

TEST(PlatformFaults, BackgroundInTheMiddleOfALevelStopsTheWorldWithoutAJump) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("LIGHT_CURR_LEVEL", 1);
    f.open(app::Screen::Game, app::kGameLight);
    auto* game = f.layer<play::GameLayer>();
    ASSERT_NE(game, nullptr);
    b2Body* body = movingBody(game->world());
    ASSERT_NE(body, nullptr);
    f.t().advance(0.5f);
    const int score = current_level_score;
    const b2Vec2 before = body->GetPosition();
    Stage& stage = f.t().stage();
    stage.pause();                                   // the window is minimised
    for (int i = 0; i < 30; ++i) stage.frame(0.5f);  // long, slow background frames
    EXPECT_EQ(body->GetPosition().x, before.x);
    EXPECT_EQ(body->GetPosition().y, before.y);
    EXPECT_EQ(current_level_score, score);
    stage.resume();
    stage.frame(5.0f);  // the first frame back passes no time, however long it took
    EXPECT_EQ(body->GetPosition().y, before.y);
    stage.frame(1.0f / 60.0f);
    EXPECT_LT(std::fabs(body->GetPosition().y - before.y), 0.1f)
        << "one ordinary frame later it moves a little";
}

TEST(PlatformFaults, AVeryLongFrameCountsAsATenthOfASecond) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("LIGHT_CURR_LEVEL", 1);
    f.open(app::Screen::Game, app::kGameLight);
    auto* game = f.layer<play::GameLayer>();
    b2Body* body = movingBody(game->world());
    ASSERT_NE(body, nullptr);
    const b2Vec2 before = body->GetPosition();
    const b2Vec2 v = body->GetLinearVelocity();
    f.t().stage().frame(30.0f);  // a stall of half a minute
    // At most what 0.1 s of free fall from its speed could do.
    const float reach = std::fabs(v.y) * 0.1f + 0.5f * 10.0f * 0.1f * 0.1f + 0.01f;
    EXPECT_LE(std::fabs(body->GetPosition().y - before.y), reach);
    EXPECT_NE(f.layer<play::GameLayer>(), nullptr) << "the level goes on";
}
