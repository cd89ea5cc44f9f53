// options.cpp: parses the desktop shell's command line into Options.
// Depends on the standard library only; errors are returned as text for the caller to print.
#include "platform/options.h"

#include <climits>
#include <cstddef>

namespace platform {

namespace {

// Larger windows than this are surely a typo, and would cost seconds a frame.
constexpr int kMaxWindowSide = 8192;

/// A whole number of decimal digits only (no sign, no spaces), at least 1 and at most `max`.
bool parsePositive(const std::string& text, int max, int& out) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > max) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseGame(const std::string& text, int& out) {
    static const char* const names[] = {"balance", "red", "light"};
    for (int game = 0; game < 3; ++game) {
        if (text == names[game]) {
            out = game;
            return true;
        }
    }
    return false;
}

/// Walks argv and hands out option values from "--opt=value" or the next argument.
class Reader {
public:
    Reader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    bool done() const { return index_ >= argc_; }

    /// The next argument split into its name and its "=value" part, if any.
    void next(std::string& name, bool& hasInline, std::string& inlineValue) {
        const std::string argument = argv_[index_] != nullptr ? argv_[index_] : "";
        ++index_;
        const std::size_t equals = argument.find('=');
        hasInline = argument.rfind("--", 0) == 0 && equals != std::string::npos;
        name = hasInline ? argument.substr(0, equals) : argument;
        inlineValue = hasInline ? argument.substr(equals + 1) : std::string();
    }

    /// The following argument as a value; one starting with "--" is taken as a forgotten value.
    bool take(std::string& value) {
        if (index_ >= argc_ || argv_[index_] == nullptr) {
            return false;
        }
        const std::string candidate = argv_[index_];
        if (candidate.rfind("--", 0) == 0) {
            return false;
        }
        value = candidate;
        ++index_;
        return true;
    }

private:
    int argc_;
    const char* const* argv_;
    int index_ = 1;
};

}  // namespace

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    error.clear();
    Reader reader(argc, argv);
    while (!reader.done()) {
        std::string name;
        std::string value;
        bool hasInline = false;
        reader.next(name, hasInline, value);

        // Reads the option's value into `value`, or sets `error` (with `what` as the hint).
        auto needValue = [&](const char* what) {
            if (hasInline ? value.empty() : !reader.take(value)) {
                error = name + " needs a value: " + what;
                return false;
            }
            // "" from a script's unset variable: never a folder or file to use.
            if (value.empty()) {
                error = name + ": an empty value is not " + what;
                return false;
            }
            return true;
        };
        auto noValue = [&]() {
            if (hasInline) {
                error = name + " takes no value";
                return false;
            }
            return true;
        };
        auto bad = [&](const std::string& text, const char* what) {
            error = name + ": '" + text + "' is not " + what;
            return false;
        };

        if (name == "--help" || name == "-h") {
            if (!noValue()) {
                return false;
            }
            out.help = true;
            return true;
        } else if (name == "--lang") {
            if (!needValue("en or zh")) {
                return false;
            }
            if (value != "en" && value != "zh") {
                return bad(value, "a language (en or zh)");
            }
            out.language = value;
        } else if (name == "--data-dir") {
            if (!needValue("a folder")) {
                return false;
            }
            out.dataDir = value;
        } else if (name == "--window") {
            if (!needValue("a size like 960x640")) {
                return false;
            }
            const std::size_t cross = value.find_first_of("xX");
            int width = 0;
            int height = 0;
            if (cross == std::string::npos ||
                !parsePositive(value.substr(0, cross), kMaxWindowSide, width) ||
                !parsePositive(value.substr(cross + 1), kMaxWindowSide, height)) {
                return bad(value, "a size like 960x640 (each side 1 to 8192 pixels)");
            }
            out.windowWidth = width;
            out.windowHeight = height;
            out.windowGiven = true;
        } else if (name == "--fullscreen") {
            if (!noValue()) {
                return false;
            }
            out.fullscreen = true;
        } else if (name == "--quiet") {
            if (!noValue()) {
                return false;
            }
            out.quiet = true;
        } else if (name == "--headless") {
            if (!noValue()) {
                return false;
            }
            out.headless = true;
        } else if (name == "--frames") {
            if (!needValue("a number of frames")) {
                return false;
            }
            if (!parsePositive(value, INT_MAX, out.frames)) {
                return bad(value, "a positive whole number of frames");
            }
        } else if (name == "--screenshot") {
            if (!needValue("a PNG file name")) {
                return false;
            }
            out.screenshotPath = value;
        } else if (name == "--replay") {
            if (!needValue("a replay file")) {
                return false;
            }
            out.replayPath = value;
        } else if (name == "--level" || name == "--autoplay") {
            if (!needValue("a game (balance, red or light) and a level number")) {
                return false;
            }
            if (!parseGame(value, out.levelGame)) {
                return bad(value, "a game (balance, red or light)");
            }
            std::string number;
            if (!reader.take(number)) {
                error = name + " needs a level number after the game";
                return false;
            }
            if (!parsePositive(number, INT_MAX, out.levelNumber)) {
                return bad(number, "a level number (a positive whole number)");
            }
            out.autoplay = name == "--autoplay";
        } else if (name == "--solutions-dir") {
            if (!needValue("a folder")) {
                return false;
            }
            out.solutionsDir = value;
        } else if (name == "--version") {
            if (!noValue()) {
                return false;
            }
            out.version = true;
            return true;
        } else if (name.rfind("-", 0) == 0) {
            error = "unknown option " + name;
            return false;
        } else {
            error = "unexpected argument '" + name + "'";
            return false;
        }
    }
    if (out.autoplay && !out.replayPath.empty()) {
        error = "--autoplay plays the level's stored solution; it cannot be combined with --replay";
        return false;
    }
    return true;
}

std::string usageText() {
    return "usage: physics-trio [options]\n"
           "Play:\n"
           "  --lang en|zh            language of the game (default: the system's)\n"
           "  --data-dir DIR          where progress and the window size are saved\n"
           "                          (default: $XDG_DATA_HOME/physics-trio or\n"
           "                          ~/.local/share/physics-trio)\n"
           "  --window WxH            window size in pixels (default: the last one, else 960x640)\n"
           "  --fullscreen            start in full screen (F11 or Alt+Enter toggles)\n"
           "  --quiet                 no log lines on standard error\n"
           "Watch and record:\n"
           "  --level balance|red|light N\n"
           "                          start on level N of that game\n"
           "  --autoplay balance|red|light N\n"
           "                          start on level N and play its stored solution\n"
           "  --solutions-dir DIR     where --autoplay finds <game>/level_NN.txt\n"
           "                          (default: the installed solutions)\n"
           "  --replay FILE           play the timed input events of FILE\n"
           "  --screenshot FILE       write the last frame to FILE (PNG)\n"
           "  --frames N              run N frames, then exit\n"
           "  --headless              no window; draw offscreen (needs --frames)\n"
           "About:\n"
           "  --version               print the version and exit\n"
           "  --help, -h              show this text and exit\n";
}

std::string versionText() {
#ifdef PT_VERSION
    return std::string("physics-trio ") + PT_VERSION + "\n";
#else
    return "physics-trio (unversioned build)\n";
#endif
}

}  // namespace platform
