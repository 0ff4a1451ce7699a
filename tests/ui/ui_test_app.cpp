// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_test_app.hpp"

#include <QTimer>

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

void ClearQuitRequest() {
    QTimer::singleShot(0, &TestApp(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace quentaro::test
