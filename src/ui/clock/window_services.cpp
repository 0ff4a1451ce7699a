// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/window_services.hpp"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include "ui/kit/classic_palette.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// The help document of the interface's language: the catalog of a language names its own
// document, and the German one stands in for a document that is missing.
QString HelpHtml() {
    // The translation is itself a file name. Without a catalog entry tr() returns the German name,
    // and the loop then tries the same file twice, which does no harm.
    const QString shown =
        HelpService::tr("quentaro_hilfe.html", "file name of the help document in this language");
    for (const QString& name : {shown, QStringLiteral("quentaro_hilfe.html")}) {
        QFile file(QStringLiteral(":/quentaro/help/") + name);
        if (file.open(QIODevice::ReadOnly)) {
            return QString::fromUtf8(file.readAll());
        }
    }
    // Reached when neither document opens, so the help window still has something to show.
    return HelpService::tr("<h1>Quentaro 95</h1><p>Die Hilfe ist in diesem Programm nicht enthalten.</p>");
}

}  // namespace

HelpService::~HelpService() {
    // Covers a window still open when the service goes; deleting a null pointer does nothing.
    delete m_window;
}

void HelpService::ShowHelpContents() {
    ShowHelpAt({});
}

// Finds the owning window first, then creates the help window or reuses the open one, and scrolls
// last.
void HelpService::ShowHelpAt(const QString& anchor) {
    // The help belongs to the window it was asked from: the window manager keeps it above that
    // window, and a modal dialog does not block it.
    QWidget* over = QApplication::activeModalWidget();
    if (over == nullptr) {
        over = QApplication::activeWindow();
    }
    // F1 pressed in the help window itself would make it its own parent; it keeps its present
    // owner instead.
    if (m_window != nullptr && over == m_window) {
        over = m_window->parentWidget();
    }
    if (m_window == nullptr) {
        m_window = new QTextBrowser(over);
        // Without this flag a browser with a parent would be drawn inside that parent.
        m_window->setWindowFlag(Qt::Window);
        m_window->setObjectName(QStringLiteral("HelpWindow"));
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(tr("Quentaro 95 – Hilfe"));
        m_window->setPalette(ClassicPalette());
        m_window->setWindowIcon(QIcon(QStringLiteral(":/quentaro/icons/quentaro.svg")));
        m_window->setOpenLinks(true);
        m_window->setOpenExternalLinks(false);
        m_window->setHtml(HelpHtml());
        for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            auto* shortcut = new QShortcut(key, m_window);
            connect(shortcut, &QShortcut::activated, m_window, &QWidget::close);
        }
        m_window->resize(FitToScreen(m_window, QSize(TwipsToPixels(8400), TwipsToPixels(9000))));
        m_window->show();
        CentreOnScreen(m_window);
    } else {
        if (m_window->parentWidget() != over) {
            // setParent hides the window and resets its position, so the geometry is saved and put
            // back; showNormal below makes it visible again, and also restores a minimised one.
            const QRect place = m_window->geometry();
            m_window->setParent(over, Qt::Window);
            m_window->setGeometry(place);
        }
        // A reused window goes back to the contents first, which is where it stays when no anchor
        // is given.
        m_window->scrollToAnchor(QStringLiteral("inhalt"));
        m_window->showNormal();
    }
    if (!anchor.isEmpty()) {
        m_window->scrollToAnchor(anchor);
    }
    m_window->raise();
    m_window->activateWindow();
}

void HelpService::CloseHelp() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

void OfferHelp(QWidget* window, HelpService& help, const QString& chapter) {
    // The shortcut belongs to the window and goes with it. The service is the connection's
    // context, so the connection also ends when the service is destroyed.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setObjectName(QStringLiteral("HelpKey"));
    QObject::connect(f1, &QShortcut::activated, &help, [&help, chapter] { help.ShowHelpAt(chapter); });
}

void SetStayOnTop(QWidget* window, bool on) {
    // Changing a window flag hides the window, so a call that changes nothing returns before it
    // can cause a flicker.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // Visibility, state and position are read before the flag changes, as the change can lose
    // them. A window that was hidden gets the flag but is not shown.
    const bool visible = window->isVisible();
    const Qt::WindowStates states = window->windowState();
    const QPoint place = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) {
        window->move(place);
        window->setWindowState(states);
        window->show();
    }
}

}  // namespace quentaro::ui
