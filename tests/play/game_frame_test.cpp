// The in-game frame: control bar, score clock, completion clock, hand-offs to the results
// screen, reset, help push, Back key and music switch.
#include <gtest/gtest.h>

#include <functional>

#include "../screens/screen_fixture.h"
#include "app/store_keys.h"
#include "engine/labels.h"
#include "engine/menu.h"
#include "engine/store.h"
#include "play/game_layer.h"
#include "screens/complete_layer.h"
#include "screens/page_layer.h"

using namespace eng;
using namespace testing_support;
using play::GameLayer;

namespace {

// The frame with an empty level and one falling box, as a game would build it.
class FrameLayer : public GameLayer {
public:
    FrameLayer(int game, app::Navigation& navigation) : GameLayer(traitsFor(game), navigation) {}
    // Static because it runs in the initialiser list, before the base class and so any object
    // state exists.
    static play::GameTraits traitsFor(int game) {
        play::GameTraits t;
        t.game = game;
        t.world.gravity = b2Vec2(0, -10);
        t.world.contactListener = true;
        // The two flags differ by game: only Light hides the clock on a cancel, only Balance stops
        // the score count on success. A Red frame gets neither.
        t.hideClockOnCancel = game == app::kGameLight;
        t.successStopsCountscore = game == app::kGameBalance;
        return t;
    }
    // Stands in for a game's per-frame work. The world moves first, so a loss is raised after that
    // frame's physics. The flag is cleared before fail() so that one request gives one loss.
    void tick(float dt) override {
        ++ticks;
        stepWorld(dt);
        if (loseNextTick) {
            loseNextTick = false;
            fail();
        }
    }
    // A scheduled step repeats at its interval, so it takes itself off before calling succeed().
    // Left in place, it would come round again and report a second win.
    void win(float) {
        unschedule(&FrameLayer::win);
        succeed();
    }
    // Sets up both halves of a pending win: the counters that the clock is drawn from, and the
    // step that wins after the same number of seconds. With 3, the clock starts at 3 and win()
    // falls due three seconds later.
    void arm(int countdown) {
        completionPending = 1;
        completionCountdown = countdown;
        schedule(&FrameLayer::win, static_cast<float>(countdown));
    }
    // cancelCompletion() deals with the frame's side of the pending win. The win step was
    // scheduled by this class, so it has to be taken off here too, or the level would still be
    // won.
    void cancel() {
        cancelCompletion();
        unschedule(&FrameLayer::win);
    }
    int ticks = 0;
    bool loseNextTick = false;
    // Owned by the physics world and set in buildLevel(), so it is null until then and must not be
    // used once the world has gone.
    b2Body* box = nullptr;

protected:
    void buildBackground() override {}
    void buildLevel() override {
        // One dynamic 1 x 1 m box that starts at a height of 7 m with nothing under it. Its
        // falling height shows whether the world is being stepped.
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(7, 7);
        box = world()->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.5f, 0.5f);
        box->CreateFixture(&shape, 1.0f);
    }
};

struct Frame {
    // Declared before the layer, so the fixture is built first and outlives this reference to the
    // layer.
    ScreenFixture f;
    std::shared_ptr<FrameLayer> layer;
    // The order matters: globals are reset, the level and any extra keys are stored, and only then
    // is the layer initialised, because init() builds the bar from those values. A key written
    // after construction comes too late for the bar.
    explicit Frame(int game = app::kGameRed, int level = 4, std::function<void(Store&)> prepare = nullptr) {
        resetGlobals();
        f.store().setInt(app::gameKeys(game).currLevel, level);
        if (prepare) prepare(f.store());
        auto scene = Scene::create();
        // This reference keeps the first layer alive after another screen replaces it, so tests
        // can still read its box, tick count and world.
        layer = std::make_shared<FrameLayer>(game, f.navigation());
        EXPECT_TRUE(layer->init());
        scene->addChild(layer);
        f.t().stage().runWithScene(scene);
    }
    LabelAtlas* score() {
        return dynamic_cast<LabelAtlas*>(
            layer->getChildByTag(GameLayer::kBarTag)->getChildByTag(GameLayer::kScoreTag));
    }
    Node* clock() { return layer->getChildByTag(GameLayer::kClockTag); }
    std::string clockText() {
        return dynamic_cast<LabelAtlas*>(clock()->getChildByTag(GameLayer::kClockLabelTag))->string();
    }
    // Buttons are told apart by the file name of their normal picture. The result is null when
    // none matches, so the name must be exactly the one the frame uses.
    MenuItemImage* button(const std::string& file) {
        for (MenuItemImage* item : findAll<MenuItemImage>(layer.get())) {
            if (item->normalImage()->fileName() == file) return item;
        }
        return nullptr;
    }
};

}  // namespace

