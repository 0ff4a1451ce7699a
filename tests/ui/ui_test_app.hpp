// The one application object of the widget tests, made on first use.
#pragma once

#include <QApplication>

namespace quentaro::test {

QApplication& TestApp();

}  // namespace quentaro::test
