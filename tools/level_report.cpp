// level_report.cpp: writes docs/levels.md, one section per game with a table of every level
// measured from its stored solution and the solver's measures, and one difficulty picture per game
// (docs/levels_red.png). A test replays the stored solutions against the written table.
// Usage: level_report [--docs DIR]
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tools/difficulty_plot.h"
#include "tools/level_facts.h"

namespace {

struct Section {
    const char* title;    ///< the section's heading, also what the test finds it by
    const char* picture;  ///< file name beside levels.md
    std::function<std::vector<tools::LevelFacts>()> measure;
};

}  // namespace

int main(int argc, char** argv) {
    std::string docs = std::string(PT_SOURCE_DIR) + "/docs";
    eng::setLogQuiet(true);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--docs" && i + 1 < argc) {
            docs = argv[++i];
        } else {
            std::fprintf(stderr, "usage: level_report [--docs DIR]\n");
            return 2;
        }
    }
    const std::vector<Section> sections = {
        {"Red", "levels_red.png", [] { return tools::measureRed(PT_SOURCE_DIR, tools::Measure::Full); }},
    };
    std::string md =
        "# Levels\n\n"
        "Written by `level_report` (tools/level_report.cpp) from the stored solutions in levels/solutions/ "
        "and the\n"
        "solver's measures; the tests replay every stored solution against these tables.\n\n"
        "- **taps**, **won after**, **stars**: the stored solution replayed through the game.\n"
        "- **random plans won**: of 400 plans of as many taps on distinct removable pieces in a random "
        "order,\n"
        "  the first after 0.25-2 s and each next 0.2-2 s later, how many win.\n"
        "- **narrowest window**: of every tap of the stored solution, the narrowest stretch of time (on a\n"
        "  0.05 s grid, the other taps kept) in which it still wins; `+` when the scan of 3 s each way ran "
        "out.\n"
        "- **jitter wins**: of 8 seeded variants of the stored solution with every tap moved by up to 2 "
        "points\n"
        "  and 0.1 s, how many win.\n";
    int failures = 0;
    for (const Section& s : sections) {
        std::printf("measuring %s levels\n", s.title);
        std::fflush(stdout);
        const std::vector<tools::LevelFacts> facts = s.measure();
        for (const tools::LevelFacts& f : facts) failures += !f.won;
        md += std::string("\n## ") + s.title + "\n\n![" + s.title + " difficulty by level](" + s.picture +
              ")\n\n";
        md += tools::formatTable(facts);
        if (!tools::drawDifficulty(facts, std::string(s.title) + ": difficulty by level",
                                   docs + "/" + s.picture)) {
            std::fprintf(stderr, "level_report: cannot write %s/%s\n", docs.c_str(), s.picture);
            ++failures;
        }
    }
    std::ofstream out(docs + "/levels.md");
    out << md;
    if (!out) {
        std::fprintf(stderr, "level_report: cannot write %s/levels.md\n", docs.c_str());
        return 1;
    }
    std::printf("wrote %s/levels.md\n", docs.c_str());
    return failures == 0 ? 0 : 1;
}
