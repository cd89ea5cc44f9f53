// light_sim.h: one Light level on a bare layer, stepped as the game screen steps it, with taps
// on pieces (by slot: where the piece is at that moment) or at fixed points (as a replay taps).
// The Light solver's search and its measurements stand on it.
#pragma once

#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/recorded_audio.h"
#include "engine/layer.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "light/light_board.h"
#include "play/physics.h"

namespace tools {

constexpr float kSimDt = 1.0f / 60.0f;
constexpr int kQuietFrames = 6 * 60;  ///< after the last tap, how long to wait for light
constexpr int kWinFrames = 241;       ///< lit this long is a win (4.0 s and the frame it lit)
constexpr int kMaxSimFrames = 40 * 60;

/// One tap: on a slot's piece, or at `point` when `atPoint` is set.
struct Tap {
    int frame = 0;
    int slot = 0;
    bool atPoint = false;
    eng::Vec2 point;
};

/// A tap on the piece of `slot` at `frame`.
inline Tap tapOn(int frame, int slot) {
    Tap t;
    t.frame = frame;
    t.slot = slot;
    return t;
}

struct SimResult {
    bool won = false;
    bool lost = false;
    bool badTap = false;  ///< a slot tap found no piece to hit
    int winFrame = -1;
    int litFrame = -1;
    std::vector<eng::Vec2> points;  ///< where each tap landed
    std::vector<int> hitSlots;      ///< the slot each tap removed, -1 when it removed nothing
};

/// Stage services for simulations that build pictures; one must live while a Sim does.
struct Bench {
    eng::HeadlessBackend backend;
    eng::RecordedAudio audio;
    eng::Store store{""};
    std::unique_ptr<eng::Stage> stage;
    Bench();
};

class Sim {
public:
    explicit Sim(int level);
    ~Sim();

    b2Body* bodyOf(int slot) const;
    /// A point inside the piece of `slot` on the visible screen right of the bar.
    bool tapPoint(int slot, eng::Vec2& out) const;
    std::vector<int> removableSlots() const;
    /// Plays `taps` (sorted by frame); stops at a win, a loss, a missed slot tap, or when dark
    /// after `stopAfter`.
    SimResult run(const std::vector<Tap>& taps, int stopAfter);
    b2World& world() const { return *physics_->world(); }
    light::LightBoard& board() const { return *board_; }
    /// The slot whose record `body` carries, -1 for none.
    int slotOf(b2Body* body) const;

private:
    eng::Ref<eng::Layer> layer_;
    std::unique_ptr<play::PhysicsWorld> physics_;
    std::unique_ptr<light::LightBoard> board_;
};

/// A fresh level played with `taps` until a win, a loss or kQuietFrames after the last tap.
SimResult simulate(int level, const std::vector<Tap>& taps);

}  // namespace tools
