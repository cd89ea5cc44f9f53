// Start-up and the main menu: silence on a fresh install, the audio switches and their store
// keys across a restart, the credits panel, the Back key.
#include <gtest/gtest.h>

#include "app/store_keys.h"
#include "engine/menu.h"
#include "engine/store.h"
#include "screen_fixture.h"
#include "screens/menu_layer.h"

using namespace eng;
using namespace testing_support;
using screens::MenuLayer;

namespace {

// In the order found, t[0] is the music switch and t[1] the sound switch. The pointers belong to
// the running scene, so they have to be fetched again after a restart.
std::vector<MenuItemToggle*> toggles(ScreenFixture& f) { return findAll<MenuItemToggle>(f.screen()); }

// Reads the picture of the state the switch is in now. An item that is no MenuItemImage gives "",
// which makes the comparison fail instead of crashing the test.
std::string shownPicture(MenuItemToggle* toggle) {
    auto* item = dynamic_cast<MenuItemImage*>(toggle->selectedItem());
    return item ? item->normalImage()->fileName() : "";
}

}  // namespace

TEST(MainMenu, AFreshInstallIsSilent) {
    resetGlobals();
    ScreenFixture f;
    f.launch();
    ASSERT_NE(f.layer<MenuLayer>(), nullptr);
    const auto& audio = f.t().audio();
    EXPECT_EQ(audio.musicFile(), "bgmusic.mp3") << "the music is started once";
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "and left paused";
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    auto t = toggles(f);
    // An ASSERT, because the lines below index both switches.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(shownPicture(t[0]), "musicoff.png");
    EXPECT_EQ(shownPicture(t[1]), "effectoff.png");
    EXPECT_TRUE(f.t().logged("language=0"));
    EXPECT_TRUE(f.t().stage().textures().missingFiles().empty()) << "every picture of the menu exists";
}

TEST(MainMenu, AudioSwitchesFlipTheStoreAndSurviveARestart) {
    resetGlobals();
    ScreenFixture f;
    f.launch();
    auto t = toggles(f);
    f.tapNode(t[0]);  // music on
    f.tapNode(t[1]);  // sound on
    EXPECT_TRUE(f.store().getBool(app::kMusicOn));
    EXPECT_TRUE(f.store().getBool(app::kSoundOn));
    EXPECT_TRUE(f.t().audio().isBackgroundMusicPlaying());
    EXPECT_EQ(f.t().audio().effectsVolume(), 1.0f);
    EXPECT_EQ(shownPicture(t[0]), "musicon.png");
    // The click of the sound switch plays at the volume in force before the switch: silent.
    auto effects = f.t().audio().callsOf(RecordedAudio::Op::PlayEffect);
    // One click for each switch tapped, in tap order, so effects[1] belongs to the sound switch.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[1].volume, 0.0f);

    // Nothing is flushed here by the test, and restart() drops unflushed writes, so the switches
    // have to flush their own changes for the pictures below to come out right.
    f.restart();
    f.launch();
    t = toggles(f);
    EXPECT_EQ(shownPicture(t[0]), "musicon.png");
    EXPECT_EQ(shownPicture(t[1]), "effect.png");
    EXPECT_TRUE(f.t().audio().isBackgroundMusicPlaying());
    EXPECT_EQ(f.t().audio().effectsVolume(), 1.0f);

    f.tapNode(t[0]);  // music off again
    EXPECT_FALSE(f.t().audio().isBackgroundMusicPlaying());
    f.restart();
    f.launch();
    // Only the music was switched off in the second run; the fresh lookup reads the switch of the
    // third run's menu.
    EXPECT_EQ(shownPicture(toggles(f)[0]), "musicoff.png");
}

