// red_solver.cpp: finds one winning replay per Red level: which removable elements to tap, in
// which order and when, played headlessly through the real game screen at a fixed dt of 1/60 s.
// Each candidate is proved again by tools::runLevel on its re-parsed replay text before it is
// written to levels/solutions/red/.
//
// With --ratio it also plays random plans of the solution's length (distinct removable elements
// in a random order, tapped as quickly as the solution's first search taps) and reports the share
// that wins: a level a random tapper wins that often is no puzzle.
//
//   red_solver [LEVEL ...] [--out DIR] [--max-taps N] [--ratio] [--samples N]
//              [--pictures DIR] [--try E:GAP,E:GAP,...]
//
// --try plays one plan (record index and frames waited before the tap) on each level, says how
// it ended and where every element stands then, and writes nothing: to see why a plan fails.
//
// --pictures writes each level's first frame to DIR/red_level_NN.png, to look at its layout.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "red/red_game_layer.h"
#include "red/red_levels.h"
#include "tools/level_runner.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
/// Taps fall on every third frame, so their times are exact in the replay's three decimals.
constexpr int kTapGrain = 3;
constexpr int kFirstTapFrame = 15;     ///< 0.25 s: the level has shown itself
constexpr double kGiveUpSeconds = 22.0;  ///< past this no win earns three stars anyway
constexpr double kLongGiveUpSeconds = 40.0;
/// Plans kept per depth once the full search grows too wide.
constexpr int kBeamWidth = 12;

/// One planned tap: the element (record index) and the frames waited after the tap before it.
struct Tap {
    int element = 0;
    int gapFrames = 0;
};

enum class End { Won, Lost, Open, Broken };

struct RunResult {
    End end = End::Open;
    double seconds = 0.0;  ///< when the results screen came, or when the run stopped
    long lostFrame = -1;
    int redsLeft = 0;  ///< red elements still on the screen when the run stopped
    std::vector<eng::ReplayEvent> events;
};

bool resultsShown(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    return scene && !scene->children().empty() && scene->children().front()->describe() == "CompleteLayer";
}

red::RedGameLayer* gameLayer(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<red::RedGameLayer*>(scene->children().front().get());
}

bool bodyAlive(red::RedGameLayer* layer, int element) {
    const uintptr_t record = reinterpret_cast<uintptr_t>(&layer->red_sprite_array[element]);
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetUserData().pointer == record) return true;
    }
    return false;
}

/// One stage for the whole search, so pictures load once; each run builds a fresh game screen.
class Sandbox {
public:
    explicit Sandbox(int level) : level_(level) {
        services_.device = &backend_.device();
        services_.audio = &audio_;
        services_.store = &store_;
        services_.assetDir = PT_ASSET_DIR;
        stage_ = std::make_unique<eng::Stage>(services_);
    }

    /// The removable elements of the level, in table order.
    std::vector<int> removable() {
        start();
        std::vector<int> out;
        red::RedGameLayer* layer = gameLayer(*stage_);
        for (int i = 0; layer && i < layer->red_sprite_array_length; ++i) {
            const auto& r = layer->red_sprite_array[i];
            if (r.sprite && r.sprite->parent() && r.sprite->tag() == 0) out.push_back(i);
        }
        return out;
    }

