// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/window_keys.hpp"

#include <QKeySequence>
#include <QShortcut>

namespace quentaro::ui {

void CloseOnEscape(QWidget* window, QAbstractButton* back) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setObjectName(QStringLiteral("EscapeKey"));
    QObject::connect(escape, &QShortcut::activated, back, &QAbstractButton::click);
}

void ConfirmWithOk(QPushButton* ok, QPushButton* cancel) {
    ok->setAutoDefault(true);
    cancel->setAutoDefault(true);
    ok->setDefault(true);
    QWidget::setTabOrder(ok, cancel);
}

}  // namespace quentaro::ui
