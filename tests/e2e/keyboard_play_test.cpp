// Levels played without a mouse: the focus frame over the pieces a tap removes, Enter's tap,
// the way into the control bar and back, the bar's shortcut keys, and every stored Red and
// Light solution won again with Tab and Enter alone.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/store_keys.h"
#include "engine/focus.h"
#include "engine/menu.h"
#include "engine/replay.h"
#include "engine/store.h"
#include "light/light_game_layer.h"
#include "play/game_layer.h"
#include "play/query_callback.h"
#include "red/red_game_layer.h"
#include "screens/screen_fixture.h"

using namespace eng;
using namespace testing_support;
using play::GameLayer;

namespace {

// The level number has to be stored before the screen opens, because that is how the level is
// chosen.
GameLayer* openLevel(ScreenFixture& f, int game, int level) {
    resetGlobals();
    f.store().setInt(app::gameKeys(game).currLevel, level);
    f.open(app::Screen::Game, game);
    return f.layer<GameLayer>();
}

// The target whose body a tap at `at` picks, or -1.
int targetUnder(GameLayer* layer, const std::vector<GameLayer::TapTarget>& targets, Vec2 at) {
    b2Fixture* hit = play::pickBodyAt(layer->world(), at);
    if (!hit) return -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Bodies are compared, not fixtures, since one body can carry several. Picking at the
        // target's own tap point uses the same lookup as the finger's tap, so both sides are
        // judged alike.
        b2Fixture* own = play::pickBodyAt(layer->world(), targets[i].tapPoint);
        if (own && own->GetBody() == hit->GetBody()) return static_cast<int>(i);
    }
    return -1;
}

// True once the scene's first child is the results layer, whether the level was won or lost; the
// stored success flag tells which.
bool resultsShown(ScreenFixture& f) {
    Node* s = f.screen();
    return s && !s->children().empty() && s->children().front()->describe() == "CompleteLayer";
}

}  // namespace

// Reading order means higher rows first, then left to right. Two pieces count as one row when
// their middles differ by no more than kFocusRowTolerance, so small height differences do not make
// the frame jump about.
TEST(LevelKeyboard, TabWalksTheRemovablePiecesInReadingOrderAndEnterTapsOne) {
    ScreenFixture f;
    GameLayer* layer = openLevel(f, app::kGameRed, 1);
    const std::vector<GameLayer::TapTarget> targets = layer->tapTargets();
    ASSERT_GE(targets.size(), 2u);
    for (size_t i = 1; i < targets.size(); ++i) {
        const Rect a = targets[i - 1].picture->worldBoundingBox();
        const Rect b = targets[i].picture->worldBoundingBox();
        EXPECT_TRUE(a.midY() > b.midY() + kFocusRowTolerance ||
                    (std::abs(a.midY() - b.midY()) <= kFocusRowTolerance && a.midX() <= b.midX()))
            << "piece " << i << " comes after piece " << i - 1 << " in reading order";
    }
    Stage& stage = f.t().stage();
    // This first press only reveals the frame and does not move it, which is why the second press
    // lands on piece 1 and not on piece 2. The keyboard replay further down depends on the same
    // rule.
    f.t().key(Key::Next);  // the first key shows the frame on the first piece
    EXPECT_TRUE(stage.isFocusShown());
    EXPECT_EQ(stage.focusedNode(), targets[0].picture.get());
    f.t().key(Key::Next);
    EXPECT_EQ(stage.focusedNode(), targets[1].picture.get());
    f.t().key(Key::Previous);
    EXPECT_EQ(stage.focusedNode(), targets[0].picture.get());

    const size_t before = targets.size();
    // The target list was taken before this key, so its indexes still name the old pieces: 0 is
    // the one removed and 1 the one that should get the frame.
    f.t().key(Key::Activate);
    EXPECT_FALSE(targets[0].picture->isRunning()) << "Enter tapped the focused piece away";
    EXPECT_EQ(layer->tapTargets().size(), before - 1);
    EXPECT_EQ(stage.focusedNode(), targets[1].picture.get()) << "the frame moved on to the next piece";
}

// Runs on both games, since each places its pieces differently but must offer the same way to the
// bar and back.
TEST(LevelKeyboard, LeftFromTheLeftmostPieceReachesTheBarAndRightComesBack) {
    for (int game : {app::kGameRed, app::kGameLight}) {
        SCOPED_TRACE(game);
        ScreenFixture f;
        GameLayer* layer = openLevel(f, game, 1);
        ASSERT_FALSE(layer->tapTargets().empty());
        Stage& stage = f.t().stage();
        f.t().key(Key::Next);
        // Twelve presses are meant to be more than the walk needs. The extra ones also check that
        // pressing Left inside the bar does not throw the focus out of it.
        for (int i = 0; i < 12; ++i) f.t().key(Key::Left);
        Node* focused = stage.focusedNode();
        ASSERT_NE(focused, nullptr);
        auto* item = dynamic_cast<MenuItem*>(focused);
        ASSERT_NE(item, nullptr) << "a control bar button has the focus";
        f.t().key(Key::Up);  // the arrows move within the bar as on any menu
        f.t().key(Key::Right);
        bool onPiece = false;
        // Which piece gets the focus back is left open; being on one of them is enough.
        for (const auto& t : layer->tapTargets()) onPiece = onPiece || stage.focusedNode() == t.picture.get();
        EXPECT_TRUE(onPiece) << "Right went back to the pieces";
    }
}

