// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the windows share: Escape leaves a non-modal window as its "Zurück" button does; OK is
// the default button of a dialog.
#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

namespace quentaro::ui {

// Escape anywhere in `window` clicks `back`, so that leaving by key runs what leaving by the
// button runs (closing the help window too).
void CloseOnEscape(QWidget* window, QAbstractButton* back);

// OK is the dialog's default button, so that Enter in a field without an Enter of its own means
// OK, and Tab from the last field reaches OK before "Abbruch". A button that has the focus is
// the one Enter presses, as usual.
void ConfirmWithOk(QPushButton* ok, QPushButton* cancel);

}  // namespace quentaro::ui
