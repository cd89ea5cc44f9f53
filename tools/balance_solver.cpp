// balance_solver.cpp: finds a winning replay for each Balance level that a person can play and
// writes levels/solutions/balance/level_NN.txt. For each shape in tray order it tries drop points and
// turns, plays the real screen headlessly until the pile rests, keeps what stands and backtracks
// when a shape finds no place. Drops come at a hand's pace (at least a second apart, each touch
// held, turns tapped one by one) at whole points, and a candidate counts only when most of eight
// jittered variants (every touch moved by up to 2 points and 0.1 s) stand too; the most robust
// plan found is kept. Every stored replay is re-read and verified by tools::runLevel.
//
//   balance_solver [--out DIR] [--budget N] [--shots DIR] [--check] [--figures FILE]
//                  [--max-turns N] [--min-jitter-wins N] [--tidy DEG] [--beam SEED WIDTH SAMPLES]
//                  [--random-samples N] [LEVEL...]
//   balance_solver [--out DIR] [--figures FILE] --plan LEVEL DROPS
//   balance_solver [--out DIR] --odds N [--plan LEVEL DROPS] [LEVEL...]
//   balance_solver --play LEVEL DROPS SECONDS [SHOT.png]
//   (no LEVEL: all thirty; --check replays the stored solutions instead of searching; --figures
//   also measures each stored solution (pace, jitter wins, blind, one-point and random drops) and
//   writes one line per level; --shots writes a picture of each level's first frame, its pile a
//   moment after its last drop and just before the win; --beam searches whole piles by how long
//   they stay up instead of stand by stand; --max-turns limits the turns of each drop;
//   --min-jitter-wins sets how many of the eight jittered variants must stand (6); --tidy DEG keeps
//   only piles whose shapes rest within DEG degrees of the angle they were dropped at; --play
//   runs hand-written drops, one "frame x y turns" a line, prints the pile and pictures it at
//   SECONDS; --plan stores such drops as the level's solution and checks them instead of searching;
//   --random-samples sets how many 10-point random replays --figures plays (64); --odds N prints
//   only the jitter wins, the wins of N random replays and, per drop, the wins of N/4 replays
//   with that drop alone moved by 10 points)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "balance/balance_game_layer.h"
#include "balance/balance_levels.h"
#include "balance/balance_module.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "shell/shell_navigation.h"
#include "tools/level_runner.h"
#include "tools/replay_jitter.h"

