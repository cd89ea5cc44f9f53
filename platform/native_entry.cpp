// native_entry.cpp: bring-up on the first surface, texture reload on every later one.
#include "platform/native_entry.h"

#include <algorithm>

#include <malloc.h>

#include "engine/locale.h"
#include "engine/log.h"
#include "engine/render_device.h"
#include "engine/stage.h"
#include "engine/texture_cache.h"
#include "shell/game_registry.h"
#include "shell/screen_pictures.h"

namespace platform {

static_assert(NativeHost::kDesignWidth == static_cast<int>(eng::Stage::kLogicalWidth) &&
                  NativeHost::kDesignHeight == static_cast<int>(eng::Stage::kLogicalHeight),
              "the stage's logical size is the design size");

NativeHost::NativeHost(HostServices services) : services_(std::move(services)) {}

NativeHost::~NativeHost() {
    stage_.reset();  // scenes call into the stage while they go
    application_.reset();
}

int NativeHost::loadHook(void* vm) {
    // Pictures are decoded on worker threads in blocks of megabytes. With a fixed threshold
    // such blocks are always mapped and given back when freed; glibc's sliding one would keep
    // them in the threads' heaps for good.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    vm_ = vm;
    loaded_ = true;
    return kJniVersion14;
}

void NativeHost::rendererInitialised(int width, int height) {
    frameSize_ = eng::Size(static_cast<float>(width), static_cast<float>(height));
    if (stage_) {
        // The surface was re-created under a running game: only the pictures need redoing.
        services_.device->reloadTextures();
        return;
    }
    if (!loaded_) eng::log("native: renderer initialised before the load hook");
    eng::StageServices stageServices;
    stageServices.device = services_.device;
    stageServices.audio = services_.audio;
    stageServices.store = services_.store;
    stageServices.assetDir = services_.assetDir;
    stageServices.pictureLoader = services_.pictureLoader;
    stageServices.pictureLoaderSet = services_.pictureLoaderSet;
    stageServices.programName = "physics-trio";
    // The stage letterboxes its 480 x 320 design size into whatever the device reports.
    stage_ = std::make_unique<eng::Stage>(stageServices);
    application_ = std::make_unique<shell::Application>(services_.launch);
    ++applicationsCreated_;
    application_->initInstance();
    application_->applicationDidFinishLaunching();
}

void NativeHost::onPause() {
    if (application_) application_->applicationDidEnterBackground();
}

void NativeHost::onResume() {
    if (application_) application_->applicationWillEnterForeground();
}

std::shared_ptr<eng::PictureLoader> firstScreenDecode(eng::PictureDecoder decoder,
                                                      const std::string& assetDir,
                                                      const shell::LaunchSettings& launch, int width,
                                                      int height, int& set) {
    // The stage's letterbox: the smaller of the two scales.
    const float scale = std::min(static_cast<float>(width) / NativeHost::kDesignWidth,
                                 static_cast<float>(height) / NativeHost::kDesignHeight);
    set = eng::TextureCache::setFor(assetDir, scale);
    if (!decoder) return nullptr;
    const std::string folder = eng::TextureCache::pictureFolder(assetDir, set);
    const int threads = eng::TextureCache::defaultPreloadThreads();
    auto loader = std::make_shared<eng::PictureLoader>(std::move(decoder), threads, threads);
    const int language = shell::chooseGameLanguage(launch);
    // A run that opens on a level decodes that screen's pictures: the menu's would wait in the
    // loader, decoded, for a screen that is never built.
    const std::vector<std::string> first =
        launch.startGame >= 0 ? shell::screenPictures(app::Screen::Game, shell::gameById(launch.startGame),
                                                      language, launch.startLevel)
                              : shell::firstScreenPictures(language);
    for (const std::string& source : eng::TextureCache::sourceFiles(folder, first)) {
        loader->request(folder + "/" + source);
    }
    return loader;
}

}  // namespace platform
