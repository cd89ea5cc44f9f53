// application.h: the application object the shell's native entry points bring up.
// The hooks act on the current stage; the object keeps only what the shell told it.
#pragma once

#include <string>
#include <vector>

namespace app {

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
    explicit Application(LaunchSettings settings) : settings_(std::move(settings)) {}

    /// Does nothing and reports success.
    bool initInstance();
    /// The start-up sequence: frame interval, language, preloads, music, first screen.
    bool applicationDidFinishLaunching();
    /// Pauses the frame loop (timers and actions stop); the audio is left alone.
    void applicationDidEnterBackground();
    /// Resumes the frame loop.
    void applicationWillEnterForeground();

private:
    LaunchSettings settings_;
};

/// Pictures the first screen (the main menu) draws or builds with, in the shown language:
/// decoded side by side before it is built.
std::vector<std::string> firstScreenPictures(int language);
std::vector<std::string> firstScreenPictures();  ///< in the language chosen at start-up
/// Pictures of every other screen (selections, the three games with their help, results), in
/// the order a player meets them: decoded in the background once the first frame is shown, so
/// that entering a game for the first time finds them ready.
std::vector<std::string> laterPictures();

}  // namespace app