namespace {

using balance::BalanceGameLayer;

constexpr double kDt = 1.0 / 60.0;
constexpr int kFirstDownFrame = 30;   // 0.5 s: a hand needs a moment to reach the screen
constexpr int kHoldFrames = 24;       // a drop without turns: finger down 0.4 s
constexpr int kFirstTapFrames = 14;   // second finger's first tap after the lift
constexpr int kTapPeriodFrames = 18;  // one tap every 0.3 s
constexpr int kTapHoldFrames = 9;
constexpr int kAfterTapsFrames = 10;    // from the last tap's start to the drop, beyond its hold
constexpr int kGapFrames = 37;          // from a drop to the next lift: drops at least 61 frames apart
constexpr int kSettleFrames = 6 * 60;   // longest wait for a pile to rest
constexpr int kWinFrames = 16 * 60;     // longest wait for the win after the last drop
constexpr int kRestWinFrames = 9 * 60;  // a win this soon after the last drop came from a pile at rest
constexpr int kStillFrames = 60;        // a pile this long without motion stands
constexpr float kTremble = 1.0f;        // points a standing pile may shift in that time
constexpr float kClearance = 2.0f;      // points between the shape and what it lands on
constexpr float kMinBodyX = 40.0f;      // finger at x + 100 must lie between 140 and 460
constexpr float kMaxBodyX = 360.0f;
constexpr float kMaxBodyY = 262.0f;   // below the tray row
constexpr int kStandingPerShape = 5;  // standing choices kept for backtracking
constexpr int kTriesPerShape = 80;    // simulated candidates per shape and wait
constexpr int kMinJitterWins = 6;     // of tools::kJitterVariants, for a prefix and the plan (default)
constexpr int kExtraLastTries = 12;   // last drops tried for a more robust plan once one wins

unsigned jitterSeed(int variant) { return static_cast<unsigned>(variant) + 1u; }

/// One planned drop: where the body appears (points) after how many turns.
struct Drop {
    int downFrame = 0;
    int turns = 0;
    int x2 = 0;  // ten times the x of the body, points
    int y2 = 0;  // ten times its y
    int upFrame() const {
        return downFrame +
               (turns == 0 ? kHoldFrames : kFirstTapFrames + kTapPeriodFrames * turns + kAfterTapsFrames);
    }
};

/// Replay time for an event that must be dispatched in frame f: halfway into that frame.
double timeOfFrame(int f) { return std::round((f - 0.5) * kDt * 1000.0) / 1000.0; }

/// The frame in which the last drop of `events` has been dispatched.
int lastDropFrame(const std::vector<eng::ReplayEvent>& events) {
    double t = 0.0;
    for (const eng::ReplayEvent& e : events) {
        if (e.event.finger == 1 && e.event.phase == eng::TouchPhase::Ended) t = std::max(t, e.time);
    }
    return static_cast<int>(std::ceil(t / kDt)) + 1;
}

std::vector<eng::ReplayEvent> eventsFor(const std::vector<Drop>& drops) {
    std::vector<eng::ReplayEvent> out;
    auto add = [&out](int frame, eng::TouchPhase phase, int finger, float x, float y) {
        eng::ReplayEvent e;
        e.time = timeOfFrame(frame);
        e.event = eng::InputEvent::touch(phase, finger, eng::Vec2(x, y));
        e.event.startsSet = true;
        out.push_back(e);
    };
    for (const Drop& d : drops) {
        const float fx = d.x2 / 10.0f + 100.0f, fy = d.y2 / 10.0f;
        add(d.downFrame, eng::TouchPhase::Began, 1, fx, fy);
        for (int k = 0; k < d.turns; ++k) {
            const int tap = d.downFrame + kFirstTapFrames + kTapPeriodFrames * k;
            add(tap, eng::TouchPhase::Began, 2, 440, 60);
            add(tap + kTapHoldFrames, eng::TouchPhase::Ended, 2, 440, 60);
        }
        add(d.upFrame(), eng::TouchPhase::Ended, 1, fx, fy);
    }
    // Through the file format, so the search plays exactly what is stored.
    std::vector<eng::ReplayEvent> parsed;
    std::string error;
    eng::parseReplay(eng::formatReplay(out), parsed, error);
    return parsed;
}

/// A headless Balance screen on its own stage, stepped frame by frame.
class Probe {
public:
    Probe(int level, std::vector<eng::ReplayEvent> events) : store_(""), player_(std::move(events)) {
        eng::StageServices s;
        s.device = &backend_.device();
        s.audio = &audio_;
        s.store = &store_;
        s.assetDir = PT_ASSET_DIR;
        stage_ = std::make_unique<eng::Stage>(s);
        store_.setInt(app::gameKeys(app::kGameBalance).currLevel, level);
        stage_->runWithScene(navigation_.buildScreen(app::Screen::Game, app::kGameBalance));
    }
    ~Probe() { stage_.reset(); }
    /// Runs until frame `f` has been played (frames are numbered from 0).
    void runTo(int f) {
        for (; frame_ < f && !over(); ++frame_) {
            player_.feed(*stage_, static_cast<double>(frame_) * kDt);
            stage_->frame(static_cast<float>(kDt));
        }
    }
    bool over() const {
        eng::Scene* s = stage_->runningScene();
        return !s || s->children().empty() || s->children().front()->describe() != "BalanceGameLayer";
    }
    bool won() const { return over() && store_.getInt(app::kSucceed, 0) == 1; }
    BalanceGameLayer* layer() const {
        if (over()) return nullptr;
        return dynamic_cast<BalanceGameLayer*>(stage_->runningScene()->children().front().get());
    }
    int frame() const { return frame_; }
    /// Puts an event into the stage's queue for the next frame (drops decided while playing).
    void queue(const eng::InputEvent& e) { stage_->queueEvent(e); }

private:
    // Balance alone behind the screens.
    shell::ShellNavigation navigation_{{&balance::module()}};
    eng::HeadlessBackend backend_;
    eng::RecordedAudio audio_;
    eng::Store store_;
    std::unique_ptr<eng::Stage> stage_;
    eng::ReplayPlayer player_;
    int frame_ = 0;
};

/// The shape's outline in points at a turn, built once in a scratch world.
class ShapeProfile {
public:
    ShapeProfile(const balance::TrayPiece& p, int turns) : world_(b2Vec2(0, 0)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.angle = static_cast<float>(static_cast<double>(p.angle) - turns * balance::kTurnRadians);
        body_ = world_.CreateBody(&def);
        const balance::ShapeInfo* info = balance::shapeInfo(p.type);
        balance::addShapeFixtures(body_, p.type, p.width, p.height, p.size, info->movable, 1.0f);
        // The outline shrunk by a few points: what must not overlap anything where it is dropped.
        const int m = 6;
        shrunk_ = world_.CreateBody(&def);
        balance::addShapeFixtures(shrunk_, p.type, std::max(2, p.width - m), std::max(2, p.height - m),
                                  p.size > 0 ? std::max(2, p.size - m) : p.size, info->movable, 1.0f);
        minX_ = 1e9f;
        maxX_ = -1e9f;
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
            minX_ = std::min(minX_, box.lowerBound.x * 32.0f);
            maxX_ = std::max(maxX_, box.upperBound.x * 32.0f);
            minY_ = std::min(minY_, box.lowerBound.y * 32.0f);
            maxY_ = std::max(maxY_, box.upperBound.y * 32.0f);
        }
        comX_ = body_->GetWorldCenter().x * 32.0f;
    }
    /// True when the shrunk outline at (x, y) points overlaps a fixture of `world`.
    bool overlapsAt(b2World* world, float x, float y) const {
        const b2Transform at(b2Vec2(x / 32.0f, y / 32.0f), b2Rot(body_->GetAngle()));
        b2AABB reach;
        reach.lowerBound = b2Vec2((x + minX_) / 32.0f, (y + minY_) / 32.0f);
        reach.upperBound = b2Vec2((x + maxX_) / 32.0f, (y + maxY_) / 32.0f);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* g = b->GetFixtureList(); g; g = g->GetNext()) {
                b2AABB box;
                g->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
                if (!b2TestOverlap(box, reach)) continue;
                for (b2Fixture* f = shrunk_->GetFixtureList(); f; f = f->GetNext()) {
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, at, b->GetTransform())) return true;
                }
            }
        }
        return false;
    }
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    float minY() const { return minY_; }
    float maxY() const { return maxY_; }
    float comX() const { return comX_; }
    /// Lowest point of the outline in the column dx (points from the origin), or +inf.
    float bottomAt(float dx) const {
        float best = 1e9f;
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            b2RayCastInput in;
            in.p1 = b2Vec2(dx / 32.0f, -40.0f);
            in.p2 = b2Vec2(dx / 32.0f, 40.0f);
            in.maxFraction = 1.0f;
            b2RayCastOutput out;
            if (f->RayCast(&out, in, 0)) best = std::min(best, (-40.0f + 80.0f * out.fraction) * 32.0f);
        }
        return best;
    }

private:
    b2World world_;
    b2Body* body_ = nullptr;
    b2Body* shrunk_ = nullptr;
    float minX_ = 0, maxX_ = 0, minY_ = 1e9f, maxY_ = -1e9f, comX_ = 0;
};

struct Candidate {
    Drop drop;
    float rank = 0.0f;    // before simulation, lower first
    float result = 0.0f;  // after simulation, lower better
    int landedFrame = 0;
    int restFrame = 0;
    int wins = 0;  // jittered variants that stand too
};

/// Highest surface of the world in the column x at or below `from` (points), or -inf.
float surfaceBelow(b2World* world, float x, float from) {
    struct Hit : b2RayCastCallback {
        float fraction = 2.0f;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
            fraction = std::min(fraction, f);
            return f;
        }
    } hit;
    const float top = from / 32.0f, bottom = -4.0f;  // metres
    if (top <= bottom) return -1e9f;
    world->RayCast(&hit, b2Vec2(x / 32.0f, top), b2Vec2(x / 32.0f, bottom));
    if (hit.fraction > 1.0f) return -1e9f;
    return (top + (bottom - top) * hit.fraction) * 32.0f;
}