TEST(MainMenu, InfoSlidesTheCreditsInAndBackOut) {
    resetGlobals();
    ScreenFixture f;
    f.launch();
    // Built on the first Info: the menu shown without the credits holds none of their pictures.
    EXPECT_EQ(f.layer<MenuLayer>()->getChildByTag(MenuLayer::kCreditsTag), nullptr);
    EXPECT_FALSE(f.t().stage().textures().resident("credit_bg.png"));
    auto info = spritesShowing(f.screen(), "info.png");
    ASSERT_EQ(info.size(), 1u);
    f.tapNode(info[0]);
    Node* panel = f.layer<MenuLayer>()->getChildByTag(MenuLayer::kCreditsTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(f.t().stage().textures().resident("credit_bg.png"));
    // Long enough for the slide to end. The panel rests at x 111 when shown and at x -260 when
    // hidden.
    f.t().advance(0.3f);
    EXPECT_NEAR(panel->position().x, 111, 0.01);
    f.tapNode(info[0]);  // a second Info leaves it where it is
    f.t().advance(0.3f);
    EXPECT_NEAR(panel->position().x, 111, 0.01);
    // Searched inside the panel, so the button found is the credits' own Back.
    auto back = spritesShowing(panel, "back.png");
    ASSERT_EQ(back.size(), 1u);
    f.tapNode(back[0]);
    f.t().advance(0.3f);
    EXPECT_NEAR(panel->position().x, -260, 0.01);
}

TEST(MainMenu, QuickTapsLeaveTheCreditsPanelShownOrHidden) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  ///< buttons pressed two frames apart
        float restX;
    };
    // The last button pressed decides where the panel rests: Info leaves it at 111, Back at -260,
    // whatever slide was still running when the press came.
    const Case cases[] = {
        {"two quick Info taps", {"info", "info"}, 111},
        {"three quick Info taps", {"info", "info", "info"}, 111},
        {"Info then Back while it slides in", {"info", "back"}, -260},
        {"Info, Back, Info", {"info", "back", "info"}, 111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        ScreenFixture f;
        f.launch();
        // Before the first Info tap no child with kCreditsTag exists, so the panel is asked for
        // through credits(); the Back button is looked up in it below.
        Node* panel = f.layer<MenuLayer>()->credits();
        for (const char* name : c.taps) {
            // Wrapping the literal in std::string makes this compare the characters; two `const
            // char*` would compare addresses.
            Node* button = name == std::string("info") ? spritesShowing(f.screen(), "info.png")[0]
                                                       : spritesShowing(panel, "back.png")[0];
            f.tapNode(button);  // down and up: two frames
        }
        // The only long wait of a case: the taps follow each other without one, so a later tap
        // meets a panel that is still moving.
        f.t().advance(0.5f);
        EXPECT_NEAR(panel->position().x, c.restX, 0.01);
        // The logo sign is wider than the panel: it is faded out while the credits are in.
        Node* logo = f.layer<MenuLayer>()->getChildByTag(MenuLayer::kLogoTag);
        ASSERT_NE(logo, nullptr);
        // A rest position above 0 means the panel is in: 111 expects a logo at opacity 0, -260 one
        // at 255.
        const int opacity = c.restX > 0 ? 0 : 255;
        EXPECT_EQ(logo->opacity(), opacity);
        EXPECT_EQ(logo->children().front()->opacity(), opacity) << "its words too";
    }
}

TEST(MainMenu, BackAndMenuKeysEndTheGame) {
    // Each key gets a fixture of its own, since the first one ends the stage it is sent to.
    for (Key k : {Key::Back, Key::Menu}) {
        resetGlobals();
        ScreenFixture f;
        f.launch();
        f.t().key(k);
        EXPECT_TRUE(f.t().stage().hasEnded());
    }
}

// CURR_PAGE is reset as well, from 3 to 1, beside the stacker and red keys; LIGHT_CURR_PAGE keeps
// its 2. The values have to be stored before launch(), because the reset happens while the menu is
// set up.
TEST(MainMenu, SetUpResetsTwoPageKeysButNotLights) {
    resetGlobals();
    ScreenFixture f;
    f.store().setInt("STACK_CURR_PAGE", 3);
    f.store().setInt("RED_CURR_PAGE", 2);
    f.store().setInt("LIGHT_CURR_PAGE", 2);
    f.store().setInt("CURR_PAGE", 3);
    f.launch();
    EXPECT_EQ(f.store().getInt("STACK_CURR_PAGE"), 1);
    EXPECT_EQ(f.store().getInt("RED_CURR_PAGE"), 1);
    EXPECT_EQ(f.store().getInt("LIGHT_CURR_PAGE"), 2);
    EXPECT_EQ(f.store().getInt("CURR_PAGE"), 1);
}

TEST(MainMenu, PlayOpensTheGameSelection) {
    resetGlobals();
    ScreenFixture f;
    f.launch();
    auto play = spritesShowing(f.screen(), "play.png");
    ASSERT_EQ(play.size(), 1u);
    f.tapNode(play[0]);
    // The first log line shows that the button's handler ran, the second that the next screen was
    // built.
    EXPECT_TRUE(f.t().logged("Click Play"));
    EXPECT_TRUE(f.t().logged("GameSelectLayer init"));
}
