// light_level_ideas_test.cpp: what the late Light levels' pieces are for. The taps a level's
// idea asks for win in either order, quick or slow; the careless ones lose a transmitter or
// leave the bulb dark for good.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/light_sim.h"

namespace {

// Plays short tap plans through the Light simulator and compares how each ends with what the
// level's idea predicts. outcomeOf() turns the seconds of a plan into frames, simulates the level
// and folds the result into one of three outcomes; two tables of cases feed it. Dark stands for a
// run that was neither won nor lost. Cases are independent, since each is a simulation of its own
// from the level's start.
enum class Outcome { Won, Lost, Dark };

// Gives the word for a failure message, where the enum value alone would print as a number or
// bytes.
const char* nameOf(Outcome o) { return o == Outcome::Won ? "won" : o == Outcome::Lost ? "lost" : "dark"; }

// One plan for one level. Slots are positions in that level's piece table, so reordering a level's
// pieces changes what a case taps.
struct Case {
    int level;
    std::vector<std::pair<int, double>> taps;  // slot, seconds
    Outcome expect;
    // Printed when the case fails, so it should say which idea or mistake the taps stand for.
    const char* why;
};

// Runs one plan and reduces it to an outcome. A tap that hits no piece fails the test but still
// lets the outcome be returned, so both messages appear.
Outcome outcomeOf(int level, const std::vector<std::pair<int, double>>& taps) {
    std::vector<tools::Tap> plan;
    // Seconds become frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product a hair under a whole number does not lose one: 0.5, 0.8 and 1.1 s give
    // frames 30, 48 and 66.
    for (const auto& t : taps) plan.push_back(tools::tapOn(static_cast<int>(t.second * 60.0 + 0.5), t.first));
    const tools::SimResult r = tools::simulate(level, plan);
    EXPECT_FALSE(r.badTap) << "level " << level << ": a tap found no piece";
    // Won is asked first, and Dark is what remains when neither flag is set.
    return r.won ? Outcome::Won : r.lost ? Outcome::Lost : Outcome::Dark;
}

}  // namespace

// Covers levels 10, 12, 13 and 14. Each has a quick win with taps 0.3 s apart and a slow one with
// 2 s between them, so a win may not hang on one exact rhythm. Level 14 also fixes the order: slot
// 11 then 12 wins, while 12 then 11 two seconds later loses.
TEST(LightLevelIdeas, LevelsTenToFourteenWinAtAnyPaceAndCarelessTapsLoseOrStayDark) {
    // Where a careless tap comes before the winning ones, as in level 10 with slot 6 and then 11
    // and 8, the rest of the plan is the known solution. The bad end is thus owed to the extra tap
    // and not to a missing one.
    const Case cases[] = {
        {10, {{8, 0.5}, {11, 0.8}}, Outcome::Won, "the lower floor first, 0.3 s apart"},
        {10, {{11, 0.5}, {8, 2.5}}, Outcome::Won, "the upper floor first, 2 s apart"},
        {10, {{11, 0.5}}, Outcome::Dark, "one floor gone, the ball waits on the other"},
        {10, {{9, 0.5}}, Outcome::Lost, "a prop between the floors tips the ball off"},
        {10, {{6, 0.5}, {11, 1.25}, {8, 2.0}}, Outcome::Dark, "an open door drops the ball to the floor"},
        {10,
         {{13, 0.5}, {8, 1.25}, {11, 2.0}},
         Outcome::Dark,
         "without their prop the doors drop the ball too low"},
        {12, {{7, 0.5}, {3, 0.8}, {4, 1.1}}, Outcome::Won, "the leaning crate, then the tower, 0.3 s apart"},
        {12, {{7, 0.5}, {3, 2.5}, {4, 4.5}}, Outcome::Won, "the same, 2 s apart"},
        {12, {{8, 0.5}}, Outcome::Lost, "a post from under the far ball's bridge"},
        {12,
         {{9, 0.5}, {7, 1.25}, {3, 2.0}, {4, 2.75}},
         Outcome::Dark,
         "the other post tips the far ball away"},
        {13, {{5, 0.5}, {7, 0.8}, {9, 1.1}}, Outcome::Won, "the pillar, then both shelves, 0.3 s apart"},
        {13, {{9, 0.5}, {7, 2.5}, {5, 4.5}}, Outcome::Won, "the other way round, 2 s apart"},
        {13, {{7, 0.5}, {9, 1.25}}, Outcome::Dark, "the middle ball still up on its pillar"},
        {13, {{2, 0.5}}, Outcome::Lost, "the low shelf takes every crate with it"},
        {13, {{3, 0.5}, {5, 1.25}, {7, 2.0}, {9, 2.75}}, Outcome::Lost, "no crate to catch the left ball"},
        {14, {{11, 0.5}, {12, 0.8}}, Outcome::Won, "the seesaw, then the shelf, 0.3 s apart"},
        {14, {{11, 0.5}, {12, 2.5}}, Outcome::Won, "the same, 2 s apart"},
        {14, {{12, 0.5}, {11, 2.5}}, Outcome::Lost, "the seesaw throws the ball off past the bulb"},
        {14,
         {{3, 0.5}, {11, 1.25}, {12, 2.0}},
         Outcome::Dark,
         "a crate of the left post tips the relay ball down"},
        {14, {{6, 0.5}}, Outcome::Lost, "a crate of the right post throws it off"},
    };
    // EXPECT lets the loop go on, so one run reports every case that fails.
    for (const Case& c : cases) {
        const Outcome got = outcomeOf(c.level, c.taps);
        EXPECT_EQ(got, c.expect) << "level " << c.level << ", " << c.why << ": " << nameOf(got);
    }
}

