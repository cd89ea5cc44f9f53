// solution_report.cpp: plays every stored solution through the real screens and lists, per level,
// how many taps or drops it takes, the score it wins with and the stars that score earns.
// Usage: solution_report [balance|red|light]   (all three games when none is named)
#include <cstdio>
#include <string>

#include "engine/log.h"
#include "shell/game_registry.h"
#include "tools/level_runner.h"

int main(int argc, char** argv) {
    const app::GameModule* only = nullptr;
    if (argc == 2) only = shell::gameNamed(argv[1]);
    if (argc > 2 || (argc == 2 && only == nullptr)) {
        std::fprintf(stderr, "usage: solution_report [%s]\n", shell::gameNameList("|", "|").c_str());
        return 2;
    }
    eng::setLogQuiet(true);
    int failures = 0;
    for (const app::GameModule* game : shell::games()) {
        if (only != nullptr && game != only) continue;
        int threeStars = 0;
        std::printf("\n%s\n\n| level | moves | score | stars | won after |\n|---|---|---|---|---|\n",
                    game->name);
        const int levels = game->levels;
        for (int level = 1; level <= levels; ++level) {
            char path[512];
            std::snprintf(path, sizeof path, "%s/levels/solutions/%s/level_%02d.txt", PT_SOURCE_DIR,
                          game->name, level);
            std::vector<eng::ReplayEvent> events;
            std::string error;
            if (!eng::loadReplay(path, events, error)) {
                std::printf("| %d | - | - | - | no solution (%s) |\n", level, error.c_str());
                ++failures;
                continue;
            }
            int moves = 0;
            for (const auto& e : events) {
                moves +=
                    e.event.kind == eng::InputEvent::Kind::Touch && e.event.phase == eng::TouchPhase::Began;
            }
            tools::LevelOutcome out = tools::runLevel(*game, level, events);
            if (!out.won) ++failures;
            threeStars += out.stars == 3;
            std::printf("| %d | %d | %s | %d | %.2f s |\n", level, moves,
                        out.won ? std::to_string(out.score).c_str() : "lost", out.stars, out.seconds);
        }
        std::printf("\n%d of %d levels won for three stars\n", threeStars, levels);
    }
    return failures == 0 ? 0 : 1;
}
