// SPDX-License-Identifier: GPL-3.0-or-later
// The one application object of the widget tests, made on first use.
#pragma once

#include <QApplication>
#include <QRect>

#include <map>
#include <string>

namespace quentaro::test {

QApplication& TestApp();

// After a test ended the program (QCoreApplication::exit without a running loop), every later
// exec() would return at once; running the main loop once clears that.
void ClearQuitRequest();

// Where each visible control of `window` lies, in the window's coordinates, by object name,
// with the window's own size under "".
std::map<std::string, QRect> ControlPlaces(const QWidget* window);

// What is wrong with the reason line under the refused `field` (empty when nothing is): a
// control the line covers, a line outside the window or not under the field, a window that
// reaches past the screen's available area.
std::string ReasonLineFault(const QWidget* field);

}  // namespace quentaro::test