/// Landings of the shape with its origin above column x: dropped from above everything, and
/// from every free height lower down (slipped in under an overhang).
void placeAt(b2World* world, const ShapeProfile& s, float x, std::vector<Candidate>& out,
             const Candidate& proto) {
    // From above everything, and from every free height on the way down (under overhangs).
    std::vector<float> starts = {kMaxBodyY + 400.0f};
    for (float y0 = kMaxBodyY; y0 > 0.0f; y0 -= 2.0f) starts.push_back(y0);
    std::set<int> seen;
    for (float y0 : starts) {
        if (y0 < kMaxBodyY + 100.0f && s.overlapsAt(world, x, y0)) continue;
        float need = -1e9f;
        std::vector<std::pair<float, float>> cols;  // dx, landing y needed by this column
        for (float dx = s.minX() + 0.5f; dx <= s.maxX() - 0.5f; dx += 2.0f) {
            const float bottom = s.bottomAt(dx);
            if (bottom > 1e8f) continue;
            const float surface = surfaceBelow(world, x + dx, y0 + bottom + 3.5f);
            if (surface < -1e8f) continue;
            cols.emplace_back(dx, surface - bottom);
            need = std::max(need, surface - bottom);
        }
        if (cols.empty()) continue;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& col : cols) {
            if (col.second > need - 1.5f) {
                lo = std::min(lo, col.first);
                hi = std::max(hi, col.first);
            }
        }
        // Slipped in tight under an overhang, a shape is held like a cantilever.
        const bool tight = s.overlapsAt(world, x, need + 5.0f);
        const bool balanced = tight || (lo <= s.comX() && s.comX() <= hi);
        for (float clearance : {kClearance, 0.0f}) {
            const float y = std::ceil(need + clearance);  // whole points, as a hand places
            if (y > kMaxBodyY || y < 5.0f) continue;
            if (!seen.insert(static_cast<int>(y * 10)).second) continue;
            if (s.overlapsAt(world, x, y)) continue;
            Candidate c = proto;
            c.drop.x2 = static_cast<int>(std::lround(x * 10));
            c.drop.y2 = static_cast<int>(std::lround(y * 10));
            // Low, wide and balanced landings first.
            c.rank +=
                (balanced ? 0.0f : 400.0f) + (y + s.minY()) - 0.3f * (hi - lo) + (clearance > 0 ? 0 : 2);
            out.push_back(c);
        }
    }
}

}  // namespace

namespace {

/// Search state for one level.
class Solver {
public:
    Solver(int level, int budget)
        : level_(level), budget_(budget), desc_(*balance::levelDescription(level)) {}

    bool solve() { return descend({}, kFirstDownFrame, 0); }
    int solutionWins() const { return bestWins_; }
    const std::vector<Drop>& solution() const { return best_; }
    void setRobust(bool on) { robust_ = on; }
    /// Turns allowed per drop: a pile a person builds mostly keeps the angles the tray hands out.
    void setMaxTurns(int n) { maxTurns_ = n; }
    /// Jittered variants that must stand for a candidate to count.
    void setMinJitterWins(int n) { minWins_ = n; }
    /// Largest tilt (degrees) a resting shape may take from the angle it was dropped at; 0: any.
    void setTidyDegrees(float d) { tidyRadians_ = d / 57.29578f; }
    int evaluations() const { return evaluations_; }

    /// A beam search over whole piles for levels the stand-by-stand search cannot finish: a pile
    /// only has to stay on the screen until the countdown ends, so each partial pile is scored
    /// by how long it stays up (then by how little it moves) with nothing more dropped.
    bool beam(unsigned seed, int width, int samples) {
        std::mt19937 rng(seed);
        struct State {
            std::vector<Drop> drops;
            float score = 0.0f;
        };
        std::vector<State> states(1);
        const int delays[] = {kGapFrames, kGapFrames + 12, kGapFrames + 40, kGapFrames + 80};
        for (size_t index = 0; index < desc_.tray.size(); ++index) {
            const bool last = index + 1 == desc_.tray.size();
            std::vector<State> next;
            for (const State& st : states) {
                for (int delay : delays) {
                    const int down =
                        st.drops.empty() ? kFirstDownFrame + delay : st.drops.back().upFrame() + delay;
                    std::vector<Candidate> list = candidates(st.drops, down, index);
                    if (list.empty()) continue;
                    // The best-ranked landings and a random sample of the rest, nudged.
                    std::vector<Candidate> pick(list.begin(),
                                                list.begin() + std::min<size_t>(list.size(), 4));
                    std::uniform_int_distribution<size_t> any(0, list.size() - 1);
                    std::uniform_int_distribution<int> nudge(-3, 3);
                    for (int k = 0; k < samples; ++k) {
                        Candidate c = list[any(rng)];
                        if (k % 2) c.drop.x2 += 10 * nudge(rng);
                        pick.push_back(c);
                    }
                    for (const Candidate& c : pick) {
                        State n;
                        n.drops = st.drops;
                        n.drops.push_back(c.drop);
                        if (last) {
                            Candidate out;
                            if (evaluate(n.drops, out, true)) {
                                const int wins = jitterWins(n.drops, true, minWins_);
                                if (wins > bestWins_) {
                                    bestWins_ = wins;
                                    best_ = n.drops;
                                }
                                if (bestWins_ >= minWins_) return true;
                            }
                            continue;
                        }
                        n.score = endurance(n.drops);
                        // Robust piles only: the same drop two points to either side must stand too.
                        for (int shift : {-20, 20}) {
                            if (!robust_ || n.score < 12.0f) break;
                            std::vector<Drop> moved = n.drops;
                            moved.back().x2 += shift;
                            n.score = std::min(n.score, endurance(moved));
                        }
                        next.push_back(n);
                    }
                }
            }
            std::sort(next.begin(), next.end(),
                      [](const State& a, const State& b) { return a.score > b.score; });
            if (next.size() > static_cast<size_t>(width)) next.resize(static_cast<size_t>(width));
            if (next.empty()) return bestWins_ >= 0;
            std::fprintf(stderr, "  shape %zu: best %.1f, worst kept %.1f (%d tries)\n", index + 1,
                         next.front().score, next.back().score, evaluations_);
            const Drop& d = next.front().drops.back();
            std::fprintf(stderr, "    best drop frame %d at (%.1f, %.1f) turns %d\n", d.downFrame,
                         d.x2 / 10.0, d.y2 / 10.0, d.turns);
            states = next;
        }
        return false;
    }

