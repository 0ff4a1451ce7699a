// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/numeric_field.hpp"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVariant>
#include <QWindow>

#include <algorithm>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Set on the window while a refused field takes the focus back, so that the field the focus
// briefly went to does not check itself in turn.
constexpr const char* kRefocusing = "quentaroFieldRefocusing";
// Set on a field while it holds a text it refused.
constexpr const char* kRefused = "quentaroFieldRefused";

int16_t KeyCodeOf(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        return kKeyEnter;
    }
    if (e->text() == QStringLiteral(",")) {
        return kKeyComma;
    }
    if (e->text() == QStringLiteral(".")) {
        return kKeyFullStop;
    }
    return -1;
}

}  // namespace

NumericField::NumericField(QLineEdit* edit, FieldKeys keys, QWidget* next, FieldLeaveRule leave,
                           const RegionalSettings& rs)
    : QObject(edit), m_edit(edit), m_keys(keys), m_next(next), m_leave(std::move(leave)), m_rs(rs) {
    edit->installEventFilter(this);
    // A click on another field of the window checks this one first.
    QCoreApplication::instance()->installEventFilter(new ClickGuard(this));
    // Enter moves the focus to this button, and a further Enter must press it, also in the
    // tool windows, whose buttons are no dialog buttons.
    if (auto* button = qobject_cast<QPushButton*>(next)) {
        button->setAutoDefault(true);
    }
    connect(edit, &QLineEdit::textChanged, this, [this] { recheckTyped(); });
}

NumericField* NumericField::Attach(QLineEdit* edit, FieldKeys keys, QWidget* next, FieldLeaveRule leave,
                                   const RegionalSettings& rs) {
    return new NumericField(edit, keys, next, std::move(leave), rs);
}

bool NumericField::check() {
    const FieldLeave result = m_leave(S(m_edit->text()));
    if (result.rewritten) {
        m_edit->setText(Q(*result.rewritten));
    }
    showRefusal(result.accepted ? std::string() : result.reason);
    return result.accepted;
}

bool NumericField::refused() const {
    return m_edit->property(kRefused).toBool();
}

void NumericField::showRefusal(const std::string& reason) {
    const bool refusedNow = !reason.empty();
    if (refusedNow == refused() && (!refusedNow || m_edit->toolTip() == Q(reason))) {
        if (refusedNow) {
            placeReasonLine();
        }
        return;
    }
    m_edit->setProperty(kRefused, refusedNow);
    m_edit->setToolTip(Q(reason));
    m_edit->setAccessibleDescription(Q(reason));
    // A red frame marks the field until it holds a text it takes; its text stays black on white.
    m_edit->setStyleSheet(refusedNow ? QStringLiteral("QLineEdit { border: 2px solid rgb(255,0,0); "
                                                      "background: white; color: black; }")
                                     : QString());
    if (refusedNow) {
        if (m_reasonLine == nullptr) {
            // A child of the window, not of the field's frame, so that the line may reach past
            // the frame's edge; it lies over the controls below the field while it shows, which
            // the user does not need before the field takes its text.
            m_reasonLine = new QLabel(m_edit->window());
            m_reasonLine->setObjectName(m_edit->objectName() + QStringLiteral("Grund"));
            m_reasonLine->setWordWrap(true);
            m_reasonLine->setFont(m_edit->window()->font());
            // Dark red on white: the reason reads as clearly as the field's text.
            m_reasonLine->setStyleSheet(QStringLiteral("QLabel { color: rgb(160,0,0); background: white; "
                                                       "border: 1px solid rgb(160,0,0); padding: 1px 3px; }"));
        }
        m_reasonLine->setText(Q(reason));
        placeReasonLine();
        m_reasonLine->show();
        m_reasonLine->raise();
    } else {
        if (m_reasonLine != nullptr) {
            m_reasonLine->hide();
        }
        QToolTip::hideText();
    }
}

