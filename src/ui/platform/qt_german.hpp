// Qt's own texts (standard buttons, the menu of a text box) in German, as the rest of the program.
#pragma once

#include <QCoreApplication>

namespace quentaro::ui {

// Installs Qt's German translation from the system's Qt translations folder; false when it is
// not installed there (Qt's texts then stay English).
bool InstallQtGerman(QCoreApplication& app);

}  // namespace quentaro::ui
