// log_test.cpp: log lines on standard error and in the sink, one newline each, and quiet mode.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends lines through the logger and compares what reaches standard error with what reaches the
// sink. The sink and the quiet flag are global to the logger, so the fixture sets both before each
// test and resets them afterwards; otherwise one test's settings would leak into the next.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(false);
        eng::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        eng::setLogSink(nullptr);
        eng::setLogQuiet(false);
    }
    std::vector<std::string> lines_;
};

TEST_F(LogTest, EveryLineEndsWithExactlyOneNewline) {
    struct Case {
        std::string text;
        std::string line;
    };
    // Line endings are stripped from the end only, including "\r\n" and repeated ones, and an
    // empty text still makes a line. The 3000 characters show that long lines are not cut.
    const Case cases[] = {
        {"Haha Success\n", "Haha Success"},
        {"Failed", "Failed"},
        {"two newlines\n\n", "two newlines"},
        {"windows ending\r\n", "windows ending"},
        {"inner\nnewline kept", "inner\nnewline kept"},
        {"", ""},
        {std::string(3000, 'x') + "\n", std::string(3000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        lines_.clear();
        testing::internal::CaptureStderr();
        // The text goes in as an argument, so a percent sign in it would not be read as a format.
        eng::log("%s", c.text.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line + "\n");
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0], c.line);
    }
}

TEST_F(LogTest, FormatsLikePrintf) {
    testing::internal::CaptureStderr();
    eng::log("score %d of level %s: %.1f s\n", 987, "RED_7", 2.25);
    // 2.25 is exact in binary and lies halfway, so rounding to even gives 2.2 and not 2.3.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "score 987 of level RED_7: 2.2 s\n");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "score 987 of level RED_7: 2.2 s");
}

TEST_F(LogTest, QuietSilencesStandardErrorButNotTheSink) {
    eng::setLogQuiet(true);
    EXPECT_TRUE(eng::logQuiet());
    testing::internal::CaptureStderr();
    eng::log("MenuLayer");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "MenuLayer");

    eng::setLogQuiet(false);
    EXPECT_FALSE(eng::logQuiet());
    testing::internal::CaptureStderr();
    eng::log("GameSelectLayer");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GameSelectLayer\n");
}

TEST_F(LogTest, AnEmptySinkRemovesTheSink) {
    eng::setLogSink(nullptr);
    testing::internal::CaptureStderr();
    eng::log("nobody listens");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nobody listens\n");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(LogTest, ASinkMayLogAndReplaceItself) {
    std::vector<std::string> second;
    eng::setLogSink([&](const std::string& line) {
        // Replaces the sink while it is still running, so the logger has to keep the running one
        // alive until it returns and must not hold a plain lock during the call.
        eng::setLogSink([&](const std::string& inner) { second.push_back(inner); });
        eng::log("seen: %s", line.c_str());
    });
    eng::setLogQuiet(true);
    eng::log("first");
    // "first" goes to the outer sink, which installs the inner one and logs "seen: first"; only
    // that second line reaches the inner sink, so the nesting stops there.
    EXPECT_EQ(second, std::vector<std::string>{"seen: first"});
}

}  // namespace
