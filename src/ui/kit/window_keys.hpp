// The keys every non-modal window shares: Escape leaves it as its "Zurück" button does.
#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace quentaro::ui {

// Escape anywhere in `window` clicks `back`, so that leaving by key runs what leaving by the
// button runs (closing the help window too).
void CloseOnEscape(QWidget* window, QAbstractButton* back);

}  // namespace quentaro::ui
