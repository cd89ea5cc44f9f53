// light_solver.cpp: searches each Light level for a winning replay (which removable pieces to
// tap, in which order and when), proves it through the real screens with the level runner and
// writes levels/solutions/light/level_NN.txt. Also shows a level as a PNG for design work.
//
//   light_solver solve [LEVEL...]            search, verify, write (all levels when none given)
//   light_solver idle LEVEL                  what happens in 20 s without a tap
//   light_solver try LEVEL SLOT@SECONDS...   play taps on pieces by slot; prints the outcome
//   light_solver keep LEVEL SLOT@SECONDS...  prove that plan on the real screen and write it
//   light_solver shot LEVEL SECONDS OUT.png [SLOT@SECONDS...]   the screen at that time
//   light_solver report                      replays every stored solution: score and stars
//   light_solver ratio [LEVEL...]            share of random tap plans, as long as the stored
//                                            solution, that win (all levels when none given)
//   light_solver census [LEVEL...]           each level's kinds and ranges against its design
//   light_solver check [LEVEL...]            the first frame: at rest, no overlaps, on screen
//   light_solver careless [LEVEL...]         share of first taps after which no plan wins
//   light_solver figures [--jobs=N] [--write] [LEVEL...]   per level: idea, taps, seconds,
//                                            stars, random-plan win share, narrowest tap
//                                            window, whether any gap from 0.3 s to 2 s wins,
//                                            jitter wins of 8; --write saves figures.txt
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "light/light_board.h"
#include "light/light_levels.h"
#include "light/light_module.h"
#include "light/light_tunables.h"
#include "play/physics.h"
#include "tools/level_runner.h"
#include "tools/light_figures.h"
#include "tools/light_sim.h"

namespace {

using namespace light;

using tools::Bench;
using tools::kQuietFrames;
using tools::Sim;
using tools::SimResult;
using tools::simulate;
using tools::Tap;
using tools::tapOn;

constexpr int kFirstTapFrame = 30;  // let the level settle first
constexpr int kGapFrames[] = {15, 45, 90, 180};
constexpr int kMaxTaps = 4;
constexpr int kFineStep = 6;  // frames
constexpr int kFineMaxGap = 5 * 60;
// The fine search also waits before the first tap, for levels whose idea is waiting.
constexpr int kFirstTapFrames[] = {30, 90, 150, 240};

// Down one frame before the up; each time sits mid-frame so 3-decimal rounding keeps its frame.
std::vector<eng::ReplayEvent> replayOf(const std::vector<Tap>& taps, const std::vector<eng::Vec2>& points) {
    std::vector<eng::ReplayEvent> out;
    for (size_t i = 0; i < taps.size(); ++i) {
        eng::ReplayEvent down;
        down.time = (taps[i].frame - 1.5) / 60.0;
        down.event = eng::InputEvent::touch(eng::TouchPhase::Began, 1, points[i]);
        eng::ReplayEvent up;
        up.time = (taps[i].frame - 0.5) / 60.0;
        up.event = eng::InputEvent::touch(eng::TouchPhase::Ended, 1, points[i]);
        out.push_back(down);
        out.push_back(up);
    }
    return out;
}

// Gaps a person's taps may take, frames (0.3 s to 2 s): the stored plan should win at each.
constexpr int kPaceGaps[] = {18, 30, 45, 60, 90, 120};
constexpr int kPersonGap = 45;  // 0.75 s, the gap a stored plan is written with when it can be

struct Search {
    int level;
    Bench bench;
    std::vector<Tap> best;
    SimResult bestResult;
    long sims = 0;
    std::vector<std::vector<int>> winners;  // slot orders that won at some gaps

    // Slot order `order` with every gap `gap` frames, the first tap at kFirstTapFrame.
    std::vector<Tap> paced(const std::vector<int>& order, int gap) const {
        std::vector<Tap> taps;
        for (size_t i = 0; i < order.size(); ++i)
            taps.push_back(tapOn(kFirstTapFrame + static_cast<int>(i) * gap, order[i]));
        return taps;
    }

