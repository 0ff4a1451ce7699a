/*
 * Keeps at most one help window per HelpService and switches a window's stay-on-top flag. The help
 * window is built on the first request and deletes itself when closed; the QPointer then turns
 * null, which makes the next request build a new one.
 */
#include "ui/clock/window_services.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "ui/kit/classic_palette.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

constexpr const char* kHelpDocument = ":/quentaro/help/quentaro_hilfe.html";

QString HelpHtml() {
    QFile file(QString::fromLatin1(kHelpDocument));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without the embedded document the window still opens, with a short German notice
        // instead.
        return QStringLiteral("<h1>Quentaro 95</h1><p>Die Hilfe ist in diesem Programm nicht enthalten.</p>");
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

HelpService::~HelpService() {
    // The window has no parent to delete it. If it was closed before, the pointer is null and the
    // delete does nothing.
    delete m_window;
}

void HelpService::ShowHelpContents() {
    if (m_window == nullptr) {
        m_window = new QTextBrowser();
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(QStringLiteral("Quentaro 95 – Hilfe"));
        m_window->setPalette(ClassicPalette());
        m_window->setWindowIcon(QIcon(QStringLiteral(":/quentaro/icons/quentaro.svg")));
        m_window->setOpenLinks(true);
        m_window->setOpenExternalLinks(false);
        m_window->setHtml(HelpHtml());
        m_window->resize(TwipsToPixels(8400), TwipsToPixels(9000));
        m_window->show();
        CentreOnScreen(m_window);
    } else {
        m_window->scrollToAnchor(QStringLiteral("inhalt"));
        m_window->showNormal();
    }
    m_window->raise();
    m_window->activateWindow();
}

void HelpService::CloseHelp() {
    if (m_window != nullptr) {
        m_window->close();
    }
}

void SetStayOnTop(QWidget* window, bool on) {
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // Changing a window flag hides the window, so visibility, state and place are read first. A
    // window that was hidden stays hidden and only takes the new flag.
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
