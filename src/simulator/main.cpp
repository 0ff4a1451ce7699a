// SPDX-License-Identifier: GPL-3.0-or-later
// Ravemo32: holds a serial port on a button, so that the meter's automatic timing can be tried.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "simulator/busy_wait.hpp"
#include "simulator/language.hpp"
#include "simulator/quit_signals.hpp"
#include "simulator/ravemo_window.hpp"

namespace {

constexpr const char* kUsage = QT_TRANSLATE_NOOP(
    "Ravemo32",
    "Aufruf: Ravemo32 [Port]\n"
    "\n"
    "Belegt auf Klick \"COM Toggle\" eine serielle Schnittstelle und gibt sie beim nächsten Klick\n"
    "wieder frei, damit Quentaro95 im automatischen Modus eine Sitzung misst.\n"
    "\n"
    "  Port   eine Zahl n für COMn (/dev/ttyS(n-1), 2 ist /dev/ttyS1) oder ein Gerätepfad\n"
    "         wie /dev/ttyUSB0; alle Argumente zusammen werden der Text des Feldes.\n"
    "\n"
    "Umgebung:\n"
    "  RAVEMO_LOCK_DIR   Ordner der UUCP-Sperrdateien LCK..<Gerät> (sonst /var/lock);\n"
    "                    ist er nicht beschreibbar, wird die Schnittstelle ohne Sperrdatei belegt.\n"
    "\n"
    "  --help      diese Hilfe zeigen\n"
    "  --version   die Version zeigen\n");

// A window on a Wayland session cannot place itself, so Ravemo32 runs through XWayland as the
// meter does: when an X display is there and the user chose no Qt platform.
bool PrefersXcbPlatform(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (display == nullptr || *display == '\0' || (platform != nullptr && *platform != '\0')) {
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        // Without a window: no display is needed for the help.
        QCoreApplication app(argc, argv);
        ravemo::InstallLanguage(app, ravemo::ChooseLanguage(ravemo::ThisProcessLanguageVariables()));
        std::fputs(qPrintable(QCoreApplication::translate("Ravemo32", kUsage)), stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("Ravemo32 " RAVEMO_VERSION "\n", stdout);
        return 0;
    }
    // Qt takes "-platform xcb" out of the arguments again, before they become the port text.
    std::vector<char*> qtArgv(argv, argv + argc);
    char platformOption[] = "-platform";
    char xcb[] = "xcb";
    if (PrefersXcbPlatform(argc, argv)) {
        qtArgv.push_back(platformOption);
        qtArgv.push_back(xcb);
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication app(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QStringLiteral("Ravemo32"));
    QApplication::setDesktopFileName(QStringLiteral("org.quentaro.Ravemo32"));
    // Before the window: its texts are made in the language.
    ravemo::InstallLanguage(app, ravemo::ChooseLanguage(ravemo::ThisProcessLanguageVariables()));

    // Qt has taken its own options out of the arguments by now.
    QStringList args = QApplication::arguments();
    args.removeFirst();

    ravemo::QuitSignals quitSignals;
    ravemo::SteadyWaitClock clock;
    ravemo::RavemoOptions options;
    options.comNr = args.join(QLatin1Char(' '));
    if (const char* dir = std::getenv("RAVEMO_LOCK_DIR"); dir != nullptr && *dir != '\0') {
        options.lockDir = dir;
    }
    options.pause = [&clock](std::chrono::milliseconds ms) {
        ravemo::BusyWait(ms, clock, &ravemo::QuitSignals::Requested);
    };

    // The window lives on the stack: every way out of exec() passes its destructor, which lets
    // the port go even when no close event came first.
    ravemo::Ravemo window(std::move(options));
    window.show();
    return app.exec();
}
