// level_facts.cpp: per-level facts for the level report, and its table written and read back.
#include "tools/level_facts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/log.h"
#include "engine/replay.h"
#include "red/red_levels.h"
#include "red/red_module.h"
#include "tools/level_runner.h"
#include "tools/red_search.h"

namespace tools {

namespace {

// Builds the facts for each Red level by replaying its stored solution and, in a full measure, by
// searching around it, then turns them into a Markdown table and back. Ideas come from comments in
// the level source, outcomes from a headless run, and the jitter, random and window figures from
// one sandbox per level. A value of -1 stands for "not measured" and travels through the table as
// "-" for the random and window columns. The writer and the parser share the column order and the
// exact cell texts, so a change to one needs the same change in the other.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts after the leading bar and closes a cell at each further bar, so "| 1 | a |" gives "1" and
// "a"; text after the last bar is dropped.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '|') {
            const size_t a = cell.find_first_not_of(' ');
            const size_t b = cell.find_last_not_of(' ');
            out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return out;
}

}  // namespace

// The result is indexed by level number, so it has one extra slot and entry 0 stays empty. A
// source that cannot be read leaves all ideas empty.
std::vector<std::string> levelIdeas(const std::string& levelSource, int levels) {
    std::vector<std::string> ideas(levels + 1);
    // The whole line has to match: "  // 12: Two ramps" gives 12 and "Two ramps", while a comment
    // after code on the same line does not count.
    const std::regex line(R"(^\s*// (\d+): (.*)$)");
    std::istringstream in(readFile(levelSource));
    std::string text;
    std::smatch m;
    while (std::getline(in, text)) {
        if (!std::regex_match(text, m, line)) continue;
        const int level = std::atoi(m[1].str().c_str());
        // The range test keeps the index inside the vector, and the first non-empty idea for a
        // level wins over later comments with the same number.
        if (level >= 1 && level <= levels && ideas[level].empty()) ideas[level] = m[2].str();
    }
    return ideas;
}

std::vector<LevelFacts> measureRed(const std::string& sourceDir, Measure measure) {
    const std::vector<std::string> ideas = levelIdeas(sourceDir + "/red/red_levels.cpp", red::kRedLevelCount);
    std::vector<LevelFacts> out;
    for (int level = 1; level <= red::kRedLevelCount; ++level) {
        std::fprintf(stderr, "level report: red level %d\n", level);
        LevelFacts f;
        f.level = level;
        f.idea = ideas[level];
        char path[512];
        // Numbers are padded to two digits, so level 7 reads level_07.txt.
        std::snprintf(path, sizeof path, "%s/levels/solutions/red/level_%02d.txt", sourceDir.c_str(), level);
        std::vector<eng::ReplayEvent> events;
        std::string error;
        if (!eng::loadReplay(path, events, error)) {
            std::fprintf(stderr, "level report: %s\n", error.c_str());
            // A level whose replay does not load still gets its row, marked as not won, so the
            // list keeps one entry per level in order.
            out.push_back(f);
            continue;
        }
        f.taps = static_cast<int>(redsearch::tapsOf(events).size());
        LevelRunOptions options;
        options.maxSeconds = redsearch::kGiveUpSeconds + 5.0;
        const LevelOutcome outcome = runLevel(red::module(), level, events, options);
        f.won = outcome.won;
        f.seconds = outcome.seconds;
        f.stars = outcome.stars;
        redsearch::Sandbox box(level);
        f.jitterWins = redsearch::jitterWins(box, events, redsearch::kGiveUpSeconds + 2.0);
        // A quick measure leaves the random and window fields at -1, which the table prints as
        // "-".
        if (measure == Measure::Full) {
            f.randomPlans = redsearch::kRandomPlans;
            f.randomWins = redsearch::randomPlanWins(box, f.taps, f.randomPlans);
            const redsearch::Plan plan = box.planOf(events);
            for (const redsearch::Window& w : redsearch::windows(box, plan, redsearch::kGiveUpSeconds)) {
                // The negative start value lets the first window in; after that only a strictly
                // narrower one replaces it. The open-ended flag is taken along, so the "+" belongs
                // to the window shown.
                if (f.narrowestWindow < 0.0 || w.seconds() < f.narrowestWindow) {
                    f.narrowestWindow = w.seconds();
                    f.windowOpenEnded = w.openEnded;
                }
            }
        }
        out.push_back(f);
    }
    return out;
}

// Prints cells in the shapes parseTable looks for, such as "1.5% (6 of 400)", "12.34 s" or "lost",
// and "0.45 s+" for an open-ended window.
std::string formatTable(const std::vector<LevelFacts>& facts) {
    std::string s =
        "| level | idea | taps | won after | stars | random plans won | narrowest window | jitter wins |\n"
        "|---|---|---|---|---|---|---|---|\n";
    for (const LevelFacts& f : facts) {
        char buf[1024];
        char share[64] = "-";
        if (f.randomWins >= 0) {
            std::snprintf(share, sizeof share, "%.1f%% (%d of %d)", 100.0 * f.randomWins / f.randomPlans,
                          f.randomWins, f.randomPlans);
        }
        char window[32] = "-";
        if (f.narrowestWindow >= 0.0) {
            std::snprintf(window, sizeof window, "%.2f s%s", f.narrowestWindow, f.windowOpenEnded ? "+" : "");
        }
        char seconds[32] = "lost";
        if (f.won) std::snprintf(seconds, sizeof seconds, "%.2f s", f.seconds);
        std::snprintf(buf, sizeof buf, "| %d | %s | %d | %s | %d | %s | %s | %d of %d |\n", f.level,
                      f.idea.c_str(), f.taps, seconds, f.stars, share, window, f.jitterWins,
                      redsearch::kJitterVariants);
        s += buf;
    }
    return s;
}

bool parseTable(const std::string& report, const std::string& title, std::vector<LevelFacts>& out) {
    out.clear();
    const size_t at = report.find("## " + title + "\n");
    if (at == std::string::npos) return false;
    // Reading starts at the heading, so tables of earlier sections are not seen.
    std::istringstream in(report.substr(at));
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.rfind("| level", 0) == 0) {
            inTable = true;
            continue;
        }
        // Lines between the heading and the table, such as the picture link, are passed over, and
        // so is the rule under the column names.
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        const std::vector<std::string> c = cells(line);
        // An idea containing a bar would split into an extra cell, so such a row fails the whole
        // parse instead of shifting its columns.
        if (c.size() != 8) return false;
        LevelFacts f;
        f.level = std::atoi(c[0].c_str());
        f.idea = c[1];
        f.taps = std::atoi(c[2].c_str());
        f.won = c[3] != "lost";
        // atof stops at the first character that is not part of a number: "12.34 s" gives 12.34
        // and "lost" gives 0.
        f.seconds = std::atof(c[3].c_str());
        f.stars = std::atoi(c[4].c_str());
        if (c[5] != "-") {
            // For "1.5% (6 of 400)" the text after the bracket gives 6, and the text four
            // characters past the start of " of " gives 400.
            f.randomWins = std::atoi(c[5].substr(c[5].find('(') + 1).c_str());
            f.randomPlans = std::atoi(c[5].substr(c[5].find(" of ") + 4).c_str());
        }
        if (c[6] != "-") {
            f.narrowestWindow = std::atof(c[6].c_str());
            f.windowOpenEnded = c[6].back() == '+';
        }
        f.jitterWins = std::atoi(c[7].c_str());
        out.push_back(f);
    }
    return !out.empty();
}

}  // namespace tools
