// application.h: the application object the shell's native entry points bring up.
// The hooks act on the current stage; the object keeps what the shell told it and the navigation
// over the registry's games, which builds the first screen.
#pragma once

#include <string>
#include <vector>

#include "shell/shell_navigation.h"

namespace shell {

struct LaunchSettings {
    std::string languageOverride;  ///< "en", "zh" or empty for the platform's choice
    std::string platformLanguage;  ///< first preferred locale as the platform reports it
    int startGame = -1;            ///< 0..2: open that game's screen instead of the main menu
    int startLevel = 0;            ///< level for startGame, from 1 (checked by the caller)
};

/// The value of gLanguage for these settings: 1 for Chinese, 0 for English (also every
/// language the game does not offer).
int chooseGameLanguage(const LaunchSettings& settings);

class Application {
public:
    explicit Application(LaunchSettings settings);

    /// Does nothing and reports success.
    bool initInstance();
    /// The start-up sequence: frame interval, language, preloads, music, first screen.
    bool applicationDidFinishLaunching();
    /// Pauses the frame loop (timers and actions stop); the audio is left alone.
    void applicationDidEnterBackground();
    /// Resumes the frame loop.
    void applicationWillEnterForeground();
    /// The navigation every screen of this run is built through.
    app::Navigation& navigation() { return navigation_; }

private:
    LaunchSettings settings_;
    ShellNavigation navigation_;
};

}  // namespace shell
