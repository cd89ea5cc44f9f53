// sdl_input.h: turns SDL events into the stage's input events and the window's own commands.
// Pure: it holds no window, so tests feed it SDL_Event structs directly.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/input.h"

union SDL_Event;

namespace eng {

/// What the window itself must do in answer to an event.
enum class WindowCommand {
    Quit,              ///< window closed or SDL_QUIT
    ToggleFullscreen,  ///< F11 or Alt+Enter
    EnterBackground,   ///< minimised, hidden or focus lost (sent once per change)
    EnterForeground,   ///< restored, shown or focus gained (sent once per change)
    Resized,           ///< the window's or the output's size may have changed
    SurfaceRecreated,  ///< the renderer lost its textures (device reset): reload them
};

/// Everything one or more events turned into, in order of arrival.
struct TranslatedInput {
    std::vector<InputEvent> events;
    std::vector<WindowCommand> commands;
};

/// Left mouse button: finger 1 (down, moves while held, up). Right mouse button: finger 2
/// tapping where the pointer is (began and ended together), while finger 1 may stay down.
/// Touch-screen fingers: ids from 1, the smallest not in use. Mouse events synthesised from
/// touches are ignored so a finger never counts twice. Keys: Escape and Backspace are Back, the
/// menu key Menu; arrows (and the keypad's 8, 2, 4, 6), Tab and Shift+Tab move the focus, Enter
/// and Space press it; F11 and Alt+Enter toggle full screen. Arrows also report their release
/// and Shift (fine steps); R, H and M are Reset, Help and Music, Q, E, Page Up and Page Down Turn.
/// Game controllers: d-pad and left stick are the arrows, A Enter, B Back, the shoulders
/// Previous and Next, Start the menu key.
class SdlInputTranslator {
public:
    /// Maps output pixels (origin top left) to stage points; usually Stage::viewToLogical.
    using PixelToLogical = std::function<Vec2(Vec2 pixel)>;

    explicit SdlInputTranslator(PixelToLogical toLogical);

    /// Window size in window coordinates and the drawing surface in pixels; their ratio is
    /// the high-DPI pixel ratio.
    void setViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    /// Appends what `event` means to `out`.
    void translate(const SDL_Event& event, TranslatedInput& out);
    /// Ends every finger that is down (the window lost the pointer): Cancelled events.
    void cancelAll(TranslatedInput& out);
    /// Window coordinates -> stage points.
    Vec2 windowToLogical(float x, float y) const;

    bool inBackground() const { return background_; }
    /// True while the mouse pointer is over the window; pointerLocation() is then where, in
    /// stage points (from the last motion).
    bool hasPointer() const { return hasPointer_; }
    Vec2 pointerLocation() const { return pointer_; }

private:
    static constexpr int kMouseFinger = 1;
    static constexpr int kTapFinger = 2;

    /// Stick deflection (of 32767) that presses an arrow, and below which it is let go.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 8000;

    /// The arrow a key symbol is, if it is one.
    static bool heldKeyOf(int sym, Key& key);
    int allocateTouchId() const;
    void setBackground(bool background, TranslatedInput& out);

    PixelToLogical toLogical_;
    float windowWidth_ = 1.0f;
    float windowHeight_ = 1.0f;
    float ratioX_ = 1.0f;
    float ratioY_ = 1.0f;
    bool mouseDown_ = false;
    Vec2 mouseLocation_;
    bool background_ = false;
    bool hasPointer_ = false;
    Vec2 pointer_;
    /// SDL finger id -> our touch id, and the touch's last location in stage points.
    struct Finger {
        int id = 0;
        Vec2 location;
    };
    std::map<long long, Finger> fingers_;
    /// (controller, axis 0 x / 1 y) -> the arrow its left stick holds: -1, 0 or 1.
    std::map<std::pair<int, int>, int> stickHeld_;
};

}  // namespace eng
