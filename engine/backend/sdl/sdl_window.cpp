// sdl_window.cpp: window creation with renderer fall-backs, full screen and the event pump.
// Depends on SDL2.
#include "engine/backend/sdl/sdl_window.h"

#include "engine/log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace eng {

// Headless video drivers have no vsync to wait for; asking for it can fail or spin.
static bool isHeadlessVideoDriver() {
    // SDL returns null here until a video driver has been initialised, and that counts as not
    // headless.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// True when the SDL_VIDEODRIVER setting (a comma-separated list) names `driver`.
static bool videoDriverAsked(const char* driver) {
    // SDL_GetHint also sees the environment variable of the same name, so a setting made outside
    // the program counts; with no setting nothing was asked for and the answer is false.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked == nullptr || driver == nullptr) return false;
    const std::string list = asked;
    size_t start = 0;
    // The bound is <= so that an empty last entry is still compared; substr accepts a start equal
    // to the size. With "x11,dummy" the entries are [0,3) and [4,9), then start becomes 10 and
    // passes the size of 9, which ends the loop. Entries are compared ignoring case, but blanks
    // around a comma are not trimmed.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Returns null with `error` filled in when there is no usable display, window or renderer; a
// missing controller subsystem or cursor does not stop it. Once `self` exists, an early return
// destroys it, and the destructor gives back what was acquired so far, including the SDL
// subsystems.
std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowSettings& settings, std::string& error) {
    // Tells SDL that the program handles its own entry point; it has to come before the first SDL
    // initialisation.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available: ") + SDL_GetError() + "; use --headless";
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing; only a run that asked for
    // it (SDL_VIDEODRIVER) gets an invisible window.
    if (isHeadlessVideoDriver() && !videoDriverAsked(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display available (SDL chose its \"") + SDL_GetCurrentVideoDriver() +
                "\" video driver, which shows nothing); use --headless";
        // No SdlWindow exists yet to undo the initialisation, so it is undone by hand. The message
        // is built first because the driver name is gone once video shuts down.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> self(new SdlWindow());

    // A window larger than the screen it opens on only costs drawing time nobody sees.
    int width = settings.width;
    int height = settings.height;
    SDL_Rect usable{};
    // The usable bounds of display 0 leave out areas such as a task bar. Each side is limited on
    // its own, so the proportions can change: 1000 x 900 on a usable 1366 x 728 opens at 1000 x
    // 728. If the query fails, the requested size stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
        log("window: %d x %d does not fit the display (%d x %d); opening %d x %d", settings.width,
            settings.height, usable.w, usable.h, width, height);
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
    if (self->window_ == nullptr) {
        error = std::string("no display available: ") + SDL_GetError() + "; use --headless";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(self->window_, 240, 160);

    // Asking for a renderer by flags alone keeps batching, but say so in case a driver hint is set.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads this hint when a texture is created, so it is set before the device can make one;
    // "1" selects linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");

    SDL_Renderer* renderer = nullptr;
    // Renderers are tried in order: accelerated with vsync, accelerated without, then software.
    // Headless drivers skip the first try. vsync_ becomes true only if the first try succeeds,
    // though a driver may still not wait in practice.
    if (!isHeadlessVideoDriver()) {
        renderer =
            SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        self->vsync_ = renderer != nullptr;
    }
    if (renderer == nullptr) renderer = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // The `true` hands the renderer to the device, which destroys it when the device itself is
    // destroyed.
    self->device_ = std::make_unique<SdlRenderDevice>(renderer, true);
    self->windowedWidth_ = width;
    self->windowedHeight_ = height;
    // Without controller support the keyboard and mouse still work.
    self->controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!self->controllerSubsystem_) log("game controllers unavailable: %s", SDL_GetError());
    // Either cursor may come back null; setHandPointer() and the destructor both check for that.
    self->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    self->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    return self;
}

SdlWindow::~SdlWindow() {
    device_.reset();  // the renderer goes before its window
    // Controllers are closed while their subsystem is still running; the subsystem is then quit
    // only if open() managed to start it.
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (hand_ != nullptr) SDL_FreeCursor(hand_);
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // Balances the SDL_InitSubSystem call in open(). SDL counts these calls per subsystem, so
    // another user of video or events keeps it running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives the translator both the window size in screen units and the output size in pixels. On a
// high-DPI display they differ, for example 800 x 600 units against 1600 x 1200 pixels.
void SdlWindow::updateViewSize(SdlInputTranslator& translator) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Full-screen sizes are not recorded, so windowedSize() keeps reporting the last size the
    // window had outside full screen.
    if (!isFullscreen() && w > 0 && h > 0) {
        windowedWidth_ = w;
        windowedHeight_ = h;
    }
    Size pixels = device_->outputSize();
    translator.setViewSize(w, h, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
}

void SdlWindow::pollEvents(SdlInputTranslator& translator, TranslatedInput& out) {
    // Refreshed before any event is translated, so that positions are not mapped with the sizes of
    // an earlier poll.
    updateViewSize(translator);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // `which` means different things in these two events: a device index when a controller is
        // added, an instance id when one is removed. The two helpers therefore take different
        // kinds of number.
        if (event.type == SDL_CONTROLLERDEVICEADDED) openController(event.cdevice.which);
        if (event.type == SDL_CONTROLLERDEVICEREMOVED) closeController(event.cdevice.which);
        translator.translate(event, out);
        // Updating inside the loop lets later events of the same batch use the new size. While
        // Resized stays the last command the update repeats, which merely measures again.
        if (!out.commands.empty() && out.commands.back() == WindowCommand::Resized)
            updateViewSize(translator);
    }
}

void SdlWindow::openController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The name may be null, and passing null to %s is undefined, hence the substitute text below.
    const char* name = SDL_GameControllerName(controller);
    log("game controller connected: %s", name != nullptr ? name : "(unnamed)");
    controllers_.push_back(controller);
}

void SdlWindow::closeController(int instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        // Instance ids stay with a controller while it is connected, whereas device indices shift
        // as others come and go, so the match is made on the id.
        SDL_Joystick* stick = SDL_GameControllerGetJoystick(*it);
        if (stick != nullptr && SDL_JoystickInstanceID(stick) == instanceId) {
            log("game controller disconnected");
            SDL_GameControllerClose(*it);
            // erase() invalidates the iterator, so the function returns at once. An id that
            // matches no open controller leaves the list unchanged.
            controllers_.erase(it);
            return;
        }
    }
}

void SdlWindow::toggleFullscreen() {
    // Uses the desktop's own resolution rather than switching the display mode; 0 goes back to a
    // window.
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::isFullscreen() const {
    // Reads the state from SDL instead of a stored flag, so it also holds for a window opened in
    // full screen.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::windowedSize(int& width, int& height) const {
    width = windowedWidth_;
    height = windowedHeight_;
}

void SdlWindow::setHandPointer(bool hand) {
    // Skips the SDL call when the pointer already has the wanted shape, so repeated calls with the
    // same value are cheap.
    if (hand == handShown_) return;
    SDL_Cursor* cursor = hand ? hand_ : arrow_;
    // If the cursor could not be created the shape on screen stays as it was, but the request is
    // still recorded and not retried until it changes.
    if (cursor != nullptr) SDL_SetCursor(cursor);
    handShown_ = hand;
}

std::string SdlWindow::rendererName() const {
    SDL_RendererInfo info;
    // An empty string means SDL could not describe the renderer. The call goes through device_, so
    // it needs a window that open() completed.
    if (SDL_GetRendererInfo(device_->renderer(), &info) != 0 || info.name == nullptr) return std::string();
    return info.name;
}

}  // namespace eng
