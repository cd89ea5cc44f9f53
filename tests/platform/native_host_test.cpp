// native_host_test.cpp: the native entry points bring the game up once; a later
// renderer-initialised call reloads textures and builds nothing new.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/picture_loader.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "platform/native_entry.h"
#include "shell/application.h"

namespace {

// Drives the native host the way a platform shell would: load hook, renderer initialised, pause,
// resume, destruction. HostRig hands it a headless device, recorded audio and a store, so the
// tests can count texture reloads and audio calls. The first renderer call builds the stage, the
// application and the first scene; later ones must only reload textures. The final test leaves the
// host out and checks which pictures are decoded ahead for the first screen.
struct HostRig {
    HostRig() : store(std::string()) {
        platform::HostServices services;
        services.device = &backend.device();
        services.audio = &audio;
        services.store = &store;
        // No pictures can be read from here, so bring-up has to work without them.
        services.assetDir = "/nonexistent-assets";
        // Fixes the language, so the run does not depend on the machine's own.
        services.launch.languageOverride = "en";
        host = std::make_unique<platform::NativeHost>(services);
    }
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store;
    // Declared last and so destroyed first, while the backend, audio and store it was given
    // pointers to are still alive. Keep it below them.
    std::unique_ptr<platform::NativeHost> host;
};

}  // namespace

TEST(NativeHost, LoadHookReportsJniVersionOnePointFour) {
    HostRig rig;
    EXPECT_FALSE(rig.host->loaded());
    // The JNI form of version 1.4: major 1 in the high half, minor 4 in the low half.
    EXPECT_EQ(rig.host->loadHook(nullptr), 0x00010004);
    EXPECT_TRUE(rig.host->loaded());
    EXPECT_EQ(rig.host->stage(), nullptr) << "loading alone builds nothing";
}

TEST(NativeHost, FirstRendererInitialisedBringsTheGameUp) {
    HostRig rig;
    rig.host->loadHook(nullptr);
    rig.host->rendererInitialised(960, 640);
    // ASSERT, because the lines below go through this pointer.
    ASSERT_NE(rig.host->stage(), nullptr);
    EXPECT_TRUE(eng::Stage::exists());
    EXPECT_EQ(rig.host->applicationsCreated(), 1);
    EXPECT_NE(rig.host->application(), nullptr);
    EXPECT_NE(rig.host->stage()->runningScene(), nullptr);
    EXPECT_EQ(rig.host->stage()->sceneCount(), 1u);
    EXPECT_DOUBLE_EQ(rig.host->stage()->animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(rig.host->frameSize(), eng::Size(960.0f, 640.0f));
    EXPECT_FALSE(rig.audio.calls().empty()) << "start-up preloads its sounds";
}

TEST(NativeHost, LaterRendererInitialisedOnlyReloadsTextures) {
    HostRig rig;
    rig.host->loadHook(nullptr);
    rig.host->rendererInitialised(960, 640);
    eng::Stage* stage = rig.host->stage();
    shell::Application* application = rig.host->application();
    eng::Scene* scene = stage->runningScene();
    // Both counts are taken after bring-up, so only what the later calls add is measured.
    size_t audioCalls = rig.audio.calls().size();
    int reloads = rig.backend.device().reloadCount();
    stage->frame(1.0f / 60.0f);
    stage->draw();

    rig.host->rendererInitialised(960, 640);
    // A new size must not count as a new start either.
    rig.host->rendererInitialised(1280, 720);
    // One more frame runs before the checks, so a second start whose effects came only with the
    // next frame would show as well.
    stage->frame(1.0f / 60.0f);

    EXPECT_EQ(rig.host->stage(), stage);
    EXPECT_EQ(rig.host->application(), application);
    EXPECT_EQ(rig.host->applicationsCreated(), 1);
    EXPECT_EQ(stage->runningScene(), scene) << "no second first screen";
    EXPECT_EQ(stage->sceneCount(), 1u);
    EXPECT_EQ(rig.audio.calls().size(), audioCalls) << "start-up did not run again";
    // One reload for each of the two later calls.
    EXPECT_EQ(rig.backend.device().reloadCount(), reloads + 2);
}

TEST(NativeHost, PauseAndResumeReachTheFrameLoop) {
    HostRig rig;
    rig.host->onPause();  // before bring-up: nothing to pause, nothing breaks
    rig.host->loadHook(nullptr);
    rig.host->rendererInitialised(960, 640);
    rig.host->onPause();
    EXPECT_TRUE(rig.host->stage()->isPaused());
    rig.host->onResume();
    EXPECT_FALSE(rig.host->stage()->isPaused());
}

TEST(NativeHost, DestroyingTheHostEndsTheStage) {
    {
        // The inner block ends the rig's life before the last check.
        HostRig rig;
        rig.host->loadHook(nullptr);
        rig.host->rendererInitialised(960, 640);
        EXPECT_TRUE(eng::Stage::exists());
    }
    // The stage is reachable globally, so one left behind would be seen by the next test.
    EXPECT_FALSE(eng::Stage::exists());
}

// The pictures decoded before the window opens are those of the screen the run opens on: a run
// started on a level never builds the menu, and the menu's would hold the loader's places.
TEST(NativeHost, FirstScreenDecodeAsksForTheScreenTheRunOpensOn) {
    struct Case {
        // -1 opens the menu; 0, 1 and 2 open a game directly.
        int startGame;
        const char* wanted;
        const char* notWanted;
    };
    const Case cases[] = {
        {-1, "menusky.png", "game3_1fg.png"},
        {0, "game3_2fg.png", "menusky.png"},  // level 1's background
        {1, "game1_1fg.png", "menusky.png"},
        {2, "game2_1fg.png", "menusky.png"},
    };
    const std::string dir = "/nonexistent-assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startGame);
        shell::LaunchSettings launch;
        launch.languageOverride = "en";
        launch.startGame = c.startGame;
        // A level is set only along with a game; the menu case leaves it at 0.
        launch.startLevel = c.startGame >= 0 ? 1 : 0;
        int set = 0;
        // The decoder yields nothing, so has() below tells what was asked for and not what was
        // decoded.
        auto loader = platform::firstScreenDecode(
            [](const std::string&) -> std::unique_ptr<eng::DecodedPicture> { return nullptr; }, dir, launch,
            960, 640, set);
        // set is filled in by the call: 960 x 640 is twice the 480 x 320 screen in both
        // directions.
        EXPECT_EQ(set, 2) << "a 960 x 640 window draws the 2x pictures";
        ASSERT_NE(loader, nullptr);
        // Pictures are known by their full path, folder included.
        EXPECT_TRUE(loader->has(dir + "/" + c.wanted));
        EXPECT_FALSE(loader->has(dir + "/" + c.notWanted));
    }
}