    /// Seconds the pile of `drops` stays on the screen (up to 12) less a penalty for motion.
    float endurance(const std::vector<Drop>& drops) {
        ++evaluations_;
        Probe probe(level_, eventsFor(drops));
        const int up = drops.back().upFrame();
        const int horizon = up + 12 * 60;
        std::vector<b2Vec2> mark;
        float motion = 0.0f;
        while (probe.frame() < horizon) {
            probe.runTo(probe.frame() + 1);
            if (probe.over()) return (probe.frame() - up) / 60.0f;
            if (probe.frame() == horizon - 60 || probe.frame() == horizon) {
                std::vector<b2Vec2> now;
                for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
                    if (b->GetType() == b2_dynamicBody) now.push_back(32.0f * b->GetPosition());
                }
                for (size_t k = 0; k < now.size() && k < mark.size(); ++k)
                    motion += (now[k] - mark[k]).Length();
                mark = now;
            }
        }
        return 12.0f + 1.0f / (1.0f + motion);
    }

private:
    /// Plays `drops` and reports the pile after the last one: stands, when it landed and rested.
    bool evaluate(const std::vector<Drop>& drops, Candidate& c, bool last) {
        aimAngles(drops);
        return evaluateEvents(eventsFor(drops), c, last);
    }

    /// The angle each dropped shape leaves the hand at, for the tidiness test.
    void aimAngles(const std::vector<Drop>& drops) {
        aims_.clear();
        for (size_t k = 0; k < drops.size(); ++k) {
            const balance::TrayPiece& p = desc_.tray[k];
            aims_.push_back(p.type == balance::SHAPE_CIRCLE
                                ? NAN
                                : static_cast<float>(static_cast<double>(p.angle) -
                                                     drops[k].turns * balance::kTurnRadians));
        }
    }

