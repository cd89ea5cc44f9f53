// sdl_locale.cpp: SDL_GetPreferredLocales -> "ll" / "ll_CC".
// Depends on SDL2 (works before SDL_Init).
#include "engine/backend/sdl/sdl_locale.h"

#include <SDL.h>

namespace eng {

std::string sdlPreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return std::string();
    std::string result;
    if (locales[0].language != nullptr) {
        result = locales[0].language;
        if (locales[0].country != nullptr && locales[0].country[0] != '\0') {
            result += "_";
            result += locales[0].country;
        }
    }
    SDL_free(locales);
    return result;
}

}  // namespace eng
