// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a condition that must end the program from a tool window to whoever ends it.
#pragma once

#include <QMetaMethod>
#include <QString>

#include <string>

#include "core/fatal_error.hpp"

namespace quentaro::ui {

// Shows the stop box and ends the process at once, saving nothing.
[[noreturn]] void EndProgramWithFatal(const FatalError& e);

// Emits the window's fatalError signal; when nobody listens (listened is the window's own
// isSignalConnected answer) the program ends here, so that a broken tariff is never priced on.
// The windows report from the event loop, not from where the failure happened: a failure while
// the window is being built reaches the listener connected after construction, and no message
// box runs inside a paint.
template <typename Window>
void ReportFatal(Window* window, bool listened, const FatalError& e) {
    if (!listened) {
        EndProgramWithFatal(e);
    }
    emit window->fatalError(QString::fromStdString(std::string(e.what())), QString::fromStdString(e.title()));
}

template <typename Window>
QMetaMethod FatalSignal() {
    return QMetaMethod::fromSignal(&Window::fatalError);
}

}  // namespace quentaro::ui
