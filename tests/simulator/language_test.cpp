// SPDX-License-Identifier: GPL-3.0-or-later
// Ravemo32's choice of language from the user's environment.
#include "simulator/language.hpp"

#include <gtest/gtest.h>

namespace ravemo {
namespace {

TEST(Language, GermanForGermanAndForCEnglishOtherwise) {
    const struct {
        LanguageVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language expected;
    } cases[] = {
        {{}, Language::German},
        {{nullptr, nullptr, nullptr, ""}, Language::German},
        {{nullptr, nullptr, nullptr, "C"}, Language::German},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, Language::German},
        {{nullptr, nullptr, nullptr, "POSIX"}, Language::German},
        {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, Language::German},
        {{nullptr, nullptr, nullptr, "de_AT@euro"}, Language::German},
        {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, Language::English},
        {{nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, Language::English},
        // The first set of LC_ALL, LC_MESSAGES, LANG is the locale of messages.
        {{nullptr, "C", nullptr, "en_US.UTF-8"}, Language::German},
        {{nullptr, nullptr, "en_GB.UTF-8", "de_DE.UTF-8"}, Language::English},
        {{nullptr, "", "de_CH.UTF-8", "en_US.UTF-8"}, Language::German},
        // LANGUAGE's first entry wins, but not over C.
        {{"de:en", nullptr, nullptr, "en_US.UTF-8"}, Language::German},
        {{":en_GB:de", nullptr, nullptr, "de_DE.UTF-8"}, Language::English},
        {{"en", "C", nullptr, nullptr}, Language::German},
        {{"en", nullptr, nullptr, nullptr}, Language::German},
    };
    for (const auto& c : cases) {
        const auto v = c.variables;
        SCOPED_TRACE(std::string("LANGUAGE=") + (v.language ? v.language : "-") + " LC_ALL=" +
                     (v.lcAll ? v.lcAll : "-") + " LC_MESSAGES=" + (v.lcMessages ? v.lcMessages : "-") +
                     " LANG=" + (v.lang ? v.lang : "-"));
        EXPECT_EQ(ChooseLanguage(v), c.expected);
    }
}

}  // namespace
}  // namespace ravemo
