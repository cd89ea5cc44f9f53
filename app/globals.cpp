// globals.cpp: the shared game state and the localised picture rule.
#include "globals.h"

#include <string>

int32_t sceneflag = -1;
int32_t current_level = 0;
int32_t current_level_score = 0;
int32_t gLanguage = 0;

namespace app {

std::string localized(const std::string& file) { return localized(file, gLanguage); }

std::string localized(const std::string& file, int language) {
    if (language != 1) return file;
    size_t dot = file.rfind(".png");
    if (dot == std::string::npos) return file;
    return file.substr(0, dot) + "_CN" + file.substr(dot);
}

}  // namespace app
