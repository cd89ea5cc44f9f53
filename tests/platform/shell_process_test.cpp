// shell_process_test.cpp: the real physics-trio binary, started as a child process: its exit
// codes and messages, a headless run, and a real window under Xvfb, each writing a frame.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/backend/test_files.h"

// Starts the game binary as a child process and judges it from outside, by its exit code, the text
// it prints and the files it leaves. A test makes a TempDir, builds the child's variables with
// environment() and hands both to run(), which blocks until the child ends and returns a Result.
// Refused command lines share expectRefused(), and screenshots are decoded by readFrame(). Within
// one TempDir the children have to run one after another, because run() writes the same two
// capture files each time.
extern char** environ;

namespace {

// A child that could not be started also leaves exitCode at -1; err then holds run()'s own message
// instead of the child's output.
struct Result {
    int exitCode = -1;  ///< -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// search in the caller's checks, not as an error here.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The current environment with `set` entries ("NAME=value") replacing theirs and `unset` names
/// removed.
std::vector<std::string> environment(const std::vector<std::string>& set,
                                     const std::vector<std::string>& unset) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        // Cuts the name off before the first '=', so "HOME=/tmp/a=b" gives "HOME". Whole names are
        // compared below, so setting or unsetting DISPLAY leaves WAYLAND_DISPLAY alone.
        std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const auto& s : set) drop = drop || s.substr(0, s.find('=')) == name;
        for (const auto& u : unset) drop = drop || u == name;
        if (!drop) env.push_back(entry);
    }
    // The new entries go in after the filtering, so a name found in both lists ends up set:
    // `unset` removes only what was inherited.
    // AWindowOnADriverThatShowsNothingIsNoDisplayUnlessAskedFor relies on this for
    // SDL_VIDEODRIVER.
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

/// Runs `argv` (looked up on PATH) with `env`, standard output and error captured in `dir`.
Result run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
           const testing_files::TempDir& dir) {
    Result result;
    std::string outPath = dir.file("stdout.txt");
    std::string errPath = dir.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child only. Input comes from /dev/null, so a read sees the
    // end of file at once and cannot wait on the terminal of whoever runs the tests.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC empties what an earlier run in the same folder left, so tests that call run() in a
    // loop see just the latest child's text.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<char*> args;
    // The spawn call wants arrays of char* that end in a null pointer. The pointers borrow the
    // strings held by `argv` and `env`, which outlive the call, so nothing is copied.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // The call returns an error number, not -1 with errno. Any value but 0 means there is no
    // child, and waiting for one would be wrong, hence the early return.
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "cannot start " + argv[0];
        return result;
    }
    int status = 0;
    // waitpid fails when a signal interrupts it, so it is called again. There is no time limit:
    // the child has to end on its own, as --frames makes the game do.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // WEXITSTATUS has a meaning only after a normal exit. A child killed by a signal keeps -1,
    // which matches none of the codes the tests expect.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Read only after the wait, when the child can no longer add to its output.
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

struct Frame {
    int width = 0;
    int height = 0;
    size_t distinctColours = 0;
};

// On false `frame` is left untouched, and callers print IMG_GetError() for the reason. A blank
// picture is not a failure here: it gives true with distinctColours at 1.
bool readFrame(const std::string& path, Frame& frame) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    // Gives every pixel four bytes, whatever the PNG stores, so that one uint32_t below is exactly
    // one pixel. A palette or 24-bit picture would otherwise be miscounted.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return false;
    frame.width = rgba->w;
    frame.height = rgba->h;
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is the length of a row in bytes and may include padding, so the row start is
        // computed on a byte pointer. A row 960 pixels wide takes at least 3840 bytes.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
    }
    frame.distinctColours = colours.size();
    SDL_FreeSurface(rgba);
    return true;
}

const std::string kGame = PT_GAME_BINARY;

// lstat does not follow links, so a link that points nowhere still counts as existing.
bool pathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A headless run with `args` must exit 2 and say `reason` on standard error.
void expectRefused(const testing_files::TempDir& dir, const std::vector<std::string>& args,
                   const char* reason) {
    // The fixed part is a command line that would run: it has the frame count that --headless
    // requires. The refusal must therefore come from `args`, which are added at the end.
    std::vector<std::string> argv = {kGame, "--headless", "--frames", "1", "--data-dir", dir.file("data")};
    argv.insert(argv.end(), args.begin(), args.end());
    Result r = run(argv, environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    EXPECT_EQ(r.exitCode, 2) << reason;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
}

}  // namespace

