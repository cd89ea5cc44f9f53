// options_test.cpp: command lines of the desktop shell, good and bad.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Parses made-up command lines and checks the resulting options, the error text and the usage and
// version texts. parse() builds an argv as main() would get it, with the program name in front, so
// a case lists only the words after it. One table holds lines that must succeed, each with a
// predicate on the options, another those that must fail, each with text the error has to contain.
// Two more tests hold the usage text and the parser to each other, one in each direction.
bool parse(std::vector<std::string> words, platform::Options& out, std::string& error) {
    words.insert(words.begin(), "physics-trio");
    // These pointers reach into words, so words must not change once they are taken.
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    // argv ends in a null pointer, as main() gets it; the count passed below leaves it out.
    argv.push_back(nullptr);
    return platform::parseOptions(static_cast<int>(words.size()), argv.data(), out, error);
}

// Joins the words with single spaces, for the trace that names a failing case.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

TEST(Options, NoArgumentsGiveTheDefaults) {
    platform::Options options;
    options.quiet = true;  // parsing starts from the defaults, whatever was there
    // A successful parse must also clear an error left from before.
    std::string error = "stale";
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(options.language, "");
    EXPECT_EQ(options.dataDir, "");
    EXPECT_EQ(options.windowWidth, 960);
    EXPECT_EQ(options.windowHeight, 640);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_FALSE(options.quiet);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.screenshotPath, "");
    EXPECT_EQ(options.replayPath, "");
    // -1 means no level was asked for, since 0 is already the number of a game.
    EXPECT_EQ(options.levelGame, -1);
    EXPECT_EQ(options.levelNumber, 0);
    EXPECT_FALSE(options.help);
}

