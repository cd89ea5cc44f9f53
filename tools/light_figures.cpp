// light_figures.cpp: the Light solver's measurements of a level and its stored solution.
#include "tools/light_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "app/store_keys.h"
#include "engine/replay.h"
#include "light/light_levels.h"
#include "light/light_module.h"
#include "tools/level_runner.h"

namespace tools {

namespace {

// Half a point under 60, so a piece placed at x = 60 still passes when its bounds come out a
// fraction low.
constexpr float kBarRight = 59.5f;  // points: pieces stay right of the control bar (56)
constexpr float kScreenW = 480.0f, kScreenH = 320.0f;
// Deeper than the bodies' skins and the half point that truncation to whole points can add.
constexpr float kOverlapPoints = 2.0f;
// Four seconds of game time at 60 frames a second.
constexpr int kRestFrames = 4 * 60;
// A piece placed a hair above its support settles by a point or two; more is moving.
constexpr float kRestPoints = 3.0f;
constexpr float kRestDegrees = 5.0f;              // balls may roll a little as they settle
constexpr int kGridFrames = 3;                    // 0.05 s
// Counted from the previous tap, or from frame 0 for the first; it caps only the search towards
// later times.
constexpr int kScanFrames = 5 * 60;               // how far a window is followed
constexpr int kRhythmFrom = 18, kRhythmTo = 120;  // 0.3 s to 2 s
constexpr int kJitterFrames = 6;                  // 0.1 s
constexpr float kJitterPoints = 2.0f;
constexpr int kMinRandomGap = 6, kMaxRandomGap = 180;
constexpr int kFirstRandomTap = 30;

// The level is padded to two digits, so level 7 reads level_07.txt. The solver writes its
// solutions under the same name.
std::string solutionPath(int level) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s/levels/solutions/light/level_%02d.txt", PT_SOURCE_DIR, level);
    return buf;
}

// Deepest overlap of two fixtures in points, 0 when apart or touching.
float overlapOf(b2Fixture* a, b2Fixture* b) {
    // Polygon first when only one is a polygon.
    if (a->GetType() != b2Shape::e_polygon && b->GetType() == b2Shape::e_polygon) std::swap(a, b);
    // The collide calls take shapes in body space, so each needs its body's transform. Fixtures
    // must be polygons or circles, because the branches below cast on that basis.
    const b2Transform& ta = a->GetBody()->GetTransform();
    const b2Transform& tb = b->GetBody()->GetTransform();
    b2Shape* sa = a->GetShape();
    b2Shape* sb = b->GetShape();
    b2Manifold m;
    m.pointCount = 0;
    if (sa->GetType() == b2Shape::e_polygon && sb->GetType() == b2Shape::e_polygon) {
        b2CollidePolygons(&m, static_cast<b2PolygonShape*>(sa), ta, static_cast<b2PolygonShape*>(sb), tb);
    } else if (sa->GetType() == b2Shape::e_polygon) {
        b2CollidePolygonAndCircle(&m, static_cast<b2PolygonShape*>(sa), ta, static_cast<b2CircleShape*>(sb),
                                  tb);
    } else {
        b2CollideCircles(&m, static_cast<b2CircleShape*>(sa), ta, static_cast<b2CircleShape*>(sb), tb);
    }
    // Box2D leaves the manifold empty when the shapes are apart, and there are then no separations
    // to read.
    if (m.pointCount == 0) return 0.0f;
    b2WorldManifold w;
    w.Initialize(&m, ta, sa->m_radius, tb, sb->m_radius);
    float d = 0.0f;
    // Separations are in metres and negative where shapes overlap, hence the sign change. Values
    // of -0.02 and 0.01 give a depth of 0.02, and starting at 0 keeps a positive gap from
    // counting.
    for (int i = 0; i < m.pointCount; ++i) d = std::max(d, -w.separations[i]);
    return d * play::POINTS_PER_METRE;
}

// Every argument arrives as a double, so formats must use %f forms even for whole numbers: "slot
// %.0f" with 3 gives "slot 3". Arguments the format does not use are ignored.
std::string fmt(const char* f, double a = 0, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// Indexed by a record's type value, so the order of the names must follow those values and the
// bound below must match their number.
const char* kindName(int type) {
    static const char* const names[] = {"none",   "wood",        "wood2",  "rect", "rect2",     "brick",
                                        "source", "transmitter", "ball",   "bulb", "woodjoint", "halfjoint",
                                        "L",      "T",           "Ljoint", "pin"};
    return type >= 0 && type < 16 ? names[type] : "?";
}

// Plays `taps` after moving tap `index` (and every later tap with it) to `frame`.
bool winsWithTapAt(int level, std::vector<Tap> taps, size_t index, int frame) {
    // One shift for the tap and all after it keeps the later gaps as they were. With taps at 30,
    // 75 and 120, moving index 1 to 60 shifts by -15 and gives 30, 60 and 105. The list is a copy,
    // so the caller's plan stays unchanged.
    const int shift = frame - taps[index].frame;
    for (size_t i = index; i < taps.size(); ++i) taps[i].frame += shift;
    return simulate(level, taps).won;
}

}  // namespace

std::vector<std::string> startProblems(int level) {
    std::vector<std::string> out;
    // Declared before the Sim so that it outlives it; the Sim needs a live stage until it is
    // destroyed.
    Bench bench;
    Sim sim(level);
    b2World& world = sim.world();
    // Indexes the table directly, so it may only be given bodies whose slot is not negative. The
    // loops below filter for that first.
    auto name = [&](b2Body* b) {
        const int slot = sim.slotOf(b);
        return fmt("slot %.0f", slot) + " (" + kindName(sim.board().table.light_sprite_array[slot].type) +
               ")";
    };
    // On screen, right of the bar.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        // Bodies without a slot record are not pieces of the level and have no place to check.
        if (sim.slotOf(b) < 0) continue;
        b2AABB box;
        // An inside-out box: the first Combine replaces both corners with the first fixture's
        // bounds, and later fixtures widen it.
        box.lowerBound.Set(1e9f, 1e9f);
        box.upperBound.Set(-1e9f, -1e9f);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, b->GetTransform(), 0);
            box.Combine(part);
        }
        const float x0 = box.lowerBound.x * play::POINTS_PER_METRE,
                    x1 = box.upperBound.x * play::POINTS_PER_METRE;
        const float y0 = box.lowerBound.y * play::POINTS_PER_METRE,
                    y1 = box.upperBound.y * play::POINTS_PER_METRE;
        // The half point absorbs rounding at the screen edges: a right edge at 480.4 passes, one
        // at 480.6 is reported.
        if (x0 < kBarRight || x1 > kScreenW + 0.5f || y0 < -0.5f || y1 > kScreenH + 0.5f) {
            out.push_back(name(b) + fmt(" spans x %.0f..%.0f, y %.0f..%.0f", x0, x1, y0, y1));
        }
    }
    // No overlaps.
    for (b2Body* a = world.GetBodyList(); a; a = a->GetNext()) {
        // Starting after a visits each pair once and never compares a body with itself.
        for (b2Body* b = a->GetNext(); b; b = b->GetNext()) {
            if (sim.slotOf(a) < 0 || sim.slotOf(b) < 0) continue;
            // The deepest contact over all fixture pairs stands for the two bodies, so a piece
            // built of several shapes gives one line per neighbour.
            float depth = 0.0f;
            for (b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext()) {
                for (b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext())
                    depth = std::max(depth, overlapOf(fa, fb));
            }
            if (depth > kOverlapPoints)
                out.push_back(name(a) + " and " + name(b) + fmt(" overlap by %.1f points", depth));
        }
    }
    // At rest: nothing moves without a tap.
    struct Start {
        b2Body* body;
        // Position and angle before the first tick, in metres and radians; the two peaks below are
        // kept in points and degrees.
        b2Vec2 at;
        float angle;
        float moved = 0.0f, turned = 0.0f;
    };
    std::vector<Start> starts;
    // Taken after the placement checks and before any tick, since ticking moves the pieces away
    // from the first frame. Only dynamic bodies can be pushed or fall.
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (sim.slotOf(b) >= 0 && b->GetType() == b2_dynamicBody)
            starts.push_back({b, b->GetPosition(), b->GetAngle()});
    }
    for (int f = 0; f < kRestFrames; ++f) {
        // A loss ends the watch, but pieces that had moved by then are still reported below.
        if (sim.board().tick(kSimDt) == light::CurrentState::Lost) {
            out.push_back("a transmitter leaves the play area without a tap");
            break;
        }
        for (Start& s : starts) {
            // Keeps the largest distance from the start, not the final one, so a piece that swings
            // out and returns is still caught.
            s.moved = std::max(s.moved, (s.body->GetPosition() - s.at).Length() * play::POINTS_PER_METRE);
            s.turned = std::max(s.turned, std::fabs(s.body->GetAngle() - s.angle) * 57.29578f);
        }
    }
    for (const Start& s : starts) {
        // The first fixture decides. A round piece may turn freely, but it must still stay within
        // the distance limit.
        const bool round = s.body->GetFixtureList()->GetType() == b2Shape::e_circle;
        if (s.moved > kRestPoints || (!round && s.turned > kRestDegrees)) {
            const b2Vec2 end = s.body->GetPosition();
            out.push_back(
                name(s.body) + fmt(" moves %.1f points and turns %.1f degrees untouched", s.moved, s.turned) +
                fmt(", to (%.0f, %.0f)", end.x * play::POINTS_PER_METRE, end.y * play::POINTS_PER_METRE));
        }
    }
    return out;
}

