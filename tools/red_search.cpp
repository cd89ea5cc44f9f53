// red_search.cpp: headless Red runs, the timed plan search, tap windows, jitter and random plans.
#include "tools/red_search.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/navigation.h"
#include "app/store_keys.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "play/query_callback.h"
#include "red/red_game_layer.h"
#include "red/red_kinds.h"
#include "red/red_module.h"
#include "shell/shell_navigation.h"

namespace redsearch {

namespace {

/// Below these everything counts as resting (m/s, rad/s).
constexpr float kRestSpeed = 0.02f;
constexpr float kRestSpin = 0.02f;
// Quiet frames needed in a row, counted only once the plan has no taps left; one busy frame starts
// the count again.
constexpr int kRestFrames = 60;
/// Winning timings of one order closer than this (frames) are taken for one window.
constexpr long kSpreadFrames = 15;

// The end of a level is recognised by the description of the scene's first child. If that string
// or the child order changes, finished() no longer sees the end and runs go on until rest or the
// time limit.
bool resultsShown(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    return scene && !scene->children().empty() && scene->children().front()->describe() == "CompleteLayer";
}

// Null when no scene runs, the scene is empty or its first child is another layer, as when the
// results are up. A frame can replace the scene, so fetch the layer again after stepping the
// stage.
red::RedGameLayer* gameLayer(eng::Stage& stage) {
    eng::Scene* scene = stage.runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<red::RedGameLayer*>(scene->children().front().get());
}

// A body is matched to its piece by the address of the piece's record in the level table, which it
// carries as Box2D user data. Null means that no body in the world points at that record any more,
// and run() reads this after a tap as the piece having gone. The element must be a valid table
// index.
b2Body* bodyOf(red::RedGameLayer* layer, int element) {
    const uintptr_t record = reinterpret_cast<uintptr_t>(&layer->board()->table.red_sprite_array[element]);
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetUserData().pointer == record) return b;
    }
    return nullptr;
}

// Off the screen or under the control bar: out of a finger's reach.
bool reachable(eng::Vec2 at) { return at.x >= 60.0f && at.x <= 478.0f && at.y >= 2.0f && at.y <= 318.0f; }

double roundMs(double t) { return std::round(t * 1000.0) / 1000.0; }

float roundedCoordinate(float v) {
    // The replay keeps six digits (%g); tap where the replay will.
    char buf[32];
    // With six significant digits 123.45678 becomes 123.457.
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::stof(buf);
}

// Both phases carry the same time and place, so a tap is two events with no hold between them.
// tapsOf() counts the Began one alone.
void addTap(std::vector<eng::ReplayEvent>& events, double time, eng::Vec2 at) {
    for (auto phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
        eng::ReplayEvent e;
        e.time = roundMs(time);
        e.event = eng::InputEvent::touch(phase, 1, at);
        events.push_back(e);
    }
}

// Compares which pieces are tapped and in what order, whatever the frames: 3 then 5 matches a
// later 3 then 5, but not 5 then 3.
bool sameElements(const Plan& a, const Plan& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].element != b[i].element) return false;
    }
    return true;
}

}  // namespace

// Owns the objects that the stage reaches through pointers, so they must stay at their addresses
// for as long as the stage lives.
struct Sandbox::Services {
    // Red alone: its results screen leads back to it and nowhere else.
    shell::ShellNavigation navigation{{&red::module()}};
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store{""};
    eng::StageServices stage;
};

Sandbox::Sandbox(int level) : level_(level), services_(std::make_unique<Services>()) {
    services_->stage.device = &services_->backend.device();
    services_->stage.audio = &services_->audio;
    services_->stage.store = &services_->store;
    services_->stage.assetDir = PT_ASSET_DIR;
    stage_ = std::make_unique<eng::Stage>(services_->stage);
}

// The stage goes first because it still points into the services, whatever the order in which the
// members are declared.
Sandbox::~Sandbox() { stage_.reset(); }

// Puts the level back to its beginning for a new run. The screen is told no level, so the store
// must hold it before the screen is built. Clearing the success flag keeps a win of the previous
// run from being counted for this one.
void Sandbox::start() {
    services_->store.setInt(app::gameKeys(app::kGameRed).currLevel, level_);
    services_->store.setInt(app::kSucceed, 0);
    if (stage_->sceneCount() == 0) {
        stage_->runWithScene(services_->navigation.buildScreen(app::Screen::Game, app::kGameRed));
    } else {
        // Swap in a fresh screen before the first timed frame, as a fresh stage would.
        stage_->replaceScene(services_->navigation.buildScreen(app::Screen::Game, app::kGameRed));
        stage_->frame(0.0f);
    }
}

