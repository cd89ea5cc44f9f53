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

std::string languageOf(const std::string& locale) {
    // Letters up to a territory, script, codeset or modifier: "zh" of "zh-Hant_TW.UTF-8@x".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::string();
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // ISO 639 codes are two or three letters; "C" and "POSIX" are no language.
    if (code.size() < 2 || code.size() > 3 || code == "posix") return std::string();
    return code;
}

std::string chooseLanguage(const std::string& override, const std::string& platformLanguage,
                           const std::vector<std::string>& offered) {
    if (offered.empty()) return std::string();
    auto isOffered = [&offered](const std::string& code) {
        for (const std::string& o : offered) {
            if (o == code) return true;
        }
        return false;
    };
    if (isOffered(override)) return override;
    const std::string wanted = languageOf(platformLanguage.empty() ? environmentLocale() : platformLanguage);
    return isOffered(wanted) ? wanted : offered.front();
}

}  // namespace eng
