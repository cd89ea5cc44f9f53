// application.cpp: the start-up sequence and the background/foreground hooks.
#include "shell/application.h"

#include "app/globals.h"
#include "app/navigation.h"
#include "app/sound_names.h"
#include "app/store_keys.h"
#include "engine/locale.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/game_registry.h"
#include "shell/screen_pictures.h"

namespace shell {

using app::Screen;

Application::Application(LaunchSettings settings) : settings_(std::move(settings)), navigation_(games()) {}

bool Application::initInstance() { return true; }

int chooseGameLanguage(const LaunchSettings& settings) {
    // English first: it is what a language the game does not offer falls back to.
    return eng::chooseLanguage(settings.languageOverride, settings.platformLanguage, {"en", "zh"}) == "zh"
               ? 1
               : 0;
}

bool Application::applicationDidFinishLaunching() {
    eng::Stage& stage = eng::Stage::current();
    stage.setAnimationInterval(1.0 / 60.0);
    // A store that was busy at start-up is read by a later flush; progress on disk then wins.
    stage.store().setGrowingKeys(app::isGrowingKey);

    gLanguage = chooseGameLanguage(settings_);
    eng::log("language=%d", gLanguage);
    // The first screen's pictures decode side by side while the sounds load; the screen below
    // then only makes textures.
    const Screen first = settings_.startGame >= 0 ? Screen::Game : Screen::MainMenu;
    stage.textures().preload(screenPictures(first, &navigation_.game(settings_.startGame), gLanguage));

    eng::Audio& audio = stage.audio();
    audio.preloadEffect(app::kButtonSound);
    audio.preloadEffect(app::kWinSound);
    audio.preloadEffect(app::kFailSound);
    // Started once and only paused and resumed from here on, so it carries on where it stopped.
    audio.preloadBackgroundMusic(app::kMusic);
    audio.playBackgroundMusic(app::kMusic, true);
    audio.pauseBackgroundMusic();

    if (settings_.startGame >= 0) {
        // As a tap on the level would: the game screen reads its level from the store.
        stage.store().setInt(app::gameKeys(settings_.startGame).currLevel, settings_.startLevel);
        stage.store().flush();
        eng::log("starting on %s level %d", app::gameKeys(settings_.startGame).prefix, settings_.startLevel);
        stage.runWithScene(navigation_.buildScreen(Screen::Game, settings_.startGame));
    } else {
        stage.runWithScene(navigation_.buildScreen(Screen::MainMenu));
    }
    return true;
}

void Application::applicationDidEnterBackground() { eng::Stage::current().pause(); }

void Application::applicationWillEnterForeground() { eng::Stage::current().resume(); }

}  // namespace shell
