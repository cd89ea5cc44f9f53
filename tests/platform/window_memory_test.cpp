// The window's size and full-screen state between runs: the file, and how the command line
// overrides it.
#include "platform/window_memory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <vector>

#include <string>
#include "engine/log.h"

#include "tests/backend/test_files.h"

using platform::WindowState;

// Writes each state as text and parses it back, which ties the two functions to one format without
// fixing what the text looks like.
TEST(WindowMemory, TextReadsBackWhatWasWritten) {
    const WindowState cases[] = {{960, 640, false}, {1920, 1080, true}, {241, 161, false}};
    for (const WindowState& state : cases) {
        // Starts from values that differ from the case in every field, so a field the parser
        // failed to set would be noticed.
        WindowState read{1, 1, !state.fullscreen};
        ASSERT_TRUE(platform::parseWindowState(platform::formatWindowState(state), read));
        EXPECT_EQ(read.width, state.width);
        EXPECT_EQ(read.height, state.height);
        EXPECT_EQ(read.fullscreen, state.fullscreen);
    }
}

TEST(WindowMemory, BadLinesAreSkippedAndTheRestIsRead) {
    struct Case {
        const char* text;
        bool good;
        WindowState expected;
    };
    // `good` turns false when a line is bad, but the other lines still count: "width -5" leaves
    // the width at 960 while the height becomes 700. An unknown name such as `colour`, a comment
    // and an empty text are not bad. 8192 by 8192 is accepted, whereas 16384 by 16384 leaves both
    // sides at their defaults.
    const Case cases[] = {
        {"width 1200\nheight 700\nfullscreen 1\n", true, {1200, 700, true}},
        {"# a comment\n\nheight 500\n", true, {960, 500, false}},
        {"width -5\nheight 700\n", false, {960, 700, false}},
        {"width 99999\nheight 700\n", false, {960, 700, false}},
        {"width 16384\nheight 16384\n", false, {960, 640, false}},
        {"width 8192\nheight 8192\n", true, {8192, 8192, false}},
        {"width 12ab\nfullscreen yes\nheight 300\n", false, {960, 300, false}},
        {"width 800 600\n", false, {960, 640, false}},
        {"colour blue\nwidth 1000\n", true, {1000, 640, false}},
        {"", true, {960, 640, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WindowState read;
        EXPECT_EQ(platform::parseWindowState(c.text, read), c.good);
        EXPECT_EQ(read.width, c.expected.width);
        EXPECT_EQ(read.height, c.expected.height);
        EXPECT_EQ(read.fullscreen, c.expected.fullscreen);
    }
}

TEST(WindowMemory, SavedStateComesBackAndAMissingFileGivesTheDefaults) {
    testing_files::TempDir dir;
    // Neither `new` nor `data` below it has been made yet, so the save further down has to create
    // both folders.
    const std::string path = platform::windowStatePath(dir.file("new/data"));
    EXPECT_EQ(path, dir.file("new/data") + "/window.txt");
    WindowState missing = platform::loadWindowState(path);
    EXPECT_EQ(missing.width, 960);
    EXPECT_FALSE(missing.fullscreen);
    ASSERT_TRUE(platform::saveWindowState(path, WindowState{1280, 720, true})) << "makes the data folder";
    WindowState read = platform::loadWindowState(path);
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 720);
    EXPECT_TRUE(read.fullscreen);
    std::ifstream leftover(path + ".tmp");
    EXPECT_FALSE(leftover.good()) << "the temporary file was renamed";
    EXPECT_EQ(platform::windowStatePath(""), "") << "no data folder, no file";
    EXPECT_FALSE(platform::saveWindowState("", read));
}

TEST(WindowMemory, TheCommandLineOverridesWhatWasRemembered) {
    struct Case {
        bool windowGiven;
        bool fullscreenGiven;
        WindowState remembered;
        WindowState expected;
    };
    // With neither option the remembered state is used as it is. A size alone also ends a
    // remembered full screen, while full screen alone keeps the remembered 1300 x 800.
    const Case cases[] = {
        {false, false, {1300, 800, false}, {1300, 800, false}},
        {false, false, {1300, 800, true}, {1300, 800, true}},
        {true, false, {1300, 800, true}, {640, 480, false}},  // a size asks for a window
        {true, true, {1300, 800, false}, {640, 480, true}},
        {false, true, {1300, 800, false}, {1300, 800, true}},
    };
    for (const Case& c : cases) {
        platform::Options options;
        options.windowGiven = c.windowGiven;
        // Without --window the options keep their own default size, which must not replace the
        // remembered one.
        if (c.windowGiven) {
            options.windowWidth = 640;
            options.windowHeight = 480;
        }
        options.fullscreen = c.fullscreenGiven;
        const WindowState chosen = platform::chooseWindow(options, c.remembered);
        EXPECT_EQ(chosen.width, c.expected.width);
        EXPECT_EQ(chosen.height, c.expected.height);
        EXPECT_EQ(chosen.fullscreen, c.expected.fullscreen);
    }
}

TEST(WindowMemory, AFileThatIsNoSmallRegularFileGivesTheDefaultsWithOneLine) {
    testing_files::TempDir dir;
    const std::string fifo = dir.file("fifo.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string big = dir.file("big.txt");
    {
        std::ofstream out(big);
        // 22 bytes of valid lines, 5000 of filler and a line break make 5023, over the limit of
        // 4096. As the defaults are expected, the file must be refused whole and its good first
        // lines ignored.
        out << "width 1200\nheight 700\n" << std::string(5000, '#') << "\n";
    }
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "(a FIFO)"}, {dir.path(), "(a folder)"}, {big, "more than 4 KB"}};
    std::vector<std::string> lines;
    eng::setLogQuiet(true);
    // The sink refers to the local `lines`, so it must not stay installed once that vector is
    // gone.
    eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        // Emptied for each file, so that the count below means one line per refused file and not a
        // running total.
        lines.clear();
        const WindowState read = platform::loadWindowState(path);
        EXPECT_EQ(read.width, 960);
        EXPECT_EQ(read.height, 640);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(reason), std::string::npos) << lines[0];
    }
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
}

TEST(WindowMemory, SavingNeverWritesThroughALinkPlantedAsTheTemporaryFile) {
    testing_files::TempDir dir;
    const std::string outside = dir.file("outside.txt");
    {
        std::ofstream out(outside);
        out << "a file of the player's, outside the data folder\n";
    }
    mkdir(dir.file("data").c_str(), 0755);
    const std::string path = platform::windowStatePath(dir.file("data"));
    struct Case {
        const char* name;
        std::string target;
    };
    // The two links would fail in different ways. Writing through the first would overwrite a file
    // that exists; writing through the second would create nowhere.txt.
    const Case cases[] = {{"a link to a file", outside}, {"a link to nowhere", dir.file("nowhere.txt")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // symlink() fails if the name is taken, so the second round also depends on the first save
        // having removed its temporary name.
        ASSERT_EQ(symlink(c.target.c_str(), (path + ".tmp").c_str()), 0);
        ASSERT_TRUE(platform::saveWindowState(path, WindowState{1111, 777, false}));
        std::ifstream in(outside);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, "a file of the player's, outside the data folder\n");
        struct stat info;
        EXPECT_NE(lstat(dir.file("nowhere.txt").c_str(), &info), 0) << "nothing made at the link's target";
        EXPECT_NE(lstat((path + ".tmp").c_str(), &info), 0) << "the temporary name is gone after the rename";
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        // Renaming the link itself into place would leave window.txt as a link. lstat looks at the
        // name itself, so only a real file passes.
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(platform::loadWindowState(path).width, 1111);
    }
}
