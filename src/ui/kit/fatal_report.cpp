#include "ui/kit/fatal_report.hpp"

#include <QMessageBox>

#include <cstdlib>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

void EndProgramWithFatal(const FatalError& e) {
    QMessageBox::critical(nullptr, Q(e.title()), Q(std::string(e.what())));
    std::_Exit(1);
}

}  // namespace quentaro::ui
