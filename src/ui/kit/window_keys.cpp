// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kit/window_keys.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

namespace quentaro::ui {

namespace {

// An event filter of the field's own, so that it goes with the field.
class EnterFilter : public QObject {
  public:
    EnterFilter(QObject* parent, std::function<void()> ok) : QObject(parent), m_ok(std::move(ok)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_ok();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_ok;
};

}  // namespace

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

void ConfirmOnEnter(QLineEdit* field, std::function<void()> ok) {
    // Filters installed later run first: after the numeric rule's, this one sees Enter before it.
    field->installEventFilter(new EnterFilter(field, std::move(ok)));
}

}  // namespace quentaro::ui