std::vector<Tap> storedTaps(int level) {
    std::vector<eng::ReplayEvent> events;
    std::string error;
    std::vector<Tap> taps;
    // A missing or unreadable file gives an empty list, which the callers take as no stored
    // solution.
    if (!eng::loadReplay(solutionPath(level), events, error)) return taps;
    for (const auto& e : events) {
        // Each tap is a down and an up; counting only the up gives one Tap for the pair.
        if (e.event.kind != eng::InputEvent::Kind::Touch || e.event.phase != eng::TouchPhase::Ended) continue;
        Tap t;
        // Undoes the solver's timing, which puts the up at (frame - 0.5) / 60. Frame 30 is stored
        // as 0.492 s; 0.492 * 60 + 0.5 is 30.02, which rounds back to 30.
        t.frame = static_cast<int>(std::lround(e.time * 60.0 + 0.5));
        t.atPoint = true;
        t.point = e.event.location;
        taps.push_back(t);
    }
    return taps;
}

double randomWinShare(int level, int plans, int* losses) {
    const int n = static_cast<int>(storedTaps(level).size());
    // Without a stored solution there is no plan length to copy. This return leaves losses
    // unwritten.
    if (n == 0 || plans <= 0) return 0.0;
    // Seeded by level alone, so repeated runs of one build draw the same plans and the share can
    // be compared after a level changes.
    std::mt19937 rng(1000u + static_cast<unsigned>(level));
    std::vector<int> slots;
    {
        // The block ends the probe's stage before simulate builds one of its own for each plan.
        Bench bench;
        Sim probe(level);
        slots = probe.removableSlots();
    }
    int wins = 0, lost = 0;
    for (int plan = 0; plan < plans; ++plan) {
        std::vector<int> pool = slots;
        // Shuffling the slots and taking the first n gives distinct pieces in random order. With
        // fewer than n removable pieces, the plan is shorter.
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<Tap> taps;
        int frame = kFirstRandomTap;
        for (int i = 0; i < n && i < static_cast<int>(pool.size()); ++i) {
            // The first tap is fixed at frame 30; drawn gaps of 40 and 100 then put the next two
            // at 70 and 170.
            if (i > 0) frame += std::uniform_int_distribution<int>(kMinRandomGap, kMaxRandomGap)(rng);
            Tap t;
            t.frame = frame;
            t.slot = pool[i];
            taps.push_back(t);
        }
        const SimResult r = simulate(level, taps);
        // A plan that misses a piece or stays dark is neither a win nor a loss, but still counts
        // in the divisor.
        wins += r.won ? 1 : 0;
        lost += r.lost ? 1 : 0;
    }
    if (losses) *losses = lost;
    return 100.0 * wins / plans;
}

