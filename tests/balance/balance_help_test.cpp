// The Balance help screen: what it builds, its nine-second loop, and how it leaves.
#include <gtest/gtest.h>

#include "app/navigation.h"
#include "balance/balance_help_layer.h"
#include "balance_test_support.h"

using namespace balance;
using balance_testing::openBalanceLevel;
using testing_support::ScreenFixture;
using testing_support::spritesShowing;

namespace {

// The frame stepped after the push comes before the lookup, so the layer returned belongs to the
// screen now showing. It comes back as a raw pointer and is used while that help screen is up.
BalanceHelpLayer* openHelp(ScreenFixture& f, int level) {
    openBalanceLevel(f, level);
    f.navigation().pushHelp(app::kGameBalance);
    f.t().step();
    return f.layer<BalanceHelpLayer>();
}

}  // namespace

TEST(BalanceHelp, BuildsTheMockScreenInTheChosenLanguage) {
    struct Case {
        int language;
        int level;
        const char* background;
        const char* suffix;
    };
    // The pairs change language and level together: language 1 takes the _CN pictures, and level 3
    // has a different background from level 4.
    for (const Case& c : {Case{0, 4, "game3_2fg.png", ".png"}, Case{1, 3, "game3_1fg.png", "_CN.png"}}) {
        ScreenFixture f;
        openBalanceLevel(f, c.level);
        // The language is set after the level is open and before the help is pushed, so the
        // expected suffix depends on what the help screen reads as it is built.
        gLanguage = c.language;
        f.navigation().pushHelp(app::kGameBalance);
        f.t().step();
        auto* help = f.layer<BalanceHelpLayer>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(spritesShowing(f.screen(), c.background).size(), 1u);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(help->wizardText(n)->fileName(), "wizardtext" + std::to_string(n) + c.suffix);
        }
        EXPECT_EQ(spritesShowing(f.screen(), std::string("back") + c.suffix).size(), 1u);
        for (const char* shared : {"transbar.png", "Triangle.png", "Triangle2.png", "LL.png", "Rect.png"}) {
            EXPECT_EQ(spritesShowing(f.screen(), shared).size(), 1u) << shared;
        }
        EXPECT_EQ(help->demoShape()->fileName(), "T2.png");
        EXPECT_TRUE(f.t().stage().textures().missingFiles().empty());
        // The language is a global that outlives the fixture, so it goes back to 0 before the next
        // round.
        gLanguage = 0;
    }
}

TEST(BalanceHelp, TheLoopRunsItsStepsAtTheirTimesAndRepeatsEveryNineSeconds) {
    ScreenFixture f;
    BalanceHelpLayer* help = openHelp(f, 1);
    // One frame has run; times below are since the screen started.
    auto at = [&f](float seconds) {
        // The step count is worked out from the stage's frame count, so rounding does not add up
        // from call to call. For 0.35 s the target is 21 + 1 = frame 22. Times must therefore be
        // given in ascending order.
        f.t().step(static_cast<int>(seconds * 60.0f + 0.5f) - f.t().stage().frameCount() + 1);
    };
    EXPECT_TRUE(help->fingerOne()->isVisible());
    EXPECT_FALSE(help->fingerTwo()->isVisible());
    at(0.25f);
    EXPECT_EQ(help->demoShape()->opacity(), 0);
    at(0.35f);
    EXPECT_EQ(help->fingerOne()->position(), eng::Vec2(300, 170));
    EXPECT_EQ(help->demoShape()->position(), eng::Vec2(240, 180));
    EXPECT_EQ(help->demoShape()->opacity(), 120);
    EXPECT_FLOAT_EQ(help->demoShape()->scaleX(), 0.85f);
    at(1.35f);
    EXPECT_EQ(help->wizardText(1)->opacity(), 255);
    at(2.15f);
    EXPECT_EQ(help->wizardText(1)->opacity(), 0);  // text one fades out on its own
    EXPECT_GT(help->wizardText(2)->opacity(), 0);
    // The pair 6.15 and 6.25 brackets the second finger's entry within six frames, and text four
    // starts to show in the same gap.
    at(6.15f);
    EXPECT_FALSE(help->fingerTwo()->isVisible());
    EXPECT_EQ(help->wizardText(3)->opacity(), 255);
    at(6.25f);
    EXPECT_TRUE(help->fingerTwo()->isVisible());
    EXPECT_GT(help->wizardText(4)->opacity(), 0);
    at(6.65f);
    EXPECT_FLOAT_EQ(help->demoShape()->rotation(), 0.0f);
    at(6.85f);
    EXPECT_FLOAT_EQ(help->demoShape()->rotation(), 30.0f);
    at(7.6f);
    EXPECT_FLOAT_EQ(help->demoShape()->rotation(), 60.0f);
    at(8.95f);
    EXPECT_EQ(help->wizardText(3)->opacity(), 255);  // texts three and four stay until the next cycle
    EXPECT_EQ(help->wizardText(4)->opacity(), 255);
    at(9.05f);
    EXPECT_EQ(help->wizardText(3)->opacity(), 0);
    EXPECT_FALSE(help->fingerTwo()->isVisible());
    // 9.35 s is 0.35 s into the second cycle, so the finger must stand where it stood at 0.35 s in
    // the first.
    at(9.35f);
    EXPECT_FLOAT_EQ(help->demoShape()->rotation(), 0.0f);  // set back by the next cycle
    EXPECT_EQ(help->fingerOne()->position(), eng::Vec2(300, 170));
}

TEST(BalanceHelp, TheGameStandsStillUnderneathAndGoesOnAfterTheBackButton) {
    ScreenFixture f;
    openHelp(f, 1);
    const int score = current_level_score;
    f.t().advance(5.0f);
    // A running level loses a point a second, so five seconds of play would show here.
    EXPECT_EQ(current_level_score, score);
    ASSERT_EQ(spritesShowing(f.screen(), "back.png").size(), 1u);
    f.tapNode(spritesShowing(f.screen(), "back.png").front());
    f.t().step();
    EXPECT_NE(f.layer<BalanceGameLayer>(), nullptr);
    const auto effects = f.t().audio().callsOf(eng::RecordedAudio::Op::PlayEffect);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().file, "button.wav");
    // The extra 0.05 s is three frames of margin past the one-second tick, well short of a second
    // one.
    f.t().advance(1.05f);
    EXPECT_EQ(current_level_score, score - 1);
}

TEST(BalanceHelp, TheBackKeyLeavesToo) {
    ScreenFixture f;
    openHelp(f, 2);
    f.t().key(eng::Key::Back);
    f.t().step();
    EXPECT_NE(f.layer<BalanceGameLayer>(), nullptr);
    // A count of one shows that the help scene was taken off the stack and no second game scene
    // was put on top.
    EXPECT_EQ(f.t().stage().sceneCount(), 1u);
}
