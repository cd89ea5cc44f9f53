// application.cpp: the start-up sequence and the background/foreground hooks.
#include "application.h"

#include <initializer_list>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/locale.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace app {

namespace {

// Names with a Chinese variant go through localized(); the rest are shared.
struct Picture {
    const char* name;
    bool localized;
};

std::vector<std::string> names(std::initializer_list<std::initializer_list<Picture>> groups, int language = gLanguage) {
    std::vector<std::string> out;
    for (const auto& group : groups) {
        for (const Picture& p : group) out.push_back(p.localized ? localized(p.name, language) : std::string(p.name));
    }
    return out;
}

}  // namespace

std::vector<std::string> firstScreenPictures() { return firstScreenPictures(gLanguage); }

std::vector<std::string> firstScreenPictures(int language) {
    std::vector<std::string> out = names({{
        {"menusky.png", false}, {"menufg.png", false}, {"menutriangle.png", false}, {"setting.png", true},
        {"logobg.png", false}, {"logo_HD.png", true}, {"musiceffectbg.png", false}, {"menucircle1.png", false},
        {"menucircle2.png", false}, {"menucircle3.png", false}, {"sun1.png", false}, {"play.png", true},
        {"play_focus.png", true}, {"musicon.png", false}, {"musicon_focus.png", false}, {"musicoff.png", false},
        {"musicoff_focus.png", false}, {"effect.png", false}, {"effect_focus.png", false}, {"effectoff.png", false},
        {"effectoff_focus.png", false}, {"info.png", false}, {"info_focus.png", false},
        // The credits panel waits off screen.
        {"credit_bg.png", false}, {"credit_icon1.png", false}, {"credit_icon2.png", false},
        {"credit_title.png", true}, {"back.png", true}, {"back_focus.png", true},
    }}, language);
    out.push_back(language == 1 ? "credits_produer_CN.png" : "credits_producer.png");
    return out;
}

