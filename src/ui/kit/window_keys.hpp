// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the windows share: Escape leaves a non-modal window as its "Zurück" button does; OK is
// the default button of a dialog.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace quentaro::ui {

// Escape anywhere in `window` clicks `back`, so that leaving by key runs what leaving by the
// button runs (closing the help window too).
void CloseOnEscape(QWidget* window, QAbstractButton* back);

// OK is the dialog's default button, so that Enter in a field without an Enter of its own means
// OK, and Tab from the last field reaches OK before "Abbruch". A button that has the focus is
// the one Enter presses, as usual.
void ConfirmWithOk(QPushButton* ok, QPushButton* cancel);

// Enter in `field` runs `ok`, before the field's own key handling sees it: for a field whose
// numeric rule would otherwise take Enter to move on. Call it after the field's rule is attached.
void ConfirmOnEnter(QLineEdit* field, std::function<void()> ok);

}  // namespace quentaro::ui
