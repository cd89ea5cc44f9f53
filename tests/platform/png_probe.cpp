// png_probe: reads a PNG and says how big it is and how many colours it holds, so a script can
// tell a drawn frame from a blank one. Usage: png_probe FILE MIN_COLOURS (exit 1 below it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_probe FILE MIN_COLOURS\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "png_probe: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return 1;
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
    }
    std::printf("%s: %d x %d pixels, %zu colours\n", argv[1], rgba->w, rgba->h, colours.size());
    SDL_FreeSurface(rgba);
    return colours.size() >= std::strtoul(argv[2], nullptr, 10) ? 0 : 1;
}