    // Of the winning orders, the one that wins at most of a person's gaps, written at 0.75 s
    // apart when that wins; false when none wins at any of them.
    bool pickPersonPlan() {
        int bestScore = 0;
        for (const auto& order : winners) {
            int score = 0;
            SimResult atPerson;
            for (int gap : kPaceGaps) {
                Sim sim(level);
                const auto taps = paced(order, gap);
                const SimResult r = sim.run(taps, taps.back().frame + kQuietFrames);
                ++sims;
                score += r.won ? 1 : 0;
                if (gap == kPersonGap) atPerson = r;
            }
            if (score > bestScore && atPerson.won) {
                bestScore = score;
                best = paced(order, kPersonGap);
                bestResult = atPerson;
            }
        }
        if (bestScore > 0)
            std::printf("level %2d: %d of %zu gaps win\n", level, bestScore, std::size(kPaceGaps));
        return bestScore > 0;
    }

    bool dfs(std::vector<Tap>& taps, int depth, std::vector<int>& used) {
        Sim probe(level);
        const std::vector<int> slots = probe.removableSlots();
        for (int slot : slots) {
            bool taken = false;
            for (int u : used) taken = taken || u == slot;
            if (taken) continue;
            for (int gap : kGapFrames) {
                const int frame =
                    taps.empty() ? kFirstTapFrame + gap - kGapFrames[0] : taps.back().frame + gap;
                taps.push_back(tapOn(frame, slot));
                Sim sim(level);
                SimResult r = sim.run(taps, frame + kQuietFrames);
                ++sims;
                if (r.won) {
                    std::vector<int> order;
                    for (const Tap& t : taps) order.push_back(t.slot);
                    if (std::find(winners.begin(), winners.end(), order) == winners.end())
                        winners.push_back(order);
                }
                if (r.won && (best.empty() || r.winFrame < bestResult.winFrame)) {
                    best = taps;
                    bestResult = r;
                }
                if (!r.won && !r.lost && !r.badTap && depth > 1) {
                    used.push_back(slot);
                    dfs(taps, depth - 1, used);
                    used.pop_back();
                }
                taps.pop_back();
                // The first tap's timing matters little before anything moves.
                if (taps.empty() && gap >= kGapFrames[1]) break;
            }
        }
        return !best.empty();
    }

    // Catapults and swings want a tap at the right moment: every pair of pieces with the
    // first tap's time and the gap between them on a grid of a tenth of a second.
    void fineTiming() {
        Sim probe(level);
        const std::vector<int> slots = probe.removableSlots();
        auto consider = [&](const std::vector<Tap>& taps) {
            Sim sim(level);
            SimResult r = sim.run(taps, taps.back().frame + kQuietFrames);
            ++sims;
            if (r.won && (best.empty() || r.winFrame < bestResult.winFrame)) {
                best = taps;
                bestResult = r;
            }
        };
        for (int a : slots) {
            for (int first = kFineStep; first <= kFineMaxGap; first += kFineStep) consider({tapOn(first, a)});
        }
        for (int first : kFirstTapFrames) {
            for (int a : slots) {
                for (int b : slots) {
                    if (a == b) continue;
                    for (int gap = kFineStep; gap <= kFineMaxGap; gap += kFineStep) {
                        consider({tapOn(first, a), tapOn(first + gap, b)});
                    }
                }
            }
        }
    }
};

std::string tapsText(const std::vector<Tap>& taps) {
    std::string s;
    char buf[64];
    for (const Tap& t : taps) {
        std::snprintf(buf, sizeof buf, "%sslot %d at %.2f s", s.empty() ? "" : ", ", t.slot, t.frame / 60.0);
        s += buf;
    }
    return s;
}

std::string solutionPath(int level) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s/levels/solutions/light/level_%02d.txt", PT_SOURCE_DIR, level);
    return buf;
}