// Restarts the level, so the state left by an earlier run is lost. A piece is listed if its sprite
// is shown and has tag 0, the same tag that planOf() asks for. Without a game layer the list is
// empty.
std::vector<int> Sandbox::removable() {
    start();
    std::vector<int> out;
    red::RedGameLayer* layer = gameLayer(*stage_);
    for (int i = 0; layer && i < layer->board()->table.red_sprite_array_length; ++i) {
        const auto& r = layer->board()->table.red_sprite_array[i];
        if (r.sprite && r.sprite->parent() && r.sprite->tag() == 0) out.push_back(i);
    }
    return out;
}

bool Sandbox::finished(RunResult& result, long frame) {
    if (!resultsShown(*stage_)) return false;
    // The frame number starts at 0 and that frame has already been played, hence the one added:
    // after frame 59, 60 frame times have passed.
    result.seconds = static_cast<double>(frame + 1) * kFrameTime;
    // The results screen appears for wins and losses alike; the flag that start() cleared tells
    // them apart.
    result.end = services_->store.getInt(app::kSucceed, 0) == 1 ? End::Won : End::Lost;
    result.lostFrame = frame;
    return true;
}

// A pending completion does not count as rest: the results are still to come, and stopping there
// would leave a decided run open.
bool Sandbox::resting() {
    red::RedGameLayer* layer = gameLayer(*stage_);
    if (!layer || layer->completionPending) return false;
    for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
        // Static and kinematic bodies are passed over, so a kinematic piece that keeps moving does
        // not hold up the end of a run.
        if (b->GetType() != b2_dynamicBody) continue;
        if (b->GetLinearVelocity().Length() > kRestSpeed || std::fabs(b->GetAngularVelocity()) > kRestSpin) {
            return false;
        }
    }
    return true;
}

// Counts the pieces that must leave and whose position is still strictly inside the 480 by 320
// screen. A piece that was removed or has passed an edge is not counted. search() ranks open plans
// by this number.
int Sandbox::redsOnScreen() {
    int n = 0;
    red::RedGameLayer* layer = gameLayer(*stage_);
    for (int i = 0; layer && i < layer->board()->table.red_sprite_array_length; ++i) {
        const auto& r = layer->board()->table.red_sprite_array[i];
        if (red::redKind(r.type).role != red::RedRole::MustLeave || !r.sprite || !r.sprite->parent())
            continue;
        const eng::Vec2 p = r.sprite->position();
        if (p.x > 0.0f && p.x < 480.0f && p.y > 0.0f && p.y < 320.0f) ++n;
    }
    return n;
}

// Plays the plan on a fresh level and records its taps as replay events. A strict run ends as
// Broken when a tap cannot be made or leaves its piece in place; a lenient one skips taps it
// cannot make and goes on. With no results screen, the run stops at rest or at the time limit and
// reports the reds left.
RunResult Sandbox::run(const Plan& plan, double giveUp, bool lenient) {
    start();
    RunResult result;
    size_t next = 0;
    int restFrames = 0;
    const long maxFrames = static_cast<long>(giveUp / kFrameTime);
    for (long frame = 0; frame < maxFrames; ++frame) {
        int tapped = -1;
        // Only the next tap is looked at, so the plan's frames must not decrease. Two taps both
        // planned for frame 40 are played in frames 40 and 41, while a tap skipped in a lenient
        // run lets the following one use the same frame.
        while (next < plan.size() && plan[next].frame <= frame) {
            red::RedGameLayer* layer = gameLayer(*stage_);
            const int element = plan[next].element;
            ++next;
            b2Body* body = layer ? bodyOf(layer, element) : nullptr;
            // A plan names pieces, not places: the aim is wherever the sprite stands in this
            // frame, so a moving piece can be hit too.
            const eng::Vec2 at =
                body ? layer->board()->table.red_sprite_array[element].sprite->position() : eng::Vec2();
            if (!body || !reachable(at)) {
                if (lenient) continue;
                result.end = End::Broken;
                return result;
            }
            const eng::Vec2 point(roundedCoordinate(at.x), roundedCoordinate(at.y));
            const size_t before = result.events.size();
            addTap(result.events, static_cast<double>(frame) * kFrameTime, point);
            // Queues just the events added for this tap; the earlier ones in the record have been
            // played already.
            for (size_t i = before; i < result.events.size(); ++i) stage_->queueEvent(result.events[i].event);
            tapped = element;
            break;  // one tap a frame; a tap due in the same frame waits for the next
        }
        red::RedGameLayer* before = gameLayer(*stage_);
        stage_->frame(static_cast<float>(kFrameTime));
        // The layers are compared first because the frame may have replaced the scene, and then
        // the old layer must not be searched for a body.
        if (tapped >= 0 && !lenient && before == gameLayer(*stage_) && bodyOf(before, tapped)) {
            result.end = End::Broken;  // the tap picked something else
            return result;
        }
        if (finished(result, frame)) return result;
        // Rest counts only after the last tap, since pieces may lie still while the plan waits for
        // its next one.
        if (next >= plan.size()) {
            restFrames = resting() ? restFrames + 1 : 0;
            if (restFrames >= kRestFrames) break;
        }
    }
    // Reached at rest as well as at the time limit. In both cases the time reported is the limit,
    // not the moment when things settled.
    result.seconds = std::min(giveUp, static_cast<double>(maxFrames) * kFrameTime);
    result.redsLeft = redsOnScreen();
    return result;
}

