// locale.h: which language the game shows. 1 for Chinese, else 0.
#pragma once

#include <string>

namespace eng {

/// `override` is "en", "zh" or empty; `platformLanguage` is the first preferred locale's
/// language as the platform reports it ("zh", "en_GB", or empty when unknown). Falls back to
/// LC_ALL, then LANG.
int chooseLanguage(const std::string& override, const std::string& platformLanguage);

/// True for "zh", "zh_CN", "zh-TW", "zh_CN.UTF-8" and the like.
bool isChineseLocale(const std::string& locale);

}  // namespace eng