// Writes `taps` as the level's solution once the real screens win with it.
bool keep(int level, const std::vector<Tap>& taps, const SimResult& r) {
    const auto events = replayOf(taps, r.points);
    char comment[256];
    std::snprintf(comment, sizeof comment, "Light level %d: %s", level, tapsText(taps).c_str());
    const std::string text = eng::formatReplay(events, comment);
    std::vector<eng::ReplayEvent> reparsed;
    std::string error;
    if (!eng::parseReplay(text, reparsed, error)) {
        std::printf("level %2d: replay does not parse: %s\n", level, error.c_str());
        return false;
    }
    const tools::LevelOutcome out = tools::runLevel(light::module(), level, reparsed);
    if (!out.won) {
        std::printf("level %2d: %s wins here but not on the real screen\n", level, tapsText(taps).c_str());
        return false;
    }
    std::ofstream(solutionPath(level)) << text;
    std::printf("level %2d: %s -> score %d, %d stars\n", level, tapsText(taps).c_str(), out.score, out.stars);
    return true;
}

int solve(int level) {
    Search search{level, {}, {}, {}, 0, {}};
    std::vector<Tap> taps;
    std::vector<int> used;
    for (int depth = 1; depth <= kMaxTaps && search.best.empty(); ++depth) search.dfs(taps, depth, used);
    if (!search.best.empty()) search.pickPersonPlan();
    if (search.best.empty()) search.fineTiming();
    if (search.best.empty()) {
        std::printf("level %2d: no solution found (%ld runs)\n", level, search.sims);
        return 1;
    }
    search.bench.stage.reset();
    std::printf("level %2d: found in %ld runs\n", level, search.sims);
    return keep(level, search.best, search.bestResult) ? 0 : 1;
}

// A designer's own plan, proved on the real screen like a found one.
int keepPlan(int level, const std::vector<Tap>& taps) {
    const SimResult r = simulate(level, taps);
    if (!r.won) {
        std::printf("level %2d: %s does not win\n", level, tapsText(taps).c_str());
        return 1;
    }
    return keep(level, taps, r) ? 0 : 1;
}

std::vector<Tap> parseTaps(int argc, char** argv, int from) {
    std::vector<Tap> taps;
    for (int i = from; i < argc; ++i) {
        int slot = 0;
        double at = 0.0;
        if (std::sscanf(argv[i], "%d@%lf", &slot, &at) == 2)
            taps.push_back(tapOn(static_cast<int>(at * 60.0 + 0.5), slot));
    }
    return taps;
}

void report(int level, const std::vector<Tap>& taps, const SimResult& r) {
    std::printf("level %d [%s]: %s", level, tapsText(taps).c_str(),
                r.won      ? "won"
                : r.lost   ? "lost"
                : r.badTap ? "a tap missed"
                           : "not won");
    if (r.litFrame >= 0) std::printf(", first lit at %.2f s", r.litFrame / 60.0);
    if (r.won) std::printf(", won at %.2f s", r.winFrame / 60.0);
    std::printf("\n");
}

int ratio(int level) {
    if (tools::storedTaps(level).empty()) {
        std::printf("level %2d: no stored solution\n", level);
        return 1;
    }
    int losses = 0;
    const double share = tools::randomWinShare(level, tools::kRandomPlans, &losses);
    std::printf("level %2d: %.1f%% of %d random plans win, %d lose a transmitter\n", level, share,
                tools::kRandomPlans, losses);
    return 0;
}

// A careless first tap: each removable piece tapped first at 0.5 s, then every order of the
// other pieces, up to as many taps again as the stored solution has, 0.75 s or 2 s apart. A
// first tap after which nothing wins is a dead end; one that drops a transmitter out of play
// is a loss.
constexpr int kCarelessGaps[] = {45, 120};

bool winsAfter(int level, std::vector<Tap>& taps, int left, const std::vector<int>& slots, long& runs) {
    if (left == 0) return false;
    for (int slot : slots) {
        bool used = false;
        for (const Tap& t : taps) used = used || t.slot == slot;
        if (used) continue;
        for (int gap : kCarelessGaps) {
            taps.push_back(tapOn(taps.back().frame + gap, slot));
            const SimResult r = simulate(level, taps);
            ++runs;
            const bool won = r.won || (!r.lost && !r.badTap && winsAfter(level, taps, left - 1, slots, runs));
            taps.pop_back();
            if (won) return true;
            if (r.lost || r.badTap) break;
        }
    }
    return false;
}

