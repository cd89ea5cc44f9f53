// application.cpp: the start-up sequence and the background/foreground hooks.
#include "application.h"

#include "app/globals.h"
#include "app/navigation.h"
#include "engine/locale.h"
#include "engine/log.h"
#include "engine/stage.h"

namespace app {

bool Application::initInstance() { return true; }

bool Application::applicationDidFinishLaunching() {
    eng::Stage& stage = eng::Stage::current();
    stage.setAnimationInterval(1.0 / 60.0);

    gLanguage = eng::chooseLanguage(settings_.languageOverride, settings_.platformLanguage);
    eng::log("language=%d", gLanguage);

    eng::Audio& audio = stage.audio();
    audio.preloadEffect("button.wav");
    audio.preloadEffect("win.mp3");
    audio.preloadEffect("fail.mp3");
    // Started once and only paused and resumed from here on, so it carries on where it stopped.
    audio.preloadBackgroundMusic("bgmusic.mp3");
    audio.playBackgroundMusic("bgmusic.mp3", true);
    audio.pauseBackgroundMusic();

    stage.runWithScene(buildScreen(Screen::MainMenu));
    return true;
}

void Application::applicationDidEnterBackground() { eng::Stage::current().pause(); }

void Application::applicationWillEnterForeground() { eng::Stage::current().resume(); }

}  // namespace app
