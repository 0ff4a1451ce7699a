// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's language from the setting and the user's environment.
#include "locale/ui_language.hpp"

#include <gtest/gtest.h>

namespace quentaro {
namespace {

// Checks how ChooseUiLanguage settles on German or English. One table feeds it a setting and four
// environment values per row, and a single loop compares the results. The rows fix an order: a
// recognised setting wins, then the first non-empty value of LC_ALL, LC_MESSAGES and LANG gives
// the locale. LANGUAGE counts only when that locale exists and is neither C nor POSIX. With no
// locale at all the answer is German.
constexpr UiLanguage De = UiLanguage::German;
constexpr UiLanguage En = UiLanguage::English;

struct Case {
    const char* why;
    const char* setting;
    // A null pointer stands for a variable that is not set, so {} is an environment with none of
    // the four.
    LanguageEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    UiLanguage expected;
};

// In the row "::de_CH" LANG is en_US, so the list may speak; its two empty entries are passed over
// and de_CH gives German although the locale alone would give English.
TEST(UiLanguage, SettingThenLocaleOfMessagesThenLanguageList) {
    const Case cases[] = {
        {"nothing set at all", "", {}, De},
        {"a German desktop", "", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, De},
        {"Austrian German is German", "", {nullptr, nullptr, nullptr, "de_AT.UTF-8"}, De},
        {"an American desktop", "", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, En},
        {"any other language gets English", "", {nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, En},
        {"C stays German, as every run under C was", "", {nullptr, nullptr, nullptr, "C"}, De},
        {"C with a codeset", "", {nullptr, nullptr, nullptr, "C.UTF-8"}, De},
        {"POSIX", "", {nullptr, nullptr, nullptr, "POSIX"}, De},
        {"LC_ALL overrides LANG", "", {nullptr, "C", nullptr, "en_US.UTF-8"}, De},
        {"LC_MESSAGES overrides LANG", "", {nullptr, nullptr, "de_DE.UTF-8", "en_US.UTF-8"}, De},
        {"LC_ALL overrides LC_MESSAGES", "", {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr}, En},
        {"an empty variable counts as unset", "", {nullptr, "", "", "en_GB.UTF-8"}, En},
        {"LANGUAGE's first choice decides", "", {"en_GB:de", nullptr, nullptr, "de_DE.UTF-8"}, En},
        {"LANGUAGE's first choice German", "", {"de:en", nullptr, nullptr, "en_US.UTF-8"}, De},
        {"empty entries of LANGUAGE are skipped", "", {"::de_CH", nullptr, nullptr, "en_US.UTF-8"}, De},
        {"LANGUAGE is ignored under C", "", {"en", "C", nullptr, nullptr}, De},
        {"LANGUAGE is ignored with no locale", "", {"en", nullptr, nullptr, nullptr}, De},
        {"the setting en beats a German desktop", "en", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, En},
        {"the setting en beats C", "en", {nullptr, "C", nullptr, nullptr}, En},
        {"the setting in any letter case", " DE ", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, De},
        {"an unknown setting leaves it to the desktop", "fr", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, En},
        {"deutsch is no value of the setting", "deutsch", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, En},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseUiLanguage(c.setting, c.environment), c.expected) << c.why;
    }
}

}  // namespace
}  // namespace quentaro