void NumericField::placeReasonLine() {
    if (m_reasonLine == nullptr) {
        return;
    }
    QWidget* window = m_edit->window();
    const int margin = 4;
    const int room = std::max(window->width() - 2 * margin, m_edit->width());
    // The width of the reason on one line; only a reason wider than the window wraps.
    m_reasonLine->setWordWrap(false);
    const int natural = m_reasonLine->sizeHint().width();
    m_reasonLine->setWordWrap(true);
    const int width = std::min(room, std::max(m_edit->width(), natural));
    const int height = m_reasonLine->heightForWidth(width) > 0 ? m_reasonLine->heightForWidth(width)
                                                                : m_reasonLine->sizeHint().height();
    const QPoint below = m_edit->mapTo(window, QPoint(0, m_edit->height()));
    // Left-aligned with the field where the text fits, else moved left to stay in the window.
    const int x = std::max(margin, std::min(below.x(), window->width() - margin - width));
    m_reasonLine->setGeometry(x, below.y() + 1, width, height);
}

void NumericField::focusToCorrect() {
    m_returning = true;
    m_edit->setFocus(Qt::OtherFocusReason);
    m_returning = false;
}

void NumericField::recheckTyped() {
    if (!refused()) {
        return;
    }
    const FieldLeave result = m_leave(S(m_edit->text()));
    showRefusal(result.accepted ? std::string() : result.reason);
}

bool CheckFieldsInOrder(std::initializer_list<NumericField*> fields) {
    for (NumericField* field : fields) {
        if (!field->check()) {
            field->focusToCorrect();
            return false;
        }
    }
    return true;
}

bool NumericField::isOtherField(const QObject* target) const {
    const auto* w = qobject_cast<const QWidget*>(target);
    if (w == nullptr || w == m_edit || w->window() != m_edit->window() || !w->isEnabled()) {
        return false;
    }
    for (const QWidget* p = w; p != nullptr && p != m_edit->window(); p = p->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(p) != nullptr || qobject_cast<const QComboBox*>(p) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(p) != nullptr) {
            return p != m_edit;
        }
    }
    return false;
}

void NumericField::focusBack() {
    QWidget* window = m_edit->window();
    window->setProperty(kRefocusing, true);
    QTimer::singleShot(0, m_edit, [this, window] {
        // The refused text stays for the user to correct: the focus-in hook does not run.
        m_returning = true;
        m_edit->setFocus(Qt::OtherFocusReason);
        m_returning = false;
        window->setProperty(kRefocusing, false);
    });
}

// A click into another field while this one holds a text it refuses: the click does not take
// the focus there, so that what the user types next does not land unseen in this field, and the
// field says why it keeps the focus.
// The press is caught where the window system hands it to the window, before Qt gives the focus
// to the control under the mouse.
bool NumericField::ClickGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWindowType() ||
        !m_field->m_edit->hasFocus()) {
        return false;
    }
    QWidget* window = m_field->m_edit->window();
    if (window->windowHandle() != watched) {
        return false;
    }
    const QPoint at = window->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return m_field->isOtherField(window->childAt(at)) && !m_field->check();
}

bool NumericField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit) {
        return false;
    }
    switch (event->type()) {
        case QEvent::FocusIn: {
            // Coming back from another window or from the edit's own menu is not entering the
            // field: what the user typed stays as it is. (A window that opens with the focus in
            // the field does enter it.)
            if (m_away) {
                m_away = false;
                return false;
            }
            if (m_focusInHook && !m_returning) {
                m_focusInHook();
            }
            m_edit->selectAll();
            // A mouse click places the cursor after the focus arrived; select again once it has.
            QTimer::singleShot(0, m_edit, [this] {
                if (m_edit->hasFocus()) {
                    m_edit->selectAll();
                }
            });
            return false;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const int16_t code = KeyCodeOf(key);
            if (code < 0) {
                return false;
            }
            const FieldKeyResult r = FilterFieldKey(m_keys, code, m_rs);
            if (r.moveFocus) {
                if (m_next != nullptr) {
                    m_next->setFocus(Qt::TabFocusReason);
                }
                return true;
            }
            if (r.key == code) {
                return false;
            }
            if (r.key != 0) {
                m_edit->insert(Q(KeyCodeText(r.key)));
            }
            return true;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening the edit's own menu is not leaving the field.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason) {
                m_away = true;
                return false;
            }
            if (m_edit->window()->property(kRefocusing).toBool() || !m_edit->isVisible()) {
                return false;
            }
            if (!check()) {
                focusBack();
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace quentaro::ui
