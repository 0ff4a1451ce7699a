// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message box: the classic palette, and centred on the window it speaks about.
#pragma once

#include <QMessageBox>
#include <QPointer>

namespace quentaro::ui {

class MessageBox final : public QMessageBox {
    Q_OBJECT
  public:
    // `over` is the window the message is about: the box is its dialog and opens over its
    // centre (without one, over the centre of the screen).
    MessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
               QWidget* over = nullptr);

    // The window of the program the user works in, else `fallback`: what a message is about
    // when the one who shows it does not say.
    static QWidget* ActiveWindowOr(QWidget* fallback);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QWidget> m_over;
};

}  // namespace quentaro::ui
