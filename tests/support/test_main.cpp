// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every test program. The programs take the user's locale at start (Qt's application
// object calls setlocale), so the tests do too: ctest runs the suite under several locales, and
// any number conversion that follows the C library's locale shows there.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
