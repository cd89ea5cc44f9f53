// Replay files: parsing, errors naming the line, touch sets, and playing through the stage.
#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/replay.h"
#include "support/test_stage.h"

using namespace eng;
using testing_support::TestStage;

// Columns may be parted by any run of spaces, and a key line carries a key name where a touch line
// has finger and position.
TEST(Replay, ParsesEventsCommentsAndBlankLines) {
    const char* text =
        "# seconds  event   finger  x    y\n"
        "0.500      down    1       300  200\n"
        "\n"
        "0.800      move    1       310  200   # dragging\n"
        "1.000      up      1       310  200\n"
        "2.000      key     back\n"
        "2.5 key menu\n";
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(parseReplay(text, events, error)) << error;
    // Seven lines give five events: the heading comment and the blank line add none.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_DOUBLE_EQ(events[0].time, 0.5);
    EXPECT_EQ(events[0].event.phase, TouchPhase::Began);
    EXPECT_EQ(events[0].event.finger, 1);
    // The comment after the position on this line is cut off and does not count as an extra field.
    EXPECT_EQ(events[1].event.location, Vec2(310, 200));
    EXPECT_EQ(events[2].event.phase, TouchPhase::Ended);
    EXPECT_EQ(events[3].event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[3].event.key, Key::Back);
    EXPECT_EQ(events[4].event.key, Key::Menu);
}