    /// Plays `plan`. A strict run stops as Broken when a tap cannot be made as planned; a lenient
    /// one (a random player's) skips a tap on an element that is gone or out of reach and accepts
    /// whatever the tap picked.
    RunResult run(const std::vector<Tap>& plan, double giveUp, bool lenient = false) {
        start();
        RunResult result;
        size_t next = 0;
        long dueFrame = plan.empty() ? -1 : kFirstTapFrame + plan[0].gapFrames;
        const long maxFrames = static_cast<long>(giveUp / kFrameTime);
        for (long frame = 0; frame < maxFrames; ++frame) {
            if (next < plan.size() && frame == dueFrame) {
                red::RedGameLayer* layer = gameLayer(*stage_);
                const int element = plan[next].element;
                const bool alive = layer && bodyAlive(layer, element);
                const eng::Vec2 at = alive ? layer->red_sprite_array[element].sprite->position() : eng::Vec2();
                // Off the screen or under the control bar: out of reach.
                const bool reachable = alive && at.x >= 60.0f && at.x <= 478.0f && at.y >= 2.0f && at.y <= 318.0f;
                if (!reachable && !lenient) {
                    result.end = End::Broken;
                    return result;
                }
                if (!reachable) {
                    ++next;
                    if (next < plan.size()) dueFrame = frame + plan[next].gapFrames;
                    stage_->frame(static_cast<float>(kFrameTime));
                    if (resultsShown(*stage_)) {
                        result.seconds = static_cast<double>(frame + 1) * kFrameTime;
                        result.end = store_.getInt(app::kSucceed, 0) == 1 ? End::Won : End::Lost;
                        return result;
                    }
                    continue;
                }
                // The replay's %g keeps six digits; tap where the replay will.
                const eng::Vec2 rounded(std::stof(fmt(at.x)), std::stof(fmt(at.y)));
                const double time = static_cast<double>(frame) * kFrameTime;
                for (auto phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
                    eng::ReplayEvent e;
                    e.time = std::round(time * 1000.0) / 1000.0;
                    e.event = eng::InputEvent::touch(phase, 1, rounded);
                    result.events.push_back(e);
                    stage_->queueEvent(e.event);
                }
                ++next;
                if (next < plan.size()) dueFrame = frame + plan[next].gapFrames;
                stage_->frame(static_cast<float>(kFrameTime));
                if (!lenient && layer == gameLayer(*stage_) && bodyAlive(layer, element)) {
                    result.end = End::Broken;  // the tap picked something else
                    return result;
                }
            } else {
                stage_->frame(static_cast<float>(kFrameTime));
            }
            if (resultsShown(*stage_)) {
                result.seconds = static_cast<double>(frame + 1) * kFrameTime;
                result.end = store_.getInt(app::kSucceed, 0) == 1 ? End::Won : End::Lost;
                result.lostFrame = frame;
                return result;
            }
        }
        result.seconds = giveUp;
        if (red::RedGameLayer* layer = gameLayer(*stage_)) {
            for (int i = 0; i < layer->red_sprite_array_length; ++i) {
                const auto& r = layer->red_sprite_array[i];
                const int k = r.type;
                const bool redKind = k == 1 || k == 2 || k == 3 || k == 8 || k == 13;
                if (!redKind || !r.sprite || !r.sprite->parent()) continue;
                const eng::Vec2 p = r.sprite->position();
                if (p.x > 0.0f && p.x < 480.0f && p.y > 0.0f && p.y < 320.0f) ++result.redsLeft;
            }
        }
        return result;
    }

    /// Where each element of the running level stands, one line each.
    std::vector<std::string> positions() {
        std::vector<std::string> out;
        red::RedGameLayer* layer = gameLayer(*stage_);
        for (int i = 0; layer && i < layer->red_sprite_array_length; ++i) {
            const auto& r = layer->red_sprite_array[i];
            char buf[128];
            const bool shown = r.sprite && r.sprite->parent();
            std::snprintf(buf, sizeof buf, "#%d kind %d %s at (%.0f, %.0f)", i, r.type, shown ? "shown" : "gone",
                          shown ? r.sprite->position().x : 0.0f, shown ? r.sprite->position().y : 0.0f);
            out.push_back(buf);
        }
        return out;
    }

