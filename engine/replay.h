// replay.h: replays: text files of timed input events in stage points, played through the
// stage's own input queue so a replay does exactly what a player's fingers do.
//
//   # seconds  event   finger  x    y
//   0.500      down    1       300  200
//   0.800      move    1       310  200
//   1.000      up      1       310  200
//   2.000      key     back
//
// Events are down, move, up, cancel (finger x y), key and keyup (back, menu, a focus key: up,
// down, left, right, next, previous, enter, or a shortcut: reset, help, music, turn; "shift+"
// before the name for a fine step). Consecutive lines of one time and kind form one touch set.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/input.h"

namespace eng {

class Stage;

struct ReplayEvent {
    double time = 0.0;  ///< seconds since the first frame
    InputEvent event;
};

/// Parses replay text. False with `error` naming the line ("line 3: ...") on a malformed line;
/// times must not go backwards.
bool parseReplay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error);
/// The largest replay or solution file read: far more than hours of touches.
constexpr size_t kMaxReplayBytes = 16u << 20;

/// Reads and parses a replay file: a regular file of at most kMaxReplayBytes, opened without
/// waiting on it. False with `error` naming the file and what is wrong with it.
bool loadReplay(const std::string& path, std::vector<ReplayEvent>& out, std::string& error);
/// Writes events back as replay text (what the solver stores).
std::string formatReplay(const std::vector<ReplayEvent>& events, const std::string& comment = "");

/// Feeds a replay into a stage frame by frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    /// Queues every event whose time has been reached at `elapsed` seconds since the first
    /// frame. Call before each Stage::frame.
    void feed(Stage& stage, double elapsed);
    bool finished() const { return next_ >= events_.size(); }
    /// Time of the last event, 0 for none.
    double duration() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
};

}  // namespace eng