int careless(int level) {
    const int n = static_cast<int>(tools::storedTaps(level).size());
    if (n == 0) {
        std::printf("level %2d: no stored solution\n", level);
        return 1;
    }
    std::vector<int> slots;
    {
        Bench bench;
        Sim probe(level);
        slots = probe.removableSlots();
    }
    int dead = 0, lost = 0;
    long runs = 0;
    std::string deadSlots;
    for (int first : slots) {
        std::vector<Tap> taps = {tapOn(kFirstTapFrame, first)};
        const SimResult r = simulate(level, taps);
        ++runs;
        if (r.won) continue;
        if (r.lost) {
            ++lost;
            ++dead;
            deadSlots += " " + std::to_string(first) + "(lost)";
            continue;
        }
        if (!winsAfter(level, taps, n, slots, runs)) {
            ++dead;
            deadSlots += " " + std::to_string(first);
        }
    }
    std::printf(
        "level %2d: %d of %zu first taps leave it unwinnable (%.0f%%), %d of them lose a transmitter;"
        " dead:%s (%ld runs)\n",
        level, dead, slots.size(), 100.0 * dead / static_cast<double>(slots.size()), lost, deadSlots.c_str(),
        runs);
    return 0;
}

// The first frame: at rest, no overlaps, every piece on screen right of the bar.
int check(int level) {
    const std::vector<std::string> problems = tools::startProblems(level);
    std::printf("level %2d: %s\n", level, problems.empty() ? "starts well" : "");
    for (const std::string& p : problems) std::printf("    %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}

std::string figuresPath() { return std::string(PT_SOURCE_DIR) + "/levels/solutions/light/figures.txt"; }

// Every level's figures, `jobs` levels at a time in child processes (each needs its own
// stage), printed and written in level order.
int figures(const std::vector<int>& levels, int jobs, bool save) {
    std::map<int, std::string> lines;
    size_t next = 0;
    std::map<pid_t, std::pair<int, int>> running;  // pid -> level, read end
    auto collect = [&](pid_t pid) {
        const auto it = running.find(pid);
        if (it == running.end()) return;
        std::string text;
        char buf[512];
        ssize_t n = 0;
        while ((n = read(it->second.second, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        close(it->second.second);
        lines[it->second.first] = text;
        std::printf("%s", text.c_str());
        std::fflush(stdout);
        running.erase(it);
    };
    while (next < levels.size() || !running.empty()) {
        while (next < levels.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) return 1;
            const int level = levels[next++];
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const tools::LevelFigures f = tools::measureLevel(level);
                std::string text = tools::figuresLine(f) + "\n";
                if (!f.won)
                    text += "#   level " + std::to_string(level) + ": the stored solution does not win\n";
                for (const std::string& p : f.startProblems)
                    text += "#   level " + std::to_string(level) + ": " + p + "\n";
                if (write(fds[1], text.data(), text.size()) < 0) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            running[pid] = {level, fds[0]};
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        collect(done);
    }
    if (!save) return 0;
    std::ofstream out(figuresPath());
    out << "# Light levels, each stored solution measured by light_solver figures:\n"
           "# level | taps | seconds to win | stars | random-plan win share % | narrowest tap window s |"
           " any gap 0.3-2 s wins | jitter wins of 8 | idea\n";
    for (const auto& l : lines) out << l.second;
    return 0;
}

// What each level is made of, in one line: slot count, source and bulb ranges, transmitters
// with their ranges, then counts of the other kinds (WOOD split into fixed and movable).
const char* const kDesignedCensus[kLightLevelCount] = {
    "7 210 275 | TX275 TX275 | BRICK2 WOOD1",
    "10 300 300 | TX2:300 | BRICK2 RECT2 RECT2_1 WOOD2_1 WOODfix1",
    "13 300 310 | TX2:330 TX2:340 | BRICK3 RECT5 WOODfix1",
    "8 300 300 | TX2:300 | BRICK1 RECT1 WOOD2 WOOD2_1",
    "12 300 300 | TX2:300 | BRICK2 RECT1 RECT2_3 WJOINT1 WOODfix2",
    "13 305 305 | TX2:305 TX2:305 | BRICK3 HALF1 L3 RECT1 WOODfix1",
    "15 260 260 | TX2:310 | BRICK2 HALF2 LJOINT1 NONE1 PIN2 RECT2 WOOD2",
    "8 310 310 | TX2:310 | RECT4 WJOINT1",
    "14 350 300 | TX2:300 | BRICK3 HALF1 L1 RECT4 WOOD2",
    "15 300 300 | TX2:300 | BRICK4 HALF2 RECT3 WOOD3",
    "16 250 260 | TX2:120 TX2:120 TX2:120 | BRICK2 HALF5 RECT2 WOOD2",
    "13 240 240 | TX240 TX2:240 TX2:240 | BRICK1 RECT5 WOOD1 WOOD2_1",
    "11 300 300 | TX2:300 TX2:300 TX2:300 | RECT3 WOODfix3",
    "15 300 330 | TX2:300 TX2:300 | BRICK1 PIN2 RECT5 WJOINT1 WOOD2_1 WOODfix1",
    "21 250 265 | TX250 TX250 | BRICK1 L2 RECT10 WOOD3 WOOD2_1",
    "17 250 250 | TX2:250 TX2:250 | BRICK4 HALF1 RECT5 WOOD3",
    "19 260 260 | TX2:260 TX2:260 TX2:260 | BRICK2 PIN4 RECT4 WOOD3 WOODfix1",
    "21 260 260 | TX2:260 TX2:260 TX2:260 | BRICK3 L1 RECT9 WOOD3",
    "15 260 260 | TX260 TX260 | BRICK3 L1 RECT4 T1 WOOD2",
    "22 260 260 | TX2:260 TX2:260 | BRICK4 L1 PIN4 RECT5 WOOD3 WOODfix1",
};

std::string censusOf(int level) {
    Bench bench;
    LightElementTable table{};
    fillLevel(level, table);
    std::map<std::string, int> kinds;
    std::string source, bulb, transmitters;
    const int n = table.light_sprite_array_length;
    for (int i = 0; i < n; ++i) {
        const auto& r = table.light_sprite_array[i];
        const std::string range = std::to_string(r.elecRange);
        switch (r.type) {
        case LIGHT_ENERGYSOURCE: source = range; break;
        case LIGHT_BULB: bulb = range; break;
        case LIGHT_TRANSMITTER: transmitters += " TX" + range; break;
        case LIGHT_TRANSMITTER2: transmitters += " TX2:" + range; break;
        case LIGHT_WOOD: ++kinds[r.isStatic ? "WOODfix" : "WOOD"]; break;
        case LIGHT_WOOD2: ++kinds["WOOD2_"]; break;
        case LIGHT_RECT: ++kinds["RECT"]; break;
        case LIGHT_RECT2: ++kinds["RECT2_"]; break;
        case LIGHT_BRICK: ++kinds["BRICK"]; break;
        case LIGHT_WOODJOINT: ++kinds["WJOINT"]; break;
        case LIGHT_HALFWOODJOINT: ++kinds["HALF"]; break;
        case LIGHT_L: ++kinds["L"]; break;
        case LIGHT_T: ++kinds["T"]; break;
        case LIGHT_LJOINT: ++kinds["LJOINT"]; break;
        case LIGHT_PIN: ++kinds["PIN"]; break;
        default: ++kinds["NONE"]; break;
        }
    }
    std::string out = std::to_string(n) + " " + source + " " + bulb + " |" + transmitters + " |";
    for (const auto& k : kinds) out += " " + k.first + std::to_string(k.second);
    return out;
}

int census(int level) {
    const std::string have = censusOf(level);
    const std::string want = kDesignedCensus[level - 1];
    const bool ok = have == want;
    std::printf("level %2d: %s%s%s\n", level, have.c_str(), ok ? "" : "   EXPECTED ", ok ? "" : want.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogQuiet(true);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "solve") {
        int failures = 0;
        if (argc == 2) {
            for (int l = 1; l <= kLightLevelCount; ++l) failures += solve(l);
        } else {
            for (int i = 2; i < argc; ++i) failures += solve(std::atoi(argv[i]));
        }
        return failures ? 1 : 0;
    }
    if (mode == "figures") {
        std::vector<int> levels;
        bool write = false;
        int jobs = 1;
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--write") {
                write = true;
            } else if (arg.rfind("--jobs=", 0) == 0) {
                jobs = std::max(1, std::atoi(arg.c_str() + 7));
            } else {
                levels.push_back(std::atoi(argv[i]));
            }
        }
        if (levels.empty()) {
            for (int l = 1; l <= kLightLevelCount; ++l) levels.push_back(l);
        }
        return figures(levels, jobs, write);
    }
    if (mode == "ratio" || mode == "census" || mode == "check" || mode == "careless") {
        int failures = 0;
        auto each = [&](int l) {
            failures += mode == "ratio"      ? ratio(l)
                        : mode == "check"    ? check(l)
                        : mode == "careless" ? careless(l)
                                             : census(l);
        };
        if (argc == 2) {
            for (int l = 1; l <= kLightLevelCount; ++l) each(l);
        } else {
            for (int i = 2; i < argc; ++i) each(std::atoi(argv[i]));
        }
        return failures ? 1 : 0;
    }
    if (mode == "report") {
        int failures = 0;
        for (int l = 1; l <= kLightLevelCount; ++l) {
            std::vector<eng::ReplayEvent> events;
            std::string error;
            if (!eng::loadReplay(solutionPath(l), events, error)) {
                std::printf("level %2d: %s\n", l, error.c_str());
                ++failures;
                continue;
            }
            const tools::LevelOutcome out = tools::runLevel(light::module(), l, events);
            std::printf("level %2d: %s, %zu taps, score %d, %d stars\n", l, out.won ? "won" : "NOT WON",
                        events.size() / 2, out.score, out.stars);
            failures += out.won ? 0 : 1;
        }
        return failures ? 1 : 0;
    }
    if (mode == "keep" && argc > 3) return keepPlan(std::atoi(argv[2]), parseTaps(argc, argv, 3));
    if ((mode == "idle" || mode == "try") && argc > 2) {
        const int level = std::atoi(argv[2]);
        const auto taps = parseTaps(argc, argv, 3);
        report(level, taps, simulate(level, taps));
        return 0;
    }
    if (mode == "shot" && argc > 4) {
        const int level = std::atoi(argv[2]);
        const auto taps = parseTaps(argc, argv, 5);
        const SimResult r = simulate(level, taps);
        std::vector<eng::ReplayEvent> events;
        if (!r.badTap)
            events = replayOf(std::vector<Tap>(taps.begin(), taps.begin() + r.points.size()), r.points);
        tools::LevelRunOptions options;
        options.maxSeconds = std::atof(argv[3]);
        options.screenshotPath = argv[4];
        const tools::LevelOutcome out = tools::runLevel(light::module(), level, events, options);
        for (const auto& f : out.missingFiles) std::printf("missing picture %s\n", f.c_str());
        report(level, taps, r);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: light_solver solve [LEVEL...] | idle LEVEL | try LEVEL SLOT@SECONDS... |\n"
                 "       keep LEVEL SLOT@SECONDS... |\n"
                 "       shot LEVEL SECONDS OUT.png [SLOT@SECONDS...] | report | ratio [LEVEL...] |\n"
                 "       census [LEVEL...] | check [LEVEL...] | careless [LEVEL...] |\n"
                 "       figures [--jobs=N] [--write] [LEVEL...]\n");
    return 2;
}