    /// True when every shape but a disc lies within the tidiness bound of the angle it was
    /// dropped at (or half a turn from it): a pile a person builds keeps its pieces square.
    bool tidy(b2World* world) const {
        if (tidyRadians_ <= 0.0f) return true;
        std::vector<b2Body*> made;  // newest first in the world's list
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody) made.push_back(b);
        }
        std::reverse(made.begin(), made.end());
        for (size_t k = 0; k < made.size() && k < aims_.size(); ++k) {
            if (std::isnan(aims_[k])) continue;
            const double off = std::remainder(static_cast<double>(made[k]->GetAngle() - aims_[k]), M_PI);
            if (std::fabs(off) > tidyRadians_) return false;
        }
        return true;
    }

    /// How many of the jittered variants of `drops` still stand (last: still win); stops counting
    /// once `need` can no longer be reached.
    int jitterWins(const std::vector<Drop>& drops, bool last, int need) {
        aimAngles(drops);
        const std::vector<eng::ReplayEvent> plan = eventsFor(drops);
        int wins = 0;
        for (int v = 0; v < tools::kJitterVariants; ++v) {
            Candidate scratch;
            if (evaluateEvents(tools::jitterTouches(plan, jitterSeed(v)), scratch, last)) ++wins;
            if (wins + (tools::kJitterVariants - 1 - v) < need) break;
        }
        return wins;
    }

    bool evaluateEvents(const std::vector<eng::ReplayEvent>& events, Candidate& c, bool last) {
        ++evaluations_;
        Probe probe(level_, events);
        const int up = lastDropFrame(events);
        probe.runTo(up + 1);
        if (probe.over()) return false;
        int landed = 0;
        bool held = false;  // still to within kTremble at the last check
        std::vector<b2Vec3> before;
        const int limit = up + 1 + (last ? kWinFrames : kSettleFrames);
        while (probe.frame() < limit) {
            probe.runTo(probe.frame() + 1);
            // A last drop counts only when the pile comes to rest (a win at the countdown's end may
            // leave a shape still rolling off), or when a big pile that never falls asleep has held
            // still through its last second.
            if (probe.over()) return last && probe.won() && (probe.frame() < up + kRestWinFrames || held);
            BalanceGameLayer* layer = probe.layer();
            bool still = true;
            float top = -1e9f;
            for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() != b2_dynamicBody) continue;
                if (b->GetLinearVelocity().Length() > 0.05f || std::fabs(b->GetAngularVelocity()) > 0.1f)
                    still = false;
                top = std::max(top, b->GetPosition().y * 32.0f);
            }
            // A pile that comes to rest askew is not what a hand builds.
            if (still && probe.frame() > up + 30 && !tidy(layer->world())) return false;
            if (still && !landed && probe.frame() > up + 6) landed = probe.frame();
            // Asleep, or held so still for a second that it only trembles.
            bool trembles = false;
            if ((probe.frame() - up) % kStillFrames == 0) {
                std::vector<b2Vec3> now;
                for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
                    if (b->GetType() == b2_dynamicBody)
                        now.emplace_back(b->GetPosition().x, b->GetPosition().y, b->GetAngle());
                }
                trembles = now.size() == before.size();
                for (size_t k = 0; trembles && k < now.size(); ++k) {
                    trembles = std::fabs(now[k].x - before[k].x) * 32 < kTremble &&
                               std::fabs(now[k].y - before[k].y) * 32 < kTremble &&
                               std::fabs(now[k].z - before[k].z) < 0.02f;
                }
                before = now;
                held = trembles;
                if (held && !tidy(layer->world())) return false;
            }
            if (last) continue;
            if (layer->board()->worldAtRest() || trembles) {
                if (!tidy(layer->world())) return false;
                c.landedFrame = landed ? landed : probe.frame();
                c.restFrame = probe.frame();
                c.result = top;
                return true;
            }
        }
        if (getenv("BALANCE_SOLVER_DEBUG")) {
            for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() != b2_dynamicBody) continue;
                std::fprintf(stderr, "      unsettled: body at (%.1f, %.1f) v %.3f w %.3f\n",
                             b->GetPosition().x * 32, b->GetPosition().y * 32,
                             b->GetLinearVelocity().Length(), b->GetAngularVelocity());
            }
        }
        return false;
    }

    std::vector<Candidate> candidates(const std::vector<Drop>& done, int downFrame, size_t index) {
        std::vector<Candidate> out;
        Probe probe(level_, eventsFor(done));
        probe.runTo(downFrame);
        BalanceGameLayer* layer = probe.layer();
        if (!layer) return out;
        b2World* world = layer->world();
        const balance::TrayPiece& piece = desc_.tray[index];
        std::vector<int> turnSet = {0, 6, 3, 9, 1, 2, 4, 5, 7, 8, 10, 11};
        if (piece.type == balance::SHAPE_CIRCLE) turnSet = {0};
        if (piece.type == balance::SHAPE_RECT && piece.width == piece.height) turnSet = {0, 1, 2};
        // A plank is laid down, flat or a little tilted: a hand does not stand it on end.
        if (piece.type == balance::SHAPE_GUNZI) turnSet = {0, 1, 5};
        if (piece.type == balance::SHAPE_RECT || piece.type == balance::SHAPE_GUNZI) {
            // Half a turn shows the same outline.
            turnSet.erase(std::remove_if(turnSet.begin(), turnSet.end(), [](int t) { return t >= 6; }),
                          turnSet.end());
        }
        // Columns worth trying: edges and centres of what is there, and a coarse grid.
        std::vector<float> anchors;
        float lo = 1e9f, hi = -1e9f;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
                const float l = box.lowerBound.x * 32.0f, r = box.upperBound.x * 32.0f;
                anchors.push_back(l);
                anchors.push_back(r);
                anchors.push_back((l + r) / 2);
                if (b->GetType() == b2_staticBody) {
                    lo = std::min(lo, l);
                    hi = std::max(hi, r);
                }
            }
        }
        for (int turns : turnSet) {
            if (turns > maxTurns_) continue;
            const ShapeProfile s(piece, turns);
            std::set<int> xs;
            for (float a : anchors) {
                for (float x : {a - s.minX(), a - s.maxX(), a - s.comX(), a + s.minX(), a - s.maxX() + 1,
                                a - s.minX() - 1}) {
                    xs.insert(static_cast<int>(std::lround(x)));
                }
            }
            for (float x = lo; x <= hi; x += 6.0f) xs.insert(static_cast<int>(std::lround(x)));
            for (int x : xs) {
                if (x < kMinBodyX || x > kMaxBodyX) continue;
                Candidate c;
                c.drop.turns = turns;
                c.drop.downFrame = downFrame;
                c.rank = 3.0f * static_cast<float>(turns > 0) + 0.5f * turns;
                placeAt(world, s, static_cast<float>(x), out, c);
            }
        }
        std::sort(out.begin(), out.end(),
                  [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        return out;
    }

    bool descend(std::vector<Drop> done, int downFrame, int restFrame) {
        const size_t index = done.size();
        const bool last = index + 1 == desc_.tray.size();
        // Drop as soon as the pile has landed; if nothing stands then, wait until it rests.
        std::vector<int> waits = {downFrame};
        if (restFrame + 2 > downFrame) waits.push_back(restFrame + 2);
        for (int down : waits) {
            std::vector<Candidate> standing;
            int tried = 0, extra = 0;
            std::vector<Candidate> list = candidates(done, down, index);
            if (getenv("BALANCE_SOLVER_DEBUG")) {
                for (size_t k = 0; k < list.size() && k < 40; ++k) {
                    std::fprintf(stderr, "    cand (%.1f, %.1f) t%d rank %.1f\n", list[k].drop.x2 / 10.0,
                                 list[k].drop.y2 / 10.0, list[k].drop.turns, list[k].rank);
                }
            }
            for (Candidate& c : list) {
                if (evaluations_ >= budget_) return bestWins_ >= minWins_;
                if (tried++ >= kTriesPerShape) break;
                std::vector<Drop> next = done;
                next.push_back(c.drop);
                if (!evaluate(next, c, last)) continue;
                c.wins = jitterWins(next, last, minWins_);
                if (c.wins < minWins_) continue;
                if (last) {
                    if (c.wins > bestWins_) {
                        bestWins_ = c.wins;
                        best_ = next;
                        std::fprintf(stderr, "  level %d: a plan winning %d of %d jittered variants\n",
                                     level_, c.wins, tools::kJitterVariants);
                    }
                    if (bestWins_ == tools::kJitterVariants || ++extra >= kExtraLastTries) return true;
                    continue;
                }
                standing.push_back(c);
                if (static_cast<int>(standing.size()) >= kStandingPerShape) break;
            }
            if (last && bestWins_ >= minWins_) return true;
            // Most robust first, then lowest.
            std::sort(standing.begin(), standing.end(), [](const Candidate& a, const Candidate& b) {
                return a.wins != b.wins ? a.wins > b.wins : a.result < b.result;
            });
            for (const Candidate& c : standing) {
                std::vector<Drop> next = done;
                next.push_back(c.drop);
                std::fprintf(stderr,
                             "  level %d shape %zu/%zu at (%.0f, %.0f) turns %d, %d/%d jittered stand\n",
                             level_, index + 1, desc_.tray.size(), c.drop.x2 / 10.0, c.drop.y2 / 10.0,
                             c.drop.turns, c.wins, tools::kJitterVariants);
                if (descend(next, std::max(c.landedFrame + 2, c.drop.upFrame() + kGapFrames), c.restFrame)) {
                    return true;
                }
                if (evaluations_ >= budget_) return bestWins_ >= minWins_;
            }
        }
        return false;
    }

    int level_;
    int budget_;
    const balance::LevelDescription& desc_;
    std::vector<Drop> best_;
    int evaluations_ = 0;
    int bestWins_ = -1;
    int maxTurns_ = 11;
    int minWins_ = kMinJitterWins;
    bool robust_ = false;
    float tidyRadians_ = 0.0f;
    std::vector<float> aims_;
};