TEST(Replay, MalformedLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Times must be plain decimals. Infinity, NaN, hexadecimal, exponents and a leading plus are
    // refused, though the C library's number parsing would take them all. Times may not decrease,
    // finger numbers start at 1, and lines are counted from 1.
    const Case cases[] = {
        {"0.5 down 1 300\n", "line 1"},
        {"0.5 down 1 300 200\nsoon up 1 300 200\n", "line 2: bad time"},
        {"0.5 tap 1 300 200\n", "unknown event"},
        {"0.5 key home\n", "unknown key"},
        {"1.0 down 1 1 1\n0.5 up 1 1 1\n", "backwards"},
        {"0.5 down 0 1 1\n", "finger"},
        {"0.5 down 1 1 1 9\n", "unexpected"},
        {"-1 down 1 1 1\n", "bad time"},
        {"inf down 1 1 1\n", "bad time"},
        {"nan down 1 1 1\n", "bad time"},
        {"0x1p1 down 1 1 1\n", "bad time"},
        {"0.5 down 1 1 1\n1e3 up 1 1 1\n", "line 2: bad time"},
        {"+1 down 1 1 1\n", "bad time"},
    };
    for (const Case& c : cases) {
        std::vector<ReplayEvent> events;
        std::string error;
        EXPECT_FALSE(parseReplay(c.text, events, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(Replay, ANulByteIsRefusedAndAByteOrderMarkSkipped) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        bool good;
        const char* expected;  // the error, or the first event's time
    };
    // The s suffix makes std::string literals, which keep what follows a NUL; a plain C string
    // would end there. One byte order mark stands in a literal of its own because the 0 after it
    // would otherwise be read as more digits of the \xBF escape.
    const Case cases[] = {
        {"0.5\0junk down 1 1 1\n"s, false, "line 1: a NUL byte"},
        {"0.5 down 1 1 1\n0.7 key back\0menu\n"s, false, "line 2: a NUL byte"},
        {"# comment\0\n"s, false, "line 1: a NUL byte"},
        {"\xEF\xBB\xBF"
         "0.5 down 1 1 1\n"s,
         true, "0.5"},
        {"\xEF\xBB\xBF# seconds event\n1.25 key back\n"s, true, "1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<ReplayEvent> events;
        std::string error;
        EXPECT_EQ(parseReplay(c.text, events, error), c.good) << error;
        if (c.good) {
            ASSERT_FALSE(events.empty());
            EXPECT_DOUBLE_EQ(events[0].time, std::stod(c.expected));
        } else {
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
    }
}

TEST(Replay, FormatThenParseGivesTheSameEvents) {
    std::vector<ReplayEvent> events;
    std::string error;
    // Two fingers share the time 0.25, with finger 2 first, so the round trip also has to keep the
    // order of events within one moment.
    ASSERT_TRUE(
        parseReplay("0.25 down 2 10.5 20\n0.25 down 1 40 50\n1 up 2 10.5 20\n3 key back\n", events, error));
    std::vector<ReplayEvent> again;
    // The note has two lines. Each must be written as a comment, or "found by the solver" would be
    // parsed as an event and refused.
    ASSERT_TRUE(parseReplay(formatReplay(events, "level 3\nfound by the solver"), again, error)) << error;
    ASSERT_EQ(again.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_DOUBLE_EQ(again[i].time, events[i].time);
        EXPECT_EQ(again[i].event.finger, events[i].event.finger);
        EXPECT_EQ(again[i].event.location, events[i].event.location);
        // No column of the text holds startsSet, so the parser must work it out again from what
        // was written.
        EXPECT_EQ(again[i].event.startsSet, events[i].event.startsSet);
    }
}

namespace {
// Notes the stage's frame count for each callback and, for touches, how many fingers came in the
// set, so a test can check both timing and grouping afterwards.
class RecordingLayer : public Layer {
public:
    void touchesBegan(const TouchSet& t) override { began.push_back({frame(), t.size()}); }
    void touchesEnded(const TouchSet& t) override { ended.push_back({frame(), t.size()}); }
    void keyBackClicked() override { backs.push_back(frame()); }
    long frame() const { return Stage::current().frameCount(); }
    std::vector<std::pair<long, size_t>> began, ended;
    std::vector<long> backs;
};
}  // namespace

TEST(Replay, EventsArriveInTheFirstFrameThatReachesThemAsTouchSets) {
    TestStage t;
    auto scene = Scene::create();
    auto layer = std::make_shared<RecordingLayer>();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    t.stage().runWithScene(scene);
    std::vector<ReplayEvent> events;
    std::string error;
    // Two fingers at one time form one set; a finger at another time, its own.
    ASSERT_TRUE(
        parseReplay("0.5 down 1 100 100\n0.5 down 2 200 100\n0.51 down 3 300 100\n"
                    "1.0 up 1 100 100\n1.0 up 2 200 100\n1.0 up 3 300 100\n1.5 key back\n",
                    events, error));
    ReplayPlayer player(events);
    const long start = t.stage().frameCount();
    // Each pass feeds the events due by frame / 60 seconds and then runs the frame that delivers
    // them. 120 passes reach 119 / 60, about 1.98 s, which is past the last event at 1.5 s.
    for (int frame = 0; frame < 120; ++frame) {
        player.feed(t.stage(), frame / 60.0);
        t.stage().frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(player.finished());
    ASSERT_EQ(layer->began.size(), 2u);
    // 30 / 60.0 is exactly 0.5, so the touch is fed on pass 30. The count already includes the
    // frame being run, hence 31.
    EXPECT_EQ(layer->began[0].first - start, 31) << "time 0.5 is frame 30, counted from 0";
    EXPECT_EQ(layer->began[0].second, 2u);
    // 0.51 s falls between pass 30 (0.5) and pass 31 (about 0.517), so finger 3 arrives one frame
    // later in a set of its own.
    EXPECT_EQ(layer->began[1].second, 1u);
    ASSERT_EQ(layer->ended.size(), 1u);
    // The fingers went down in two sets but lift at the same time, so they end in one set of
    // three.
    EXPECT_EQ(layer->ended[0].second, 3u);
    ASSERT_EQ(layer->backs.size(), 1u);
}

// After "key", the words up and down name keys, although they are touch events when they stand in
// the event column.
TEST(Replay, FocusKeysAreReadAndWrittenByName) {
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseReplay("0.1 key up\n0.2 key down\n0.3 key left\n0.4 key right\n0.5 key next\n"
                    "0.6 key previous\n0.7 key enter\n0.8 key menu\n",
                    events, error))
        << error;
    // Mostly the names match, but "enter" in the text is Key::Activate here.
    const Key expected[] = {Key::Up,   Key::Down,     Key::Left,     Key::Right,
                            Key::Next, Key::Previous, Key::Activate, Key::Menu};
    ASSERT_EQ(events.size(), 8u);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].event.key, expected[i]) << i;
    std::vector<ReplayEvent> again;
    ASSERT_TRUE(parseReplay(formatReplay(events), again, error)) << error;
    ASSERT_EQ(again.size(), events.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].event.key, expected[i]) << i;
}

TEST(Replay, ShortcutsReleasesAndFineStepsRoundTrip) {
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseReplay("0.1 key reset\n0.2 key help\n0.3 key music\n0.4 key turn\n"
                    "0.5 key shift+right\n0.9 keyup right\n",
                    events, error))
        << error;
    // Both of the last two lines give Key::Right. The shift and the release are kept in flags
    // beside the key, not as keys of their own.
    const Key expected[] = {Key::Reset, Key::Help, Key::Music, Key::Turn, Key::Right, Key::Right};
    ASSERT_EQ(events.size(), 6u);
    std::vector<ReplayEvent> again;
    ASSERT_TRUE(parseReplay(formatReplay(events), again, error)) << error;
    ASSERT_EQ(again.size(), events.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].event.key, expected[i]) << i;
        // Only the shift+right line, at index 4, is fine, and only the keyup line, at index 5, is
        // released. Checking every index also shows that neither flag leaks to the others.
        EXPECT_EQ(again[i].event.fine, i == 4) << i;
        EXPECT_EQ(again[i].event.released, i == 5) << i;
    }
    EXPECT_FALSE(parseReplay("0.1 keyup shift+home\n", events, error));
    // The shift+ prefix is taken off before the name is looked up, so the error quotes only
    // 'home'.
    EXPECT_NE(error.find("unknown key 'home'"), std::string::npos) << error;
}
