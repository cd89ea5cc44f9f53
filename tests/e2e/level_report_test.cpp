// The level report's Light and Balance sections: what their solvers measured, as written beside
// the stored solutions, with a row for every level that has a stored solution. (The Red section
// is replayed against its stored solutions by the Red report test.)
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/figures_facts.h"

namespace {

// A file that cannot be opened comes back as an empty string, not as an error, so the caller has
// to check for empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(LevelReport, LightAndBalanceSectionsShowWhatTheirSolversMeasured) {
    struct Case {
        const char* title;
        const char* game;
        int levels;
        bool (*read)(const std::string&, tools::FiguresSection&, std::string&);
    };
    // The level counts are written by hand here, so a game that gains a level needs its number
    // raised or the row count check below fails.
    const Case cases[] = {{"Light", "light", 20, tools::readLightFigures},
                          {"Balance", "balance", 30, tools::readBalanceFigures}};
    const std::string report = readFile(std::string(PT_SOURCE_DIR) + "/docs/levels.md");
    ASSERT_FALSE(report.empty()) << "docs/levels.md is missing: run level_report";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string dir = std::string(PT_SOURCE_DIR) + "/levels/solutions/" + c.game;
        tools::FiguresSection section;
        std::string error;
        ASSERT_TRUE(c.read(dir + "/figures.txt", section, error)) << error;
        ASSERT_EQ(static_cast<int>(section.facts.size()), c.levels) << "a row for every level";
        for (size_t i = 0; i < section.facts.size(); ++i) {
            const tools::LevelFacts& f = section.facts[i];
            // Rows must stand in level order from 1. Together with the row count this rules out
            // gaps and duplicates.
            EXPECT_EQ(f.level, static_cast<int>(i) + 1);
            EXPECT_TRUE(f.won) << "level " << f.level;
            EXPECT_FALSE(f.idea.empty()) << "level " << f.level << " says its idea";
            char name[32];
            // Two digits with a leading zero, so level 7 looks for /level_07.txt.
            std::snprintf(name, sizeof name, "/level_%02d.txt", f.level);
            EXPECT_TRUE(exists(dir + name)) << "level " << f.level << " has a stored solution";
        }
        // The line breaks on both sides make this match a whole heading line, not a longer heading
        // that begins with the same title.
        const size_t at = report.find(std::string("\n## ") + c.title + "\n");
        ASSERT_NE(at, std::string::npos) << "the report has a " << c.title << " section";
        // The search starts at the heading, so an equal table further up does not count. The
        // formatted text must appear character for character, so a change in figures or in
        // formatting means writing the report again.
        EXPECT_NE(report.find(tools::formatFigures(section), at), std::string::npos)
            << "the report's table is out of date: run level_report";
    }
}

TEST(LevelReport, AFiguresFileThatCannotBeReadSaysWhere) {
    const std::string path = ::testing::TempDir() + "/figures_bad.txt";
    struct Case {
        const char* text;
        const char* expected;
        bool light;
    };
    const Case cases[] = {
        {"1 | 2 | 3.0\n", "line 1", true},
        {"# only comments\n", "no levels", true},
        {"1 6 9 18.7 3 8-8 1.02 no 0/22 5/8 idea\n", "line 1", false},
        {"1 6 9\n", "line 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the reader opens it. Each case overwrites the one before.
        std::ofstream(path) << c.text;
        // Both are fresh for each case, so a message left by an earlier case cannot satisfy the
        // check.
        tools::FiguresSection section;
        std::string error;
        const bool ok = c.light ? tools::readLightFigures(path, section, error)
                                : tools::readBalanceFigures(path, section, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    tools::FiguresSection section;
    std::string error;
    EXPECT_FALSE(tools::readLightFigures(path + ".missing", section, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}
