// audio_switches.h: what the music switch does on every screen that has one, and the music and
// effects state a screen applies from the store when it is built.
#pragma once

namespace app {

/// Plays the click, flips "MUSIC_ON", pauses or resumes the music to match, flushes.
void flipMusicSwitch();

}  // namespace app