    static std::string fmt(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

private:
    void start() {
        store_.setInt(app::gameKeys(app::kGameRed).currLevel, level_);
        store_.setInt(app::kSucceed, 0);
        if (stage_->sceneCount() == 0) {
            stage_->runWithScene(app::buildScreen(app::Screen::Game, app::kGameRed));
        } else {
            // Swap in a fresh screen before the first timed frame, as a fresh stage would.
            stage_->replaceScene(app::buildScreen(app::Screen::Game, app::kGameRed));
            stage_->frame(0.0f);
        }
    }

    int level_;
    eng::HeadlessBackend backend_;
    eng::RecordedAudio audio_;
    eng::Store store_{""};
    eng::StageServices services_;
    std::unique_ptr<eng::Stage> stage_;
};

struct Found {
    std::vector<Tap> plan;
    RunResult result;
};

/// Searches plans of up to `maxTaps` distinct removable elements, shortest first, with the
/// given gaps between taps; returns the earliest win among the shortest.
bool search(Sandbox& box, const std::vector<int>& removable, const std::vector<int>& gaps, int maxTaps,
            double giveUp, Found& best, long& runs, long& wins, long& tried) {
    std::vector<std::vector<Tap>> frontier{{}};
    for (int depth = 0; depth <= maxTaps; ++depth) {
        bool any = false;
        wins = 0;
        tried = 0;
        std::vector<std::vector<Tap>> nextFrontier;
        std::vector<int> scores;
        for (const auto& plan : frontier) {
            RunResult r = box.run(plan, giveUp);
            scores.push_back(r.end == End::Open ? r.redsLeft : 1000);
            ++runs;
            ++tried;
            if (r.end == End::Won) {
                ++wins;
                if (!any || r.seconds < best.result.seconds) best = Found{plan, r};
                any = true;
                continue;
            }
            if (r.end == End::Broken || depth == maxTaps) continue;
            // A later tap cannot undo a loss that came before it.
            long lastTapFrame = kFirstTapFrame;
            for (const Tap& t : plan) lastTapFrame += t.gapFrames;
            for (int element : removable) {
                bool used = false;
                for (const Tap& t : plan) used = used || t.element == element;
                if (used) continue;
                for (int gap : plan.empty() ? std::vector<int>{0} : gaps) {
                    if (r.end == End::Lost && r.lostFrame <= lastTapFrame + gap) continue;
                    auto longer = plan;
                    longer.push_back(Tap{element, gap});
                    nextFrontier.push_back(longer);
                }
            }
        }
        if (any) return true;
        if (static_cast<int>(nextFrontier.size()) > kBeamWidth * 8) {
            // Too many to try: keep the children of the plans that left the fewest reds.
            std::vector<std::pair<int, size_t>> ranked;
            for (size_t i = 0; i < frontier.size(); ++i) ranked.push_back({scores[i], i});
            std::stable_sort(ranked.begin(), ranked.end());
            std::vector<std::vector<Tap>> kept;
            for (const auto& child : nextFrontier) {
                std::vector<Tap> parent(child.begin(), child.end() - 1);
                for (int j = 0; j < std::min<int>(kBeamWidth, static_cast<int>(ranked.size())); ++j) {
                    if (frontier[ranked[j].second].size() == parent.size() &&
                        std::equal(parent.begin(), parent.end(), frontier[ranked[j].second].begin(),
                                   [](const Tap& a, const Tap& b) { return a.element == b.element && a.gapFrames == b.gapFrames; })) {
                        kept.push_back(child);
                        break;
                    }
                }
            }
            nextFrontier = std::move(kept);
        }
        frontier = std::move(nextFrontier);
        if (frontier.empty()) return false;
    }
    return false;
}

/// Plays `samples` random plans of `taps` distinct removable elements (every ordering when there
/// are no more than that) and counts the wins.
void randomPlanRatio(Sandbox& box, const std::vector<int>& removable, int taps, int samples, long& wins,
                     long& played) {
    wins = 0;
    played = 0;
    const int n = static_cast<int>(removable.size());
    if (taps > n) return;
    double orderings = 1.0;
    for (int i = 0; i < taps; ++i) orderings *= n - i;
    std::vector<std::vector<int>> plans;
    if (orderings <= samples) {
        // Every ordered choice of `taps` elements.
        std::vector<int> chosen;
        std::vector<bool> used(n, false);
        std::function<void()> grow = [&]() {
            if (static_cast<int>(chosen.size()) == taps) {
                plans.push_back(chosen);
                return;
            }
            for (int i = 0; i < n; ++i) {
                if (used[i]) continue;
                used[i] = true;
                chosen.push_back(removable[i]);
                grow();
                chosen.pop_back();
                used[i] = false;
            }
        };
        grow();
    } else {
        std::mt19937 rng(12345u + static_cast<unsigned>(taps));
        for (int s = 0; s < samples; ++s) {
            std::vector<int> pool = removable;
            std::shuffle(pool.begin(), pool.end(), rng);
            pool.resize(taps);
            plans.push_back(pool);
        }
    }
    for (const auto& elements : plans) {
        std::vector<Tap> plan;
        for (size_t i = 0; i < elements.size(); ++i) plan.push_back(Tap{elements[i], i == 0 ? 0 : kTapGrain * 4});
        if (box.run(plan, kGiveUpSeconds, true).end == End::Won) ++wins;
        ++played;
    }
}

bool writeSolution(const std::string& dir, int level, const Found& found, std::string& note) {
    char header[256];
    std::snprintf(header, sizeof header, "Red level %d: %zu taps, won at %.2f s (found by red_solver)", level,
                  found.plan.size(), found.result.seconds);
    const std::string text = eng::formatReplay(found.result.events, header);
    std::vector<eng::ReplayEvent> parsed;
    std::string error;
    if (!eng::parseReplay(text, parsed, error)) {
        note = "replay text does not parse: " + error;
        return false;
    }
    tools::LevelRunOptions options;
    options.maxSeconds = kLongGiveUpSeconds + 5.0;
    const tools::LevelOutcome outcome = tools::runLevel(app::kGameRed, level, parsed, options);
    if (!outcome.won) {
        note = "the stored replay does not win when replayed";
        return false;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%zu taps, score %d, %d stars", found.plan.size(), outcome.score, outcome.stars);
    note = buf;
    char path[512];
    std::snprintf(path, sizeof path, "%s/level_%02d.txt", dir.c_str(), level);
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    std::string outDir = std::string(PT_SOURCE_DIR) + "/levels/solutions/red";
    int maxTaps = 7;
    bool ratio = false;
    std::string picturesDir;
    int samples = 300;
    std::vector<Tap> tryPlan;
    bool tryOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--max-taps" && i + 1 < argc) {
            maxTaps = std::atoi(argv[++i]);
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
                Tap t;
                t.element = std::atoi(item.substr(0, colon).c_str());
                t.gapFrames = colon == std::string::npos ? kTapGrain * 4 : std::atoi(item.substr(colon + 1).c_str());
                tryPlan.push_back(t);
                at = end + 1;
            }
        } else if (arg == "--ratio") {
            ratio = true;
        } else if (arg == "--samples" && i + 1 < argc) {
            samples = std::atoi(argv[++i]);
        } else if (std::atoi(arg.c_str()) >= 1 && std::atoi(arg.c_str()) <= red::kRedLevelCount) {
            levels.push_back(std::atoi(arg.c_str()));
        } else {
            std::fprintf(stderr, "usage: red_solver [LEVEL ...] [--out DIR] [--max-taps N] [--ratio] [--samples N] [--pictures DIR]\n");
            return 2;
        }
    }
    if (levels.empty()) {
        for (int l = 1; l <= red::kRedLevelCount; ++l) levels.push_back(l);
    }
    eng::setLogQuiet(true);
    if (tryOnly) {
        for (int level : levels) {
            Sandbox box(level);
            const RunResult r = box.run(tryPlan, kLongGiveUpSeconds);
            const char* names[] = {"won", "lost", "open", "broken"};
            std::printf("level %2d: %s at %.2f s, %d reds left\n", level, names[static_cast<int>(r.end)], r.seconds,
                        r.redsLeft);
            for (const std::string& line : box.positions()) std::printf("  %s\n", line.c_str());
        }
        return 0;
    }
    int failures = 0;
    for (int level : levels) {
        Found found;
        long runs = 0, wins = 0, tried = 0;
        bool ok = false;
        long ratioWins = 0, ratioPlayed = 0;
        size_t removableCount = 0;
        {
            Sandbox box(level);
            const std::vector<int> removable = box.removable();
            removableCount = removable.size();
            // Quick taps first; then waits between taps, for levels that need timing.
            ok = search(box, removable, {kTapGrain * 4}, maxTaps, kGiveUpSeconds, found, runs, wins, tried) ||
                 search(box, removable, {kTapGrain * 4, kTapGrain * 20, kTapGrain * 40}, maxTaps,
                        kLongGiveUpSeconds, found, runs, wins, tried);
            if (ok && ratio) {
                randomPlanRatio(box, removable, static_cast<int>(found.plan.size()), samples, ratioWins,
                                ratioPlayed);
            }
        }  // the search's stage goes before the proof's
        if (!picturesDir.empty()) {
            tools::LevelRunOptions options;
            options.maxSeconds = 0.1;
            char path[512];
            std::snprintf(path, sizeof path, "%s/red_level_%02d.png", picturesDir.c_str(), level);
            options.screenshotPath = path;
            tools::runLevel(app::kGameRed, level, {}, options);
        }
        std::string note = "no winning plan";
        if (ok && !writeSolution(outDir, level, found, note)) ok = false;
        std::printf("level %2d: %s (%ld runs; %ld of %ld plans of that length win)\n", level, note.c_str(), runs,
                    wins, tried);
        if (ok && ratio) {
            std::printf("level %2d: random plans of %zu taps win %ld of %ld (%.1f%%) of %zu removable\n", level,
                        found.plan.size(), ratioWins, ratioPlayed,
                        ratioPlayed ? 100.0 * ratioWins / ratioPlayed : 0.0, removableCount);
        }
        std::fflush(stdout);
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
