// locale_test.cpp: the language choice from the override, the platform and the environment.
#include "engine/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"

namespace {

using testing_support::ScopedEnv;

TEST(Locale, OverrideThenPlatformThenLcAllThenLang) {
    struct Case {
        const char* override;
        const char* platform;
        const char* lcAll;  // nullptr: unset
        const char* lang;
        int expected;
    };
    const Case cases[] = {
        {"zh", "en_GB", "C", "en_US.UTF-8", 1},
        {"en", "zh_CN", "zh_CN.UTF-8", "zh_CN.UTF-8", 0},
        {"", "zh", "C", "en_US.UTF-8", 1},
        {"", "zh-Hant-TW", nullptr, nullptr, 1},
        {"", "en_GB", "zh_CN.UTF-8", "zh_CN.UTF-8", 0},
        {"", "", "zh_CN.UTF-8", "en_US.UTF-8", 1},
        {"", "", "en_US.UTF-8", "zh_CN.UTF-8", 0},
        {"", "", nullptr, "zh_CN.UTF-8", 1},
        {"", "", "", "zh_TW.Big5", 1},
        {"", "", "C", "zh_CN.UTF-8", 0},
        {"", "", "POSIX", nullptr, 0},
        {"", "", nullptr, "C", 0},
        {"", "", nullptr, nullptr, 0},
        {"", "", nullptr, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.override) + "|" + c.platform + "|" + (c.lcAll ? c.lcAll : "unset") +
                     "|" + (c.lang ? c.lang : "unset"));
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(eng::chooseLanguage(c.override, c.platform), c.expected);
    }
}

TEST(Locale, RecognisesChineseLocaleNames) {
    for (const char* name : {"zh", "zh_CN", "zh-TW", "zh_CN.UTF-8", "zh_HK@stroke", "ZH_cn"}) {
        EXPECT_TRUE(eng::isChineseLocale(name)) << name;
    }
    for (const char* name : {"", "z", "en", "en_US.UTF-8", "C", "POSIX", "zha", "zu_ZA", "ja_JP"}) {
        EXPECT_FALSE(eng::isChineseLocale(name)) << name;
    }
}

}  // namespace
