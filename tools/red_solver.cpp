// red_solver.cpp: finds one winning replay per Red level: which removable elements to tap, in
// which order and when, played headlessly through the real game screen at a fixed dt of 1/60 s.
// The first tap's delay and every gap are searched on a time grid (0.25 s, then 0.05 s for short
// plans when that finds nothing). Of the winning plans it keeps the one a person plays best: each
// tap moved to the middle of its winning window, then the most jitter variants won, the widest
// narrowest window, the quickest win. Each is proved again by tools::runLevel on its re-parsed
// replay text before it is written to levels/solutions/red/.
//
//   red_solver [LEVEL ...] [--out DIR] [--max-taps N] [--grain FRAMES] [--max-wait FRAMES]
//              [--no-ratio] [--check] [--pictures DIR] [--try E:GAP,E:GAP,...]
//
// --check measures the stored solutions (windows, jitter, random plans) and writes nothing.
// --try plays one plan (until --until SECONDS, 40 by default) (record index and frames waited before each
// tap, the first counted from 0.25 s) on each level, says how it ended and where every element stands then,
// and writes nothing; with --pictures it draws the frame it stops at to DIR/red_try_NN.png.
// --pictures writes each level's first frame to DIR/red_level_NN.png, to look at its layout.
// --sheet draws each level's first frame beside the frame 1.2 s after its stored solution's last
// tap into one picture, two levels a row, to look at what the solutions do.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/replay.h"
#include "red/red_levels.h"
#include "red/red_module.h"
#include "tools/contact_sheet.h"
#include "tools/level_runner.h"
#include "tools/red_search.h"

