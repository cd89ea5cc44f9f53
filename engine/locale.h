// locale.h: which of the languages a program offers it shows, from the command line, the
// platform and the environment.
#pragma once

#include <string>
#include <vector>

namespace eng {

/// One of `offered` (language codes such as "en", "zh"; the first is the fallback).
/// `override` wins when it is offered; else `platformLanguage`, the first preferred locale's
/// language as the platform reports it ("zh", "en_GB", "zh-Hant-TW", or empty when unknown);
/// else LC_ALL, then LANG.
std::string chooseLanguage(const std::string& override, const std::string& platformLanguage,
                           const std::vector<std::string>& offered);

/// The language code of a locale name, in lower case: "zh" for "zh_CN.UTF-8", "zh-TW" or
/// "ZH_cn", "en" for "en_GB"; empty for "C", "POSIX" or "".
std::string languageOf(const std::string& locale);

}  // namespace eng