// The same scheme for levels 15, 17, 18, 19 and 20. Single taps taken from a winning pair must end
// Dark, which shows that both are needed: in level 15, slot 5 alone is dark, and slots 5 and 8
// win.
TEST(LightLevelIdeas, TheIdeaWinsAndCarelessTapsLoseOrStayDark) {
    // In level 15 slots 4 and 5 belong to one tower. Either of them wins together with slot 8, but
    // both together tip the beam, so the cases tell balance from mere removal.
    const Case cases[] = {
        {15, {{5, 0.5}, {8, 0.8}}, Outcome::Won, "a top crate off each tower, 0.3 s apart"},
        {15, {{8, 0.5}, {4, 2.5}}, Outcome::Won, "right tower first, 2 s apart"},
        {15, {{5, 0.5}}, Outcome::Dark, "one tower lowered is not enough"},
        {15, {{10, 0.5}}, Outcome::Lost, "the left counterweight gone tips the beam"},
        {15, {{11, 0.5}}, Outcome::Lost, "the right counterweight gone tips the beam"},
        {15, {{5, 0.5}, {4, 1.25}}, Outcome::Lost, "both crates of one tower tip the beam"},
        {18, {{15, 0.5}, {14, 0.8}}, Outcome::Won, "the stray ball's shelf, then the crate under it"},
        {18, {{14, 0.5}, {15, 2.5}}, Outcome::Won, "the crate first, 2 s before the shelf"},
        {18, {{15, 0.5}}, Outcome::Dark, "the stray ball stops on its crate, still cut off"},
        {18, {{5, 0.5}, {15, 1.25}, {14, 2.0}}, Outcome::Lost, "a post under a chain ball throws it off"},
        {18, {{9, 0.5}, {15, 1.25}, {14, 2.0}}, Outcome::Lost, "the same on the bulb's side"},
        {18, {{12, 0.5}, {15, 1.25}, {14, 2.0}}, Outcome::Lost, "an inner stool leg gone tips its ball off"},
        {18, {{18, 0.5}, {15, 1.25}, {14, 2.0}}, Outcome::Lost, "a stool's seat gone drops its posts apart"},
        {18, {{20, 0.5}, {15, 1.25}, {14, 2.0}}, Outcome::Lost, "an outer stool leg gone tips its ball off"},
        {17, {{11, 0.5}, {8, 0.8}}, Outcome::Won, "the shelf, then the plank, 0.3 s apart"},
        {17, {{8, 0.5}, {11, 2.5}}, Outcome::Won, "the plank first, 2 s before the shelf"},
        {17, {{8, 0.5}}, Outcome::Dark, "the shelf's ball stays up, cut off"},
        {17, {{13, 0.5}, {11, 1.25}, {8, 2.0}}, Outcome::Dark, "a trap floor taken first lets its ball through"},
        {17, {{17, 0.5}, {11, 1.25}, {8, 2.0}}, Outcome::Dark, "an inner stilt taken first tips its trap"},
        {19, {{8, 0.5}, {13, 0.8}}, Outcome::Won, "both stop blocks, 0.3 s apart"},
        {19, {{13, 0.5}, {8, 2.5}}, Outcome::Won, "the T side first, 2 s apart"},
        {19, {{8, 0.5}}, Outcome::Dark, "one transmitter in its catch is not enough"},
        {19, {{6, 0.5}, {8, 1.25}, {13, 2.0}}, Outcome::Lost, "the L's inner stilt first drops its catch"},
        {19, {{12, 0.5}, {8, 1.25}, {13, 2.0}}, Outcome::Lost, "the T stand first drops the other catch"},
        {20, {{6, 0.5}, {18, 0.8}}, Outcome::Won, "the pinned shelf, then the middle crate, 0.3 s apart"},
        {20, {{18, 0.5}, {6, 2.5}}, Outcome::Won, "the crate first, 2 s before the shelf"},
        {20, {{6, 0.5}}, Outcome::Dark, "the tower's ball still too high"},
        {20, {{16, 0.5}}, Outcome::Lost, "the bridge drops the tower into the pit"},
        {20, {{12, 0.5}, {6, 1.25}, {18, 2.0}}, Outcome::Dark, "without the cup the shelf's ball falls short"},
    };
    for (const Case& c : cases) {
        const Outcome got = outcomeOf(c.level, c.taps);
        EXPECT_EQ(got, c.expect) << "level " << c.level << ", " << c.why << ": " << nameOf(got);
    }
}
