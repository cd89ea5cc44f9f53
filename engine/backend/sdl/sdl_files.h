// sdl_files.h: SDL read streams over files opened the engine's safe way (regular files only,
// never blocking on open), for the picture, sound and font loaders. Depends on SDL2.
#pragma once

#include <SDL.h>

#include <string>

namespace eng {

/// A read stream of the regular file at `path`, which SDL closes with the stream; null with
/// `error` ("not a regular file (a FIFO)") otherwise.
SDL_RWops* openRegularStream(const std::string& path, std::string& error);

}  // namespace eng
