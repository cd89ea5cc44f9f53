// options.h: the desktop shell's command line, parsed into a plain struct.
// Never prints and never exits.
#pragma once

#include <string>

namespace platform {

/// Every option of `physics-trio`, each with its default.
struct Options {
    std::string language;        ///< "en", "zh", or empty for the platform's language (--lang)
    std::string dataDir;         ///< data folder, or empty for the default one (--data-dir)
    int windowWidth = 960;       ///< window width in pixels (--window WxH)
    int windowHeight = 640;      ///< window height in pixels
    bool windowGiven = false;    ///< --window was on the line (else the remembered size is used)
    bool fullscreen = false;     ///< start in full screen (--fullscreen)
    bool quiet = false;          ///< no log lines on standard error (--quiet)
    bool headless = false;       ///< no window: offscreen rendering (--headless)
    int frames = 0;              ///< frames to run before exiting, 0 for no limit (--frames)
    std::string screenshotPath;  ///< PNG written from the last frame, or empty (--screenshot)
    std::string replayPath;      ///< replay file to play from the first frame, or empty (--replay)
    int levelGame = -1;          ///< game to start in: 0 Balance, 1 Red, 2 Light, -1 main menu (--level)
    int levelNumber = 0;         ///< level to start, from 1 (checked against the game's count later)
    bool autoplay = false;       ///< --autoplay GAME N: --level GAME N with the level's stored solution
    std::string solutionsDir;    ///< folder of stored solutions, or empty for the installed one
    bool help = false;           ///< --help or -h was given; the rest of the line is not read
    bool version = false;        ///< --version was given; the rest of the line is not read
};

/// Reads argv[1..argc-1] into `out` (starting from the defaults). Accepts "--opt value" and
/// "--opt=value". Returns false with `error` naming the option for an unknown option, a missing
/// value or a bad value; `out` is then only partly filled.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

/// The usage text, several lines ending with a newline.
std::string usageText();

/// "physics-trio VERSION", one line ending with a newline.
std::string versionText();

}  // namespace platform
