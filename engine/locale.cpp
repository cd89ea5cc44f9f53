// locale.cpp: picks the game's language from the command line, the platform and the environment.
// Depends on the C library's getenv only.
#include "engine/locale.h"

#include <cctype>
#include <cstdlib>

namespace eng {

namespace {

/// The first of LC_ALL, LANG that is set and not empty; empty when neither is.
std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return std::string();
}

}  // namespace

bool isChineseLocale(const std::string& locale) {
    if (locale.size() < 2) {
        return false;
    }
    if (std::tolower(static_cast<unsigned char>(locale[0])) != 'z' ||
        std::tolower(static_cast<unsigned char>(locale[1])) != 'h') {
        return false;
    }
    // "zh" alone or followed by a territory, codeset or modifier; "zha" (Zhuang) is not Chinese.
    if (locale.size() == 2) {
        return true;
    }
    const char next = locale[2];
    return next == '_' || next == '-' || next == '.' || next == '@';
}

int chooseLanguage(const std::string& override, const std::string& platformLanguage) {
    if (override == "zh") {
        return 1;
    }
    if (override == "en") {
        return 0;
    }
    if (!platformLanguage.empty()) {
        return isChineseLocale(platformLanguage) ? 1 : 0;
    }
    // "C", "POSIX" and empty are not Chinese, so they fall out as English here.
    return isChineseLocale(environmentLocale()) ? 1 : 0;
}

}  // namespace eng
