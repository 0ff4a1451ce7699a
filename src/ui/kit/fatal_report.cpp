// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/fatal_report.hpp"

#include <cstdlib>

#include "ui/kit/message_box.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

void EndProgramWithFatal(const FatalError& e) {
    MessageBox box(QMessageBox::Critical, Q(e.title()), Q(std::string(e.what())), QMessageBox::Ok,
                   MessageBox::ActiveWindowOr(nullptr));
    // Blocks until the user closes the box.
    box.exec();
    // Skips destructors and atexit handlers, so no cleanup code can write state after the failure.
    std::_Exit(1);
}

}  // namespace quentaro::ui