/// What one stored solution shows about its level.
struct Figures {
    int drops = 0, turns = 0;
    bool won = false;
    double seconds = 0.0;
    int stars = 0;
    double gap = 0.0;        // seconds between the two closest drops
    int jitterWins = 0;      // of tools::kJitterVariants, every touch within 2 points and 0.1 s
    bool blindWins = false;  // each shape unturned at the scenery's centre, just above what stands
    int onePointWins = 0, onePointTried = 0;  // every shape at one fixed point
    int randomWins = 0, randomTried = 0;      // every touch within 10 points and 0.1 s
};

/// Seeds of the wide random replays: their own, apart from the jitter seeds.
unsigned randomSeed(int variant) { return 100u + jitterSeed(variant); }

/// Wins of `samples` replays of `stored` with every touch moved by up to 10 points and 0.1 s.
int randomWins(int level, const std::vector<eng::ReplayEvent>& stored, int samples) {
    tools::Jitter wide;
    wide.points = 10.0f;
    int wins = 0;
    for (int v = 0; v < samples; ++v) {
        wins += tools::runLevel(balance::module(), level, tools::jitterTouches(stored, randomSeed(v), wide)).won;
    }
    return wins;
}

/// Wins of `samples` replays with only the drop-th lift (its whole touch) moved by up to 10 points and
/// 0.1 s: which drops of a plan leave room to stray.
int oneDropRandomWins(int level, const std::vector<eng::ReplayEvent>& stored, int drop, int samples) {
    int wins = 0;
    for (int v = 0; v < samples; ++v) {
        std::mt19937 rng(randomSeed(v) * 31u + static_cast<unsigned>(drop));
        std::uniform_real_distribution<float> place(-10.0f, 10.0f);
        std::uniform_real_distribution<double> time(-0.1, 0.1);
        const float dx = place(rng), dy = place(rng);
        const double dt = time(rng);
        std::vector<eng::ReplayEvent> events = stored;
        int lift = -1;
        for (eng::ReplayEvent& e : events) {
            if (e.event.kind != eng::InputEvent::Kind::Touch || e.event.finger != 1) continue;
            if (e.event.phase == eng::TouchPhase::Began) ++lift;
            if (lift != drop) continue;
            e.event.location.x += dx;
            e.event.location.y += dy;
            e.time = std::max(0.0, e.time + dt);
        }
        std::stable_sort(events.begin(), events.end(),
                         [](const eng::ReplayEvent& a, const eng::ReplayEvent& b) { return a.time < b.time; });
        wins += tools::runLevel(balance::module(), level, events).won;
    }
    return wins;
}

int jitteredWins(int level, const std::vector<eng::ReplayEvent>& stored) {
    int wins = 0;
    for (int v = 0; v < tools::kJitterVariants; ++v) {
        wins += tools::runLevel(balance::module(), level, tools::jitterTouches(stored, jitterSeed(v))).won;
    }
    return wins;
}

/// Reads the one-line comment above each level's table: its idea.
std::map<int, std::string> levelIdeas() {
    std::map<int, std::string> ideas;
    std::ifstream in(std::string(PT_SOURCE_DIR) + "/balance/balance_levels.cpp");
    const std::regex line(R"(^\s*// (\d+): (.*)$)");
    std::string text;
    std::smatch m;
    while (std::getline(in, text)) {
        if (std::regex_match(text, m, line)) ideas[std::stoi(m[1])] = m[2];
    }
    return ideas;
}

/// The scenery's extent in x and its top, points.
void sceneryBox(int level, float& lo, float& hi, float& top) {
    Probe probe(level, {});
    probe.runTo(1);
    lo = 1e9f;
    hi = -1e9f;
    top = -1e9f;
    for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
            lo = std::min(lo, box.lowerBound.x * 32.0f);
            hi = std::max(hi, box.upperBound.x * 32.0f);
            top = std::max(top, box.upperBound.y * 32.0f);
        }
    }
}

/// Drops every shape as it comes, unturned, in the column x, 1.5 s apart: at height y when y > 0,
/// else just above whatever stands in the column. True when the level is won.
bool dropsBlind(int level, float x, float y) {
    const balance::LevelDescription& desc = *balance::levelDescription(level);
    Probe probe(level, {});
    int frame = kFirstDownFrame;
    for (const balance::TrayPiece& piece : desc.tray) {
        probe.runTo(frame);
        if (probe.over()) return probe.won();
        float at = y;
        if (at <= 0.0f) {
            const ShapeProfile s(piece, 0);
            float top = 0.0f;
            for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                    b2AABB box;
                    f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
                    if (box.upperBound.x * 32.0f < x + s.minX() || box.lowerBound.x * 32.0f > x + s.maxX())
                        continue;
                    top = std::max(top, box.upperBound.y * 32.0f);
                }
            }
            at = std::ceil(top - s.minY() + 4.0f);
        }
        eng::InputEvent e = eng::InputEvent::touch(eng::TouchPhase::Began, 1, eng::Vec2(x + 100.0f, at));
        e.startsSet = true;
        probe.queue(e);
        probe.runTo(frame + kHoldFrames);
        e.phase = eng::TouchPhase::Ended;
        probe.queue(e);
        frame += 90;
    }
    probe.runTo(frame + kWinFrames);
    return probe.won();
}

