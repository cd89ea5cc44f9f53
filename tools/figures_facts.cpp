// figures_facts.cpp: the solvers' figures files read into report rows.
#include "tools/figures_facts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tools {

namespace {

// Turns two solvers' text files, one separated by bars and one by whitespace, into the same pair
// of lists: ready-made table cells and numeric facts for the picture. Each accepted line adds one
// entry to both lists, so they stay in step and in file order. The first bad line ends the reading
// with its line number, counted with comments and blank lines included. The formatter then needs
// just the headings and cells, whichever reader filled them.
constexpr int kLightRandomPlans = 400;     // light_solver's random-plan count
constexpr double kLightWindowScan = 4.95;  // its window scan stops here: "at least"

// A carriage return is stripped at the end, so files with CRLF line ends read the same. For a line
// that is just "\r", a is 0 and b is npos, so the length b - a + 1 wraps to 0 and the result is
// empty.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "8/8" -> 8 and 8; false when it is not that shape.
bool fraction(const std::string& s, int& wins, int& of) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos) return false;
    wins = std::atoi(s.substr(0, slash).c_str());
    of = std::atoi(s.substr(slash + 1).c_str());
    // A total of 0 is refused because the win share is later computed by dividing by it; text
    // without digits after the slash reads as 0 and is refused too.
    return of > 0;
}

// The format must hold exactly one floating-point conversion, since v is the sole argument.
std::string fixed(double v, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

}  // namespace

bool readLightFigures(const std::string& path, FiguresSection& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    // Anything the caller had in the section is dropped once the file opens. After a later failure
    // it holds the rows read so far, so it is for use only when true is returned.
    out = FiguresSection{};
    out.headers = {"level",
                   "idea",
                   "taps",
                   "won after",
                   "stars",
                   "random plans won",
                   "narrowest window",
                   "any gap 0.3-2 s wins",
                   "jitter wins"};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The empty test has to come first, as the second one looks at the first character.
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '|')) c.push_back(trimmed(cell));
        if (c.size() < 9) {
            error = path + ": line " + std::to_string(number) + ": expected 9 columns";
            return false;
        }
        LevelFacts f;
        f.level = std::atoi(c[0].c_str());
        f.taps = std::atoi(c[1].c_str());
        f.seconds = std::atof(c[2].c_str());
        // A time of 0, or one that does not parse, marks the level as not won.
        f.won = f.seconds > 0.0;
        f.stars = std::atoi(c[3].c_str());
        const double share = std::atof(c[4].c_str());
        f.randomPlans = kLightRandomPlans;
        // The file gives a percentage, so the count is worked back by rounding: 1.3% is 1.3 * 400
        // / 100 = 5.2, so 5 wins. Truncating would turn 1.2% (4.8) into 4.
        f.randomWins = static_cast<int>(std::lround(share * kLightRandomPlans / 100.0));
        f.narrowestWindow = std::atof(c[5].c_str());
        f.windowOpenEnded = f.narrowestWindow >= kLightWindowScan;
        f.jitterWins = std::atoi(c[7].c_str());
        // The idea may itself hold a '|': everything after the eighth column.
        std::string idea = c[8];
        // The cells were trimmed when split, so the pieces are joined again with one space on each
        // side of the bar.
        for (size_t i = 9; i < c.size(); ++i) idea += " | " + c[i];
        f.idea = idea;
        if (f.level < 1) {
            error = path + ": line " + std::to_string(number) + ": no level number";
            return false;
        }
        out.facts.push_back(f);
        // Cells follow the order of the headings, not of the file: the idea moves from last to
        // second. The "of 400" is plain text and has to change together with kLightRandomPlans.
        out.rows.push_back({c[0], f.idea, c[1], c[2] + " s", c[3],
                            fixed(share, "%.1f%%") + " (" + std::to_string(f.randomWins) + " of 400)",
                            c[5] + " s" + (f.windowOpenEnded ? "+" : ""), c[6], c[7] + " of 8"});
    }
    // A file with nothing but comments and blank lines counts as a failure, so an empty table is
    // not reported as read.
    if (out.rows.empty()) {
        error = path + ": no levels";
        return false;
    }
    return true;
}

bool readBalanceFigures(const std::string& path, FiguresSection& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    out = FiguresSection{};
    out.headers = {"level",
                   "idea",
                   "drops",
                   "turns",
                   "won after",
                   "stars",
                   "jitter wins",
                   "closest drops",
                   "blind drops win",
                   "one-point drops won",
                   "10-point random drops won"};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        std::istringstream words(line);
        std::string level, drops, turns, seconds, stars, jitter, gap, blind, onePoint, random;
        // Ten words are taken by whitespace, so no column but the idea may contain a space; what
        // is left of the line, inner spaces included, becomes the idea.
        if (!(words >> level >> drops >> turns >> seconds >> stars >> jitter >> gap >> blind >> onePoint >>
              random)) {
            error = path + ": line " + std::to_string(number) + ": expected 10 columns and an idea";
            return false;
        }
        std::string idea;
        std::getline(words, idea);
        LevelFacts f;
        f.level = std::atoi(level.c_str());
        f.idea = trimmed(idea);
        // Drops take the place of taps, so the picture shows them as the number above each bar.
        f.taps = std::atoi(drops.c_str());
        f.seconds = std::atof(seconds.c_str());
        f.won = f.seconds > 0.0;
        f.stars = std::atoi(stars.c_str());
        int of = 0;
        // The jitter total is only checked, as the table prints the solver's own text. The random
        // drops fill the random-plan fields, which makes them the share the bars show.
        if (!fraction(jitter, f.jitterWins, of) || !fraction(random, f.randomWins, f.randomPlans) ||
            f.level < 1) {
            error = path + ": line " + std::to_string(number) + ": unreadable counts";
            return false;
        }
        out.facts.push_back(f);
        // Turns, gap, blind and one-point results go into the table as written; the facts do not
        // carry them.
        out.rows.push_back({level, f.idea, drops, turns, seconds + " s", stars, jitter, gap + " s", blind,
                            onePoint, random});
    }
    if (out.rows.empty()) {
        error = path + ": no levels";
        return false;
    }
    return true;
}

// The rule gets one "---|" per heading, so each row must have as many cells as there are headings:
// 9 for Light, 11 for Balance.
std::string formatFigures(const FiguresSection& section) {
    std::string s = "|";
    std::string rule = "|";
    for (const std::string& h : section.headers) {
        s += " " + h + " |";
        rule += "---|";
    }
    s += "\n" + rule + "\n";
    for (const auto& row : section.rows) {
        s += "|";
        for (const std::string& cell : row) s += " " + cell + " |";
        s += "\n";
    }
    return s;
}

}  // namespace tools
