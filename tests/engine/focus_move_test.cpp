// The keyboard focus moves: reading order for Tab, the nearest target that way for an arrow.
#include <gtest/gtest.h>

#include "engine/focus.h"

using namespace eng;

namespace {

// A 20 x 20 point box centred at (x, y).
Rect at(float x, float y) { return Rect(x - 10, y - 10, 20, 20); }

// Three in a row near the top, two below, one alone at the bottom left (like a menu screen).
//   0 (100,250)  1 (240,255)  2 (380,246)
//   3 (170,150)  4 (310,150)
//   5 (60,40)
const FocusBoxes kScreen = {at(100, 250), at(240, 255), at(380, 246), at(170, 150), at(310, 150), at(60, 40)};

}  // namespace

TEST(FocusMove, ReadingOrderIsRowsFromTheTopEachLeftToRight) {
    EXPECT_EQ(readingOrder(kScreen), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Shuffled input gives the same walk.
    const FocusBoxes shuffled = {kScreen[5], kScreen[2], kScreen[3], kScreen[0], kScreen[4], kScreen[1]};
    EXPECT_EQ(readingOrder(shuffled), (std::vector<int>{3, 5, 1, 2, 4, 0}));
}

TEST(FocusMove, EachKeyReachesTheExpectedTarget) {
    struct Case {
        int from;
        Key key;
        int to;
    };
    const Case cases[] = {
        {-1, Key::Right, 0},  // nothing focused: any key starts at the first target
        {-1, Key::Activate, 0}, {0, Key::Right, 1},    {1, Key::Right, 2},
        {2, Key::Right, 2},  // stays at the row's end
        {2, Key::Left, 1},      {1, Key::Left, 0},     {0, Key::Left, 0},
        {0, Key::Down, 3},      {1, Key::Down, 3},     {2, Key::Down, 4},  // nearest below
        {3, Key::Up, 0},        {4, Key::Up, 2},       {3, Key::Down, 5},
        {5, Key::Up, 0},        {5, Key::Down, 5},     {5, Key::Right, 3},     // straight above beats nearer
        {0, Key::Next, 1},      {4, Key::Next, 5},     {5, Key::Next, 0},      // wraps
        {0, Key::Previous, 5},  {3, Key::Previous, 2}, {4, Key::Activate, 4},  // pressing does not move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + keyName(c.key));
        EXPECT_EQ(moveFocus(kScreen, c.from, c.key), c.to);
    }
}

TEST(FocusMove, NoTargetsGiveNoFocusAndOneTargetKeepsIt) {
    EXPECT_EQ(moveFocus({}, -1, Key::Next), -1);
    EXPECT_EQ(moveFocus({}, 3, Key::Up), -1);
    const FocusBoxes one = {at(240, 160)};
    for (Key key : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Next, Key::Previous}) {
        EXPECT_EQ(moveFocus(one, 0, key), 0) << keyName(key);
    }
}

TEST(FocusMove, KeyNamesReadBack) {
    for (Key key : {Key::Back, Key::Menu, Key::Up, Key::Down, Key::Left, Key::Right, Key::Next, Key::Previous,
                    Key::Activate}) {
        Key read = Key::Back;
        ASSERT_TRUE(keyFromName(keyName(key), read)) << keyName(key);
        EXPECT_EQ(read, key);
    }
    Key unused = Key::Back;
    EXPECT_FALSE(keyFromName("home", unused));
    EXPECT_FALSE(keyFromName("", unused));
}