std::vector<std::string> laterPictures() {
    return names({
        // Game selection and the level pages.
        {{"gameselectbg.png", false}, {"stackerbg.png", true}, {"removerbg.png", true}, {"lightupbg.png", true},
         {"comingsoon.png", true}, {"stackericon.png", false}, {"removericon.png", false},
         {"stackerandremovericon.png", false}, {"comingsoonicon.png", false}, {"star_focus.png", false},
         {"transbg.png", false}, {"lock.png", false}, {"lockless.png", false}, {"num1.png", false}, {"star.png", false}},
        // The in-game frame every game shares.
        {{"gamemenubg.png", false}, {"gamebestscore.png", true}, {"gamelevel.png", true}, {"gamescore.png", true},
         {"gamemenu.png", true}, {"gamemenu_focus.png", true}, {"gamereset.png", true}, {"gamereset_focus.png", true},
         {"gamehelp.png", false}, {"gamehelp_focus.png", false}, {"clock.png", false}, {"num.png", false},
         {"yellownum.png", false}, {"finger.png", false}},
        // Balance.
        {{"game3_1fg.png", false}, {"game3_2fg.png", false}, {"game3_3fg.png", false}, {"7.png", false},
         {"Circle.png", false}, {"Gunzi.png", false}, {"L.png", false}, {"LL.png", false}, {"Rect.png", false},
         {"T2.png", false}, {"Triangle.png", false}, {"Triangle2.png", false}, {"Ugong.png", false},
         {"Xiepo.png", false}, {"Xiepo2.png", false}, {"ao.png", false}, {"gong.png", false}, {"shi.png", false},
         {"transbar.png", false}, {"wizardtext1.png", true}, {"wizardtext2.png", true}, {"wizardtext3.png", true},
         {"wizardtext4.png", true}, {"controls_balance.png", true}},
        // Red.
        {{"game1_1sky.png", false}, {"game1_1fg.png", false}, {"game1_2fg.png", false}, {"game1_3fg.png", false},
         {"circle_blue.png", false}, {"circle_darkred.png", false}, {"circle_green.png", false},
         {"rect_blue.png", false}, {"rect_darkred.png", false}, {"rect_green.png", false},
         {"rect_halfblue.png", false}, {"rect_halfgreen.png", false}, {"rect_halfred.png", false},
         {"rect_red.png", false}, {"face1_1.png", false}, {"face1_2.png", false}, {"face1_3.png", false},
         {"face1_4.png", false}, {"face2_1.png", false}, {"face2_2.png", false}, {"face2_3.png", false},
         {"face2_4.png", false}, {"face2_5.png", false}, {"face2_6.png", false}, {"face2_7.png", false},
         {"face3_1.png", false}, {"face3_2.png", false}, {"face3_3.png", false}, {"face4_1.png", false},
         {"face4_2.png", false}, {"face4_3.png", false}, {"face4_4.png", false}, {"face4_5.png", false},
         {"redhelp1.png", true}, {"redhelp2.png", true}, {"redhelp3.png", true}, {"redhelp4.png", true},
         {"redhelp5.png", true}, {"redhelpwithbg.png", true}},
        // Light.
        {{"game2_1fg.png", false}, {"game2_2fg.png", false}, {"game2_3fg.png", false}, {"game2_3sky.png", false},
         {"game2_3moon1.png", false}, {"game2_3moon2.png", false}, {"L1.png", false}, {"brick.png", false},
         {"bulb.png", false}, {"bulb2.png", false}, {"circle_dingzi.png", false}, {"circle_elec.png", false},
         {"energysource.png", false}, {"lighting1.png", false}, {"lighting2.png", false}, {"lighting3.png", false},
         {"rect2.png", false}, {"rect_halfwoodjoint.png", false}, {"rect_woodjoint.png", false},
         {"shape_Ljoint.png", false}, {"shape_T.png", false}, {"transmitter.png", false},
         {"transmitter2.png", false}, {"wood.png", false}, {"wood2.png", false}, {"controls_light.png", true}, {"helptext1.png", true},
         {"helptext2.png", true}, {"helptext3.png", true}, {"helptext4.png", true}, {"helptext5.png", true},
         {"helptext6.png", true}, {"helptext7.png", true},
         {"helptext8.png", true}},
        // Results.
        {{"resultbg.png", false}, {"successbg.png", true}, {"failbg.png", true}, {"failfg.png", false},
         {"failicon.png", false}, {"highscore.png", true}, {"whitenum.png", false}, {"bigstar.png", false},
         {"bigstar_focus.png", false}, {"resultmenu.png", true}, {"resultmenu_focus.png", true},
         {"resultnext.png", true}, {"resultnext_focus.png", true}, {"resultreplay.png", true},
         {"resultreplay_focus.png", true}},
    });
}

bool Application::initInstance() { return true; }

bool Application::applicationDidFinishLaunching() {
    eng::Stage& stage = eng::Stage::current();
    stage.setAnimationInterval(1.0 / 60.0);

    gLanguage = eng::chooseLanguage(settings_.languageOverride, settings_.platformLanguage);
    eng::log("language=%d", gLanguage);
    // Decoded side by side while the sounds load; the menu below then only makes textures.
    stage.textures().preload(firstScreenPictures());
    stage.textures().preloadAfterFirstFrame(laterPictures());

    eng::Audio& audio = stage.audio();
    audio.preloadEffect("button.wav");
    audio.preloadEffect("win.mp3");
    audio.preloadEffect("fail.mp3");
    // Started once and only paused and resumed from here on, so it carries on where it stopped.
    audio.preloadBackgroundMusic("bgmusic.mp3");
    audio.playBackgroundMusic("bgmusic.mp3", true);
    audio.pauseBackgroundMusic();

    if (settings_.startGame >= 0) {
        // As a tap on the level would: the game screen reads its level from the store.
        stage.store().setInt(gameKeys(settings_.startGame).currLevel, settings_.startLevel);
        stage.store().flush();
        eng::log("starting on %s level %d", gameKeys(settings_.startGame).prefix, settings_.startLevel);
        stage.runWithScene(buildScreen(Screen::Game, settings_.startGame));
    } else {
        stage.runWithScene(buildScreen(Screen::MainMenu));
    }
    return true;
}

void Application::applicationDidEnterBackground() { eng::Stage::current().pause(); }

void Application::applicationWillEnterForeground() { eng::Stage::current().resume(); }

}  // namespace app
