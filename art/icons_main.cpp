// art_icons: writes the application icon at every size into OUTPUT_DIR/hicolor/NxN/apps/NAME.png,
// the layout `cmake --install` copies under share/icons.
#include "art/app_icon.h"
#include "art/canvas.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

// Draws the icon afresh for each listed size instead of scaling one picture down. Each size gets
// its own folder, made with its parents before the PNG is written, and the first failure ends the
// run with exit code 1.
bool makeDirs(const std::string& dir) {
    for (size_t i = 1; i <= dir.size(); ++i) {
        // Results of mkdir are ignored because a parent may already exist; the stat below decides.
        // "/a/b" makes "/a", then "/a/b".
        if (i == dir.size() || dir[i] == '/') mkdir(dir.substr(0, i).c_str(), 0755);
    }
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_icons OUTPUT_DIR NAME\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string name = argv[2];
    for (int size : art::appIconSizes()) {
        const std::string side = std::to_string(size);
        const std::string dir = out + "/hicolor/" + side + "x" + side + "/apps";
        if (!makeDirs(dir)) {
            std::fprintf(stderr, "art_icons: cannot create %s\n", dir.c_str());
            return 1;
        }
        // Canvas takes points, so the pixel size is divided as a double to keep any fraction.
        art::Canvas canvas(size / static_cast<double>(art::kPixelsPerPoint),
                           size / static_cast<double>(art::kPixelsPerPoint));
        art::drawAppIcon(canvas);
        if (!canvas.writePng(dir + "/" + name + ".png")) {
            std::fprintf(stderr, "art_icons: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}
