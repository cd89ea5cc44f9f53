// balance_solver.cpp: finds a winning replay for each Balance level and writes
// levels/solutions/balance/level_NN.txt. For each shape in tray order it tries drop points and
// turns, plays the real screen headlessly until the pile rests, keeps what stands and backtracks
// when a shape finds no place. Every stored replay is re-read and verified by tools::runLevel.
//
//   balance_solver [--out DIR] [--budget N] [--shots DIR] [--check] [--beam SEED WIDTH SAMPLES]
//                  [--robust] [LEVEL...]
//   balance_solver --play LEVEL DROPS SECONDS [SHOT.png]
//   (no LEVEL: all thirty; --check replays the stored solutions instead of searching; --shots
//   writes a picture of each level's pile a moment after its last drop and just before the win;
//   --beam searches whole piles by how long they stay up instead of stand by stand, --robust
//   keeps only piles that also stand with each drop half a point to either side; --play runs
//   hand-written drops, one "frame x y turns" a line, prints the pile and pictures it at SECONDS)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/navigation.h"
#include "app/store_keys.h"
#include "balance/balance_game_layer.h"
#include "balance/balance_levels.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/log.h"
#include "engine/replay.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "tools/level_runner.h"

namespace {

using balance::BalanceGameLayer;

constexpr double kDt = 1.0 / 60.0;
constexpr int kFirstDownFrame = 12;     // 0.2 s
constexpr int kSettleFrames = 6 * 60;   // longest wait for a pile to rest
constexpr int kWinFrames = 16 * 60;     // longest wait for the win after the last drop
constexpr int kStillFrames = 60;        // a pile this long without motion stands
constexpr float kTremble = 1.0f;        // points a standing pile may shift in that time
constexpr float kClearance = 2.0f;      // points between the shape and what it lands on
constexpr float kMinBodyX = 40.0f;      // finger at x + 100 must lie on the screen
constexpr float kMaxBodyX = 380.0f;
constexpr float kMaxBodyY = 318.0f;
constexpr int kStandingPerShape = 5;    // standing choices kept for backtracking
constexpr int kTriesPerShape = 80;      // simulated candidates per shape and wait

/// One planned drop: where the body appears (points) after how many turns.
struct Drop {
    int downFrame = 0;
    int turns = 0;
    int x2 = 0;  // ten times the x of the body, points
    int y2 = 0;  // ten times its y
    int upFrame() const { return downFrame + 2 + 2 * turns; }
};

/// Replay time for an event that must be dispatched in frame f: halfway into that frame.
double timeOfFrame(int f) { return std::round((f - 0.5) * kDt * 1000.0) / 1000.0; }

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
            add(d.downFrame + 1 + 2 * k, eng::TouchPhase::Began, 2, 460, 40);
            add(d.downFrame + 2 + 2 * k, eng::TouchPhase::Ended, 2, 460, 40);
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
        stage_->runWithScene(app::buildScreen(app::Screen::Game, app::kGameBalance));
    }
    ~Probe() {
        stage_.reset();
    }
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

private:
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
            const float y = std::ceil((need + clearance) * 10.0f) / 10.0f;
            if (y > kMaxBodyY || y < 5.0f) continue;
            if (!seen.insert(static_cast<int>(y * 10)).second) continue;
            if (s.overlapsAt(world, x, y)) continue;
            Candidate c = proto;
            c.drop.x2 = static_cast<int>(std::lround(x * 10));
            c.drop.y2 = static_cast<int>(std::lround(y * 10));
            // Low, wide and balanced landings first.
            c.rank += (balanced ? 0.0f : 400.0f) + (y + s.minY()) - 0.3f * (hi - lo) + (clearance > 0 ? 0 : 2);
            out.push_back(c);
        }
    }
}

}  // namespace

namespace {

/// Search state for one level.
class Solver {
public:
    Solver(int level, int budget) : level_(level), budget_(budget), desc_(*balance::levelDescription(level)) {}

