// main.cpp: physics-trio's entry: parse the command line, then hand over to the desktop shell.
#include <cstdio>
#include <string>

#include "platform/desktop_shell.h"
#include "platform/options.h"

int main(int argc, char** argv) {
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
    // Refused until the replay player exists, rather than silently ignored.
    if (!options.replayPath.empty() || options.levelGame >= 0) {
        std::fprintf(stderr, "physics-trio: %s is not available in this build\n",
                     !options.replayPath.empty() ? "--replay" : "--level");
        return platform::kExitUsage;
    }
    if (options.headless && options.frames == 0) {
        std::fprintf(stderr, "physics-trio: --headless needs --frames N (nothing would end the run)\n%s",
                     platform::usageText().c_str());
        return platform::kExitUsage;
    }
    return platform::runDesktopShell(options);
}
