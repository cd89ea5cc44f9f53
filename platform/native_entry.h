// native_entry.h: the game's native entry points, as a phone shell would call them: the library
// load hook, the renderer-initialised callback and the pause/resume notices.
// Depends on the engine core and app/; the desktop shell and the tests drive it.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/picture_loader.h"
#include "shell/application.h"

namespace eng {
class Audio;
class RenderDevice;
class Stage;
class Store;
}  // namespace eng

namespace platform {

/// What the host hands to the engine; every pointer is borrowed and must outlive the host.
struct HostServices {
    eng::RenderDevice* device = nullptr;
    eng::Audio* audio = nullptr;
    eng::Store* store = nullptr;
    std::string assetDir;          ///< folder of pictures, sounds, particle files, fonts
    shell::LaunchSettings launch;  ///< language choice for the application
    /// Optional: the first screen's pictures, already decoding (see firstScreenDecode).
    std::shared_ptr<eng::PictureLoader> pictureLoader;
    int pictureLoaderSet = 2;  ///< the picture set its requests come from (2 or 4 pixels per point)
};

/// Starts decoding the first screen's pictures on worker threads, before there is a device or a
/// stage: a window takes a while to open, mostly waiting on the display. The result goes into
/// HostServices::pictureLoader, and the picture set chosen for a surface of `width` x `height`
/// pixels (the window's, a guess on a high-DPI display) into `set`.
std::shared_ptr<eng::PictureLoader> firstScreenDecode(eng::PictureDecoder decoder,
                                                      const std::string& assetDir,
                                                      const shell::LaunchSettings& launch, int width,
                                                      int height, int& set);

class NativeHost {
public:
    /// JNI_VERSION_1_4, what the load hook reports.
    static constexpr int kJniVersion14 = 0x00010004;
    /// The design size the stage is created with, in points.
    static constexpr int kDesignWidth = 480;
    static constexpr int kDesignHeight = 320;

    explicit NativeHost(HostServices services);
    /// Destroys the stage (and every scene) before the application.
    ~NativeHost();
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;

    /// Library load hook: keeps the virtual machine handle (none on the desktop) and reports
    /// the JNI version.
    int loadHook(void* vm);
    /// The drawing surface of `width` x `height` pixels exists. First call: creates the stage
    /// and the application and runs its start-up. Every later call: reloads textures only.
    void rendererInitialised(int width, int height);
    /// Background / foreground notices, forwarded to the application hooks.
    void onPause();
    void onResume();

    /// Null until the first rendererInitialised.
    eng::Stage* stage() const { return stage_.get(); }
    shell::Application* application() const { return application_.get(); }
    /// Application objects made so far (one for the host's life).
    int applicationsCreated() const { return applicationsCreated_; }
    /// Frame size of the last rendererInitialised, in pixels.
    eng::Size frameSize() const { return frameSize_; }
    bool loaded() const { return loaded_; }

private:
    HostServices services_;
    void* vm_ = nullptr;
    bool loaded_ = false;
    eng::Size frameSize_;
    std::unique_ptr<eng::Stage> stage_;
    std::unique_ptr<shell::Application> application_;
    int applicationsCreated_ = 0;
};

}  // namespace platform
