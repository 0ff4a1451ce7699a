// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/numeric_field.hpp"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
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
    // A window that lays its controls out again on a resize moves the field: the line follows.
    edit->window()->installEventFilter(this);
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
            // the frame's edge; the controls below the field make room for it while it shows.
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
        makeRoom(0);
        QToolTip::hideText();
    }
}

void NumericField::placeReasonLine() {
    if (m_reasonLine == nullptr) {
        return;
    }
    QWidget* window = m_edit->window();
    const int margin = 4;
    const int gap = 1;
    // The captions of the field's row may reach a little below it: the line starts under them.
    const QRect field = m_edit->geometry();
    int rowBottom = field.y() + field.height();
    for (const QWidget* sibling : m_edit->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != m_reasonLine && sibling->isVisible() && !sibling->isWindow() && sibling->y() >= field.y() &&
            sibling->y() < field.y() + field.height()) {
            rowBottom = std::max(rowBottom, sibling->y() + sibling->height());
        }
    }
    const int below = rowBottom - (field.y() + field.height());
    // Controls beside the field that reach past its foot (a group of options, a list) stay where
    // they are: the line keeps between them.
    const QRect inWindow(m_edit->mapTo(window, QPoint(0, 0)), m_edit->size());
    const int bandTop = inWindow.y() + inWindow.height() + below;
    int left = margin;
    int right = window->width() - margin;
    for (QWidget* held = m_edit; held != window; held = held->parentWidget()) {
        for (const QWidget* sibling : held->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == held || sibling == m_reasonLine || !sibling->isVisible() || sibling->isWindow()) {
                continue;
            }
            const QRect r(sibling->mapTo(window, QPoint(0, 0)), sibling->size());
            if (r.top() >= bandTop - below || r.top() + r.height() <= bandTop) {
                continue;
            }
            if (r.left() >= inWindow.left() + inWindow.width()) {
                right = std::min(right, r.left() - 2);
            } else if (r.left() + r.width() <= inWindow.left()) {
                left = std::max(left, r.left() + r.width() + 2);
            }
        }
    }
    // The width of the reason on one line; only a reason wider than the room wraps.
    m_reasonLine->setWordWrap(false);
    const int natural = m_reasonLine->sizeHint().width();
    m_reasonLine->setWordWrap(true);
    // Inside the frame that holds the field where the reason fits there, so that it does not
    // cross the frame's line.
    if (QWidget* frame = m_edit->parentWidget(); frame != window) {
        const QRect r(frame->mapTo(window, QPoint(0, 0)), frame->size());
        const int inLeft = std::max(left, r.left() + margin);
        const int inRight = std::min(right, r.left() + r.width() - margin);
        if (inRight - inLeft >= natural) {
            left = inLeft;
            right = inRight;
        }
    }
    const int room = std::max(right - left, m_edit->width());
    const int width = std::min(room, std::max(m_edit->width(), natural));
    const int height = m_reasonLine->heightForWidth(width) > 0 ? m_reasonLine->heightForWidth(width)
                                                                : m_reasonLine->sizeHint().height();
    makeRoom(below + height + 2 * gap);
    const QPoint under = m_edit->mapTo(window, QPoint(0, m_edit->height() + below));
    // Left-aligned with the field where the text fits, else moved left to stay in its room.
    const int x = std::max(std::min(left, under.x()), std::min(under.x(), right - width));
    m_reasonLine->setGeometry(x, under.y() + gap, width, height);
}

void NumericField::makeRoom(int px) {
    QWidget* window = m_edit->window();
    if (m_roomPx == 0) {
        if (px == 0) {
            return;
        }
        // A layout would put the moved controls back at once; there the line lies over the row
        // below, as a tooltip would.
        for (QWidget* w = m_edit; w != window; w = w->parentWidget()) {
            if (w->parentWidget()->layout() != nullptr) {
                return;
            }
        }
        m_moved.clear();
        for (QWidget* held = m_edit; held != window; held = held->parentWidget()) {
            QWidget* parent = held->parentWidget();
            const int fieldBottom = m_edit->mapTo(parent, QPoint(0, m_edit->height())).y();
            for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (sibling != held && sibling != m_reasonLine && !sibling->isWindow() &&
                    sibling->y() >= fieldBottom) {
                    m_moved.push_back({sibling, false});
                }
            }
            if (held != m_edit) {
                m_moved.push_back({held, true});
            }
        }
    }
    const int delta = px - m_roomPx;
    if (delta == 0) {
        return;
    }
    m_roomPx = px;
    // The frames first, then the window: a window that lays its controls out on a resize then
    // finds its frames at their new size.
    for (const Moved& m : m_moved) {
        if (m.widget == nullptr) {
            continue;
        }
        if (m.grown) {
            m.widget->resize(m.widget->width(), m.widget->height() + delta);
        } else {
            m.widget->move(m.widget->x(), m.widget->y() + delta);
        }
    }
    if (px == 0) {
        m_moved.clear();
    }
    const QSize size(window->width(), window->height() + delta);
    if (window->isMaximized() || window->isFullScreen()) {
        // The window cannot grow; it lays its controls out again at its size.
        QResizeEvent same(window->size(), window->size());
        QCoreApplication::sendEvent(window, &same);
    } else if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(size);
    } else {
        window->resize(size);
    }
    // A window grown at the foot of the screen moves up to stay on it.
    if (delta > 0 && window->isVisible()) {
        const QRect area = AvailableArea(window);
        const QRect frame = window->frameGeometry();
        const QSize outer(frame.width(), window->height() + (frame.height() - window->geometry().height()));
        if (!area.isEmpty() && frame.top() + outer.height() > area.bottom() + 1) {
            window->move(KeptInside(frame.topLeft(), outer, area));
        }
    }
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
        if (event->type() == QEvent::Resize && watched == m_edit->window() && m_reasonLine != nullptr &&
            m_reasonLine->isVisible()) {
            // Deferred: the window's own resize handler places its controls after this filter.
            QTimer::singleShot(0, m_reasonLine, [this] { placeReasonLine(); });
        }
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
