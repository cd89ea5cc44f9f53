// game_player.h: plays the game as a player would, through the real screens and the real input
// path only: it looks at what is on screen (the node tree), taps, drags, presses keys, and
// plays each level by its stored solution from the first frame of the level's screen.
#pragma once

#include <string>
#include <vector>

#include "../screens/screen_fixture.h"
#include "engine/replay.h"

namespace testing_support {

/// Ways a player leaves the plain path through a level.
struct Detour {
    bool help = false;     ///< open the help screen early in the level and close it again
    bool backKey = false;  ///< leave with the Back key early on, then come back through the cell
};

class GamePlayer {
public:
    explicit GamePlayer(ScreenFixture& f) : f_(f) {}

    /// Name of the screen shown ("MenuLayer", "RedGameLayer", ...).
    std::string screenName();
    /// Taps the shown button whose picture is `file`; false when there is none.
    bool press(const std::string& file);
    /// On the game selection: swipes to `card` (1..4) and taps it.
    void openCard(int card);
    /// On a level selection: swipes to the level's page and taps its cell.
    void openLevel(int level);

    struct Result {
        bool won = false;
        bool lost = false;
        int score = 0;
        double seconds = 0;
    };
    /// Plays `level` of `game` by its stored solution until the results screen shows; gives up
    /// after `maxSeconds` of the level's own time. Call it right after the frame that opened the
    /// level's screen: the solution is timed from that screen's first frame.
    Result playLevel(int game, int level, const Detour& detour = {}, double maxSeconds = 120);

    /// Frames while waiting on screens, and the frame counter of the whole run.
    void wait(int frames);
    long frames() const { return frames_; }

private:
    void frame();
    void drag(float fromX, float toX, float y);

    ScreenFixture& f_;
    long frames_ = 0;
};

/// The stored solution of a level, read from the source tree.
std::vector<eng::ReplayEvent> loadSolution(int game, int level);

}  // namespace testing_support
