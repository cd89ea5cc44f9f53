// Where the game looks for its assets and stored solutions: beside the binary (the build tree),
// under the install prefix seen from the binary (an installed or unpacked package), then the
// build's own folder.
#include "platform/data_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/backend/test_files.h"

// Checks how data folders are found: dataCandidates() lists the places in order of preference,
// firstExistingDir() picks from that list, and the solution helpers build file names beneath the
// folder. The list is made from strings alone; the disk matters only when a folder is picked.
TEST(DataPaths, CandidatesGoFromBesideTheBinaryToTheBuildFolder) {
    EXPECT_EQ(platform::dataCandidates("/opt/pt/bin", "../share/physics-trio", "assets", "/build/assets"),
              (std::vector<std::string>{"/opt/pt/bin/assets", "/opt/pt/bin/../share/physics-trio/assets",
                                        "/build/assets"}));
    // With no binary folder known, both places that hang on it drop out.
    EXPECT_EQ(platform::dataCandidates("", "../share/physics-trio", "assets", "/build/assets"),
              (std::vector<std::string>{"/build/assets"}));
    // An empty prefix or build folder leaves out its own entry only.
    EXPECT_EQ(platform::dataCandidates("/usr/games", "", "solutions", ""),
              (std::vector<std::string>{"/usr/games/solutions"}));
}

TEST(DataPaths, TheFirstExistingFolderWinsAndIsWrittenPlainly) {
    testing_files::TempDir dir;
    // mkdir makes one level at a time, so parents come first.
    mkdir(dir.file("usr").c_str(), 0755);
    mkdir(dir.file("usr/bin").c_str(), 0755);
    mkdir(dir.file("usr/share").c_str(), 0755);
    mkdir(dir.file("usr/share/physics-trio").c_str(), 0755);
    mkdir(dir.file("usr/share/physics-trio/assets").c_str(), 0755);
    const auto installed =
        platform::dataCandidates(dir.file("usr/bin"), "../share/physics-trio", "assets", "/nowhere");
    // The candidate holds "usr/bin/../share"; the answer has the ".." resolved.
    EXPECT_EQ(platform::firstExistingDir(installed), dir.file("usr/share/physics-trio/assets"));
    mkdir(dir.file("usr/bin/assets").c_str(), 0755);
    // The same list now gives another answer, as existence is looked up on each call.
    EXPECT_EQ(platform::firstExistingDir(installed), dir.file("usr/bin/assets"))
        << "the build tree's layout first";
    EXPECT_EQ(platform::firstExistingDir({"/nowhere/a", "/nowhere/b"}), "/nowhere/b")
        << "none: the last, for the message";
}

TEST(DataPaths, SolutionFilesAreNamedByGameAndTwoDigitLevel) {
    EXPECT_EQ(platform::solutionPath("/s", 0, 1), "/s/balance/level_01.txt");
    EXPECT_EQ(platform::solutionPath("/s", 1, 30), "/s/red/level_30.txt");
    EXPECT_EQ(platform::solutionPath("/s", 2, 7), "/s/light/level_07.txt");
    // A folder that is named outright comes back unchanged.
    EXPECT_EQ(platform::findSolutionsDir("/mine"), "/mine");
}
