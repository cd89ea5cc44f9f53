// sdl_input.cpp: mouse, touch, key and window events -> InputEvent and WindowCommand.
// Depends on SDL2 (event structs only; no window is needed).
#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

#include <set>
#include <utility>

namespace eng {

// Turns SDL events into stage input and window commands, appending each to its own list in the
// caller's output. Positions pass through one conversion: window coordinates, then output pixels,
// then stage points by the supplied function. Between events it remembers which fingers, mouse
// button and stick directions are held, so that repeats are dropped and an end is sent only for
// something that began. Going to the background cancels the held touches first. The view size must
// be set before positions are meaningful, as the size and ratios start at 1.
SdlInputTranslator::SdlInputTranslator(PixelToLogical toLogical) : toLogical_(std::move(toLogical)) {}

void SdlInputTranslator::setViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A window without area keeps the previous size and ratios, which also avoids dividing by
    // zero.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    windowWidth_ = static_cast<float>(windowWidth);
    windowHeight_ = static_cast<float>(windowHeight);
    // A window 800 wide with 1600 output pixels gives 2, so window x 100 becomes pixel 200. An
    // unknown pixel size counts as 1:1.
    ratioX_ = pixelWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth_ : 1.0f;
    ratioY_ = pixelHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight_ : 1.0f;
}

Vec2 SdlInputTranslator::windowToLogical(float x, float y) const {
    Vec2 pixel(x * ratioX_, y * ratioY_);
    // Without a mapping function the result stays in output pixels.
    return toLogical_ ? toLogical_(pixel) : pixel;
}

// Used for both key down and key up, so a press and its release always name the same arrow. Leaves
// `key` untouched when it returns false.
bool SdlInputTranslator::heldKeyOf(int sym, Key& key) {
    switch (sym) {
    case SDLK_UP:
    case SDLK_KP_8: key = Key::Up; return true;
    case SDLK_DOWN:
    case SDLK_KP_2: key = Key::Down; return true;
    case SDLK_LEFT:
    case SDLK_KP_4: key = Key::Left; return true;
    case SDLK_RIGHT:
    case SDLK_KP_6: key = Key::Right; return true;
    default: return false;
    }
}

// Picks the lowest free id: with 1 and 3 in use the next touch gets 2. Ids are reused once their
// finger has lifted.
int SdlInputTranslator::allocateTouchId() const {
    std::set<int> used;
    for (const auto& entry : fingers_) used.insert(entry.second.id);
    // The mouse's finger counts as taken so a touch and a drag never share an id.
    if (mouseDown_) used.insert(kMouseFinger);
    int id = 1;
    while (used.count(id) != 0) ++id;
    return id;
}

void SdlInputTranslator::setBackground(bool background, TranslatedInput& out) {
    // One minimise can arrive as several window events (minimised, then focus lost); only the
    // first changes the state and gets through.
    if (background == background_) return;
    background_ = background;
    if (background) cancelAll(out);
    out.commands.push_back(background ? WindowCommand::EnterBackground : WindowCommand::EnterForeground);
}

// Each touch ends at its last known place. Forgetting them here means that a later button or
// finger release finds nothing held and sends no second end.
void SdlInputTranslator::cancelAll(TranslatedInput& out) {
    if (mouseDown_) {
        out.events.push_back(InputEvent::touch(TouchPhase::Cancelled, kMouseFinger, mouseLocation_));
        mouseDown_ = false;
    }
    for (const auto& entry : fingers_) {
        out.events.push_back(
            InputEvent::touch(TouchPhase::Cancelled, entry.second.id, entry.second.location));
    }
    fingers_.clear();
}

