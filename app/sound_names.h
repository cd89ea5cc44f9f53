// sound_names.h: the file names of the game's sounds, as the screens play them and the start-up
// preloads them; the asset generator writes files of these names.
#pragma once

namespace app {

/// The click of a button, and of a tap that removes a piece.
constexpr const char* kButtonSound = "button.wav";
/// The results screen's sound for a won level.
constexpr const char* kWinSound = "win.mp3";
/// The results screen's sound for a lost level.
constexpr const char* kFailSound = "fail.mp3";
/// The background music, played in a loop.
constexpr const char* kMusic = "bgmusic.mp3";

}  // namespace app
