// light_sim.cpp: the Light solver's level simulation.
#include "tools/light_sim.h"

#include <cmath>

#include "light/light_levels.h"
#include "light/light_tunables.h"
#include "play/query_callback.h"

namespace tools {

namespace {
// A tap must land on the visible screen, right of the control bar.
constexpr float kMinTapX = 60.0f, kMaxTapX = 478.0f, kMinTapY = 2.0f, kMaxTapY = 318.0f;
}  // namespace

Bench::Bench() {
    eng::StageServices s;
    // These point at the Bench's own members. The stage is declared after them, so it is destroyed
    // first, while they still exist.
    s.device = &backend.device();
    s.audio = &audio;
    s.store = &store;
    s.assetDir = PT_ASSET_DIR;
    stage = std::make_unique<eng::Stage>(s);
}

Sim::Sim(int level) {
    layer_ = eng::Layer::create();
    play::WorldSettings settings;
    settings.contactListener = true;
    physics_ = std::make_unique<play::PhysicsWorld>(settings);
    board_ = std::make_unique<light::LightBoard>(*layer_, *physics_);
    // The table must be filled before createlevel, which builds the level on the board from it.
    light::fillLevel(level, board_->table);
    board_->createlevel(light::placementFor(level));
}

// The board goes first, while the layer and the physics world it was given still exist.
Sim::~Sim() { board_.reset(); }

int Sim::slotOf(b2Body* body) const {
    const auto* r = reinterpret_cast<const light::__LIGHT_SPRITE_PROPERTY*>(body->GetUserData().pointer);
    if (!r) return -1;
    // User data points into this Sim's own table, so the distance from its start is the slot: the
    // fourth record gives 3.
    return static_cast<int>(r - board_->table.light_sprite_array.data());
}

b2Body* Sim::bodyOf(int slot) const {
    for (b2Body* b = physics_->world()->GetBodyList(); b; b = b->GetNext()) {
        if (slotOf(b) == slot) return b;
    }
    // Null once the piece's body is gone; run relies on this to confirm that a tap removed it.
    return nullptr;
}

bool Sim::tapPoint(int slot, eng::Vec2& out) const {
    b2Body* body = bodyOf(slot);
    if (!body) return false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2Vec2 local(0.0f, 0.0f);
        if (f->GetType() == b2Shape::e_polygon)
            local = static_cast<b2PolygonShape*>(f->GetShape())->m_centroid;
        // A polygon is aimed at its centroid, any other shape at the body's origin.
        const b2Vec2 w = b2Mul(body->GetTransform(), local);
        eng::Vec2 p(std::round(w.x * play::POINTS_PER_METRE), std::round(w.y * play::POINTS_PER_METRE));
        if (p.x < kMinTapX || p.x > kMaxTapX || p.y < kMinTapY || p.y > kMaxTapY) continue;
        // Rounding to whole points can leave a thin piece, so the rounded point is tested again. A
        // fixture that fails gives way to the next, and out is written only on success.
        if (!f->TestPoint(play::toMetres(p))) continue;
        out = p;
        return true;
    }
    return false;
}

std::vector<int> Sim::removableSlots() const {
    std::vector<int> out;
    for (int i = 0; i < board_->table.light_sprite_array_length; ++i) {
        const auto& r = board_->table.light_sprite_array[i];
        // Needs a sprite that is still attached to a parent, so pieces already taken off are left
        // out.
        if (r.sprite && r.sprite->parent() && r.sprite->tag() == light::kTagRemovable) out.push_back(i);
    }
    return out;
}

SimResult Sim::run(const std::vector<Tap>& taps, int stopAfter) {
    SimResult res;
    size_t next = 0;
    // First frame of the current lit stretch, -1 while dark; res.litFrame keeps the first lit
    // frame of the whole run.
    int litStart = -1;
    for (int f = 0; f < kMaxSimFrames; ++f) {
        // Every tap that is due lands before the frame's tick, including several on one frame.
        while (next < taps.size() && taps[next].frame <= f) {
            const Tap& tap = taps[next++];
            eng::Vec2 p = tap.point;
            if (!tap.atPoint) {
                // The body must be gone afterwards; a tap that took another piece lying there
                // counts as a miss and ends the run.
                if (!tapPoint(tap.slot, p) || !board_->tapAt(p) || bodyOf(tap.slot)) {
                    res.badTap = true;
                    return res;
                }
                res.points.push_back(p);
                res.hitSlots.push_back(tap.slot);
                continue;
            }
            // A tap at a point hits whatever lies there, or nothing, as a finger does.
            b2Fixture* under = play::pickBodyAt(physics_->world(), p);
            // Looked up before tapAt, which may remove the body.
            const int slot = under ? slotOf(under->GetBody()) : -1;
            res.points.push_back(p);
            res.hitSlots.push_back(board_->tapAt(p) ? slot : -1);
        }
        const light::CurrentState s = board_->tick(kSimDt);
        if (s == light::CurrentState::Lost) {
            res.lost = true;
            return res;
        }
        if (s == light::CurrentState::Lit) {
            if (litStart < 0) litStart = f;
            if (res.litFrame < 0) res.litFrame = f;
            // Counts both ends: lit from frame 100, the win comes at 340, the 241st lit frame.
            if (f - litStart + 1 >= kWinFrames) {
                res.won = true;
                res.winFrame = f;
                return res;
            }
        } else {
            // Going dark restarts the count, so the light must hold without a break.
            litStart = -1;
        }
        // A lit stretch may run on past stopAfter, since it can still become a win.
        if (next >= taps.size() && litStart < 0 && f > stopAfter) return res;
    }
    return res;
}

SimResult simulate(int level, const std::vector<Tap>& taps) {
    Bench bench;
    Sim sim(level);
    // Relies on the taps being sorted by frame. With the last at 75, a dark level is given up at
    // frame 436.
    const int last = taps.empty() ? 0 : taps.back().frame;
    return sim.run(taps, last + kQuietFrames);
}

}  // namespace tools
