// options.cpp: parses the desktop shell's command line into Options.
// Depends on the game registry (the game names); errors are returned as text for the caller to print.
#include "platform/options.h"

#include <climits>
#include <cstddef>
#include <vector>

#include "shell/game_registry.h"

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
    const app::GameModule* game = shell::gameNamed(text);
    if (game == nullptr) {
        return false;
    }
    out = game->id;
    return true;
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

/// One option while it is read: its name as written, its value, and where the rest of the line is.
struct Step {
    const std::string& name;
    std::string& value;
    Reader& reader;
    Options& out;
    std::string& error;

    bool bad(const std::string& text, const std::string& what) {
        error = name + ": '" + text + "' is not " + what;
        return false;
    }
};

/// One row of the command line: how it is written, what it does, and how the usage shows it.
struct Option {
    std::string name;
    std::string alias;                   ///< a second spelling ("-h"), or empty
    std::string value;                   ///< the value as the usage shows it ("DIR"); empty for a switch
    std::string needs;                   ///< what the value must be, for "needs a value: ..."
    const char* section = "";            ///< heading of its block in the usage
    std::string help;                    ///< the usage's lines, separated by '\n'
    bool (*read)(Step& step) = nullptr;  ///< stores the value; false with `error` set
    bool ends = false;                   ///< the rest of the line is not read
};

const std::string& gameChoice() {
    static const std::string text = "a game (" + shell::gameNameList(", ", " or ") + ")";
    return text;
}

bool readLevel(Step& s) {
    if (!parseGame(s.value, s.out.levelGame)) {
        return s.bad(s.value, gameChoice());
    }
    std::string number;
    if (!s.reader.take(number)) {
        s.error = s.name + " needs a level number after the game";
        return false;
    }
    if (!parsePositive(number, INT_MAX, s.out.levelNumber)) {
        return s.bad(number, "a level number (a positive whole number)");
    }
    s.out.autoplay = s.name == "--autoplay";
    return true;
}

bool readWindow(Step& s) {
    const std::size_t cross = s.value.find_first_of("xX");
    int width = 0;
    int height = 0;
    if (cross == std::string::npos || !parsePositive(s.value.substr(0, cross), kMaxWindowSide, width) ||
        !parsePositive(s.value.substr(cross + 1), kMaxWindowSide, height)) {
        return s.bad(s.value, "a size like 960x640 (each side 1 to 8192 pixels)");
    }
    s.out.windowWidth = width;
    s.out.windowHeight = height;
    s.out.windowGiven = true;
    return true;
}

// In the order the usage lists them.
const std::vector<Option>& optionTable() {
    static const std::string games = shell::gameNameList("|", "|");
    static const std::vector<Option> table = {
        {"--lang", "", "en|zh", "en or zh", "Play", "language of the game (default: the system's)",
         [](Step& s) {
             if (s.value != "en" && s.value != "zh") return s.bad(s.value, "a language (en or zh)");
             s.out.language = s.value;
             return true;
         }},
        {"--data-dir", "", "DIR", "a folder", "Play",
         "where progress and the window size are saved\n(default: $XDG_DATA_HOME/physics-trio or\n"
         "~/.local/share/physics-trio)",
         [](Step& s) {
             s.out.dataDir = s.value;
             return true;
         }},
        {"--window", "", "WxH", "a size like 960x640", "Play",
         "window size in pixels (default: the last one, else 960x640)", readWindow},
        {"--fullscreen", "", "", "", "Play", "start in full screen (F11 or Alt+Enter toggles)",
         [](Step& s) { return s.out.fullscreen = true; }},
        {"--quiet", "", "", "", "Play", "no log lines on standard error",
         [](Step& s) { return s.out.quiet = true; }},
        {"--level", "", games + " N", gameChoice() + " and a level number", "Watch and record",
         "start on level N of that game", readLevel},
        {"--autoplay", "", games + " N", gameChoice() + " and a level number", "Watch and record",
         "start on level N and play its stored solution", readLevel},
        {"--solutions-dir", "", "DIR", "a folder", "Watch and record",
         "where --autoplay finds <game>/level_NN.txt\n(default: the installed solutions)",
         [](Step& s) {
             s.out.solutionsDir = s.value;
             return true;
         }},
        {"--replay", "", "FILE", "a replay file", "Watch and record", "play the timed input events of FILE",
         [](Step& s) {
             s.out.replayPath = s.value;
             return true;
         }},
        {"--screenshot", "", "FILE", "a PNG file name", "Watch and record",
         "write the last frame to FILE (PNG)",
         [](Step& s) {
             s.out.screenshotPath = s.value;
             return true;
         }},
        {"--frames", "", "N", "a number of frames", "Watch and record", "run N frames, then exit",
         [](Step& s) {
             if (!parsePositive(s.value, INT_MAX, s.out.frames)) {
                 return s.bad(s.value, "a positive whole number of frames");
             }
             return true;
         }},
        {"--headless", "", "", "", "Watch and record", "no window; draw offscreen (needs --frames)",
         [](Step& s) { return s.out.headless = true; }},
        {"--version", "", "", "", "About", "print the version and exit",
         [](Step& s) { return s.out.version = true; }, true},
        {"--help", "-h", "", "", "About", "show this text and exit",
         [](Step& s) { return s.out.help = true; }, true},
    };
    return table;
}

const Option* findOption(const std::string& name) {
    for (const Option& option : optionTable()) {
        if (name == option.name || (!option.alias.empty() && name == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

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

        const Option* option = findOption(name);
        if (option == nullptr) {
            error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument '" + name + "'";
            return false;
        }
        if (option->value.empty()) {
            if (hasInline) {
                error = name + " takes no value";
                return false;
            }
        } else {
            if (hasInline ? value.empty() : !reader.take(value)) {
                error = name + " needs a value: " + option->needs;
                return false;
            }
            // "" from a script's unset variable: never a folder or file to use.
            if (value.empty()) {
                error = name + ": an empty value is not " + option->needs;
                return false;
            }
        }
        Step step{name, value, reader, out, error};
        if (!option->read(step)) {
            return false;
        }
        if (option->ends) {
            return true;
        }
    }
    if (out.autoplay && !out.replayPath.empty()) {
        error = "--autoplay plays the level's stored solution; it cannot be combined with --replay";
        return false;
    }
    return true;
}

std::string usageText() {
    // Help text starts in this column; a longer synopsis takes a line of its own.
    constexpr std::size_t kHelpColumn = 26;
    std::string text = "usage: physics-trio [options]\n";
    const char* section = nullptr;
    for (const Option& option : optionTable()) {
        if (section == nullptr || std::string(section) != option.section) {
            section = option.section;
            text += std::string(section) + ":\n";
        }
        std::string synopsis = "  " + option.name;
        if (!option.alias.empty()) synopsis += ", " + option.alias;
        if (!option.value.empty()) synopsis += " " + option.value;
        if (synopsis.size() + 1 > kHelpColumn) {
            text += synopsis + "\n" + std::string(kHelpColumn, ' ');
        } else {
            text += synopsis + std::string(kHelpColumn - synopsis.size(), ' ');
        }
        for (const char c : option.help) {
            text += c;
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += "\n";
    }
    return text;
}

std::string versionText() {
#ifdef PT_VERSION
    return std::string("physics-trio ") + PT_VERSION + "\n";
#else
    return "physics-trio (unversioned build)\n";
#endif
}

}  // namespace platform