TEST(GameFrame, BuildsTheBarWithTheLevelAndNoBestReadoutWhenNeverWon) {
    Frame fr(app::kGameRed, 4);
    EXPECT_EQ(current_level, 4);
    EXPECT_EQ(current_level_score, 1000);
    EXPECT_EQ(sceneflag, app::kGameRed);
    std::vector<std::string> readouts;
    // The whole list is compared, so an extra best-score readout would fail the test as surely as
    // a wrong text. The level, 4 here, ends the second entry.
    for (LabelAtlas* l : findAll<LabelAtlas>(fr.layer->getChildByTag(GameLayer::kBarTag)))
        readouts.push_back(l->string());
    EXPECT_EQ(readouts, (std::vector<std::string>{"1000", "1/4"}));
    EXPECT_FALSE(fr.clock()->isVisible());
    for (const char* file : {"gamereset.png", "gamemenu.png", "gamehelp.png"})
        EXPECT_NE(fr.button(file), nullptr) << file;
    EXPECT_TRUE(fr.f.t().stage().textures().missingFiles().empty());
}

TEST(GameFrame, ShowsTheBestScoreWhenThereIsOne) {
    // The best score is stored through the prepare hook so that it is there before init(). The 2
    // that ends the key has to match the level passed to the frame.
    Frame fr(app::kGameLight, 2, [](Store& s) { s.setInt("LIGHT_BESTSCORE_2", 987); });
    std::vector<std::string> readouts;
    for (LabelAtlas* l : findAll<LabelAtlas>(fr.layer->getChildByTag(GameLayer::kBarTag)))
        readouts.push_back(l->string());
    EXPECT_EQ(readouts, (std::vector<std::string>{"1000", "1/2", "987"}));
}

TEST(GameFrame, TheScoreDropsOnceASecondAndGoesBelowZeroWithAMinus) {
    Frame fr;
    // Three seconds give three drops of one point: 1000, 999, 998, 997. The log is then searched
    // for the first value after a drop.
    fr.f.t().advance(3.0f);
    EXPECT_EQ(current_level_score, 997);
    EXPECT_EQ(fr.score()->string(), "997");
    EXPECT_TRUE(fr.f.t().logged("999"));
    // Writing the global directly skips a thousand seconds of play. Three more drops take it from
    // 1 through 0 and -1 to -2.
    current_level_score = 1;
    fr.f.t().advance(3.0f);
    EXPECT_EQ(fr.score()->string(), "-2");
    EXPECT_GE(fr.score()->cellIndex('-'), 0) << "the strip has a minus cell";
}

TEST(GameFrame, TheClockShowsOneTickAfterArmingThenCountsDown) {
    Frame fr;
    auto* clock = dynamic_cast<Sprite*>(fr.clock());
    ASSERT_NE(clock, nullptr);
    // Taken while the clock has no texture yet, to be compared with the size once the picture has
    // loaded.
    const Size before = clock->contentSize();
    EXPECT_FALSE(clock->texture()) << "a level builds without the clock's picture";
    // Half a second in, arming falls midway between two score counts. The clock therefore stays
    // hidden until the count at 1.0 s, where it shows 3, and the count at 2.0 s shows 2.
    fr.f.t().advance(0.5f);
    fr.layer->arm(3);
    EXPECT_FALSE(fr.clock()->isVisible());
    fr.f.t().advance(0.5f);  // the next countscore
    EXPECT_TRUE(fr.clock()->isVisible());
    EXPECT_EQ(fr.clockText(), "3");
    ASSERT_TRUE(clock->texture());
    EXPECT_EQ(clock->texture()->sourceFile(), "clock.png");
    EXPECT_FALSE(clock->texture()->isPlaceholder());
    // The number keeps its place: the clock is as large before its picture as with it.
    EXPECT_EQ(clock->contentSize().width, before.width);
    EXPECT_EQ(clock->contentSize().height, before.height);
    fr.f.t().advance(1.0f);
    EXPECT_EQ(fr.clockText(), "2");
    // Cancelling keeps the last number shown in Red.
    fr.layer->cancel();
    // Two more counts pass with nothing pending. The clock must neither go on to 1 and 0 nor
    // disappear, since Red does not set hideClockOnCancel.
    fr.f.t().advance(2.0f);
    EXPECT_TRUE(fr.clock()->isVisible());
    EXPECT_EQ(fr.clockText(), "2");
}

