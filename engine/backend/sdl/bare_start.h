// bare_start.h: the floor a game's start-up is measured against: SDL's video start, one window,
// one renderer and one cleared, presented frame, then all of it closed again. Used by the
// start-up probe in bench/. Depends on SDL2.
#pragma once

#include <string>

namespace eng {

/// Seconds from SDL_InitSubSystem(VIDEO) to the first presented frame of a `width` x `height`
/// window, asking for renderers in the order SdlWindow does. Negative (with `error`) when no
/// window can be opened.
double bareWindowStartSeconds(int width, int height, std::string& error);

}  // namespace eng
