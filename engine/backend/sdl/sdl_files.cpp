// sdl_files.cpp: SDL streams over descriptors from openRegularFile.
#include "engine/backend/sdl/sdl_files.h"

#include <unistd.h>

#include <cstdio>

#include "engine/file_read.h"

namespace eng {

// Opens a file by handing ownership up in steps, descriptor to FILE to SDL stream, with each
// failure closing what is held so far.
SDL_RWops* openRegularStream(const std::string& path, std::string& error) {
    const int fd = openRegularFile(path, error);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        error = "cannot open a stream";
        return nullptr;
    }
    // SDL_TRUE passes the FILE to the stream, but only on success.
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        error = SDL_GetError();
    }
    return stream;
}

}  // namespace eng
