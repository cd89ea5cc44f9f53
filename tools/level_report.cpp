// level_report.cpp: writes docs/levels.md, one section per game with a table of every level
// measured from its stored solution and the solver's measures, and one difficulty picture per game
// (docs/levels_red.png). A test replays the stored solutions against the written table.
// Usage: level_report [--docs DIR] [--keep-red]
//   --keep-red: the Red section (minutes of searching) is kept as the report has it; Light and
//   Balance are written anew from their solvers' figures files.
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tools/difficulty_plot.h"
#include "tools/figures_facts.h"
#include "tools/level_facts.h"

namespace {

// Builds the whole report as one string, section by section, and draws each measured or read
// section's picture beside it. Red is measured here by replay and search, or copied from the
// previous report; the other games are read from figures their solvers wrote. Lost levels,
// unreadable figures and pictures that cannot be written are counted in one shared total and do
// not stop the run. The report is written once at the end, and the total decides the exit code.
struct Section {
    const char* title;    ///< the section's heading, also what the test finds it by
    const char* picture;  ///< file name beside levels.md
    std::function<std::vector<tools::LevelFacts>()> measure;
};

}  // namespace

// Returns 0 when the report is written and nothing failed, 1 when a level was not won or something
// could not be read or written, and 2 for a bad command line.
int main(int argc, char** argv) {
    std::string docs = std::string(PT_SOURCE_DIR) + "/docs";
    bool keepRed = false;
    eng::setLogQuiet(true);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // "--docs" as the last argument has no value to take, so it falls through to the usage
        // message.
        if (arg == "--docs" && i + 1 < argc) {
            docs = argv[++i];
        } else if (arg == "--keep-red") {
            keepRed = true;
        } else {
            std::fprintf(stderr, "usage: level_report [--docs DIR] [--keep-red]\n");
            return 2;
        }
    }
    std::string previous;
    // The old report is read up front, because opening the output later truncates the same file.
    // Without the flag this text stays empty, no heading is found in it, and Red is measured.
    if (keepRed) {
        std::ifstream in(docs + "/levels.md");
        std::stringstream text;
        text << in.rdbuf();
        previous = text.str();
    }
    // The lambda puts off the slow search until the loop below calls it, so a kept section costs
    // nothing.
    const std::vector<Section> sections = {
        {"Red", "levels_red.png", [] { return tools::measureRed(PT_SOURCE_DIR, tools::Measure::Full); }},
    };
    // The counts and ranges in this text are typed by hand, not taken from the search's constants,
    // so they need changing along with them.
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
        // The newline in front makes the search match only at the start of a line, and the one
        // behind it keeps a longer title with the same beginning from matching.
        const std::string heading = std::string("\n## ") + s.title + "\n";
        const size_t kept = previous.find(heading);
        // With --keep-red but no such section in the old report, the levels are measured after
        // all.
        if (kept != std::string::npos) {
            // The copy stops before the newline that opens the next heading, since each section
            // brings its own; with no next heading it runs to the end of the text. A kept
            // section's picture is not redrawn and its lost levels are not counted.
            const size_t end = previous.find("\n## ", kept + heading.size());
            md += previous.substr(kept, end == std::string::npos ? std::string::npos : end - kept);
            std::printf("kept the %s section\n", s.title);
            continue;
        }
        std::printf("measuring %s levels\n", s.title);
        // Progress lines from the measuring go to stderr, so stdout is flushed first to keep the
        // messages in order.
        std::fflush(stdout);
        const std::vector<tools::LevelFacts> facts = s.measure();
        // Each level not won adds one, so a single lost level makes the exit code 1 although its
        // row is still written.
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
    // Light and Balance: what their solvers measured and wrote beside the stored solutions.
    struct FiguresGame {
        const char* title;
        const char* picture;
        // Starts with a slash because it is appended directly to the source directory.
        const char* file;
        // Both readers share this signature, so another game with a figures file needs only a
        // reader of the same shape and an entry in the array.
        bool (*read)(const std::string&, tools::FiguresSection&, std::string&);
        const char* intro;
        const char* caption;
        std::vector<tools::ShareLimit> limits;
    };
    const FiguresGame figuresGames[] = {
        {"Light", "levels_light.png", "/levels/solutions/light/figures.txt", tools::readLightFigures,
         "Measured by `light_solver figures --write`: random plans as for Red (400, at a person's pace); the "
         "narrowest window is scanned up to 4.95 s each way (`+`: at least that); **any gap 0.3-2 s wins**: "
         "every gap between the solution's taps from 0.3 to 2 s still wins.\n\n",
         tools::kRandomPlanCaption, tools::kRandomPlanLimits},
        {"Balance", "levels_balance.png", "/levels/solutions/balance/figures.txt", tools::readBalanceFigures,
         "Measured by `balance_solver --figures`: **jitter wins**, of 8 replays with every touch moved by up "
         "to 2 points and 0.1 s; **closest drops**, the shortest time between two drops; **blind drops "
         "win**, "
         "each shape unturned at the scenery's centre, 1.5 s apart; **one-point drops won**, every shape at "
         "one fixed point, of the points tried; **10-point random drops won**, of 64 seeded replays with every "
         "touch moved by up to 10 points and 0.1 s; past level 10 these near misses should win at most "
         "15%.\n\n",
         "bar: share of replays with every touch moved by up to 10 points that still win (log scale, higher "
         "is harder); number: drops; dashed: limit",
         // A near miss of the right plan is not a random plan: winning one in seven is already rare.
         {{10, 30, 15.0}}},
    };
    for (const FiguresGame& g : figuresGames) {
        tools::FiguresSection section;
        std::string error;
        // Figures are read from the source tree even when --docs sends the report elsewhere. A
        // file that cannot be read leaves its section out, and the next game still gets its turn.
        if (!g.read(std::string(PT_SOURCE_DIR) + g.file, section, error)) {
            std::fprintf(stderr, "level_report: %s\n", error.c_str());
            ++failures;
            continue;
        }
        for (const tools::LevelFacts& f : section.facts) failures += !f.won;
        // The intro strings end in a blank line, which Markdown needs between a paragraph and the
        // table after it.
        md += std::string("\n## ") + g.title + "\n\n![" + g.title + " difficulty by level](" + g.picture +
              ")\n\n" + g.intro + tools::formatFigures(section);
        // Caption and limits are passed explicitly because Balance's bars show near misses of the
        // solution, not random plans.
        if (!tools::drawDifficulty(section.facts, std::string(g.title) + ": difficulty by level",
                                   docs + "/" + g.picture, g.caption, g.limits)) {
            std::fprintf(stderr, "level_report: cannot write %s/%s\n", docs.c_str(), g.picture);
            ++failures;
        }
    }
    std::ofstream out(docs + "/levels.md");
    out << md;
    // A docs directory that does not exist shows up here: the stream fails to open and the write
    // leaves it in a failed state.
    if (!out) {
        std::fprintf(stderr, "level_report: cannot write %s/levels.md\n", docs.c_str());
        return 1;
    }
    std::printf("wrote %s/levels.md\n", docs.c_str());
    return failures == 0 ? 0 : 1;
}
