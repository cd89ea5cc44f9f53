// A kill at every file write of a first win: the store afterwards holds either no trace of the
// win or the whole of it (outcome, unlocked level and best score together).
#include <gtest/gtest.h>

#include <string>

#include "../red/red_test_support.h"
#include "app/store_keys.h"
#include "engine/store.h"
#include "support/frozen_disk.h"

using namespace testing_support;
using namespace red_testing;

namespace {

struct Progress {
    int succeed = 0;
    int passed = 0;
    int best = 0;
};

Progress read(eng::Store& store) {
    const app::GameKeys& keys = app::gameKeys(app::kGameRed);
    return {store.getInt(app::kSucceed, 0), store.getInt(keys.passedLevel, 0),
            store.getInt(app::bestScoreKey(app::kGameRed, 1), 0)};
}

/// From a store that holds a lost first try of Red level 1, wins that level (emptied, so the
/// win is armed at once) and runs on into the results screen; returns the file calls made.
long winRedLevelOne(ScreenFixture& f, FrozenDisk& disk, long freezeAt) {
    f.store().setInt(app::kSucceed, 0);
    f.store().setInt(app::gameKeys(app::kGameRed).currLevel, 1);
    EXPECT_TRUE(f.store().flush());
    disk.freezeAt(freezeAt);
    clearLevel(openRedLevel(f, 1));
    f.t().setDrawEvery(1000);
    f.t().advance(3.5f);
    EXPECT_EQ(f.screen()->children().front()->describe(), "CompleteLayer");
    return disk.calls();
}

}  // namespace

TEST(WinKill, AKillAtAnyWriteOfAWinLeavesNoTraceOrTheWholeWin) {
    FrozenDisk disk;
    long calls = 0;
    {
        ScreenFixture f;
        calls = winRedLevelOne(f, disk, -1);
        f.restart();
        const Progress whole = read(f.store());
        ASSERT_EQ(whole.succeed, 1);
        ASSERT_EQ(whole.passed, 2);
        ASSERT_GT(whole.best, 0);
    }
    ASSERT_GT(calls, 0);
    int noTrace = 0;
    int wholeWin = 0;
    for (long k = 0; k <= calls; ++k) {
        ScreenFixture f;
        winRedLevelOne(f, disk, k);
        // The process is gone here: what the disk holds is read by the next start.
        f.restart();
        disk.freezeAt(-1);
        f.restart();
        ASSERT_TRUE(f.store().movedAsidePath().empty()) << "kill at call " << k;
        const Progress p = read(f.store());
        if (p.succeed == 0 && p.passed == 0 && p.best == 0) {
            ++noTrace;
        } else {
            EXPECT_TRUE(p.succeed == 1 && p.passed == 2 && p.best > 0)
                << "kill at call " << k << " of " << calls << ": SUCCEED " << p.succeed << ", passed "
                << p.passed << ", best " << p.best;
            ++wholeWin;
        }
    }
    EXPECT_GT(noTrace, 0);
    EXPECT_GT(wholeWin, 0);
    RecordProperty("kill_points", static_cast<int>(calls + 1));
    RecordProperty("no_trace", noTrace);
    RecordProperty("whole_win", wholeWin);
}