TEST(Options, GoodCommandLinesFillTheirFields) {
    using platform::Options;
    struct Case {
        std::vector<std::string> words;
        // Looks only at the fields its line is about; the defaults have their own test.
        std::function<bool(const Options&)> check;
    };
    // Among the rules held here: a value may follow "=" or stand as the next word, and only the
    // first "=" splits, so "--data-dir=a=b" gives "a=b". A repeated option takes its last value.
    // --help and --version end the parse, so a bad word after them is no error, while --quiet
    // before --help still counts. Level 99 passes, so the parser does not check it against the
    // number of levels a game has.
    const Case cases[] = {
        {{"--lang", "zh"}, [](const Options& o) { return o.language == "zh"; }},
        {{"--lang=en"}, [](const Options& o) { return o.language == "en"; }},
        {{"--data-dir", "/tmp/pt data"}, [](const Options& o) { return o.dataDir == "/tmp/pt data"; }},
        {{"--data-dir=a=b"}, [](const Options& o) { return o.dataDir == "a=b"; }},
        {{"--window", "1280x800"},
         [](const Options& o) { return o.windowWidth == 1280 && o.windowHeight == 800; }},
        {{"--window=480X320"},
         [](const Options& o) { return o.windowWidth == 480 && o.windowHeight == 320; }},
        {{"--window", "8192x8192"},
         [](const Options& o) { return o.windowWidth == 8192 && o.windowHeight == 8192; }},
        {{"--fullscreen", "--quiet"},
         [](const Options& o) { return o.fullscreen && o.quiet && !o.headless; }},
        {{"--headless", "--frames", "600", "--screenshot", "out.png", "--replay", "red_1.replay"},
         [](const Options& o) {
             return o.headless && o.frames == 600 && o.screenshotPath == "out.png" &&
                    o.replayPath == "red_1.replay";
         }},
        {{"--frames=1"}, [](const Options& o) { return o.frames == 1; }},
        {{"--level", "balance", "30"},
         [](const Options& o) { return o.levelGame == 0 && o.levelNumber == 30; }},
        {{"--level", "red", "7"}, [](const Options& o) { return o.levelGame == 1 && o.levelNumber == 7; }},
        {{"--level=light", "99"}, [](const Options& o) { return o.levelGame == 2 && o.levelNumber == 99; }},
        {{"--lang", "en", "--lang", "zh"}, [](const Options& o) { return o.language == "zh"; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--quiet", "--help", "--no-such-option"}, [](const Options& o) { return o.help && o.quiet; }},
        {{"--version"}, [](const Options& o) { return o.version && !o.help; }},
        {{"--version", "--bogus"}, [](const Options& o) { return o.version; }},
        {{"--window", "800x600"}, [](const Options& o) { return o.windowGiven; }},
        {{"--fullscreen"}, [](const Options& o) { return !o.windowGiven; }},
        {{"--autoplay", "red", "4"},
         [](const Options& o) {
             return o.autoplay && o.levelGame == 1 && o.levelNumber == 4 && o.replayPath.empty();
         }},
        {{"--autoplay=light", "12", "--headless", "--frames", "9"},
         [](const Options& o) {
             return o.autoplay && o.levelGame == 2 && o.levelNumber == 12 && o.frames == 9;
         }},
        {{"--level", "balance", "2"}, [](const Options& o) { return !o.autoplay; }},
        {{"--solutions-dir", "/tmp/solved"},
         [](const Options& o) { return o.solutionsDir == "/tmp/solved"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.words));
        // Fresh options for each line, so no field is left over from the case before.
        Options options;
        std::string error;
        // ASSERT, because the predicate means nothing on options from a failed parse.
        ASSERT_TRUE(parse(c.words, options, error)) << error;
        EXPECT_TRUE(c.check(options));
    }
}

TEST(Options, BadCommandLinesGiveAnErrorNamingTheOption) {
    struct Case {
        std::vector<std::string> words;
        // Text that must appear somewhere in the error: mostly the option's name, in some cases
        // the wording of the reason.
        const char* named;
    };
    // The near misses matter most. "--lang --quiet" must not take an option for a value, "12abc"
    // must not pass as 12, and 99999999999 does not fit a 32-bit int. "--frames 0" is refused
    // although 0 is the default. The window limit is 8192 on each side, so 960x8193 fails where
    // 8192x8192 passes. An empty word counts as a missing value, with a message of its own.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus=1"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--lang"}, "--lang"},
        {{"--lang", "fr"}, "--lang"},
        {{"--lang="}, "--lang"},
        {{"--lang", "--quiet"}, "--lang"},
        {{"--data-dir"}, "--data-dir"},
        {{"--window", "0x5"}, "--window"},
        {{"--window", "960"}, "--window"},
        {{"--window", "960x"}, "--window"},
        {{"--window", "x640"}, "--window"},
        {{"--window", "-960x640"}, "--window"},
        {{"--window", "960x640x2"}, "--window"},
        {{"--window", "99999x640"}, "--window"},
        {{"--window", "16384x16384"}, "1 to 8192 pixels"},
        {{"--window", "960x8193"}, "1 to 8192 pixels"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--replay="}, "--replay"},
        {{"--level", "red", "0"}, "--level"},
        {{"--level", "red", "x"}, "--level"},
        {{"--level", "red"}, "--level"},
        {{"--level", "chess", "3"}, "--level"},
        {{"--level"}, "--level"},
        {{"--quiet=yes"}, "--quiet"},
        {{"--headless", "--frames", "10", "extra"}, "extra"},
        {{"--version=2"}, "--version"},
        {{"--autoplay"}, "--autoplay"},
        {{"--autoplay", "red"}, "--autoplay"},
        {{"--autoplay", "go", "1"}, "--autoplay"},
        {{"--autoplay", "red", "0"}, "--autoplay"},
        {{"--autoplay", "red", "3", "--replay", "x.replay"}, "--autoplay"},
        {{"--solutions-dir"}, "--solutions-dir"},
        {{"--data-dir", ""}, "--data-dir: an empty value"},
        {{"--replay", ""}, "--replay: an empty value"},
        {{"--screenshot", ""}, "--screenshot: an empty value"},
        {{"--solutions-dir", ""}, "--solutions-dir: an empty value"},
        {{"--lang", ""}, "--lang: an empty value"},
        {{"--window", ""}, "--window: an empty value"},
        {{"--frames", ""}, "--frames: an empty value"},
        {{"--level", "", "3"}, "--level: an empty value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.words));
        platform::Options options;
        std::string error;
        EXPECT_FALSE(parse(c.words, options, error));
        // The whole error is printed if the text is not in it.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// An option added to the parser has to be added to this list by hand; the next test covers the
// other direction.
TEST(Options, UsageNamesEveryOption) {
    const std::string usage = platform::usageText();
    for (const char* option :
         {"--lang", "--data-dir", "--window", "--fullscreen", "--quiet", "--headless", "--frames",
          "--screenshot", "--replay", "--level", "--autoplay", "--solutions-dir", "--version", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The text brings its own line end, so a caller need not add one.
    EXPECT_EQ(usage.back(), '\n');
}

TEST(Options, EveryOptionTheUsageShowsIsOneTheParserKnows) {
    const std::string usage = platform::usageText();
    int shown = 0;
    // Two spaces and a dash mark an option in the text. The search goes on one character further,
    // so several options on a line are found if each has that mark.
    for (size_t at = usage.find("  -"); at != std::string::npos; at = usage.find("  -", at + 1)) {
        // For "  --lang en|zh" the name starts two characters after the match and ends at the next
        // space, which cuts out "--lang".
        const size_t end = usage.find_first_of(" ,\n", at + 2);
        const std::string option = usage.substr(at + 2, end - at - 2);
        SCOPED_TRACE(option);
        platform::Options options;
        std::string error;
        // The result is ignored on purpose: an option that needs a value fails here as well, but
        // with another message. Only "unknown option" counts against the usage text.
        parse({option}, options, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << error;
        ++shown;
    }
    // Without this the test would pass on a text in which the loop found no option.
    EXPECT_GT(shown, 0);
    // Help text lines start in one column, a synopsis too long for it stands on its own line.
    EXPECT_NE(usage.find("  --lang en|zh            language"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --level balance|red|light N\n                          start"), std::string::npos)
        << usage;
}

TEST(Options, VersionIsOneLineNamingTheGame) {
    const std::string version = platform::versionText();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(version.rfind("physics-trio ", 0), 0u) << version;
    // The first line break is also the last character, so there is exactly one line and it is
    // ended.
    EXPECT_EQ(version.find('\n'), version.size() - 1) << version;
}

}  // namespace
