// red_search.h: plays Red plans headlessly through the real game screen and measures them: the
// search for winning plans on a time grid, each tap's winning window, seeded jitter variants of a
// replay and the random-plan win share. The Red solver, the level report and its test stand on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/replay.h"

namespace eng {
class Stage;
class Store;
}  // namespace eng

namespace redsearch {

constexpr double kFrameTime = 1.0 / 60.0;
/// The finest time grid: 3 frames, 0.05 s, exact in the replay's three decimals.
constexpr int kFineGrainFrames = 3;
/// A person needs a moment between two taps.
constexpr int kMinGapFrames = 12;
constexpr int kFirstTapFrame = 15;       ///< 0.25 s: the level has shown itself
constexpr double kGiveUpSeconds = 22.0;  ///< past this no win earns three stars anyway
/// Jitter of a person's tap: up to this far from the stored point and time.
constexpr float kJitterPoints = 2.0f;
constexpr double kJitterSeconds = 0.1;
constexpr int kJitterVariants = 8;
constexpr int kRandomPlans = 400;

/// One planned tap: the element (record index) and the frame it is made in; it lands on the
/// element's centre as it stands then.
struct Tap {
    int element = 0;
    long frame = 0;
};
using Plan = std::vector<Tap>;

enum class End { Won, Lost, Open, Broken };

struct RunResult {
    End end = End::Open;
    double seconds = 0.0;  ///< when the results screen came, or when the run stopped
    long lostFrame = -1;
    int redsLeft = 0;                      ///< red elements still on the screen when the run stopped
    std::vector<eng::ReplayEvent> events;  ///< the taps as a replay
};

/// One stage for many runs, so pictures load once; each run builds a fresh game screen.
class Sandbox {
public:
    explicit Sandbox(int level);
    ~Sandbox();

    int level() const { return level_; }
    /// The removable elements of the level, in table order.
    std::vector<int> removable();
    /// Plays `plan` (taps in frame order). A strict run ends Broken when a tap cannot be made as
    /// planned; a lenient one (a random player's) skips a tap on an element that is gone or out of
    /// reach. A run whose taps are all made ends Open once everything has rested for a second.
    RunResult run(const Plan& plan, double giveUp, bool lenient = false);
    /// Plays replay events as the game would.
    RunResult replay(const std::vector<eng::ReplayEvent>& events, double giveUp);
    /// The plan a replay plays: the element each touch-down picks, and its frame (a tap on
    /// nothing removable is left out).
    Plan planOf(const std::vector<eng::ReplayEvent>& events);
    /// Where each element of the running level stands, one line each.
    std::vector<std::string> positions();

private:
    void start();
    bool finished(RunResult& result, long frame);
    bool resting();
    int redsOnScreen();

    int level_;
    struct Services;
    std::unique_ptr<Services> services_;
    std::unique_ptr<eng::Stage> stage_;
};

struct SearchOptions {
    int maxTaps = 7;
    int grainFrames = 15;     ///< time grid of the first tap's delay and of every gap
    int maxWaitFrames = 180;  ///< longest delay or gap tried
    int beamWidth = 30;       ///< plans kept per depth once the full search grows too wide
    int maxWinners = 8;       ///< winning plans kept for the choice of the most playable one
    double giveUp = kGiveUpSeconds;
};

struct SearchStats {
    long runs = 0;
    long triedAtDepth = 0;  ///< plans of the winning length that were played
    long winsAtDepth = 0;
};

/// Breadth-first over plans of distinct removable elements, shortest first; returns the winning
/// plans of the shortest length that wins (empty when none does within maxTaps).
std::vector<Plan> search(Sandbox& box, const SearchOptions& options, SearchStats& stats);

/// The times a tap can move to, others kept, and still win, on the fine grid.
struct Window {
    long loFrame = 0;
    long hiFrame = 0;
    bool openEnded = false;  ///< the scan reached its limit: the window may be wider
    double seconds() const { return static_cast<double>(hiFrame - loFrame + kFineGrainFrames) * kFrameTime; }
};

/// The winning window of every tap of a winning plan, scanned up to `reachFrames` each way.
std::vector<Window> windows(Sandbox& box, const Plan& plan, double giveUp, int reachFrames = 180);
/// Moves each tap in turn to the middle of its window, keeping the plan a win.
Plan centred(Sandbox& box, const Plan& plan, double giveUp);

/// Variant `v` of a replay: every tap moved by up to kJitterPoints and kJitterSeconds, seeded by
/// level and variant.
std::vector<eng::ReplayEvent> jittered(const std::vector<eng::ReplayEvent>& events, int level, int v);
/// How many of the kJitterVariants variants of `events` win.
int jitterWins(Sandbox& box, const std::vector<eng::ReplayEvent>& events, double giveUp);

/// Wins among kRandomPlans plans of `taps` distinct removable elements in a random order, the
/// first tap after 0.25..2 s and each gap 0.2..2 s (a random player's pace), seeded by level.
int randomPlanWins(Sandbox& box, int taps, int plans = kRandomPlans);

/// The taps of a replay as (time, point) pairs: one per touch-down.
struct ReplayTap {
    double time = 0.0;
    float x = 0.0f, y = 0.0f;
};
std::vector<ReplayTap> tapsOf(const std::vector<eng::ReplayEvent>& events);

}  // namespace redsearch
