// input.h: input events as the stage queues them, and touches as layers receive them.
#pragma once

#include <string>
#include <vector>

#include "geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
/// Back and Menu are the phone's hardware keys. Up to Activate move the keyboard focus between
/// the pressable things of the shown screen (Next and Previous: Tab and Shift+Tab) and press the
/// focused one (Activate: Enter). Reset, Help, Music and Turn are desktop shortcuts a screen may
/// give a meaning (R, H, M; Q, E, Page Up, Page Down).
/// Escape is the desktop's Back: the Back key where a screen handles it, else a press of the
/// screen's on-screen Back button.
enum class Key {
    Back,
    Menu,
    Up,
    Down,
    Left,
    Right,
    Next,
    Previous,
    Activate,
    Reset,
    Help,
    Music,
    Turn,
    Escape
};

/// True for the keys that move or press the keyboard focus.
inline bool isFocusKey(Key key) {
    switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::Next:
    case Key::Previous:
    case Key::Activate: return true;
    default: return false;
    }
}

/// The key's replay name ("back", "up", "next", "enter", ...).
const char* keyName(Key key);
/// The key named `name`; false when no key has that name.
bool keyFromName(const std::string& name, Key& out);

/// One finger. `location` is in stage points (origin lower left).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};
using TouchSet = std::vector<Touch>;

/// What a backend or a replay puts into the stage's queue.
struct InputEvent {
    enum class Kind { Touch, Key };
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int finger = 0;  ///< touch id
    Vec2 location;   ///< stage points
    Key key = Key::Back;
    /// Starts a new touch set even when the event before it has the same phase (replays).
    bool startsSet = false;
    /// Key events: the key was let go (a screen that moves something while a key is held
    /// stops); presses come once, without repeats.
    bool released = false;
    /// Key events: pressed with Shift, for fine steps.
    bool fine = false;

    static InputEvent touch(TouchPhase phase, int finger, Vec2 location) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.finger = finger;
        e.location = location;
        return e;
    }
    static InputEvent keyPress(Key key, bool fine = false) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.fine = fine;
        return e;
    }
    static InputEvent keyRelease(Key key) {
        InputEvent e = keyPress(key);
        e.released = true;
        return e;
    }
};

}  // namespace eng