    bool solve() { return descend({}, kFirstDownFrame, 0); }
    const std::vector<Drop>& solution() const { return best_; }
    void setRobust(bool on) { robust_ = on; }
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
        const int delays[] = {2, 6, 15, 40, 90};
        for (size_t index = 0; index < desc_.tray.size(); ++index) {
            const bool last = index + 1 == desc_.tray.size();
            std::vector<State> next;
            for (const State& st : states) {
                for (int delay : delays) {
                    const int down = st.drops.empty() ? kFirstDownFrame + delay : st.drops.back().upFrame() + delay;
                    std::vector<Candidate> list = candidates(st.drops, down, index);
                    if (list.empty()) continue;
                    // The best-ranked landings and a random sample of the rest, nudged.
                    std::vector<Candidate> pick(list.begin(), list.begin() + std::min<size_t>(list.size(), 4));
                    std::uniform_int_distribution<size_t> any(0, list.size() - 1);
                    std::uniform_int_distribution<int> nudge(-30, 30);
                    for (int k = 0; k < samples; ++k) {
                        Candidate c = list[any(rng)];
                        if (k % 2) c.drop.x2 += nudge(rng);
                        pick.push_back(c);
                    }
                    for (const Candidate& c : pick) {
                        State n;
                        n.drops = st.drops;
                        n.drops.push_back(c.drop);
                        if (last) {
                            Candidate out;
                            if (evaluate(n.drops, out, true)) {
                                best_ = n.drops;
                                return true;
                            }
                            continue;
                        }
                        n.score = endurance(n.drops);
                        // Robust piles only: the same drop half a point to either side must stand too.
                        for (int shift : {-5, 5}) {
                            if (!robust_ || n.score < 12.0f) break;
                            std::vector<Drop> moved = n.drops;
                            moved.back().x2 += shift;
                            n.score = std::min(n.score, endurance(moved));
                        }
                        next.push_back(n);
                    }
                }
            }
            std::sort(next.begin(), next.end(), [](const State& a, const State& b) { return a.score > b.score; });
            if (next.size() > static_cast<size_t>(width)) next.resize(static_cast<size_t>(width));
            if (next.empty()) return false;
            std::fprintf(stderr, "  shape %zu: best %.1f, worst kept %.1f (%d tries)\n", index + 1, next.front().score,
                         next.back().score, evaluations_);
            const Drop& d = next.front().drops.back();
            std::fprintf(stderr, "    best drop frame %d at (%.1f, %.1f) turns %d\n", d.downFrame, d.x2 / 10.0,
                         d.y2 / 10.0, d.turns);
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
                for (size_t k = 0; k < now.size() && k < mark.size(); ++k) motion += (now[k] - mark[k]).Length();
                mark = now;
            }
        }
        return 12.0f + 1.0f / (1.0f + motion);
    }

private:
    /// Plays `drops` and reports the pile after the last one: stands, when it landed and rested.
    bool evaluate(const std::vector<Drop>& drops, Candidate& c, bool last) {
        ++evaluations_;
        Probe probe(level_, eventsFor(drops));
        const int up = drops.back().upFrame();
        probe.runTo(up + 1);
        if (probe.over()) return false;
        int landed = 0;
        std::vector<b2Vec3> before;
        const int limit = up + 1 + (last ? kWinFrames : kSettleFrames);
        while (probe.frame() < limit) {
            probe.runTo(probe.frame() + 1);
            if (probe.over()) return last && probe.won();
            BalanceGameLayer* layer = probe.layer();
            if (last) continue;
            bool still = true;
            float top = -1e9f;
            for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() != b2_dynamicBody) continue;
                if (b->GetLinearVelocity().Length() > 0.05f || std::fabs(b->GetAngularVelocity()) > 0.1f) still = false;
                top = std::max(top, b->GetPosition().y * 32.0f);
            }
            if (still && !landed && probe.frame() > up + 6) landed = probe.frame();
            // Asleep, or held so still for a second that it only trembles.
            bool trembles = false;
            if ((probe.frame() - up) % kStillFrames == 0) {
                std::vector<b2Vec3> now;
                for (b2Body* b = layer->world()->GetBodyList(); b; b = b->GetNext()) {
                    if (b->GetType() == b2_dynamicBody) now.emplace_back(b->GetPosition().x, b->GetPosition().y, b->GetAngle());
                }
                trembles = now.size() == before.size();
                for (size_t k = 0; trembles && k < now.size(); ++k) {
                    trembles = std::fabs(now[k].x - before[k].x) * 32 < kTremble &&
                               std::fabs(now[k].y - before[k].y) * 32 < kTremble && std::fabs(now[k].z - before[k].z) < 0.02f;
                }
                before = now;
            }
            if (layer->worldAtRest() || trembles) {
                c.landedFrame = landed ? landed : probe.frame();
                c.restFrame = probe.frame();
                c.result = top;
                return true;
            }
        }
        if (getenv("BALANCE_SOLVER_DEBUG")) {
            for (b2Body* b = probe.layer()->world()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() != b2_dynamicBody) continue;
                std::fprintf(stderr, "      unsettled: body at (%.1f, %.1f) v %.3f w %.3f\n", b->GetPosition().x * 32,
                             b->GetPosition().y * 32, b->GetLinearVelocity().Length(), b->GetAngularVelocity());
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
        std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        return out;
    }

    bool descend(std::vector<Drop> done, int downFrame, int restFrame) {
        const size_t index = done.size();
        if (index == desc_.tray.size()) {
            best_ = done;
            return true;
        }
        const bool last = index + 1 == desc_.tray.size();
        // Drop as soon as the pile has landed; if nothing stands then, wait until it rests.
        std::vector<int> waits = {downFrame};
        if (restFrame > downFrame) waits.push_back(restFrame + 2);
        for (int down : waits) {
            std::vector<Candidate> standing;
            int tried = 0;
            std::vector<Candidate> list = candidates(done, down, index);
            if (getenv("BALANCE_SOLVER_DEBUG")) {
                for (size_t k = 0; k < list.size() && k < 40; ++k) {
                    std::fprintf(stderr, "    cand (%.1f, %.1f) t%d rank %.1f\n", list[k].drop.x2 / 10.0,
                                 list[k].drop.y2 / 10.0, list[k].drop.turns, list[k].rank);
                }
            }
            for (Candidate& c : list) {
                if (evaluations_ >= budget_) return false;
                if (tried++ >= kTriesPerShape) break;
                std::vector<Drop> next = done;
                next.push_back(c.drop);
                if (!evaluate(next, c, last)) continue;
                if (last) {
                    best_ = next;
                    return true;
                }
                standing.push_back(c);
                if (static_cast<int>(standing.size()) >= kStandingPerShape) break;
            }
            std::sort(standing.begin(), standing.end(),
                      [](const Candidate& a, const Candidate& b) { return a.result < b.result; });
            for (const Candidate& c : standing) {
                std::vector<Drop> next = done;
                next.push_back(c.drop);
                std::fprintf(stderr, "  level %d shape %zu/%zu at (%.1f, %.1f) turns %d\n", level_, index + 1,
                             desc_.tray.size(), c.drop.x2 / 10.0, c.drop.y2 / 10.0, c.drop.turns);
                if (descend(next, std::max(c.landedFrame + 2, c.drop.upFrame() + 8), c.restFrame)) return true;
            }
        }
        return false;
    }

    int level_;
    int budget_;
    const balance::LevelDescription& desc_;
    std::vector<Drop> best_;
    int evaluations_ = 0;
    bool robust_ = false;
};


