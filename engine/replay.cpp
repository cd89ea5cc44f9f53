// replay.cpp: reading, writing and playing replay files.
#include "engine/replay.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/file_read.h"
#include "engine/stage.h"

namespace eng {

namespace {

// Tolerance for frame times that are sums of 1/60 s.
constexpr double kTimeSlack = 1e-6;

// Leaves `phase` untouched when it returns false, and parseReplay passes in an unset one, so a
// caller must stop on false.
bool phaseFromWord(const std::string& word, TouchPhase& phase) {
    if (word == "down")
        phase = TouchPhase::Began;
    else if (word == "move")
        phase = TouchPhase::Moved;
    else if (word == "up")
        phase = TouchPhase::Ended;
    else if (word == "cancel")
        phase = TouchPhase::Cancelled;
    else
        return false;
    return true;
}

// Inverse of phaseFromWord: a word changed in one must change in the other, or parseReplay refuses
// what formatReplay writes.
const char* wordFromPhase(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "down";
    case TouchPhase::Moved: return "move";
    case TouchPhase::Ended: return "up";
    case TouchPhase::Cancelled: return "cancel";
    }
    // Reached only by a value outside the enumerators; it gives every path a return.
    return "down";
}

// Seconds as plain decimals ("0.500", "2", ".5"): strtod alone would also take "inf", "nan"
// and hex floats.
bool plainDecimal(const std::string& word) {
    // Tracked apart from the point so that an empty word or a lone "." is refused.
    bool digit = false;
    bool point = false;
    for (const char c : word) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // Signs, exponents and a second point end here ("-1", "1e3", "1.2.3"), so an accepted
            // time is never negative.
            return false;
        }
    }
    return digit;
}

}  // namespace

// On failure `out` keeps the events of the lines before the bad one; on success `error` is left as
// it was.
bool parseReplay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error) {
    out.clear();
    // Some editors start a UTF-8 file with a byte-order mark; it is no part of the first line.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream lines(bom ? text.substr(3) : text);
    std::string line;
    int number = 0;
    double lastTime = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        // C text stops at a NUL: a word holding one would be read as less than it is.
        if (line.find('\0') != std::string::npos) {
            error = "line " + std::to_string(number) + ": a NUL byte";
            return false;
        }
        // A comment may follow an event on its line. The cut comes after the NUL check, so a NUL
        // inside a comment still fails the file.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string timeWord;
        if (!(words >> timeWord)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        char* end = nullptr;
        double time = std::strtod(timeWord.c_str(), &end);
        // The finite check is still needed after plainDecimal: a long enough run of digits
        // overflows strtod to infinity.
        if (!plainDecimal(timeWord) || end == timeWord.c_str() || *end != '\0' || !std::isfinite(time)) {
            return fail("bad time '" + timeWord + "'");
        }
        // After a line at 1.0, a time of 0.9999995 still passes and 0.99 fails.
        if (time + kTimeSlack < lastTime) return fail("time goes backwards");
        std::string kind;
        if (!(words >> kind)) return fail("missing event");
        ReplayEvent e;
        e.time = time;
        if (kind == "key" || kind == "keyup") {
            std::string which;
            if (!(words >> which)) return fail("missing key name");
            // "shift+right": a fine step.
            const bool fine = which.rfind("shift+", 0) == 0;
            if (fine) which.erase(0, 6);
            Key key = Key::Back;
            if (!keyFromName(which, key)) {
                return fail("unknown key '" + which +
                            "' (back, menu, up, down, left, right, next, previous, enter, reset, help, music "
                            "or turn)");
            }
            // "shift+" is accepted before the name in a keyup line too, but only a press carries
            // `fine` on.
            e.event = kind == "key" ? InputEvent::keyPress(key, fine) : InputEvent::keyRelease(key);
        } else {
            TouchPhase phase;
            if (!phaseFromWord(kind, phase)) return fail("unknown event '" + kind + "'");
            int finger = 0;
            float x = 0, y = 0;
            if (!(words >> finger >> x >> y)) return fail("expected finger x y");
            if (finger < 1) return fail("finger numbers start at 1");
            e.event = InputEvent::touch(phase, finger, Vec2(x, y));
        }
        // Anything after the expected words fails the line, such as a fourth number after finger,
        // x and y.
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "'");
        // A new time or kind starts a new touch set.
        if (!out.empty()) {
            const ReplayEvent& prev = out.back();
            // Times are compared exactly, which works for equal decimals: "0.5" and "0.500" parse
            // to the same double. Of two "down" lines at 0.500 the first starts a set and the
            // second joins it; a "move" at 0.500 after them starts another. Keys never join a set.
            bool sameSet = prev.time == e.time && prev.event.kind == e.event.kind &&
                           prev.event.phase == e.event.phase && e.event.kind == InputEvent::Kind::Touch;
            e.event.startsSet = !sameSet;
        } else {
            e.event.startsSet = true;
        }
        lastTime = time;
        out.push_back(e);
    }
    return true;
}

// A failed read returns before parsing, so `out` keeps its old contents; a failed parse has
// already cleared it.
bool loadReplay(const std::string& path, std::vector<ReplayEvent>& out, std::string& error) {
    std::string text;
    std::string why;
    if (!readRegularFile(path, kMaxReplayBytes, text, why)) {
        error = "cannot read " + path + ": " + why;
        return false;
    }
    if (!parseReplay(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// `startsSet` is not written, since parseReplay works it out again from neighbouring lines. Times
// keep three decimals: 1/60 s becomes 0.017.
std::string formatReplay(const std::vector<ReplayEvent>& events, const std::string& comment) {
    std::string text;
    if (!comment.empty()) {
        // Each line of a comment gets its own "# ", or the parser would read the second one as an
        // event.
        std::istringstream lines(comment);
        std::string line;
        while (std::getline(lines, line)) text += "# " + line + "\n";
    }
    text += "# seconds  event   finger  x    y\n";
    char buf[128];
    for (const ReplayEvent& e : events) {
        if (e.event.kind == InputEvent::Kind::Key) {
            std::snprintf(buf, sizeof buf, "%.3f      %-7s %s%s\n", e.time,
                          e.event.released ? "keyup" : "key", e.event.fine ? "shift+" : "",
                          keyName(e.event.key));
        } else {
            std::snprintf(buf, sizeof buf, "%.3f      %-7s %d       %g  %g\n", e.time,
                          wordFromPhase(e.event.phase), e.event.finger, e.event.location.x,
                          e.event.location.y);
        }
        text += buf;
    }
    return text;
}

// Relies on events being in time order, as it stops at the first one not yet due. `next_` only
// moves forward, so each event is queued once, and a long frame queues all it passed, in order.
// The slack lets an event at 0.5 go out on the frame whose summed time came to 0.49999999.
void ReplayPlayer::feed(Stage& stage, double elapsed) {
    while (next_ < events_.size() && events_[next_].time <= elapsed + kTimeSlack) {
        stage.queueEvent(events_[next_].event);
        ++next_;
    }
}

}  // namespace eng
