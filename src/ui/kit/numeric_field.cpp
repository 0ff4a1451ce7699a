#include "ui/kit/numeric_field.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Set on the window while a refused field takes the focus back, so that the field the focus
// briefly went to does not check itself in turn.
constexpr const char* kRefocusing = "quentaroFieldRefocusing";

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
    // Enter moves the focus to this button, and a further Enter must press it, also in the
    // tool windows, whose buttons are no dialog buttons.
    if (auto* button = qobject_cast<QPushButton*>(next)) {
        button->setAutoDefault(true);
    }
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
    return result.accepted;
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