Figures measure(int level, const std::vector<eng::ReplayEvent>& stored, int randomSamples) {
    Figures f;
    for (const eng::ReplayEvent& e : stored) {
        if (e.event.phase != eng::TouchPhase::Began) continue;
        (e.event.finger == 1 ? f.drops : f.turns) += 1;
    }
    const tools::LevelOutcome outcome = tools::runLevel(balance::module(), level, stored);
    f.won = outcome.won;
    f.seconds = outcome.seconds;
    f.stars = outcome.stars;
    f.gap = tools::shortestDropGap(stored);
    std::fprintf(stderr, "  level %d: jittered replays\n", level);
    f.jitterWins = jitteredWins(level, stored);
    f.randomWins = randomWins(level, stored, randomSamples);
    f.randomTried = randomSamples;
    float lo = 0, hi = 0, top = 0;
    sceneryBox(level, lo, hi, top);
    std::fprintf(stderr, "  level %d: blind drops at x %.0f, one-point drops over x %.0f..%.0f\n", level,
                 (lo + hi) / 2, lo, hi);
    f.blindWins = dropsBlind(level, std::round((lo + hi) / 2), 0.0f);
    float reach = 0.0f;
    for (const balance::TrayPiece& p : balance::levelDescription(level)->tray) {
        const ShapeProfile s(p, 0);
        reach = std::max(reach, -s.minY());
    }
    for (float y : {std::ceil(top + reach + 5.0f), kMaxBodyY}) {
        // Wider than the scenery: a plank may reach beyond it.
        for (float x = std::max(kMinBodyX, lo - 60.0f); x <= std::min(kMaxBodyX, hi + 60.0f); x += 20.0f) {
            ++f.onePointTried;
            if (dropsBlind(level, std::round(x), std::min(y, kMaxBodyY))) {
                ++f.onePointWins;
                std::fprintf(stderr, "  level %d: every shape at (%.0f, %.0f) wins\n", level, std::round(x),
                             std::min(y, kMaxBodyY));
            }
        }
    }
    return f;
}

std::string figuresLine(int level, const Figures& f, const std::string& idea) {
    char line[512];
    std::snprintf(line, sizeof line, "%2d  %5d  %5d  %7.1f  %5d  %4d/%d  %5.2f  %5s  %5d/%-3d  %4d/%-2d  %s",
                  level, f.drops, f.turns, f.won ? f.seconds : 0.0, f.stars, f.jitterWins,
                  tools::kJitterVariants, f.gap, f.blindWins ? "yes" : "no", f.onePointWins, f.onePointTried,
                  f.randomWins, f.randomTried, idea.c_str());
    return line;
}

/// Replaces the lines of the measured levels in `path` and keeps the others; locked, so solver
/// runs over different levels can share one file.
void writeFigures(const std::string& path, const std::map<int, std::string>& lines) {
    const int fd = open(path.c_str(), O_CREAT | O_RDWR, 0644);
    if (fd >= 0) flock(fd, LOCK_EX);
    std::map<int, std::string> all;
    {
        std::ifstream in(path);
        std::string text;
        while (std::getline(in, text)) {
            if (!text.empty() && text[0] != '#') all[std::atoi(text.c_str())] = text;
        }
    }
    for (const auto& l : lines) all[l.first] = l.second;
    std::ofstream out(path);
    out << "# Balance: what each stored solution shows, measured by balance_solver --figures.\n"
           "# drops, turns: touches of the lifting and the turning finger; seconds: game time to the win;\n"
           "# gap: seconds between the two closest drops; jitter: wins of 8 replays with every touch moved\n"
           "# by up to 2 points and 0.1 s; blind: each shape unturned at the scenery's centre, just above\n"
           "# the pile, 1.5 s apart; one-point: wins with every shape dropped at one fixed point, of the\n"
           "# points tried; random: wins of seeded replays with every touch moved by up to 10 points and\n"
           "# 0.1 s, of the replays tried.\n"
           "# level drops  turns  seconds  stars  jitter  gap    blind  one-point  random idea\n";
    for (const auto& l : all) out << l.second << "\n";
    out.close();
    if (fd >= 0) {
        flock(fd, LOCK_UN);
        close(fd);
    }
}

/// Plays hand-written drops ("frame x y turns" per line, body points) and prints the pile every
/// half second: for trying placements by hand.
std::vector<Drop> readDrops(const std::string& path) {
    std::ifstream in(path);
    std::vector<Drop> drops;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Drop d;
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "%d %f %f %d", &d.downFrame, &x, &y, &d.turns) != 4) continue;
        d.x2 = static_cast<int>(std::lround(x * 10));
        d.y2 = static_cast<int>(std::lround(y * 10));
        drops.push_back(d);
    }
    return drops;
}

