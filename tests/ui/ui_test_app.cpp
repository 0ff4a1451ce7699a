// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_test_app.hpp"

#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include "locale/ui_language.hpp"

// The resources of the ui library (pictures, help document) are linked from a static library.
static void InitResources() {
    Q_INIT_RESOURCE(quentaro);
}

namespace quentaro::test {

QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Never destroyed: at exit Qt's own statics are gone before ours, and tearing the
    // application down then crashes.
    static QApplication* app = new QApplication(argc, argv);
    static const bool resources = (InitResources(), true);
    (void)resources;
    // As the meter under a German or C locale, whatever the suite's locale: the texts in German.
    static const bool german = (InstallUiLanguage(*app, UiLanguage::German, {}), true);
    (void)german;
    return *app;
}

namespace {

QRect InWindow(const QWidget* w) {
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

// The controls of the window, without the reason lines.
std::vector<const QWidget*> Controls(const QWidget* window) {
    std::vector<const QWidget*> out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && !w->isWindow() && !w->objectName().endsWith(QStringLiteral("Grund"))) {
            out.push_back(w);
        }
    }
    return out;
}

}  // namespace

std::map<std::string, QRect> ControlPlaces(const QWidget* window) {
    std::map<std::string, QRect> places{{"", QRect(QPoint(0, 0), window->size())}};
    for (const QWidget* w : Controls(window)) {
        if (!w->objectName().isEmpty()) {
            places[w->objectName().toStdString()] = InWindow(w);
        }
    }
    return places;
}

std::string ReasonLineFault(const QWidget* field) {
    const QWidget* window = field->window();
    const auto* line = window->findChild<QLabel*>(field->objectName() + QStringLiteral("Grund"));
    if (line == nullptr || !line->isVisible()) {
        return "no reason line shows";
    }
    const QRect at = InWindow(line);
    const QRect under = InWindow(field);
    if (!QRect(QPoint(0, 0), window->size()).contains(at)) {
        return "the line reaches out of the window";
    }
    if (at.top() <= under.bottom() || at.top() > under.bottom() + under.height() / 2) {
        return "the line is not just under the field";
    }
    for (const QWidget* w : Controls(window)) {
        const QWidget* parent = w->parentWidget();
        if (w == line || w == field || w->isAncestorOf(field) ||
            (parent != window && !parent->isAncestorOf(field))) {
            // The frames that hold the field hold the line's band too; inner parts of a control
            // lie within the control, which is looked at itself.
            continue;
        }
        if (InWindow(w).intersects(at)) {
            return "the line covers " + w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
        }
    }
    const QScreen* screen = window->screen();
    if (window->isVisible() && screen != nullptr && QGuiApplication::platformName() != QStringLiteral("offscreen") &&
        !screen->availableGeometry().contains(window->frameGeometry())) {
        return "the window reaches past the screen";
    }
    return {};
}

void ClearQuitRequest() {
    QTimer::singleShot(0, &TestApp(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace quentaro::test
