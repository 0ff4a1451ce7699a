// SPDX-License-Identifier: GPL-3.0-or-later
// The hook that translates the logic layers' texts, and the filling of their arguments.
#include "core/translate.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace quentaro {
namespace {

TEST(ArgTest, FillsNumberedPlaceholders) {
    struct Case {
        const char* why;
        const char* pattern;
        // The list does not own its strings. Brace initialisation within cases keeps the backing
        // arrays alive as long as cases itself.
        std::initializer_list<std::string_view> values;
        const char* expected;
    };
    // These rows fit a single pass from left to right over the pattern: inserted text is not read
    // again, and a placeholder is a percent sign with exactly one digit from 1 to 9. Anything else
    // is copied as it stands.
    const Case cases[] = {
        {"in order", "Sitzung von %1 bis %2", {"10:00", "11:30"}, "Sitzung von 10:00 bis 11:30"},
        {"a translation may reorder them", "%2 to %1", {"a", "b"}, "b to a"},
        {"one argument used twice", "%1 … %1", {"x"}, "x … x"},
        {"a value with a % is not scanned again", "%1 und %2", {"%2", "b"}, "%2 und b"},
        {"a percent sign that is no placeholder stays", "Quentaro: %1 % des Budgets", {"80"},
         "Quentaro: 80 % des Budgets"},
        {"a placeholder without a value stays", "%1 %2", {"a"}, "a %2"},
        {"%0 is none", "%0%1", {"a"}, "%0a"},
        {"a % at the end stays", "100%", {}, "100%"},
        {"a value right after the placeholder's digit", "%1No : %2", {"Anzeige", "3"}, "AnzeigeNo : 3"},
        {"only %1 to %9: %10 is %1 then 0", "%10", {"x"}, "x0"},
        {"an empty value", "[%1]", {""}, "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Arg(c.pattern, c.values), c.expected) << c.why;
    }
}

// Gives Tr the three answers it must handle: a translation, an empty string and the unchanged
// source. The texts are compared with strcmp, since equal literals need not share an address.
std::string English(const char* context, const char* source) {
    if (std::strcmp(context, "Test") == 0 && std::strcmp(source, "Sitzung von %1 bis %2") == 0) {
        return "Session from %1 to %2";
    }
    if (std::strcmp(source, "Leer") == 0) {
        return "";  // what Qt gives for an entry left empty
    }
    return source;  // no entry: Qt gives the source back
}

class TrTest : public testing::Test {
  protected:
    // The installed function outlives a test, so it is removed here even when an assertion fails;
    // otherwise a later test could start with English installed.
    void TearDown() override { SetTranslateFunction(nullptr); }
};

TEST_F(TrTest, TheSourceUntilAFunctionIsInstalled) {
    EXPECT_EQ(Tr("Test", "Sitzung von %1 bis %2"), "Sitzung von %1 bis %2");
    SetTranslateFunction(&English);
    // The lookup comes before the filling, because the key is the pattern with its placeholders
    // still in it.
    EXPECT_EQ(Arg(Tr("Test", "Sitzung von %1 bis %2"), {"10:00", "11:30"}), "Session from 10:00 to 11:30");
    EXPECT_EQ(Tr("Other", "Sitzung von %1 bis %2"), "Sitzung von %1 bis %2") << "the context is part of the key";
    // English returns an empty string here, so the fallback to the source happens in Tr.
    EXPECT_EQ(Tr("Test", "Leer"), "Leer") << "an empty translation never blanks a message";
    SetTranslateFunction(nullptr);
    EXPECT_EQ(Tr("Test", "Sitzung von %1 bis %2"), "Sitzung von %1 bis %2");
}

}  // namespace
}  // namespace quentaro
