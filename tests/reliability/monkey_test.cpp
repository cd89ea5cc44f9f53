// The monkey: from a fresh install, random taps, drags, multi-finger touches, keys and waits
// across every screen and level, for a bounded time, with a printed seed. It must end with no
// crash (and, in the sanitizer build, no report) and a store that still reads back sanely.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "../screens/screen_fixture.h"
#include "app/store_keys.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "shell/game_registry.h"

using namespace eng;
using namespace testing_support;

namespace {

double budgetSeconds() {
    const char* env = std::getenv("PT_MONKEY_SECONDS");
    double v = env ? std::atof(env) : 0.0;
    return v > 0 ? v : 20.0;
}

unsigned seedFromEnv() {
    const char* env = std::getenv("PT_MONKEY_SEED");
    if (env) return static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    return static_cast<unsigned>(std::random_device{}());
}

struct Tally {
    long events = 0;
    long frames = 0;
    int restarts = 0;
    std::set<std::string> screens;
};

class Monkey {
public:
    Monkey(ScreenFixture& f, unsigned seed) : f_(f), rng_(seed) {}

    void act(Tally& tally) {
        TestStage& t = f_.t();
        Node* screen = f_.screen();
        std::string name =
            screen && !screen->children().empty() ? screen->children().front()->describe() : "";
        tally.screens.insert(name);
        const int roll = pick(0, 999);
        if (roll < 300) {
            // Press a button that is there: walks the tree of screens.
            if (tapOneOf(findAll<MenuItem>(screen), tally)) return;
        } else if (roll < 500) {
            // Cards, level cells, game pieces.
            if (tapOneOf(findAll<Sprite>(screen), tally)) return;
        }
        if (roll < 650) {
            t.tap(x(), y(), pick(1, 3));
            tally.events += 2;
        } else if (roll < 770) {
            const int finger = pick(1, 2);
            const float x0 = x(), y0 = y();
            t.down(x0, y0, finger);
            const int steps = pick(1, 6);
            for (int i = 0; i < steps; ++i)
                t.move(x0 + pick(-300, 300) * (i + 1) / steps, y0 + pick(-40, 40), finger);
            if (pick(0, 9) == 0) {
                t.stage().queueEvent(InputEvent::touch(TouchPhase::Cancelled, finger, Vec2(x0, y0)));
                t.step();
            } else {
                t.up(x(), y(), finger);
            }
            tally.events += steps + 2;
        } else if (roll < 830) {
            // Several fingers at once, and a tap of a third while two are down.
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 1, Vec2(x(), y())));
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Began, 2, Vec2(x(), y())));
            t.step();
            t.tap(x(), y(), 3);
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 2, Vec2(x(), y())));
            t.stage().queueEvent(InputEvent::touch(TouchPhase::Ended, 1, Vec2(x(), y())));
            t.step();
            tally.events += 6;
        } else if (roll < 870) {
            // The main menu's keys end the game; keep that rare so the monkey gets somewhere.
            const bool onMenu = name == "MenuLayer";
            if (!onMenu || pick(0, 9) == 0) {
                t.key(pick(0, 19) == 0 ? Key::Menu : Key::Back);
                tally.events += 1;
            }
        } else {
            const int frames = pick(1, 240);
            t.step(frames);
            tally.frames += frames;
        }
        t.step(pick(0, 30));
    }

private:
    template <class T>
    bool tapOneOf(const std::vector<T*>& nodes, Tally& tally) {
        std::vector<T*> visible;
        for (T* n : nodes) {
            if (shown(n)) visible.push_back(n);
        }
        if (visible.empty()) return false;
        f_.tapNode(visible[static_cast<size_t>(pick(0, static_cast<int>(visible.size()) - 1))]);
        tally.events += 2;
        return true;
    }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float x() { return static_cast<float>(pick(-10, 490)); }
    float y() { return static_cast<float>(pick(-10, 330)); }

    ScreenFixture& f_;
    std::mt19937 rng_;
};

void expectSaneStore(Store& store) {
    if (store.has(app::kCurrPage)) {
        EXPECT_GE(store.getInt(app::kCurrPage), 1);
        EXPECT_LE(store.getInt(app::kCurrPage), 4);
    }
    if (store.has(app::kSucceed)) {
        EXPECT_TRUE(store.getInt(app::kSucceed) == 0 || store.getInt(app::kSucceed) == 1);
    }
    for (int game = 0; game < app::kGameCount; ++game) {
        const app::GameKeys& k = app::gameKeys(game);
        const app::GameModule& m = *shell::gameById(game);
        if (store.has(k.currPage)) {
            EXPECT_GE(store.getInt(k.currPage), 1) << k.currPage;
            EXPECT_LE(store.getInt(k.currPage), m.pages) << k.currPage;
        }
        if (store.has(k.currLevel)) {
            EXPECT_GE(store.getInt(k.currLevel), 1) << k.currLevel;
            EXPECT_LE(store.getInt(k.currLevel), m.levels) << k.currLevel;
        }
        if (store.has(k.passedLevel)) {
            EXPECT_GE(store.getInt(k.passedLevel), 1) << k.passedLevel;
            EXPECT_LE(store.getInt(k.passedLevel), m.levels + 1) << k.passedLevel;
        }
        for (int n = 1; n <= m.levels; ++n) {
            std::string key = app::bestScoreKey(game, n);
            if (store.has(key)) {
                EXPECT_LE(store.getInt(key), 1000) << key;
            }
        }
    }
}

}  // namespace

TEST(Monkey, RandomInputAcrossEveryScreenNeverBreaksTheGameOrTheStore) {
    const unsigned seed = seedFromEnv();
    const double budget = budgetSeconds();
    std::printf("monkey: seed %u (PT_MONKEY_SEED=%u replays it), %.0f s (PT_MONKEY_SECONDS)\n", seed, seed,
                budget);
    resetGlobals();
    ScreenFixture f;
    f.launch();
    f.t().setDrawEvery(25);
    Monkey monkey(f, seed);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    // A machine starved by other work still gets a fair run: the budget is a time and a floor
    // of events, so the screens it must reach do not depend on the load. Some seeds first reach a
    // game screen after 12,000 events (a sanitizer build under load makes about that many a minute).
    constexpr long kMinEvents = 20000;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budget ||
           tally.events < kMinEvents) {
        monkey.act(tally);
        if (f.t().stage().hasEnded()) {
            // The main menu's keys end the game: start it again on the same data, as a player would.
            f.store().flush();
            f.restart();
            f.launch();
            f.t().setDrawEvery(25);
            ++tally.restarts;
        }
    }
    std::printf("monkey: %ld events, %ld idle frames, %d restarts, %zu kinds of screen:", tally.events,
                tally.frames, tally.restarts, tally.screens.size());
    for (const auto& s : tally.screens) std::printf(" %s", s.c_str());
    std::printf("\n");
    EXPECT_GE(tally.screens.size(), 5u) << "the monkey should reach most screens";
    f.store().flush();
    f.restart();
    expectSaneStore(f.store());
}