int playDrops(int level, const std::string& path, const std::string& shot, double shotAt) {
    const std::vector<Drop> drops = readDrops(path);
    if (drops.empty()) return 2;
    const std::vector<eng::ReplayEvent> events = eventsFor(drops);
    {
        Probe probe(level, events);
        const int end = drops.back().upFrame() + 16 * 60;
        while (probe.frame() < end && !probe.over()) {
            probe.runTo(probe.frame() + 1);
            if (probe.over() || probe.frame() % 30 != 0) continue;
            std::printf("t %5.2f:", probe.frame() / 60.0);
            for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() != b2_dynamicBody) continue;
                std::printf(" (%.1f,%.1f,%.2f%s)", b->GetPosition().x * 32, b->GetPosition().y * 32,
                            b->GetAngle() * 57.29578f, b->IsAwake() ? "" : "z");
            }
            std::printf("\n");
        }
        std::printf("frame %d: %s\n", probe.frame(), probe.won() ? "WON" : probe.over() ? "LOST" : "running");
    }
    const tools::LevelOutcome outcome = tools::runLevel(balance::module(), level, events);
    std::printf("runLevel: %s score %d stars %d %.2f s\n", outcome.won ? "won" : "NOT WON", outcome.score,
                outcome.stars, outcome.seconds);
    if (!shot.empty()) {
        tools::LevelRunOptions o;
        o.maxSeconds = shotAt;
        o.screenshotPath = shot;
        tools::runLevel(balance::module(), level, events, o);
    }
    return outcome.won ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = "levels/solutions/balance";
    std::string shotDir;
    bool check = false;
    int budget = 30000;
    unsigned beamSeed = 0;
    int beamWidth = 0, beamSamples = 0;
    bool robust = false;
    std::string figuresPath;
    int maxTurns = 11;
    int minWins = kMinJitterWins;
    float tidyDegrees = 0.0f;
    int randomSamples = 64;
    int oddsSamples = 0;  // --odds: only jitter and random wins, and each drop's own share
    std::map<int, std::string> plans;  // level: hand-written drops to store instead of searching
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a == "--shots" && i + 1 < argc) {
            shotDir = argv[++i];
        } else if (a == "--play" && i + 3 < argc) {
            eng::setLogQuiet(true);
            const int level = std::atoi(argv[i + 1]);
            const std::string file = argv[i + 2];
            const std::string shot = i + 4 < argc ? argv[i + 4] : "";
            return playDrops(level, file, shot, std::atof(argv[i + 3]));
        } else if (a == "--plan" && i + 2 < argc) {
            const int level = std::atoi(argv[i + 1]);
            plans[level] = argv[i + 2];
            levels.push_back(level);
            i += 2;
        } else if (a == "--beam" && i + 3 < argc) {
            beamSeed = static_cast<unsigned>(std::atoi(argv[i + 1]));
            beamWidth = std::atoi(argv[i + 2]);
            beamSamples = std::atoi(argv[i + 3]);
            i += 3;
        } else if (a == "--robust") {
            robust = true;
        } else if (a == "--figures" && i + 1 < argc) {
            figuresPath = argv[++i];
            check = true;
        } else if (a == "--min-jitter-wins" && i + 1 < argc) {
            minWins = std::atoi(argv[++i]);
        } else if (a == "--tidy" && i + 1 < argc) {
            tidyDegrees = static_cast<float>(std::atof(argv[++i]));
        } else if (a == "--max-turns" && i + 1 < argc) {
            maxTurns = std::atoi(argv[++i]);
        } else if (a == "--random-samples" && i + 1 < argc) {
            randomSamples = std::atoi(argv[++i]);
        } else if (a == "--odds" && i + 1 < argc) {
            oddsSamples = std::atoi(argv[++i]);
            check = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--budget" && i + 1 < argc) {
            budget = std::atoi(argv[++i]);
        } else {
            levels.push_back(std::atoi(a.c_str()));
        }
    }
    if (levels.empty()) {
        for (int l = 1; l <= balance::kLevelCount; ++l) levels.push_back(l);
    }
    eng::setLogQuiet(true);
    int failures = 0;
    const std::map<int, std::string> ideasRead = levelIdeas();
    std::map<int, std::string> ideas(ideasRead.begin(), ideasRead.end()), figures;
    for (int level : levels) {
        if (!balance::levelDescription(level)) continue;
        char name[64];
        std::snprintf(name, sizeof name, "/level_%02d.txt", level);
        const std::string path = outDir + name;
        Solver solver(level, budget);
        solver.setRobust(robust);
        solver.setMaxTurns(maxTurns);
        solver.setMinJitterWins(minWins);
        solver.setTidyDegrees(tidyDegrees);
        if (plans.count(level)) {
            const std::vector<Drop> drops = readDrops(plans[level]);
            std::ofstream file(path);
            file << eng::formatReplay(eventsFor(drops), "Balance level " + std::to_string(level) +
                                                            ": one winning replay, placed by hand");
        } else if (!check) {
            const bool found = beamWidth > 0 ? solver.beam(beamSeed, beamWidth, beamSamples) : solver.solve();
            if (!found) {
                std::printf("level %2d: no solution found (%d tries)\n", level, solver.evaluations());
                ++failures;
                continue;
            }
            std::ofstream file(path);
            file << eng::formatReplay(eventsFor(solver.solution()),
                                      "Balance level " + std::to_string(level) + ": one winning replay");
        }
        std::vector<eng::ReplayEvent> stored;
        std::string error;
        if (!eng::loadReplay(path, stored, error)) {
            std::printf("level %2d: cannot read back %s: %s\n", level, path.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const tools::LevelOutcome outcome = tools::runLevel(balance::module(), level, stored);
        if (oddsSamples > 0) {
            std::printf("level %2d: %s %.1f s, gap %.2f, jitter %d/8, random %d/%d, each drop alone:", level,
                        outcome.won ? "won" : "NOT WON", outcome.seconds, tools::shortestDropGap(stored),
                        jitteredWins(level, stored), randomWins(level, stored, oddsSamples), oddsSamples);
            const int drops = static_cast<int>(balance::levelDescription(level)->tray.size());
            for (int d = 0; d < drops; ++d)
                std::printf(" %d", oneDropRandomWins(level, stored, d, std::max(4, oddsSamples / 4)));
            std::printf(" of %d\n", std::max(4, oddsSamples / 4));
            std::fflush(stdout);
            if (!outcome.won) ++failures;
            continue;
        }
        if (!shotDir.empty()) {
            tools::LevelRunOptions shot;
            shot.maxSeconds = 0.1;
            std::snprintf(name, sizeof name, "/balance_%02d_first.png", level);
            shot.screenshotPath = shotDir + name;
            tools::runLevel(balance::module(), level, stored, shot);
        }
        if (!shotDir.empty() && !stored.empty()) {
            tools::LevelRunOptions shot;
            shot.maxSeconds = stored.back().time + 1.5;
            std::snprintf(name, sizeof name, "/balance_%02d.png", level);
            shot.screenshotPath = shotDir + name;
            tools::runLevel(balance::module(), level, stored, shot);
        }
        if (!shotDir.empty() && !stored.empty() && outcome.won) {
            // And the pile as it stands just before the win.
            tools::LevelRunOptions shot;
            shot.maxSeconds = outcome.seconds - 0.1;
            std::snprintf(name, sizeof name, "/balance_%02d_end.png", level);
            shot.screenshotPath = shotDir + name;
            tools::runLevel(balance::module(), level, stored, shot);
        }
        std::printf("level %2d: %s, score %d, %d stars, %.1f s, drops %.2f s apart at closest (%d tries%s)\n",
                    level, outcome.won ? "won" : "NOT WON", outcome.score, outcome.stars, outcome.seconds,
                    tools::shortestDropGap(stored), solver.evaluations(),
                    check ? "" : (", " + std::to_string(solver.solutionWins()) + "/8 jittered win").c_str());
        if (!outcome.won) ++failures;
        if (!figuresPath.empty()) {
            const Figures f = measure(level, stored, randomSamples);
            figures[level] = figuresLine(level, f, ideas[level]);
            std::printf("%s\n", figures[level].c_str());
        }
    }
    if (!figuresPath.empty()) writeFigures(figuresPath, figures);
    return failures == 0 ? 0 : 1;
}