TEST(ShellProcess, UnknownOptionPrintsUsageAndExitsTwo) {
    testing_files::TempDir dir;
    Result r = run({kGame, "--no-such-option"}, environment({}, {}), dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--no-such-option"), std::string::npos) << r.err;
    // The command line did not contain --headless, so the word can only come from the usage text.
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << "usage follows the error:\n" << r.err;
}

TEST(ShellProcess, AnEmptyValueIsABadValue) {
    testing_files::TempDir dir;
    // HOME points into the test folder: a run that took "" as the default folder would write there.
    const std::vector<std::string> env = environment(
        {"HOME=" + dir.file("home"), "XDG_DATA_HOME=" + dir.file("xdg")}, {"DISPLAY", "WAYLAND_DISPLAY"});
    for (const char* option : {"--data-dir", "--replay", "--screenshot"}) {
        SCOPED_TRACE(option);
        // The last argument is a real, empty string in the child's argument list. It is not the
        // same as leaving the value out.
        Result r = run({kGame, "--headless", "--frames", "2", option, ""}, env, dir);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(std::string(option) + ": an empty value"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
        // This is below the XDG_DATA_HOME set above, so a store made in the default folder would
        // be found here.
        EXPECT_FALSE(pathExists(dir.file("xdg/physics-trio/progress.db")));
    }
}

TEST(ShellProcess, HelpPrintsUsageAndExitsZero) {
    testing_files::TempDir dir;
    Result r = run({kGame, "--help"}, environment({}, {}), dir);
    EXPECT_EQ(r.exitCode, 0);
    // Help that was asked for goes to standard output; the usage text that follows an error goes
    // to standard error.
    EXPECT_NE(r.out.find("--data-dir"), std::string::npos) << r.out;
}

TEST(ShellProcess, BadReplaysAndLevelsAreRefusedWithTheReason) {
    testing_files::TempDir dir;
    std::string bad = dir.file("bad.replay");
    {
        std::ofstream out(bad);
        out << "0.5 down 1 100 100\n0.6 wiggle 1 100 100\n";
    }
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    const std::string fifo = dir.file("fifo.replay");
    // A plain open of a FIFO for reading blocks until a writer appears, and there is none. A game
    // that opened it that way would hang the test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = dir.file("huge.replay");
    // Creates the file empty and closes it at once, because truncate() needs a file that exists.
    std::ofstream{huge};
    // 16 << 20 is 16,777,216 bytes, so this is one byte over the limit. Growing a file this way
    // writes no data.
    ASSERT_EQ(truncate(huge.c_str(), (16 << 20) + 1), 0);
    // Each entry pairs extra arguments with words the error must hold. /dev/zero has no end, so it
    // must be refused by its type and not by reading it. The two levels are one past their ranges:
    // 31 for red and 21 for light.
    const Case cases[] = {
        {{"--replay", bad}, "line 2"},
        {{"--replay", dir.file("absent.replay")}, "absent.replay"},
        {{"--replay", "/dev/zero"}, "/dev/zero: not a regular file (a character device)"},
        {{"--replay", fifo}, "fifo.replay: not a regular file (a FIFO)"},
        {{"--replay", dir.path()}, "not a regular file (a folder)"},
        {{"--replay", huge}, "huge.replay: too large (more than 16 MB)"},
        {{"--level", "red", "31"}, "1 to 30"},
        {{"--level", "light", "21"}, "1 to 20"},
    };
    for (const Case& c : cases) expectRefused(dir, c.args, c.expected);
}

TEST(ShellProcess, LevelStartsOnTheGameAndAReplayDrivesIt) {
    testing_files::TempDir dir;
    std::string replay = dir.file("back.replay");
    {
        std::ofstream out(replay);
        out << "# leave the level with the Back key\n0.500 key back\n";
    }
    Result r = run({kGame, "--headless", "--frames", "60", "--data-dir", dir.file("data"), "--level", "light",
                    "3", "--replay", replay},
                   environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("starting on LIGHT_ level 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("LightPageLayer init"), std::string::npos) << "Back led to the level selection:\n"
                                                                    << r.err;
    // Searches the whole log, so the run must not pass through the menu on its way to the level,
    // nor end there after the key.
    EXPECT_EQ(r.err.find("MenuLayer"), std::string::npos);
}

TEST(ShellProcess, HeadlessNeedsAFrameCount) {
    testing_files::TempDir dir;
    Result r = run({kGame, "--headless"}, environment({}, {}), dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--frames"), std::string::npos) << r.err;
}

TEST(ShellProcess, NoDisplayGivesAClearMessageAndExitsThree) {
    testing_files::TempDir dir;
    // The driver is fixed to x11 while DISPLAY is removed, so SDL has no server to connect to and
    // cannot fall back on another driver. The exit code 3 keeps this apart from a bad command
    // line, which gives 2.
    Result r = run(
        {kGame, "--data-dir", dir.file("data"), "--frames", "1"},
        environment({"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The child is a shell that sets the limit and then becomes the game through exec, so the limit is
// inherited and the exit code is the game's own. After `sh -c SCRIPT` the next argument is $0 and
// the others are "$@", which passes the command line on unchanged. The limit also covers the
// captured stderr.txt, so the messages searched for must fit in it.
TEST(ShellProcess, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    testing_files::TempDir dir;
    const std::string data = dir.file("data");
    // ulimit -f 4: no file of the child may grow past 4 KB, less than a store's first save.
    Result r = run({"sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", kGame, "--headless", "--frames", "3",
                    "--data-dir", data, "--level", "red", "2"},
                   environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    // The default action of SIGXFSZ kills the process, which would show here as -1.
    EXPECT_EQ(r.exitCode, 0) << "no SIGXFSZ:\n" << r.err;
    EXPECT_NE(r.err.find("store: could not save"), std::string::npos) << r.err;
    // A failed save has to clear up after itself: neither the half-made store nor its journal may
    // stay in the data folder.
    EXPECT_FALSE(pathExists(data + "/progress.db.new"));
    EXPECT_FALSE(pathExists(data + "/progress.db.new-journal"));

    // Without the limit the next run saves.
    r = run({kGame, "--headless", "--frames", "3", "--data-dir", data, "--level", "red", "2"},
            environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("store: could not save"), std::string::npos) << r.err;
    // This run uses the same folder, so it also shows that the failed save left nothing behind
    // that stops a later one.
    EXPECT_TRUE(pathExists(data + "/progress.db"));
}

// The first case names no video driver and has no display, so the game must give up with 3. The
// other two name a driver that shows nothing, and that explicit choice is accepted. An inherited
// SDL_VIDEODRIVER is removed, since it would count as a choice in the first case.
TEST(ShellProcess, AWindowOnADriverThatShowsNothingIsNoDisplayUnlessAskedFor) {
    testing_files::TempDir dir;
    struct Case {
        std::vector<std::string> set;
        int exitCode;
    };
    // --frames bounds a run that would otherwise stay open, invisible, for good.
    const Case cases[] = {
        {{"SDL_AUDIODRIVER=dummy"}, 3},
        {{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"}, 0},
        {{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.back());
        Result r = run({kGame, "--data-dir", dir.file("data"), "--frames", "5"},
                       environment(c.set, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 3) {
            EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        }
    }
}

TEST(ShellProcess, HeadlessRunWritesTheLastFrame) {
    testing_files::TempDir dir;
    std::string png = dir.file("headless.png");
    Result r =
        run({kGame, "--headless", "--frames", "5", "--screenshot", png, "--data-dir", dir.file("data")},
            environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Frame frame;
    ASSERT_TRUE(readFrame(png, frame)) << IMG_GetError();
    // No --window is given and the data folder is new, so this is the default size, not a
    // remembered one.
    EXPECT_EQ(frame.width, 960);
    EXPECT_EQ(frame.height, 640);
    EXPECT_GT(frame.distinctColours, 1u) << "the frame is blank";
}

TEST(ShellProcess, WindowUnderXvfbDrawsANonBlankFrame) {
    testing_files::TempDir dir;
    std::string png = dir.file("window.png");
    // xvfb-run starts a virtual display, -a picking a free server number, and sets DISPLAY for the
    // game. Together with the x11 driver and the removed WAYLAND_DISPLAY this keeps the window off
    // a real desktop.
    Result r = run({"xvfb-run", "-a", "-s", "-screen 0 1280x800x24", kGame, "--frames", "20", "--screenshot",
                    png, "--data-dir", dir.file("data")},
                   environment({"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"}, {"WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window: "), std::string::npos) << r.err;
    Frame frame;
    ASSERT_TRUE(readFrame(png, frame)) << IMG_GetError();
    EXPECT_EQ(frame.width, 960);
    EXPECT_EQ(frame.height, 640);
    EXPECT_GT(frame.distinctColours, 1u) << "the frame is blank";
}

TEST(ShellProcess, AWindowLargerThanTheDisplayOpensAtTheDisplaysSizeAndIsRememberedSo) {
    testing_files::TempDir dir;
    Result r = run({"xvfb-run", "-a", "-s", "-screen 0 1280x800x24", kGame, "--frames", "3", "--window",
                    "8000x6000", "--data-dir", dir.file("data")},
                   environment({"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"}, {"WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("window: 8000 x 6000 does not fit the display (1280 x 800); opening 1280 x 800"),
              std::string::npos)
        << r.err;
    // The file must hold the size that was opened, not the 8000 x 6000 asked for. The line breaks
    // in the searches rule out longer numbers such as 12800.
    const std::string remembered = readFile(dir.file("data/window.txt"));
    EXPECT_NE(remembered.find("width 1280\n"), std::string::npos) << remembered;
    EXPECT_NE(remembered.find("height 800\n"), std::string::npos) << remembered;
}

TEST(ShellProcess, VersionPrintsOneLineAndExitsZero) {
    testing_files::TempDir dir;
    Result r = run({kGame, "--version"}, environment({}, {}), dir);
    EXPECT_EQ(r.exitCode, 0);
    // rfind with position 0 tests only the start of the text, so this means "begins with".
    EXPECT_EQ(r.out.rfind("physics-trio ", 0), 0u) << r.out;
    // The first line break is also the last character, so there is exactly one line. Empty output
    // would pass this check, as both sides become npos, but the check above fails for it.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
}

TEST(ShellProcess, AutoplayRefusesASolutionThatIsNoRegularFile) {
    testing_files::TempDir dir;
    mkdir(dir.file("solutions").c_str(), 0755);
    mkdir(dir.file("solutions/red").c_str(), 0755);
    // The level number is padded to two digits, so level 2 is looked up as level_02.txt. As with a
    // replay, a plain open of this FIFO would wait for a writer.
    ASSERT_EQ(mkfifo(dir.file("solutions/red/level_02.txt").c_str(), 0644), 0);
    mkdir(dir.file("solutions/red/level_03.txt").c_str(), 0755);
    const std::pair<const char*, const char*> cases[] = {{"2", "(a FIFO)"}, {"3", "(a folder)"}};
    for (auto [level, reason] : cases) {
        expectRefused(dir, {"--solutions-dir", dir.file("solutions"), "--autoplay", "red", level}, reason);
    }
}

TEST(ShellProcess, AutoplayPlaysTheLevelsStoredSolution) {
    testing_files::TempDir dir;
    mkdir(dir.file("solutions").c_str(), 0755);
    mkdir(dir.file("solutions/light").c_str(), 0755);
    {
        // A hand-written "solution" that leaves the level: proof the file was played.
        std::ofstream out(dir.file("solutions/light/level_03.txt"));
        out << "# leave with the Back key\n0.500 key back\n";
    }
    Result r = run({kGame, "--headless", "--frames", "60", "--data-dir", dir.file("data"), "--solutions-dir",
                    dir.file("solutions"), "--autoplay", "light", "3"},
                   environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The file has two lines but one event, as the comment line is not counted.
    EXPECT_NE(r.err.find("autoplay: 1 events from " + dir.file("solutions/light/level_03.txt")),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("starting on LIGHT_ level 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("LightPageLayer init"), std::string::npos) << "the solution's key was played:\n"
                                                                    << r.err;
}

TEST(ShellProcess, AutoplayWithoutASolutionSaysWhichFileIsMissing) {
    testing_files::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // With no such folder the message has to name the file or the level it looked for. The last
    // case gives no folder, and its level is refused by range.
    const Case cases[] = {
        {{"--solutions-dir", dir.file("none"), "--autoplay", "red", "4"}, "red/level_04.txt"},
        {{"--solutions-dir", dir.file("none"), "--autoplay", "balance", "12"}, "balance level 12"},
        {{"--autoplay", "red", "31"}, "1 to 30"},
    };
    for (const Case& c : cases) expectRefused(dir, c.args, c.expected);
}

TEST(ShellProcess, AScreenshotIsTakenOfTheScreenAReplayReached) {
    testing_files::TempDir dir;
    std::string replay = dir.file("keys.replay");
    {
        // Keyboard only: show the focus on Play, press it, then press the card shown.
        std::ofstream out(replay);
        out << "0.100 key next\n0.200 key enter\n0.400 key enter\n";
    }
    std::string png = dir.file("levels.png");
    Result r = run({kGame, "--headless", "--frames", "40", "--data-dir", dir.file("data"), "--replay", replay,
                    "--screenshot", png},
                   environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Shows that the keys led to another screen before the picture was taken; the colour count
    // alone would pass for any screen that is not blank.
    EXPECT_NE(r.err.find("BalancePageLayer init"), std::string::npos) << r.err;
    Frame frame;
    ASSERT_TRUE(readFrame(png, frame)) << IMG_GetError();
    EXPECT_GT(frame.distinctColours, 1u);
}

TEST(ShellProcess, TheWindowSizeIsRememberedForTheNextRun) {
    testing_files::TempDir dir;
    // Every call starts its own virtual display but shares the data folder, so window.txt is all
    // that carries the size from the first run to the second.
    auto window = [&](std::vector<std::string> extra) {
        std::vector<std::string> argv = {"xvfb-run", "-a", "-s",         "-screen 0 1280x800x24", kGame,
                                         "--frames", "3",  "--data-dir", dir.file("data")};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return run(argv, environment({"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"}, {"WAYLAND_DISPLAY"}),
                   dir);
    };
    Result first = window({"--window", "720x480"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(readFile(dir.file("data/window.txt")).find("width 720"), std::string::npos);
    Result second = window({});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.err.find("window: 720 x 480"), std::string::npos) << second.err;
}

TEST(ShellProcess, ThePictureSetFollowsTheSurfaceAtStartAndWhenTheWindowIsResized) {
    // The 4x pictures above 2.5 pixels per point: 1920 x 1280 is 4, 960 x 640 is 2. Only a change
    // of set is logged, so a run that stays at 2x says nothing about picture sets.
    struct Case {
        const char* name;
        bool window;
        const char* size;
        // Two numbers with a space, because they are pasted in as the two arguments of xdotool's
        // windowsize; `size` has the form --window takes.
        const char* resizeTo;  // nullptr: not resized
        std::vector<const char*> changes;
        int shotWidth;
    };
    const Case cases[] = {
        {"headless, small", false, "960x640", nullptr, {}, 960},
        {"headless, large", false, "1920x1280", nullptr, {"the 4x set for 4.00"}, 1920},
        {"window, small", true, "960x640", nullptr, {}, 960},
        {"window, grown", true, "960x640", "1920 1280", {"the 4x set for 4.00"}, 1920},
        {"window, shrunk", true, "1920x1280", "960 640", {"the 4x set for 4.00", "the 2x set for 2.00"}, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_files::TempDir dir;
        const std::string png = dir.file("shot.png");
        // The shell splits this string into words and nothing in it is quoted, so the paths must
        // not contain spaces.
        const std::string game = kGame + " --frames 90 --window " + c.size + " --screenshot " + png +
                                 " --data-dir " + dir.file("data");
        Result r;
        if (!c.window) {
            r = run({"sh", "-c", game + " --headless"}, environment({}, {"DISPLAY", "WAYLAND_DISPLAY"}), dir);
        } else {
            // Without a window manager the resize reaches the game as soon as xdotool asks.
            std::string script = game + " & ";
            if (c.resizeTo)
                script += std::string("xdotool search --sync --name 'Physics Trio' windowsize --sync ") +
                          c.resizeTo + "; ";
            // $! is still the game, since xdotool runs in the foreground. Waiting for it makes the
            // script end with the game's exit code.
            script += "wait $!";
            r = run({"xvfb-run", "-a", "-s", "-screen 0 2000x1400x24", "sh", "-c", script},
                    environment({"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"}, {"WAYLAND_DISPLAY"}), dir);
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        size_t from = 0;
        for (const char* change : c.changes) {
            // Each search starts where the last match was found, so the changes must appear in the
            // listed order: for the shrunk window 4x first, then 2x.
            from = r.err.find(std::string("pictures: ") + change, from);
            ASSERT_NE(from, std::string::npos) << change << "\n" << r.err;
        }
        size_t seen = 0;
        // Counts all the change lines, so an extra switch fails the test too. Where `changes` is
        // empty the count must be 0.
        for (size_t at = r.err.find("pictures: the "); at != std::string::npos;
             at = r.err.find("pictures: the ", at + 1)) {
            ++seen;
        }
        EXPECT_EQ(seen, c.changes.size()) << r.err;
        Frame frame;
        ASSERT_TRUE(readFrame(png, frame)) << IMG_GetError();
        // The picture has the size of the surface at the end of the run, so the shrunk window
        // gives 960 although it opened at 1920.
        EXPECT_EQ(frame.width, c.shotWidth);
        EXPECT_GT(frame.distinctColours, 1u);
    }
}
