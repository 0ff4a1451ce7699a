// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/qt_user_messages.hpp"

#include <QAbstractButton>
#include <QMessageBox>

#include "ui/kit/message_box.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

// Shows one message box and waits in exec() until the user has answered. The program's own icon
// and button kinds are turned into Qt's, and the button pressed is turned back into a
// MessageResult.
MessageResult QtUserMessages::show(const std::string& text, const std::string& title, MessageIcon icon,
                                   MessageButtons buttons) {
    QMessageBox::Icon qIcon = QMessageBox::NoIcon;
    switch (icon) {
        case MessageIcon::Critical:
            qIcon = QMessageBox::Critical;
            break;
        case MessageIcon::Exclamation:
            qIcon = QMessageBox::Warning;
            break;
        case MessageIcon::Question:
            qIcon = QMessageBox::Question;
            break;
        case MessageIcon::Information:
            qIcon = QMessageBox::Information;
            break;
    }
    const QMessageBox::StandardButtons qButtons =
        buttons == MessageButtons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok;
    QString body = Q(text);
    // Texts may carry Windows line ends; the box gets plain newlines.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The active window is looked up at each call, with m_parent as the fallback.
    MessageBox box(qIcon, title.empty() ? QStringLiteral("Quentaro") : Q(title), body, qButtons,
                   MessageBox::ActiveWindowOr(m_parent));
    box.setDefaultButton(QMessageBox::Ok);
    // Every answer other than Ok counts as Cancel.
    return box.exec() == QMessageBox::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

}  // namespace quentaro::ui