// Feeds the events by time and place without checking what they hit, so a replay is never Broken.
// It does not stop at rest either: a run without a results screen lasts until giveUp.
RunResult Sandbox::replay(const std::vector<eng::ReplayEvent>& events, double giveUp) {
    start();
    RunResult result;
    result.events = events;
    eng::ReplayPlayer player(events);
    const long maxFrames = static_cast<long>(giveUp / kFrameTime);
    for (long frame = 0; frame < maxFrames; ++frame) {
        player.feed(*stage_, static_cast<double>(frame) * kFrameTime);
        stage_->frame(static_cast<float>(kFrameTime));
        if (finished(result, frame)) return result;
    }
    result.seconds = giveUp;
    result.redsLeft = redsOnScreen();
    return result;
}

// Turns recorded taps back into a plan by replaying them and asking the world, just before each
// tap is fed, which body lies under it. Taps that hit nothing, or a piece whose tag is not 0, are
// dropped, so the plan can be shorter than the recording.
Plan Sandbox::planOf(const std::vector<eng::ReplayEvent>& events) {
    start();
    Plan plan;
    const std::vector<ReplayTap> taps = tapsOf(events);
    eng::ReplayPlayer player(events);
    size_t next = 0;
    // Plays until one second past the last tap: with that tap at 4.0 s, five seconds of frames.
    // Without taps no frame is played and the plan is empty.
    const long maxFrames = static_cast<long>((taps.empty() ? 0.0 : taps.back().time + 1.0) / kFrameTime);
    for (long frame = 0; frame < maxFrames && next < taps.size(); ++frame) {
        const double elapsed = static_cast<double>(frame) * kFrameTime;
        red::RedGameLayer* layer = gameLayer(*stage_);
        // The small tolerance keeps a tap that falls on a frame's start in that frame despite
        // rounding.
        while (layer && next < taps.size() && taps[next].time <= elapsed + 1e-6) {
            // The lookup has to come before the feed and the frame, because the tap may remove the
            // very body it is looking for.
            b2Fixture* fixture = play::pickBodyAt(layer->world(), eng::Vec2(taps[next].x, taps[next].y));
            // Zero stands for no body and lies below the address of the first record, so the test
            // that follows turns it away.
            const uintptr_t record = fixture ? fixture->GetBody()->GetUserData().pointer : 0;
            const uintptr_t first = reinterpret_cast<uintptr_t>(&layer->board()->table.red_sprite_array[0]);
            if (record >= first) {
                // The distance in bytes divided by the record size gives the index: a record two
                // sizes past the first is element 2.
                const int element = static_cast<int>((record - first) / sizeof(red::__SPRITE_PROPERTY));
                if (element < layer->board()->table.red_sprite_array_length &&
                    layer->board()->table.red_sprite_array[element].sprite->tag() == 0) {
                    plan.push_back(Tap{element, frame});
                }
            }
            ++next;
        }
        player.feed(*stage_, elapsed);
        stage_->frame(static_cast<float>(kFrameTime));
    }
    return plan;
}

