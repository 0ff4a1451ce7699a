// The help window and the stay-on-top state of the clock, shared by every window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

namespace quentaro::ui {

// The program's help document in a window of its own. Not modal; a second showing brings the
// open window to the front at its contents.
class HelpService final : public QObject {
    Q_OBJECT

  public:
    explicit HelpService(QObject* parent = nullptr) : QObject(parent) {}
    ~HelpService() override;

    void ShowHelpContents();
    // Closes the help window if one is open; nothing happens otherwise.
    void CloseHelp();
    bool isOpen() const { return m_window != nullptr && m_window->isVisible(); }
    QWidget* window() const { return m_window; }

  private:
    QPointer<QTextBrowser> m_window;
};

// Puts a top-level window above all others, or back into the normal stacking order. Its place,
// size and window state stay; a window already in the asked state is left alone.
void SetStayOnTop(QWidget* window, bool on);

}  // namespace quentaro::ui
