// sdl_window.h: the desktop window, its renderer and its event pump.
// Depends on SDL2; owns the SDL video subsystem for its lifetime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_render_device.h"

struct SDL_Cursor;
struct _SDL_GameController;
struct SDL_Window;

namespace eng {

struct SdlWindowSettings {
    std::string title;        ///< the program's name, shown in the title bar
    int width = 960;          ///< window coordinates (points on a high-DPI screen)
    int height = 640;         ///< window coordinates
    bool fullscreen = false;  ///< desktop-sized full screen
};

class SdlWindow {
public:
    /// Opens the window and its renderer. Returns nullptr and fills `error` when there is no
    /// display or no renderer could be made.
    static std::unique_ptr<SdlWindow> open(const SdlWindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Draws into this window; owned by the window, valid while it lives.
    SdlRenderDevice& device() { return *device_; }

    /// Drains SDL's queue through `translator` into `out`, keeping its view size current. Game
    /// controllers are opened as SDL reports them (those plugged in at start included).
    void pollEvents(SdlInputTranslator& translator, TranslatedInput& out);
    /// Tells `translator` the window size and the pixel size of the drawing surface.
    void updateViewSize(SdlInputTranslator& translator);

    void toggleFullscreen();
    bool isFullscreen() const;
    /// The window's size out of full screen, in window coordinates (points on a high-DPI screen):
    /// the size now, or the one it had before full screen.
    void windowedSize(int& width, int& height) const;
    /// A pointing hand (true) or the arrow. Cheap to call every frame.
    void setHandPointer(bool hand);
    /// Name of the renderer in use ("opengl", "software", ...).
    std::string rendererName() const;
    /// True when the renderer waits for the display's refresh on present.
    bool hasVsync() const { return vsync_; }

private:
    SdlWindow() = default;
    void openController(int deviceIndex);
    void closeController(int instanceId);

    SDL_Window* window_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
    int windowedWidth_ = 0;  ///< last size seen out of full screen
    int windowedHeight_ = 0;
    std::unique_ptr<SdlRenderDevice> device_;
    bool vsync_ = false;
    bool controllerSubsystem_ = false;
    std::vector<_SDL_GameController*> controllers_;
};

}  // namespace eng
