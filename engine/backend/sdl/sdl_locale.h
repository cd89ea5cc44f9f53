// sdl_locale.h: the platform's preferred language as SDL reports it.
#pragma once

#include <string>

namespace eng {

/// The first preferred locale as "ll" or "ll_CC" ("zh_CN", "en"); empty when none is known.
std::string sdlPreferredLanguage();

}  // namespace eng