// Each shortcut is judged by what its button would have done: a new layer, a changed setting with
// its switch redrawn, or a pushed screen.
TEST(LevelKeyboard, ShortcutKeysPressTheBarButtons) {
    {
        ScreenFixture f;
        GameLayer* layer = openLevel(f, app::kGameLight, 2);
        f.t().advance(1.0f);
        f.t().key(Key::Reset);
        f.t().step();
        // The old layer's address is only compared here, never read through, because the reset has
        // replaced that layer.
        EXPECT_NE(f.layer<GameLayer>(), layer) << "a fresh level";
        EXPECT_EQ(current_level_score, 1000);
    }
    {
        ScreenFixture f;
        openLevel(f, app::kGameRed, 3);
        f.t().key(Key::Music);
        // The fallback is false, so this passes only if the key press really stored true.
        EXPECT_TRUE(f.store().getBool(app::kMusicOn, false));
        auto* toggle = findFirst<MenuItemToggle>(f.screen());
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->selectedIndex(), 1u) << "the switch shows the other picture, as after a tap";
        f.t().key(Key::Help);
        f.t().step();
        // Two scenes mean the level is still underneath; a count of one would mean it had been
        // replaced.
        EXPECT_EQ(f.t().stage().sceneCount(), 2u) << "help pushed over the level";
    }
}

// One test case of the parameterised suite below.
struct SolvedLevel {
    int game;
    int level;
};

// GoogleTest finds this by argument lookup and uses it to name the failing parameter in messages,
// so it must stay in the same namespace as SolvedLevel.
void PrintTo(const SolvedLevel& s, std::ostream* os) {
    *os << (s.game == app::kGameRed ? "red " : "light ") << s.level;
}

class KeyboardSolutions : public ::testing::TestWithParam<SolvedLevel> {};

// The stored solution's taps become Tabs and an Enter at the same moments: every piece a
// finger taps can be reached and tapped from the keyboard.
TEST_P(KeyboardSolutions, TheStoredSolutionWinsWithTabAndEnterOnly) {
    const SolvedLevel s = GetParam();
    char path[512];
    std::snprintf(path, sizeof path, "%s/levels/solutions/%s/level_%02d.txt", PT_SOURCE_DIR,
                  s.game == app::kGameRed ? "red" : "light", s.level);
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(loadReplay(path, events, error)) << error;

    resetGlobals();
    ScreenFixture f;
    // Only the node tree and the store are read, so drawing is put off for practically the whole
    // run.
    f.t().setDrawEvery(1000000);
    f.store().setInt(app::gameKeys(s.game).currLevel, s.level);
    Stage& stage = f.t().stage();
    stage.runWithScene(f.navigation().buildScreen(app::Screen::Game, s.game));
    size_t next = 0;
    // Stops at the results screen or after 40 seconds of simulated time, whichever comes first.
    for (long frame = 0; frame < static_cast<long>(40.0 / testing_support::kFrameTime) && !resultsShown(f);
         ++frame) {
        while (next < events.size() &&
               events[next].time <= static_cast<double>(frame) * testing_support::kFrameTime + 1e-5) {
            const InputEvent& e = events[next++].event;
            // Only the end of a touch is used, so a Began and Ended pair gives one Enter and not
            // two.
            if (e.kind != InputEvent::Kind::Touch || e.phase != TouchPhase::Ended) continue;
            auto* layer = f.layer<GameLayer>();
            ASSERT_NE(layer, nullptr);
            // Asked for again at each tap, because earlier taps have removed pieces and shifted
            // the indexes.
            const std::vector<GameLayer::TapTarget> targets = layer->tapTargets();
            const int want = targetUnder(layer, targets, e.location);
            if (want < 0) continue;  // a tap on nothing removable does nothing either way
            int at = -1;
            for (size_t i = 0; i < targets.size(); ++i) {
                if (stage.focusedNode() == targets[i].picture.get()) at = static_cast<int>(i);
            }
            const int n = static_cast<int>(targets.size());
            // With the frame hidden, or the focus on no piece, one Tab is spent on showing it. If
            // no piece had the focus it is taken to land on the first, hence index 0.
            if (!stage.isFocusShown() || at < 0) {
                stage.queueEvent(InputEvent::keyPress(Key::Next));  // shows the frame
                if (at < 0) at = 0;
            }
            // Counts forward only and wraps past the last piece. With 5 targets, the focus on 3
            // and the goal on 1, (1 - 3 + 5) % 5 = 3 Tabs visit 4, 0 and 1. The focus order must
            // match the order of the target list.
            for (int k = 0; k < (want - at + n) % n; ++k) stage.queueEvent(InputEvent::keyPress(Key::Next));
            stage.queueEvent(InputEvent::keyPress(Key::Activate));
        }
        stage.frame(testing_support::kFrameTime);
    }
    // Checked before the success flag, which says nothing about this run until the level has
    // ended.
    ASSERT_TRUE(resultsShown(f)) << "the level did not end";
    EXPECT_EQ(f.store().getInt(app::kSucceed, 0), 1) << "the level was lost";
}

// Gives 30 Red and 20 Light cases, 50 in all. A level added to either game needs its range widened
// here to be covered.
std::vector<SolvedLevel> solvedLevels() {
    std::vector<SolvedLevel> out;
    for (int level = 1; level <= 30; ++level) out.push_back({app::kGameRed, level});
    for (int level = 1; level <= 20; ++level) out.push_back({app::kGameLight, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTapLevel, KeyboardSolutions, ::testing::ValuesIn(solvedLevels()),
                         [](const ::testing::TestParamInfo<SolvedLevel>& info) {
                             // Gives names such as red7. GoogleTest needs them unique and free of
                             // spaces and punctuation, so the text from PrintTo, with its space,
                             // would not do.
                             return std::string(info.param.game == app::kGameRed ? "red" : "light") +
                                    std::to_string(info.param.level);
                         });
