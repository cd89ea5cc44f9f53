// main.cpp: physics-trio's entry: parse the command line, then hand over to the desktop shell.
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/desktop_shell.h"
#include "platform/options.h"
#include "shell/game_registry.h"

int main(int argc, char** argv) {
    // Over a file-size limit a write then fails like one onto a full disk, which the store and
    // the screenshot already report, instead of the signal ending the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::Options options;
    std::string error;
    if (!platform::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "physics-trio: %s\n%s", error.c_str(), platform::usageText().c_str());
        return platform::kExitUsage;
    }
    if (options.help) {
        std::fputs(platform::usageText().c_str(), stdout);
        return platform::kExitOk;
    }
    if (options.version) {
        std::fputs(platform::versionText().c_str(), stdout);
        return platform::kExitOk;
    }
    if (options.levelGame >= 0) {
        const int levels = shell::gameById(options.levelGame)->levels;
        if (options.levelNumber < 1 || options.levelNumber > levels) {
            std::fprintf(stderr, "physics-trio: %s: this game has levels 1 to %d, not %d\n%s",
                         options.autoplay ? "--autoplay" : "--level", levels, options.levelNumber,
                         platform::usageText().c_str());
            return platform::kExitUsage;
        }
    }
    if (options.headless && options.frames == 0) {
        std::fprintf(stderr, "physics-trio: --headless needs --frames N (nothing would end the run)\n%s",
                     platform::usageText().c_str());
        return platform::kExitUsage;
    }
    return platform::runDesktopShell(options);
}