double LevelFigures::narrowest() const {
    double w = 0.0;
    // The first window replaces the starting 0, which would otherwise always be the minimum. With
    // no windows the result is 0.
    for (size_t i = 0; i < windows.size(); ++i)
        w = i == 0 ? windows[i].width() : std::min(w, windows[i].width());
    return w;
}

bool LevelFigures::rhythmFree() const {
    for (const TapWindow& w : windows) {
        if (!w.rhythmFree) return false;
    }
    return true;
}

std::string ideaOf(int level) {
    std::ifstream in(std::string(PT_SOURCE_DIR) + "/light/light_levels.cpp");
    std::string line, comment;
    // Compared with the whole line, so the text after the number keeps kLevel1 from matching
    // kLevel10.
    const std::string want = "const std::vector<Row> kLevel" + std::to_string(level) + " = {";
    while (std::getline(in, line)) {
        if (line == want) return comment;
        if (line.rfind("// ", 0) == 0) {
            comment = comment.empty() ? line.substr(3) : comment + " " + line.substr(3);
        } else {
            // Any other line, even a blank one, drops the text gathered so far, so only the
            // comment block directly above the table is returned.
            comment.clear();
        }
    }
    return "";
}

LevelFigures measureLevel(int level) {
    LevelFigures f;
    f.level = level;
    f.idea = ideaOf(level);
    std::fprintf(stderr, "level %d: checking the first frame\n", level);
    f.startProblems = startProblems(level);
    std::vector<Tap> stored = storedTaps(level);
    f.taps = static_cast<int>(stored.size());
    // The remaining figures all need a solution, so they keep their defaults.
    if (stored.empty()) return f;

    std::fprintf(stderr, "level %d: playing the stored solution on the real screen\n", level);
    {
        std::vector<eng::ReplayEvent> events;
        std::string error;
        eng::loadReplay(solutionPath(level), events, error);
        LevelRunOptions options;
        options.maxSeconds = 40.0;
        // The stages used by startProblems are gone by now, as runLevel requires.
        const LevelOutcome out = runLevel(light::module(), level, events, options);
        f.won = out.won;
        f.seconds = out.seconds;
        f.stars = out.stars;
    }

    // The pieces the stored taps hit; the windows tap those pieces wherever they are then.
    const SimResult base = simulate(level, stored);
    std::vector<Tap> bySlot = stored;
    for (size_t i = 0; i < bySlot.size(); ++i) {
        bySlot[i].atPoint = false;
        bySlot[i].slot = i < base.hitSlots.size() ? base.hitSlots[i] : -1;
    }
    std::fprintf(stderr, "level %d: timing windows of %zu taps\n", level, bySlot.size());
    for (size_t i = 0; i < bySlot.size(); ++i) {
        const int earliest = i == 0 ? kGridFrames : bySlot[i - 1].frame + kGridFrames;
        // Times are measured from the previous tap, or from the level's start for the first one.
        const int origin = i == 0 ? 0 : bySlot[i - 1].frame;
        const int at = bySlot[i].frame;
        TapWindow w;
        // The plan by slot must win at its own times before a window can grow around them. If not,
        // the window keeps zero width, which also makes narrowest() 0.
        if (!winsWithTapAt(level, bySlot, i, at)) {
            w.rhythmFree = false;
            f.windows.push_back(w);
            continue;
        }
        int lo = at, hi = at;
        // Steps outwards until the first play that fails, so only the unbroken run around the
        // stored time counts. With the previous tap at 30, this one at 75 and wins from 66 to 90,
        // the window is 0.6 to 1.0 s.
        while (lo - kGridFrames >= earliest && winsWithTapAt(level, bySlot, i, lo - kGridFrames))
            lo -= kGridFrames;
        while (hi - origin + kGridFrames <= kScanFrames &&
               winsWithTapAt(level, bySlot, i, hi + kGridFrames)) {
            hi += kGridFrames;
        }
        w.from = (lo - origin) / 60.0;
        w.to = (hi - origin) / 60.0;
        if (i > 0) {
            for (int gap = kRhythmFrom; gap <= kRhythmTo && w.rhythmFree; gap += kGridFrames) {
                const int frame = origin + gap;
                // Gaps inside the run just found count as winning without another play. The loop
                // ends at the first gap that fails.
                if (frame >= lo && frame <= hi) continue;
                w.rhythmFree = winsWithTapAt(level, bySlot, i, frame);
            }
        }
        f.windows.push_back(w);
    }

    std::fprintf(stderr, "level %d: %d jittered plays\n", level, kJitterVariants);
    for (int v = 0; v < kJitterVariants; ++v) {
        // The factor far exceeds the number of variants, so no two levels share a seed: level 2,
        // variant 3 uses 15841. Each play can be repeated.
        std::mt19937 rng(7919u * static_cast<unsigned>(level) + static_cast<unsigned>(v));
        std::uniform_real_distribution<float> along(-kJitterPoints, kJitterPoints);
        std::uniform_int_distribution<int> when(-kJitterFrames, kJitterFrames);
        // Keeps the fixed points, unlike the windows, so a displaced tap can miss its piece or hit
        // another.
        std::vector<Tap> taps = stored;
        for (Tap& t : taps) {
            eng::Vec2 d(along(rng), along(rng));
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Pulls corners of the square back onto the circle: (2, 2) is 2.83 long and becomes
            // about (1.41, 1.41).
            if (len > kJitterPoints) d = eng::Vec2(d.x * kJitterPoints / len, d.y * kJitterPoints / len);
            t.point = eng::Vec2(t.point.x + d.x, t.point.y + d.y);
            t.frame = std::max(1, t.frame + when(rng));
        }
        // Taps move independently and can change order: 30 and 36 may become 35 and 31. Sim::run
        // plays the list from front to back, so it must be sorted by frame again.
        std::stable_sort(taps.begin(), taps.end(),
                         [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
        f.jitterWins += simulate(level, taps).won ? 1 : 0;
    }

    std::fprintf(stderr, "level %d: %d random plans\n", level, kRandomPlans);
    f.randomShare = randomWinShare(level, kRandomPlans);
    return f;
}

std::string figuresLine(const LevelFigures& f) {
    std::ostringstream s;
    char buf[256];
    // The column order must match the header that the solver writes to figures.txt.
    std::snprintf(buf, sizeof buf, "%d | %d | %.2f | %d | %.1f | ", f.level, f.taps, f.seconds, f.stars,
                  f.randomShare);
    s << buf;
    std::snprintf(buf, sizeof buf, "%.2f | %s", f.narrowest(), f.rhythmFree() ? "yes" : "no");
    s << buf;
    // The idea goes straight to the stream because its length is not bounded by buf. The caller
    // adds the line end.
    s << " | " << f.jitterWins << " | " << f.idea;
    return s.str();
}

}  // namespace tools