// Describes the level as the last run left it, without restarting. A piece that is gone is printed
// at (0, 0), and its units mean nothing.
std::vector<std::string> Sandbox::positions() {
    std::vector<std::string> out;
    red::RedGameLayer* layer = gameLayer(*stage_);
    for (int i = 0; layer && i < layer->board()->table.red_sprite_array_length; ++i) {
        const auto& r = layer->board()->table.red_sprite_array[i];
        char buf[160];
        const bool shown = r.sprite && r.sprite->parent();
        const eng::Vec2 p = shown ? r.sprite->position() : eng::Vec2();
        // Level units as the level writes them (before the mirror), to put a settled piece back.
        const double ux = (p.x - layer->board()->table.red_offset_x) / 0.8;
        // Undoes the offset, then the scale of 0.8: with an offset of 20, a position of 100 gives
        // (100 - 20) / 0.8 = 100 units.
        double uy = (p.y - layer->board()->table.red_offset_y) / 0.8;
        // Levels 13 to 24 are flipped top to bottom, so 100 units become 220 here.
        if (level_ >= 13 && level_ <= 24) uy = 320.0 - uy;
        std::snprintf(buf, sizeof buf, "#%d kind %d %s at (%.1f, %.1f), units (%.1f, %.1f)", i, r.type,
                      shown ? "shown" : "gone", p.x, p.y, ux, uy);
        out.push_back(buf);
    }
    return out;
}

std::vector<Plan> search(Sandbox& box, const SearchOptions& options, SearchStats& stats) {
    const std::vector<int> removable = box.removable();
    std::vector<int> delays;
    // A longest wait of 60 with a grain of 15 gives delays of 0, 15, 30, 45 and 60. The grain must
    // be positive for the loop to end.
    for (int d = 0; d <= options.maxWaitFrames; d += options.grainFrames) delays.push_back(d);
    // One empty plan, not an empty list: it tests whether the level wins untouched and is the
    // parent of the first taps.
    std::vector<Plan> frontier{{}};
    for (int depth = 0; depth <= options.maxTaps; ++depth) {
        std::vector<Plan> winners;
        std::vector<std::pair<int, size_t>> ranked;  // (reds left or 1000 for a dead end, frontier index)
        std::vector<RunResult> results;
        stats.triedAtDepth = 0;
        stats.winsAtDepth = 0;
        for (size_t i = 0; i < frontier.size(); ++i) {
            RunResult r = box.run(frontier[i], options.giveUp);
            ++stats.runs;
            ++stats.triedAtDepth;
            if (r.end == End::Won) {
                ++stats.winsAtDepth;
                winners.push_back(frontier[i]);
            }
            const bool deadEnd = r.end != End::Open && r.end != End::Lost;
            // An open run ranks by its reds left. A loss ranks behind those at 500, since a tap
            // made before the loss may still prevent it, and a dead end at 1000 is left out when
            // the beam is trimmed.
            ranked.push_back({deadEnd ? 1000 : (r.end == End::Lost ? 500 : r.redsLeft), i});
            results.push_back(std::move(r));
        }
        if (!winners.empty()) {
            // Keep a spread of element orders, and of one order only timings a quarter second or more
            // apart: neighbours on the grid share one window.
            std::vector<Plan> kept;
            for (const Plan& w : winners) {
                int same = 0;
                bool near = false;
                for (const Plan& k : kept) {
                    if (!sameElements(k, w)) continue;
                    ++same;
                    // Two timings are as far apart as their most shifted tap: frames 40 and 90
                    // against 45 and 110 differ by 20, enough to keep both when the spread is 15.
                    long apart = 0;
                    for (size_t i = 0; i < w.size(); ++i)
                        apart = std::max(apart, std::labs(w[i].frame - k[i].frame));
                    near = near || apart < kSpreadFrames;
                }
                // At most three timings of one order are kept. The first plan of a new order has
                // nothing near it, so only the overall limit can refuse it.
                if (!near && same < 3 && static_cast<int>(kept.size()) < options.maxWinners)
                    kept.push_back(w);
            }
            return kept;
        }
        if (depth == options.maxTaps) break;
        // Pairs compare by score first and frontier index second, so plans with equal scores stay
        // in frontier order.
        std::stable_sort(ranked.begin(), ranked.end());
        // Children of the plans that left the fewest reds, once there are too many to try; at most
        // two timings of one order of elements, so that the beam keeps different orders.
        const bool trim = frontier.size() > static_cast<size_t>(options.beamWidth);
        std::vector<size_t> parents;
        for (size_t k = 0; k < ranked.size(); ++k) {
            if (!trim) {
                // Here k serves directly as a frontier index, which works because ranked has one
                // entry for each plan. Rank plays no part when nothing is trimmed.
                parents.push_back(k);
                continue;
            }
            if (ranked[k].first >= 1000 || static_cast<int>(parents.size()) >= options.beamWidth) continue;
            int same = 0;
            for (size_t j : parents) same += sameElements(frontier[j], frontier[ranked[k].second]);
            if (same < 2) parents.push_back(ranked[k].second);
        }
        std::vector<Plan> next;
        for (size_t i : parents) {
            const Plan& plan = frontier[i];
            const RunResult& r = results[i];
            // Taps are only added at the end, so they come too late to mend a plan that broke
            // earlier.
            if (r.end == End::Broken || r.end == End::Won) continue;
            // The earliest frame for the new tap. Counting from the last tap plus the gap keeps
            // frames rising along the plan, as run() needs.
            const long last = plan.empty() ? kFirstTapFrame : plan.back().frame + kMinGapFrames;
            // Each parent yields up to one child for each unused piece and delay: 6 pieces and 5
            // delays make 30 plans, which is why the beam is needed.
            for (int element : removable) {
                bool used = false;
                for (const Tap& t : plan) used = used || t.element == element;
                if (used) continue;
                for (int d : delays) {
                    const long frame = last + d;
                    // A later tap cannot undo a loss that came before it.
                    if (r.end == End::Lost && r.lostFrame <= frame) continue;
                    Plan longer = plan;
                    longer.push_back(Tap{element, frame});
                    next.push_back(std::move(longer));
                }
            }
        }
        std::fprintf(stderr, "red_search: level %d, %zu plans of %d taps to try\n", box.level(), next.size(),
                     depth + 1);
        frontier = std::move(next);
        if (frontier.empty()) break;
    }
    return {};
}