namespace {

using namespace redsearch;

constexpr int kCoarseGrain = 15;    ///< frames: 0.25 s
constexpr int kFineTapsAtMost = 2;  ///< the 0.05 s grid is tried up to this many taps
constexpr int kPlayableJitterWins = 6;

struct Measured {
    Plan plan;
    RunResult result;
    std::vector<Window> windows;
    int jitterWins = 0;
    double narrowest() const {
        double n = 1e9;
        for (const Window& w : windows) n = std::min(n, w.seconds());
        return windows.empty() ? 0.0 : n;
    }
};

bool better(const Measured& a, const Measured& b) {
    const bool aOk = a.jitterWins >= kPlayableJitterWins, bOk = b.jitterWins >= kPlayableJitterWins;
    if (aOk != bOk) return aOk;
    if (a.narrowest() != b.narrowest()) return a.narrowest() > b.narrowest();
    if (a.jitterWins != b.jitterWins) return a.jitterWins > b.jitterWins;
    return a.result.seconds < b.result.seconds;
}

Measured measure(Sandbox& box, const Plan& plan) {
    Measured m;
    m.plan = plan;
    m.result = box.run(plan, kGiveUpSeconds);
    m.windows = windows(box, plan, kGiveUpSeconds);
    m.jitterWins = jitterWins(box, m.result.events, kGiveUpSeconds + 2.0);
    return m;
}

void printMeasured(int level, const Measured& m) {
    std::printf("level %2d: %zu taps, won at %.2f s, jitter wins %d of %d\n", level, m.plan.size(),
                m.result.seconds, m.jitterWins, kJitterVariants);
    for (size_t i = 0; i < m.plan.size(); ++i) {
        const Window& w = m.windows[i];
        std::printf("  tap %zu: #%d at %.2f s, wins from %.2f to %.2f s%s (%.2f s wide)\n", i + 1,
                    m.plan[i].element, m.plan[i].frame * kFrameTime, w.loFrame * kFrameTime,
                    w.hiFrame * kFrameTime, w.openEnded ? " or beyond" : "", w.seconds());
    }
}

bool writeSolution(const std::string& dir, int level, const Measured& m, std::string& note) {
    char header[256];
    std::snprintf(header, sizeof header, "Red level %d: %zu taps, won at %.2f s (found by red_solver)", level,
                  m.plan.size(), m.result.seconds);
    const std::string text = eng::formatReplay(m.result.events, header);
    std::vector<eng::ReplayEvent> parsed;
    std::string error;
    if (!eng::parseReplay(text, parsed, error)) {
        note = "replay text does not parse: " + error;
        return false;
    }
    tools::LevelRunOptions options;
    options.maxSeconds = kGiveUpSeconds + 5.0;
    const tools::LevelOutcome outcome = tools::runLevel(red::module(), level, parsed, options);
    if (!outcome.won) {
        note = "the stored replay does not win when replayed";
        return false;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "score %d, %d stars", outcome.score, outcome.stars);
    note = buf;
    char path[512];
    std::snprintf(path, sizeof path, "%s/level_%02d.txt", dir.c_str(), level);
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

/// The first frame and the frame after the solution, drawn through the real game.
bool drawLevelPair(int level, const std::string& solutions, const std::string& dir,
                   std::vector<std::string>& files) {
    std::vector<eng::ReplayEvent> events;
    std::string error;
    char path[512];
    std::snprintf(path, sizeof path, "%s/level_%02d.txt", solutions.c_str(), level);
    if (!eng::loadReplay(path, events, error)) return false;
    const double last = events.empty() ? 0.0 : events.back().time;
    for (double seconds : {1.0 / 60.0, last + 1.2}) {
        tools::LevelRunOptions options;
        options.maxSeconds = seconds;
        std::snprintf(path, sizeof path, "%s/red_%02d_%s.png", dir.c_str(), level,
                      files.size() % 2 ? "b" : "a");
        options.screenshotPath = path;
        tools::runLevel(red::module(), level, events, options);
        files.push_back(path);
    }
    return true;
}

std::string solutionPath(const std::string& dir, int level) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/level_%02d.txt", dir.c_str(), level);
    return path;
}

void printRatio(Sandbox& box, int level, size_t taps) {
    const int wins = randomPlanWins(box, static_cast<int>(taps));
    std::printf("level %2d: random plans of %zu taps win %d of %d (%.1f%%) of %zu removable\n", level, taps,
                wins, kRandomPlans, 100.0 * wins / kRandomPlans, box.removable().size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    std::string outDir = std::string(PT_SOURCE_DIR) + "/levels/solutions/red";
    SearchOptions options;
    options.grainFrames = kCoarseGrain;
    bool ratio = true;
    bool check = false;
    std::string picturesDir;
    std::vector<std::pair<int, int>> tryPlan;
    bool tryOnly = false;
    std::string sheet;
    double until = 40.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--max-taps" && i + 1 < argc) {
            options.maxTaps = std::atoi(argv[++i]);
        } else if (arg == "--grain" && i + 1 < argc) {
            options.grainFrames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--max-wait" && i + 1 < argc) {
            options.maxWaitFrames = std::atoi(argv[++i]);
        } else if (arg == "--pictures" && i + 1 < argc) {
            picturesDir = argv[++i];
        } else if (arg == "--try" && i + 1 < argc) {
            tryOnly = true;
            const std::string spec = argv[++i];
            size_t at = 0;
            while (at < spec.size()) {
                size_t end = spec.find(',', at);
                if (end == std::string::npos) end = spec.size();
                const std::string item = spec.substr(at, end - at);
                const size_t colon = item.find(':');
                const int element = std::atoi(item.substr(0, colon).c_str());
                const int gap =
                    colon == std::string::npos ? kMinGapFrames : std::atoi(item.substr(colon + 1).c_str());
                tryPlan.push_back({element, gap});
                at = end + 1;
            }
        } else if (arg == "--until" && i + 1 < argc) {
            until = std::atof(argv[++i]);
        } else if (arg == "--sheet" && i + 1 < argc) {
            sheet = argv[++i];
        } else if (arg == "--no-ratio") {
            ratio = false;
        } else if (arg == "--check") {
            check = true;
        } else if (std::atoi(arg.c_str()) >= 1 && std::atoi(arg.c_str()) <= red::kRedLevelCount) {
            levels.push_back(std::atoi(arg.c_str()));
        } else {
            std::fprintf(stderr,
                         "usage: red_solver [LEVEL ...] [--out DIR] [--max-taps N] [--grain FRAMES] "
                         "[--max-wait FRAMES] [--no-ratio] [--check] [--pictures DIR] [--try E:GAP,...]\n");
            return 2;
        }
    }
    if (levels.empty()) {
        for (int l = 1; l <= red::kRedLevelCount; ++l) levels.push_back(l);
    }
    eng::setLogQuiet(true);
    if (!sheet.empty()) {
        const std::string dir = sheet + ".frames";
        std::system(("mkdir -p '" + dir + "'").c_str());
        std::vector<std::string> files;
        for (int level : levels) drawLevelPair(level, outDir, dir, files);
        std::string error;
        if (!tools::writeContactSheet(files, 4, 480, 320, sheet, error)) {
            std::fprintf(stderr, "red_solver: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (tryOnly) {
        for (int level : levels) {
            RunResult r;
            {
                Sandbox box(level);
                Plan plan;
                long frame = kFirstTapFrame;
                for (const auto& [element, gap] : tryPlan) {
                    frame += gap;
                    plan.push_back(Tap{element, frame});
                }
                r = box.run(plan, until);
                const char* names[] = {"won", "lost", "open", "broken"};
                std::printf("level %2d: %s at %.2f s, %d reds left\n", level, names[static_cast<int>(r.end)],
                            r.seconds, r.redsLeft);
                for (const std::string& line : box.positions()) std::printf("  %s\n", line.c_str());
            }  // one stage at a time: the sandbox's goes before the picture's
            if (!picturesDir.empty()) {
                tools::LevelRunOptions shot;
                shot.maxSeconds = std::min(until, r.seconds);
                char path[512];
                std::snprintf(path, sizeof path, "%s/red_try_%02d.png", picturesDir.c_str(), level);
                shot.screenshotPath = path;
                tools::runLevel(red::module(), level, r.events, shot);
            }
        }
        return 0;
    }
    int failures = 0;
    for (int level : levels) {
        Measured best;
        size_t removableCount = 0;
        int ratioWins = -1;
        {
            Sandbox box(level);
            if (check) {
                std::vector<eng::ReplayEvent> events;
                std::string error;
                if (!eng::loadReplay(solutionPath(outDir, level), events, error)) {
                    std::printf("level %2d: %s\n", level, error.c_str());
                    ++failures;
                    continue;
                }
                const Plan plan = box.planOf(events);
                Measured m = measure(box, plan);
                m.jitterWins = jitterWins(box, events, kGiveUpSeconds + 2.0);
                m.result = box.replay(events, kGiveUpSeconds + 2.0);
                printMeasured(level, m);
                if (ratio) printRatio(box, level, plan.size());
                failures += m.result.end != End::Won;
                std::fflush(stdout);
                continue;
            }
            SearchStats stats;
            std::vector<Plan> winners = search(box, options, stats);
            if (winners.empty()) {
                SearchOptions fine = options;
                fine.grainFrames = kFineGrainFrames;
                fine.maxTaps = std::min(options.maxTaps, kFineTapsAtMost);
                winners = search(box, fine, stats);
            }
            if (winners.empty()) {
                std::printf("level %2d: no winning plan (%ld runs)\n", level, stats.runs);
                ++failures;
                continue;
            }
            std::printf("level %2d: %ld of %ld plans of %zu taps win (%ld runs); choosing among %zu\n", level,
                        stats.winsAtDepth, stats.triedAtDepth, winners[0].size(), stats.runs, winners.size());
            std::fflush(stdout);
            bool any = false;
            for (const Plan& w : winners) {
                Measured m = measure(box, centred(box, w, kGiveUpSeconds));
                if (m.result.end != End::Won) continue;
                if (!any || better(m, best)) best = m;
                any = true;
            }
            if (!any) {
                std::printf("level %2d: no winning plan survived centring\n", level);
                ++failures;
                continue;
            }
            printMeasured(level, best);
            if (ratio) ratioWins = randomPlanWins(box, static_cast<int>(best.plan.size()));
            removableCount = box.removable().size();
        }  // the search's stage goes before the proof's
        std::string note;
        if (!writeSolution(outDir, level, best, note)) {
            ++failures;
        }
        std::printf("level %2d: %s\n", level, note.c_str());
        if (ratioWins >= 0) {
            std::printf("level %2d: random plans of %zu taps win %d of %d (%.1f%%) of %zu removable\n", level,
                        best.plan.size(), ratioWins, kRandomPlans, 100.0 * ratioWins / kRandomPlans,
                        removableCount);
        }
        if (!picturesDir.empty()) {
            tools::LevelRunOptions shot;
            shot.maxSeconds = 0.1;
            char path[512];
            std::snprintf(path, sizeof path, "%s/red_level_%02d.png", picturesDir.c_str(), level);
            shot.screenshotPath = path;
            tools::runLevel(red::module(), level, {}, shot);
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
