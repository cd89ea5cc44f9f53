// The generator draws the same bytes on every run, and its sounds start and loop cleanly.
#include "art/sounds.h"
#include "tests/art/file_checks.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

// Runs the art generator as a child process into a fresh temporary folder and compares each file
// its manifest lists, and the manifest itself, with the asset folder. The other tests call the
// sound synthesis directly and examine the samples, first where the music wraps round and then at
// the ends and peaks of the short effects.
extern char** environ;

namespace art_test {
namespace {

int runGenerator(const std::string& dir) {
    const char* args[] = {PT_ART_GENERATOR, dir.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn reports failure by its return value; the argument list must end in null, and
    // environ passes this process's environment on.
    if (posix_spawn(&pid, PT_ART_GENERATOR, nullptr, nullptr, const_cast<char* const*>(args), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, so the caller's comparison with 0
    // catches that too.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/art_generator_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    ASSERT_EQ(runGenerator(dir), 0);
    std::ifstream manifest(dir + "/manifest.txt");
    std::string line;
    int compared = 0;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find(' '));
        const auto fresh = readBytes(dir + "/" + name);
        // Two unreadable files would both be empty and compare equal, so emptiness is checked on
        // its own.
        EXPECT_FALSE(fresh.empty()) << name;
        EXPECT_EQ(fresh, readBytes(assetPath(name))) << name << " differs between two runs";
        std::remove((dir + "/" + name).c_str());
        ++compared;
    }
    EXPECT_EQ(readBytes(dir + "/manifest.txt"), readBytes(assetPath("manifest.txt")));
    std::remove((dir + "/manifest.txt").c_str());
    // rmdir takes only an empty folder, which is why the files are removed one by one before it.
    rmdir(dir.c_str());
    EXPECT_GT(compared, 200);
}

double largestStep(const art::Samples& s) {
    double m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(double(s[i]) - s[i - 1]));
    return m;
}

TEST(Generator, MusicLoopsWithoutAStep) {
    const art::Samples music = art::synthMusicLoop();
    ASSERT_GE(music.size(), size_t(30 * art::kSampleRate));
    // Going from the last sample back to the first must be no bigger a jump than the music
    // makes anywhere else, and the loop point is quiet.
    const double wrap = std::fabs(double(music.front()) - music.back());
    // The bound is half the largest step: if neighbouring samples differ by 0.2 at most, the wrap
    // may be no more than 0.1.
    EXPECT_LE(wrap, largestStep(music) * 0.5);
    double nearLoop = 0;
    // Looks at 441 samples from each end; the length check above keeps both indexes in range.
    for (size_t i = 0; i < 441; ++i) {
        nearLoop =
            std::max({nearLoop, std::fabs(double(music[i])), std::fabs(double(music[music.size() - 1 - i]))});
    }
    EXPECT_LT(nearLoop, 0.25);
}

TEST(Generator, EffectsStartAndEndInSilence) {
    for (const art::Samples& s : {art::synthClick(), art::synthWinJingle(), art::synthFailJingle()}) {
        ASSERT_FALSE(s.empty());
        EXPECT_LT(std::fabs(s.front()), 0.02) << "a pop at the start";
        EXPECT_LT(std::fabs(s.back()), 0.02) << "a pop at the end";
        double peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(double(v)));
        EXPECT_GT(peak, 0.3) << "too quiet";
        EXPECT_LE(peak, 1.0) << "clipped";
    }
}

}  // namespace
}  // namespace art_test
