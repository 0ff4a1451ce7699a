// SPDX-License-Identifier: GPL-3.0-or-later
// ZetAbout: the about box with the program's name, description and version.
#pragma once

#include <QDialog>
#include <QIcon>

namespace quentaro::ui {

// Modal: the opener calls exec(). The icon is that of the window active when the box opens
// (the clock window).
class ZetAbout final : public QDialog {
    Q_OBJECT
  public:
    explicit ZetAbout(const QIcon& icon, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quentaro::ui
