// SPDX-License-Identifier: GPL-3.0-or-later
// The one application object of the widget tests, made on first use.
#pragma once

#include <QApplication>

namespace quentaro::test {

QApplication& TestApp();

// After a test ended the program (QCoreApplication::exit without a running loop), every later
// exec() would return at once; running the main loop once clears that.
void ClearQuitRequest();

}  // namespace quentaro::test