void SdlInputTranslator::translate(const SDL_Event& event, TranslatedInput& out) {
    switch (event.type) {
    case SDL_QUIT: out.commands.push_back(WindowCommand::Quit); break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID) break;
        Vec2 at = windowToLogical(static_cast<float>(b.x), static_cast<float>(b.y));
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (b.button == SDL_BUTTON_LEFT) {
            // Only a change of state counts: a second down is dropped, and so is a release whose
            // press was cancelled meanwhile.
            if (down && !mouseDown_) {
                mouseDown_ = true;
                mouseLocation_ = at;
                out.events.push_back(InputEvent::touch(TouchPhase::Began, kMouseFinger, at));
            } else if (!down && mouseDown_) {
                mouseDown_ = false;
                mouseLocation_ = at;
                out.events.push_back(InputEvent::touch(TouchPhase::Ended, kMouseFinger, at));
            }
        } else if (b.button == SDL_BUTTON_RIGHT && down) {
            // Both halves go out together and nothing is remembered, so this finger needs no
            // cancelling.
            out.events.push_back(InputEvent::touch(TouchPhase::Began, kTapFinger, at));
            out.events.push_back(InputEvent::touch(TouchPhase::Ended, kTapFinger, at));
        }
        break;
    }

    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) break;
        Vec2 at = windowToLogical(static_cast<float>(m.x), static_cast<float>(m.y));
        // Tracked with no button held too, so that hovering works; only a drag goes on to send
        // events.
        pointer_ = at;
        hasPointer_ = true;
        if (!mouseDown_) break;
        // Motion that lands on the same stage point is no move.
        if (at == mouseLocation_) break;
        mouseLocation_ = at;
        out.events.push_back(InputEvent::touch(TouchPhase::Moved, kMouseFinger, at));
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        // SDL gives touch positions as fractions of the window: 0.5 across an 800 wide window is
        // 400, which then converts like a mouse position.
        Vec2 at = windowToLogical(f.x * windowWidth_, f.y * windowHeight_);
        long long key = static_cast<long long>(f.fingerId);
        auto found = fingers_.find(key);
        if (event.type == SDL_FINGERDOWN) {
            if (found != fingers_.end()) break;  // a repeated down for a finger already down
            Finger finger;
            finger.id = allocateTouchId();
            finger.location = at;
            fingers_[key] = finger;
            out.events.push_back(InputEvent::touch(TouchPhase::Began, finger.id, at));
        } else if (found != fingers_.end()) {
            found->second.location = at;
            bool up = event.type == SDL_FINGERUP;
            out.events.push_back(
                InputEvent::touch(up ? TouchPhase::Ended : TouchPhase::Moved, found->second.id, at));
            if (up) fingers_.erase(found);
        }
        break;
    }

    case SDL_KEYDOWN: {
        const SDL_KeyboardEvent& k = event.key;
        // Holding a key sends one press; SDL's automatic repeats are dropped.
        if (k.repeat != 0) break;
        SDL_Keycode sym = k.keysym.sym;
        SDL_Scancode code = k.keysym.scancode;
        bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
        const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
        Key key = Key::Back;
        // Must come before the plain Enter test below, or Alt+Enter would activate instead of
        // toggling full screen.
        if (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT) != 0)) {
            out.commands.push_back(WindowCommand::ToggleFullscreen);
        } else if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE) {
            out.events.push_back(InputEvent::keyPress(Key::Escape));
        } else if (sym == SDLK_AC_BACK || code == SDL_SCANCODE_AC_BACK) {
            out.events.push_back(InputEvent::keyPress(Key::Back));
        } else if (sym == SDLK_MENU || sym == SDLK_APPLICATION || code == SDL_SCANCODE_MENU ||
                   code == SDL_SCANCODE_APPLICATION) {
            out.events.push_back(InputEvent::keyPress(Key::Menu));
        } else if (enter || sym == SDLK_SPACE) {
            out.events.push_back(InputEvent::keyPress(Key::Activate));
        } else if (sym == SDLK_TAB) {
            out.events.push_back(InputEvent::keyPress(shift ? Key::Previous : Key::Next));
        } else if (heldKeyOf(sym, key)) {
            out.events.push_back(InputEvent::keyPress(key, shift));
        } else if (sym == SDLK_r) {
            out.events.push_back(InputEvent::keyPress(Key::Reset));
        } else if (sym == SDLK_h) {
            out.events.push_back(InputEvent::keyPress(Key::Help));
        } else if (sym == SDLK_m) {
            out.events.push_back(InputEvent::keyPress(Key::Music));
        } else if (sym == SDLK_q || sym == SDLK_e || sym == SDLK_PAGEUP || sym == SDLK_PAGEDOWN) {
            out.events.push_back(InputEvent::keyPress(Key::Turn));
        }
        break;
    }

    case SDL_KEYUP: {
        Key key = Key::Back;
        // Only the arrows are held down to move something.
        if (heldKeyOf(event.key.keysym.sym, key)) out.events.push_back(InputEvent::keyRelease(key));
        break;
    }

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        Key key = Key::Back;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; break;
        case SDL_CONTROLLER_BUTTON_A: key = Key::Activate; break;
        case SDL_CONTROLLER_BUTTON_B: key = Key::Escape; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: key = Key::Previous; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: key = Key::Next; break;
        case SDL_CONTROLLER_BUTTON_START: key = Key::Menu; break;
        // An unmapped button leaves at once, before the starting value of `key` could be sent.
        default: return;
        }
        // Every mapped button reports its release, unlike the keyboard, where only arrows do.
        out.events.push_back(down ? InputEvent::keyPress(key) : InputEvent::keyRelease(key));
        break;
    }

    case SDL_CONTROLLERAXISMOTION: {
        const SDL_ControllerAxisEvent& a = event.caxis;
        if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
        const bool horizontal = a.axis == SDL_CONTROLLER_AXIS_LEFTX;
        // A new entry starts at 0, nothing held. Each axis of each controller has its own, so a
        // diagonal can hold two arrows.
        int& held = stickHeld_[{static_cast<int>(a.which), horizontal ? 0 : 1}];
        // A firm push presses, letting it come most of the way back releases: no chatter at the edge.
        int now = held;
        // Between the two thresholds `now` keeps its old value: 16000 presses, easing back to
        // 12000 still holds, and 7999 releases.
        if (a.value >= kStickPress)
            now = 1;
        else if (a.value <= -kStickPress)
            now = -1;
        else if (a.value > -kStickRelease && a.value < kStickRelease)
            now = 0;
        if (now == held) break;
        const Key negative = horizontal ? Key::Left : Key::Up;  // SDL's y grows downwards
        const Key positive = horizontal ? Key::Right : Key::Down;
        // Release goes before press: a swing from -20000 straight to 20000 sends Left up, then
        // Right down, so opposite arrows are never held together by one axis.
        if (held != 0) out.events.push_back(InputEvent::keyRelease(held < 0 ? negative : positive));
        if (now != 0) out.events.push_back(InputEvent::keyPress(now < 0 ? negative : positive));
        held = now;
        break;
    }

    case SDL_RENDER_DEVICE_RESET: out.commands.push_back(WindowCommand::SurfaceRecreated); break;

    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.commands.push_back(WindowCommand::Quit); break;
        // The last location stays stored but no longer counts until the next motion.
        case SDL_WINDOWEVENT_LEAVE: hasPointer_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true, out); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false, out); break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        // One resize may send several of these, and each adds a command, so handling Resized must
        // bear repeating.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: out.commands.push_back(WindowCommand::Resized); break;
        default: break;
        }
        break;

    default: break;
    }
}

}  // namespace eng
