// Fonts: locates DejaVu Sans Bold (Debian's fonts-dejavu-core) and copies it as "Dom.ttf".
#include "art/fonts.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace art {

namespace {

// Copies one font file byte for byte to the caller's path. The fixed system path is tried first;
// if it cannot be opened, a fontconfig lookup supplies the file name instead. That lookup returns
// an empty string when nothing suitable matches, which the copy turns into false.
std::string findFontFile(const char* pattern) {
    std::string result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return result;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // Only the real DejaVu face will do: a substitute would change the labels' look.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == "DejaVu Sans") {
            // The file name belongs to the match pattern, so it is copied into the result before
            // the pattern is destroyed below.
            result = reinterpret_cast<char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return result;
}

}  // namespace

bool copyDomFont(const std::string& path) {
    std::string src = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::ifstream(src).good()) src = findFontFile("DejaVu Sans:style=Bold");
    if (src.empty()) return false;
    std::ifstream in(src, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A source that cannot be read also ends here with no bytes, before the target is opened and
    // truncated.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace art
