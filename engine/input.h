// input.h: input events as the stage queues them, and touches as layers receive them.
#pragma once

#include <vector>

#include "geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class Key { Back, Menu };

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
    int finger = 0;    ///< touch id
    Vec2 location;     ///< stage points
    Key key = Key::Back;
    /// Starts a new touch set even when the event before it has the same phase (replays).
    bool startsSet = false;

    static InputEvent touch(TouchPhase phase, int finger, Vec2 location) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.phase = phase;
        e.finger = finger;
        e.location = location;
        return e;
    }
    static InputEvent keyPress(Key key) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        return e;
    }
};

}  // namespace eng
