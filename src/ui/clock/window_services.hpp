// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the stay-on-top state of the clock, shared by every window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

namespace quentaro::ui {

// The program's help document in a window of its own. Not modal; a second showing brings the
// open window to the front at its contents. It opens above the window it was asked from, and
// Escape or Ctrl+W close it.
class HelpService final : public QObject {
    Q_OBJECT

  public:
    explicit HelpService(QObject* parent = nullptr) : QObject(parent) {}
    ~HelpService() override;

    void ShowHelpContents();
    // Opens the help at the chapter of that anchor of the help document ("datentarif").
    void ShowHelpAt(const QString& anchor);
    // Closes the help window if one is open; nothing happens otherwise.
    void CloseHelp();
    bool isOpen() const { return m_window != nullptr && m_window->isVisible(); }
    QWidget* window() const { return m_window; }

  private:
    QPointer<QTextBrowser> m_window;
};

// F1 in a dialog, which blocks the clock's own F1, opens the help too: at the dialog's chapter
// when it names one.
void OfferHelp(QWidget* window, HelpService& help, const QString& chapter = {});

// Puts a top-level window above all others, or back into the normal stacking order. Its place,
// size and window state stay; a window already in the asked state is left alone.
void SetStayOnTop(QWidget* window, bool on);

}  // namespace quentaro::ui