TEST(GameFrame, LightHidesTheClockWhenAWinIsCancelled) {
    Frame fr(app::kGameLight, 1);
    fr.layer->arm(4);
    fr.f.t().advance(1.0f);
    EXPECT_TRUE(fr.clock()->isVisible());
    // No time passes between the cancel and the check, so the clock has to be hidden by the cancel
    // itself and not by the next count.
    fr.layer->cancel();
    EXPECT_FALSE(fr.clock()->isVisible());
}

TEST(GameFrame, TheSuccessStepStoresUnlocksAndOpensTheResults) {
    Frame fr(app::kGameRed, 4);
    // The highest passed level equals the level being played, which is the case where a win moves
    // it on, from 4 to 5. Flushing the 4 means that a 5 read after the restart was saved later.
    fr.f.store().setInt("RED_PASSED_LEVEL", 4);
    fr.f.store().flush();
    fr.layer->arm(3);
    // The extra tenth of a second carries the run past the win at 3 s without reaching a fourth
    // score count, so the score is 997.
    fr.f.t().advance(3.1f);
    EXPECT_TRUE(fr.f.t().logged("Haha Success"));
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 1);
    EXPECT_EQ(fr.f.store().getInt("RED_PASSED_LEVEL"), 5);
    EXPECT_NE(fr.f.layer<screens::CompleteLayer>(), nullptr);
    EXPECT_EQ(current_level_score, 1000 - 3) << "the results screen reads the counted score";
    EXPECT_EQ(fr.f.store().getInt("RED_BESTSCORE_4"), 997);
    // SUCCEED was flushed by the success step; the unlock by the results screen's best-score flush.
    fr.f.restart();
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 1);
    EXPECT_EQ(fr.f.store().getInt("RED_PASSED_LEVEL"), 5);
}

TEST(GameFrame, WinningALowerLevelLeavesTheUnlockAlone) {
    Frame fr(app::kGameBalance, 2);
    // Level 2 is won while level 9 is already recorded. Storing 3 here would take away levels the
    // player has reached.
    fr.f.store().setInt("STACK_PASSED_LEVEL", 9);
    fr.layer->arm(1);
    fr.f.t().advance(1.1f);
    EXPECT_EQ(fr.f.store().getInt("STACK_PASSED_LEVEL"), 9);
}

TEST(GameFrame, FailStoresALossWithoutFlushingAndOpensTheResults) {
    Frame fr(app::kGameLight, 6);
    // An earlier win is flushed first, so the value in memory and the saved one differ after the
    // loss: 0 until the restart, then 1 again.
    fr.f.store().setInt("SUCCEED", 1);
    fr.f.store().flush();
    fr.layer->arm(4);  // a pending win dies with the screen
    fr.layer->fail();
    fr.f.t().step(2);
    auto* results = fr.f.layer<screens::CompleteLayer>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 0);
    EXPECT_EQ(spritesShowing(fr.f.screen(), "failbg.png").size(), 1u);
    // Five seconds outlast the armed four. If the win step had survived the change of screen,
    // SUCCEED would have become 1 by now.
    fr.f.t().advance(5.0f);
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 0);
    fr.f.restart();
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 1) << "the loss was not flushed";
}

TEST(GameFrame, ALossInTheFrameTheWinFallsDueEndsTheLevelOnce) {
    Frame fr(app::kGameRed, 4);
    fr.f.store().setInt("RED_PASSED_LEVEL", 4);
    fr.f.store().setInt("SOUND_ON", 1);
    fr.layer->arm(0);  // the success step runs every frame, after the tick
    // The tick calls fail() in the same frame in which the win is due. The loss comes first and
    // must block the win step, with its log line, unlock and best score.
    fr.layer->loseNextTick = true;
    fr.f.t().step();
    fr.f.t().step();
    EXPECT_FALSE(fr.f.t().logged("Haha Success"));
    EXPECT_EQ(fr.f.store().getInt("SUCCEED"), 0);
    EXPECT_EQ(fr.f.store().getInt("RED_PASSED_LEVEL"), 4) << "no unlock";
    EXPECT_FALSE(fr.f.store().has("RED_BESTSCORE_4"));
    EXPECT_EQ(spritesShowing(fr.f.screen(), "failbg.png").size(), 1u);
    // Comparing the whole list also catches a second loss sound or a win sound played beside it.
    EXPECT_EQ(fr.f.t().audio().playedEffects(), std::vector<std::string>{"fail.mp3"});
}

