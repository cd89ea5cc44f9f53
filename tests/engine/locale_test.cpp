// locale_test.cpp: the language choice from the override, the platform and the environment.
#include "engine/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"

namespace {

using testing_support::ScopedEnv;

// Checks how one of the offered languages is picked from four sources in falling priority, and how
// a locale name is reduced to its language code. Each table row names the sources and the expected
// result; the environment is set through scoped objects, so the locale of the machine running the
// tests has no influence.
TEST(Locale, OverrideThenPlatformThenLcAllThenLang) {
    struct Case {
        const char* override;
        const char* platform;
        const char* lcAll;  // nullptr: unset
        const char* lang;
        const char* expected;
    };
    // A source that is empty or unset passes the choice on, but LC_ALL set to "C" or "POSIX" ends
    // the search: with LANG at zh_CN.UTF-8 the result is still "en", the first language offered.
    // An empty LC_ALL does let LANG decide.
    const Case cases[] = {
        {"zh", "en_GB", "C", "en_US.UTF-8", "zh"},
        {"en", "zh_CN", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"},
        {"", "zh", "C", "en_US.UTF-8", "zh"},
        {"", "zh-Hant-TW", nullptr, nullptr, "zh"},
        {"", "en_GB", "zh_CN.UTF-8", "zh_CN.UTF-8", "en"},
        {"", "", "zh_CN.UTF-8", "en_US.UTF-8", "zh"},
        {"", "", "en_US.UTF-8", "zh_CN.UTF-8", "en"},
        {"", "", nullptr, "zh_CN.UTF-8", "zh"},
        {"", "", "", "zh_TW.Big5", "zh"},
        {"", "", "C", "zh_CN.UTF-8", "en"},
        {"", "", "POSIX", nullptr, "en"},
        {"", "", nullptr, "C", "en"},
        {"", "", nullptr, nullptr, "en"},
        {"", "", nullptr, "", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.override) + "|" + c.platform + "|" + (c.lcAll ? c.lcAll : "unset") + "|" +
                     (c.lang ? c.lang : "unset"));
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(eng::chooseLanguage(c.override, c.platform, {"en", "zh"}), c.expected);
    }
}

TEST(Locale, ALocaleNamesItsLanguage) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The code ends at the first '_', '-', '.' or '@' and is lowercased. "zha" stays whole and is
    // not taken for "zh", while "z", "12", "C" and "POSIX" name no language.
    const Case cases[] = {{"zh", "zh"},
                          {"zh_CN", "zh"},
                          {"zh-TW", "zh"},
                          {"zh_CN.UTF-8", "zh"},
                          {"zh_HK@stroke", "zh"},
                          {"ZH_cn", "zh"},
                          {"zh-Hant-TW", "zh"},
                          {"en_US.UTF-8", "en"},
                          {"zha", "zha"},
                          {"zu_ZA", "zu"},
                          {"", ""},
                          {"z", ""},
                          {"C", ""},
                          {"POSIX", ""},
                          {"C.UTF-8", ""},
                          {"12", ""}};
    for (const Case& c : cases) EXPECT_EQ(eng::languageOf(c.locale), c.language) << c.locale;
}

TEST(Locale, OnlyAnOfferedLanguageIsChosenAndTheFirstIsTheFallback) {
    testing_support::ScopedEnv lcAll("LC_ALL", nullptr);
    testing_support::ScopedEnv lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(eng::chooseLanguage("", "", {"en", "zh"}), "en") << "French is not offered";
    // The same LANG now matches an offered language, so the environment wins over the fallback.
    EXPECT_EQ(eng::chooseLanguage("", "", {"fr", "en"}), "fr");
    EXPECT_EQ(eng::chooseLanguage("de", "zh_CN", {"en", "zh"}), "zh")
        << "an override not offered is passed over";
    // With nothing on offer there is no first language to fall back on, so the result is empty.
    EXPECT_EQ(eng::chooseLanguage("", "", {}), "");
}

}  // namespace
