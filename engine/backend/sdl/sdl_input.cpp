// sdl_input.cpp: mouse, touch, key and window events -> InputEvent and WindowCommand.
// Depends on SDL2 (event structs only; no window is needed).
#include "engine/backend/sdl/sdl_input.h"

#include <SDL.h>

#include <set>
#include <utility>

namespace eng {

SdlInputTranslator::SdlInputTranslator(PixelToLogical toLogical) : toLogical_(std::move(toLogical)) {}

void SdlInputTranslator::setViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    windowWidth_ = static_cast<float>(windowWidth);
    windowHeight_ = static_cast<float>(windowHeight);
    ratioX_ = pixelWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth_ : 1.0f;
    ratioY_ = pixelHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight_ : 1.0f;
}

Vec2 SdlInputTranslator::windowToLogical(float x, float y) const {
    Vec2 pixel(x * ratioX_, y * ratioY_);
    return toLogical_ ? toLogical_(pixel) : pixel;
}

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
    if (background == background_) return;
    background_ = background;
    if (background) cancelAll(out);
    out.commands.push_back(background ? WindowCommand::EnterBackground : WindowCommand::EnterForeground);
}

void SdlInputTranslator::cancelAll(TranslatedInput& out) {
    if (mouseDown_) {
        out.events.push_back(InputEvent::touch(TouchPhase::Cancelled, kMouseFinger, mouseLocation_));
        mouseDown_ = false;
    }
    for (const auto& entry : fingers_) {
        out.events.push_back(InputEvent::touch(TouchPhase::Cancelled, entry.second.id, entry.second.location));
    }
    fingers_.clear();
}

void SdlInputTranslator::translate(const SDL_Event& event, TranslatedInput& out) {
    switch (event.type) {
    case SDL_QUIT:
        out.commands.push_back(WindowCommand::Quit);
        break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID) break;
        Vec2 at = windowToLogical(static_cast<float>(b.x), static_cast<float>(b.y));
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (b.button == SDL_BUTTON_LEFT) {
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
            out.events.push_back(InputEvent::touch(TouchPhase::Began, kTapFinger, at));
            out.events.push_back(InputEvent::touch(TouchPhase::Ended, kTapFinger, at));
        }
        break;
    }

    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& m = event.motion;
        if (m.which == SDL_TOUCH_MOUSEID) break;
        Vec2 at = windowToLogical(static_cast<float>(m.x), static_cast<float>(m.y));
        pointer_ = at;
        hasPointer_ = true;
        if (!mouseDown_) break;
        if (at == mouseLocation_) break;
        mouseLocation_ = at;
        out.events.push_back(InputEvent::touch(TouchPhase::Moved, kMouseFinger, at));
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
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
            out.events.push_back(InputEvent::touch(up ? TouchPhase::Ended : TouchPhase::Moved, found->second.id, at));
            if (up) fingers_.erase(found);
        }
        break;
    }

    case SDL_KEYDOWN: {
        const SDL_KeyboardEvent& k = event.key;
        if (k.repeat != 0) break;
        SDL_Keycode sym = k.keysym.sym;
        SDL_Scancode code = k.keysym.scancode;
        bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
        if (sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT) != 0)) {
            out.commands.push_back(WindowCommand::ToggleFullscreen);
        } else if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK ||
                   code == SDL_SCANCODE_AC_BACK) {
            out.events.push_back(InputEvent::keyPress(Key::Back));
        } else if (sym == SDLK_MENU || sym == SDLK_APPLICATION || code == SDL_SCANCODE_MENU ||
                   code == SDL_SCANCODE_APPLICATION) {
            out.events.push_back(InputEvent::keyPress(Key::Menu));
        } else if (enter || sym == SDLK_SPACE) {
            out.events.push_back(InputEvent::keyPress(Key::Activate));
        } else if (sym == SDLK_TAB) {
            out.events.push_back(InputEvent::keyPress((k.keysym.mod & KMOD_SHIFT) != 0 ? Key::Previous : Key::Next));
        } else if (sym == SDLK_UP || sym == SDLK_KP_8) {
            out.events.push_back(InputEvent::keyPress(Key::Up));
        } else if (sym == SDLK_DOWN || sym == SDLK_KP_2) {
            out.events.push_back(InputEvent::keyPress(Key::Down));
        } else if (sym == SDLK_LEFT || sym == SDLK_KP_4) {
            out.events.push_back(InputEvent::keyPress(Key::Left));
        } else if (sym == SDLK_RIGHT || sym == SDLK_KP_6) {
            out.events.push_back(InputEvent::keyPress(Key::Right));
        }
        break;
    }

    case SDL_RENDER_DEVICE_RESET:
        out.commands.push_back(WindowCommand::SurfaceRecreated);
        break;

    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.commands.push_back(WindowCommand::Quit);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            hasPointer_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setBackground(true, out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setBackground(false, out);
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            out.commands.push_back(WindowCommand::Resized);
            break;
        default:
            break;
        }
        break;

    default:
        break;
    }
}

}  // namespace eng