TEST(GameFrame, HelpStopsTheScoreAndTheWorldUntilItPops) {
    Frame fr;
    fr.f.t().advance(1.0f);
    const float y = fr.layer->box->GetPosition().y;
    const int ticks = fr.layer->ticks;
    fr.f.tapNode(fr.button("gamehelp.png"));
    // The tap itself takes frames, so score and height are read again after it. Values from before
    // the tap would differ even if the help screen stopped everything correctly.
    const int scoreAtPush = current_level_score;
    const float yAtPush = fr.layer->box->GetPosition().y;
    fr.f.t().advance(3.0f);
    EXPECT_EQ(current_level_score, scoreAtPush);
    EXPECT_EQ(fr.layer->box->GetPosition().y, yAtPush);
    // Two ticks are allowed for the frames of the tap. Three seconds of a running layer would add
    // far more.
    EXPECT_LE(fr.layer->ticks, ticks + 2);
    EXPECT_LT(yAtPush, y);
    fr.f.t().key(Key::Back);  // the stand-in help pops on Back
    // Slightly more than a second, so that at least one score count falls after the help screen
    // has gone.
    fr.f.t().advance(1.1f);
    EXPECT_LT(current_level_score, scoreAtPush);
    EXPECT_LT(fr.layer->box->GetPosition().y, yAtPush);
}

TEST(GameFrame, BackKeyAndMenuButtonOpenTheLevelSelection) {
    {
        // Each case has its own scope, so the first frame is destroyed before the second one
        // resets the globals and builds its stage.
        Frame fr(app::kGameBalance, 1);
        fr.f.t().key(Key::Back);
        EXPECT_NE(fr.f.layer<screens::BalancePageLayer>(), nullptr);
        EXPECT_TRUE(fr.f.t().audio().playedEffects().empty()) << "Back makes no sound";
    }
    {
        Frame fr(app::kGameLight, 1);
        fr.f.tapNode(fr.button("gamemenu.png"));
        EXPECT_NE(fr.f.layer<screens::LightPageLayer>(), nullptr);
        EXPECT_EQ(fr.f.t().audio().playedEffects(), std::vector<std::string>{"button.wav"});
    }
}

TEST(GameFrame, ResetRebuildsTheSameLevelWithAFreshScore) {
    Frame fr(app::kGameRed, 7);
    fr.f.t().advance(2.0f);
    EXPECT_EQ(current_level_score, 998);
    fr.f.tapNode(fr.button("gamereset.png"));
    // Looked up by the base class, because the rebuilt screen need not be a FrameLayer.
    auto* fresh = fr.f.layer<GameLayer>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, fr.layer.get()) << "a new screen with a new world";
    // The old layer is still held by the frame, so its world is alive too and the two addresses
    // cannot match by reuse of freed memory.
    EXPECT_NE(fresh->world(), fr.layer->world());
    EXPECT_EQ(current_level, 7);
    EXPECT_EQ(current_level_score, 1000);
    EXPECT_TRUE(fr.f.t().audio().playedEffects().empty()) << "reset makes no sound";
}

TEST(GameFrame, MusicSwitchTwiceReturnsAndStoresBoth) {
    Frame fr;
    // As start-up leaves it: started once, then paused.
    fr.f.t().audio().playBackgroundMusic("bgmusic.mp3", true);
    fr.f.t().audio().pauseBackgroundMusic();
    auto* toggle = findFirst<MenuItemToggle>(fr.layer.get());
    ASSERT_NE(toggle, nullptr);
    fr.f.tapNode(toggle);
    EXPECT_TRUE(fr.f.store().getBool("MUSIC_ON"));
    EXPECT_TRUE(fr.f.t().audio().isBackgroundMusicPlaying());
    fr.f.tapNode(toggle);
    EXPECT_FALSE(fr.f.store().getBool("MUSIC_ON"));
    EXPECT_FALSE(fr.f.t().audio().isBackgroundMusicPlaying());
    fr.f.restart();
    // Checking that the key exists tells a stored false from a switch that was never saved.
    EXPECT_TRUE(fr.f.store().has("MUSIC_ON"));
    EXPECT_FALSE(fr.f.store().getBool("MUSIC_ON"));
}