namespace {

// Moves tap i earlier and then later in fine steps, the other taps staying put, and notes the
// furthest frame each way that still wins. Each walk stops at its first failure, so a winning
// stretch beyond a gap is not found. The starting frame is taken as a win without being run.
Window windowOf(Sandbox& box, const Plan& plan, size_t i, double giveUp, int reachFrames) {
    Window w;
    w.loFrame = w.hiFrame = plan[i].frame;
    auto wins = [&](long frame) {
        Plan moved = plan;
        moved[i].frame = frame;
        // The moved tap may pass a neighbour, and run() plays taps in list order, so the plan is
        // sorted by frame again.
        std::stable_sort(moved.begin(), moved.end(),
                         [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
        return box.run(moved, giveUp).end == End::Won;
    };
    for (int d = kFineGrainFrames;; d += kFineGrainFrames) {
        const long f = plan[i].frame - d;
        // Open ended means that the walk ran out of room, at the start of the level or at the
        // reach limit, before any timing failed. The real window may be wider.
        if (f < kFineGrainFrames || d > reachFrames) {
            w.openEnded = true;
            break;
        }
        if (!wins(f)) break;
        w.loFrame = f;
    }
    for (int d = kFineGrainFrames;; d += kFineGrainFrames) {
        if (d > reachFrames) {
            w.openEnded = true;
            break;
        }
        const long f = plan[i].frame + d;
        if (!wins(f)) break;
        w.hiFrame = f;
    }
    return w;
}

}  // namespace

// Each window is measured with the other taps at their planned frames. The windows do not combine:
// two taps moved to their edges together may lose. Every step costs a full run.
std::vector<Window> windows(Sandbox& box, const Plan& plan, double giveUp, int reachFrames) {
    std::vector<Window> out;
    for (size_t i = 0; i < plan.size(); ++i) out.push_back(windowOf(box, plan, i, giveUp, reachFrames));
    return out;
}

// Moves each tap towards the middle of its window. An accepted move is kept before the next tap is
// measured, so later windows belong to the plan as already changed. A move that crowds a neighbour
// or does not win is dropped, and that tap stays where it was.
Plan centred(Sandbox& box, const Plan& plan, double giveUp) {
    Plan p = plan;
    for (int round = 0; round < 1; ++round) {
        for (size_t i = 0; i < p.size(); ++i) {
            Plan one{p};
            const Window w = windowOf(box, p, i, giveUp, 180);
            long mid = (w.loFrame + w.hiFrame) / 2;
            // Rounds down to the fine grid; with a grain of 5, a middle of 73 would become 70.
            mid -= mid % kFineGrainFrames;
            one[i].frame = mid;
            // Keep the taps in the plan's order, a person's pace apart.
            if (i > 0 && one[i].frame < one[i - 1].frame + kMinGapFrames) continue;
            if (i + 1 < one.size() && one[i].frame > one[i + 1].frame - kMinGapFrames) continue;
            if (box.run(one, giveUp).end == End::Won) p = one;
        }
    }
    return p;
}

std::vector<ReplayTap> tapsOf(const std::vector<eng::ReplayEvent>& events) {
    std::vector<ReplayTap> taps;
    for (const auto& e : events) {
        if (e.event.kind != eng::InputEvent::Kind::Touch || e.event.phase != eng::TouchPhase::Began) continue;
        taps.push_back(ReplayTap{e.time, e.event.location.x, e.event.location.y});
    }
    return taps;
}

// The seed comes from level and variant, so the same pair gives the same taps again: level 7,
// variant 3 uses 7003. Each tap takes three draws in a fixed order, and an extra draw would change
// all that follow.
std::vector<eng::ReplayEvent> jittered(const std::vector<eng::ReplayEvent>& events, int level, int v) {
    std::mt19937 rng(static_cast<unsigned>(1000 * level + v));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<eng::ReplayEvent> out;
    for (const ReplayTap& t : tapsOf(events)) {
        const double angle = unit(rng) * 6.283185307;
        // The square root spreads the points evenly over the disc; without it they would crowd the
        // centre. A draw of 0.25 gives half the full radius.
        const double radius = kJitterPoints * std::sqrt(unit(rng));
        // Maps a draw from 0..1 to -1..1, so 0.75 delays the tap by half of kJitterSeconds.
        const double dt = (unit(rng) * 2.0 - 1.0) * kJitterSeconds;
        const eng::Vec2 at(roundedCoordinate(static_cast<float>(t.x + radius * std::cos(angle))),
                           roundedCoordinate(static_cast<float>(t.y + radius * std::sin(angle))));
        // An early tap moved before the start is held at time 0. The two events of a tap share one
        // time, so the stable sort below leaves Began ahead of Ended.
        addTap(out, std::max(0.0, t.time + dt), at);
    }
    // Two taps may trade places; the player's fingers keep time order.
    std::stable_sort(out.begin(), out.end(),
                     [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.time < b.time; });
    return out;
}

// The variant number feeds the seed, so repeated calls test the same set of shifted recordings.
int jitterWins(Sandbox& box, const std::vector<eng::ReplayEvent>& events, double giveUp) {
    int wins = 0;
    for (int v = 0; v < kJitterVariants; ++v) {
        wins += box.replay(jittered(events, box.level(), v), giveUp).end == End::Won;
    }
    return wins;
}

// Measures how often blind tapping wins, as a count out of the given number of plans. The runs are
// lenient, so a tap on a piece that is gone or out of reach is skipped and the plan goes on.
int randomPlanWins(Sandbox& box, int taps, int plans) {
    const std::vector<int> removable = box.removable();
    // A plan taps no piece twice, so it cannot hold more taps than there are removable pieces.
    if (taps > static_cast<int>(removable.size()) || taps <= 0) return 0;
    // Level 2 with 3 taps is seeded with 12345 + 62 + 3 = 12410, so each such pair repeats its own
    // plans.
    std::mt19937 rng(static_cast<unsigned>(12345 + 31 * box.level() + taps));
    // A random player's pace: 0.25..2 s to the first tap, 0.2..2 s between taps, on the fine grid.
    std::uniform_int_distribution<int> firstWait(0, 105 / kFineGrainFrames);
    std::uniform_int_distribution<int> gap(kMinGapFrames / kFineGrainFrames, 120 / kFineGrainFrames);
    int wins = 0;
    for (int s = 0; s < plans; ++s) {
        // Shuffling a full copy and taking the first entries gives a random order without repeats.
        std::vector<int> pool = removable;
        std::shuffle(pool.begin(), pool.end(), rng);
        Plan plan;
        long frame = kFirstTapFrame + firstWait(rng) * kFineGrainFrames;
        for (int i = 0; i < taps; ++i) {
            plan.push_back(Tap{pool[i], frame});
            frame += gap(rng) * kFineGrainFrames;
        }
        wins += box.run(plan, kGiveUpSeconds, true).end == End::Won;
    }
    return wins;
}

}  // namespace redsearch
