// figures_facts.h: the Light and Balance solvers' figures files (levels/solutions/GAME/figures.txt),
// read as the level report's rows. Those solvers measure their stored solutions themselves
// (light_solver figures --write, balance_solver --figures); the report only shows what they wrote.
#pragma once

#include <string>
#include <vector>

#include "tools/level_facts.h"

namespace tools {

/// One game's section of the report: its table's heading row, its rows, and the facts its
/// difficulty picture is drawn from.
struct FiguresSection {
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> rows;
    std::vector<LevelFacts> facts;
};

/// levels/solutions/light/figures.txt: "level | taps | seconds | stars | random % | narrowest
/// window | any gap 0.3-2 s wins | jitter wins | idea", "#" lines skipped. False with `error`
/// naming the line when a row cannot be read.
bool readLightFigures(const std::string& path, FiguresSection& out, std::string& error);

/// levels/solutions/balance/figures.txt: whitespace-separated "level drops turns seconds stars
/// jitter gap blind one-point random idea...".
bool readBalanceFigures(const std::string& path, FiguresSection& out, std::string& error);

/// The section's table as Markdown.
std::string formatFigures(const FiguresSection& section);

}  // namespace tools
