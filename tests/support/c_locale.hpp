// SPDX-License-Identifier: GPL-3.0-or-later
// A C library locale set for the life of a test, as a user's desktop sets it in the programs.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace quentaro::test {

class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
        m_set = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool set() const { return m_set; }

  private:
    std::string m_previous;
    bool m_set = false;
};

// A fixture whose tests run with the German number forms of the C library (a decimal comma,
// the point grouping thousands), the locale of the users the program is made for.
class GermanLocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_locale.set())
            << "the locale de_DE.UTF-8 is not installed (./build.sh test generates it)";
    }

  private:
    ScopedLocale m_locale{"de_DE.UTF-8"};
};

}  // namespace quentaro::test
