// art_web_pack: `art_web_pack FROM TO` writes the browser build's copy of the asset folder.
#include <cstdio>
#include <string>
#include <thread>

#include "art/web_pack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_web_pack ASSET_FOLDER WEB_ASSET_FOLDER\n");
        // Exit status 2 means wrong arguments, 1 a failed pack.
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, so 1 is the floor. A result of
    // 0 gives 1, 4 gives 4 and 16 gives 6.
    const int threads = std::min(6, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
    std::fprintf(stderr, "art_web_pack: recompressing %s into %s on %d threads\n", argv[1], argv[2], threads);
    std::string error;
    if (!art::packForWeb(argv[1], argv[2], threads, error)) {
        std::fprintf(stderr, "art_web_pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