/// Plays hand-written drops ("frame x y turns" per line, body points) and prints the pile every
/// half second: for trying placements by hand.
int playDrops(int level, const std::string& path, const std::string& shot, double shotAt) {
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
    const tools::LevelOutcome outcome = tools::runLevel(app::kGameBalance, level, events);
    std::printf("runLevel: %s score %d stars %d %.2f s\n", outcome.won ? "won" : "NOT WON", outcome.score,
                outcome.stars, outcome.seconds);
    if (!shot.empty()) {
        tools::LevelRunOptions o;
        o.maxSeconds = shotAt;
        o.screenshotPath = shot;
        tools::runLevel(app::kGameBalance, level, events, o);
    }
    return outcome.won ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = "levels/solutions/balance";
    std::string shotDir;
    bool check = false;
    int budget = 4000;
    unsigned beamSeed = 0;
    int beamWidth = 0, beamSamples = 0;
    bool robust = false;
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
        } else if (a == "--beam" && i + 3 < argc) {
            beamSeed = static_cast<unsigned>(std::atoi(argv[i + 1]));
            beamWidth = std::atoi(argv[i + 2]);
            beamSamples = std::atoi(argv[i + 3]);
            i += 3;
        } else if (a == "--robust") {
            robust = true;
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
    for (int level : levels) {
        if (!balance::levelDescription(level)) continue;
        char name[64];
        std::snprintf(name, sizeof name, "/level_%02d.txt", level);
        const std::string path = outDir + name;
        Solver solver(level, budget);
        solver.setRobust(robust);
        if (!check) {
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
        const tools::LevelOutcome outcome = tools::runLevel(app::kGameBalance, level, stored);
        if (!shotDir.empty() && !stored.empty()) {
            tools::LevelRunOptions shot;
            shot.maxSeconds = stored.back().time + 1.5;
            std::snprintf(name, sizeof name, "/balance_%02d.png", level);
            shot.screenshotPath = shotDir + name;
            tools::runLevel(app::kGameBalance, level, stored, shot);
        }
        if (!shotDir.empty() && !stored.empty() && outcome.won) {
            // And the pile as it stands just before the win.
            tools::LevelRunOptions shot;
            shot.maxSeconds = outcome.seconds - 0.1;
            std::snprintf(name, sizeof name, "/balance_%02d_end.png", level);
            shot.screenshotPath = shotDir + name;
            tools::runLevel(app::kGameBalance, level, stored, shot);
        }
        std::printf("level %2d: %s, score %d, %d stars, %.1f s (%d tries)\n", level,
                    outcome.won ? "won" : "NOT WON", outcome.score, outcome.stars, outcome.seconds,
                    solver.evaluations());
        if (!outcome.won) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
