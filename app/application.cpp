// application.cpp: the start-up sequence and the background/foreground hooks.
#include "application.h"

#include "app/globals.h"
#include "app/navigation.h"
#include "app/screen_pictures.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/locale.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"

namespace app {

bool Application::initInstance() { return true; }

int chooseGameLanguage(const LaunchSettings& settings) {
    // English first: it is what a language the game does not offer falls back to.
    return eng::chooseLanguage(settings.languageOverride, settings.platformLanguage, {"en", "zh"}) == "zh" ? 1 : 0;
}

bool Application::applicationDidFinishLaunching() {
    eng::Stage& stage = eng::Stage::current();
    stage.setAnimationInterval(1.0 / 60.0);
    // A store that was busy at start-up is read by a later flush; progress on disk then wins.
    stage.store().setGrowingKeys(isGrowingKey);

    gLanguage = chooseGameLanguage(settings_);
    eng::log("language=%d", gLanguage);
    // The first screen's pictures decode side by side while the sounds load; the screen below
    // then only makes textures.
    const Screen first = settings_.startGame >= 0 ? Screen::Game : Screen::MainMenu;
    stage.textures().preload(screenPictures(first, settings_.startGame, gLanguage));

    eng::Audio& audio = stage.audio();
    audio.preloadEffect(kButtonSound);
    audio.preloadEffect(kWinSound);
    audio.preloadEffect(kFailSound);
    // Started once and only paused and resumed from here on, so it carries on where it stopped.
    audio.preloadBackgroundMusic(kMusic);
    audio.playBackgroundMusic(kMusic, true);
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
