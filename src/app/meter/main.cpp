// SPDX-License-Identifier: GPL-3.0-or-later
// Quentaro95, the online-cost meter: the start-up, then the clock window for the whole run.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/file_session_books.hpp"
#include "core/clock.hpp"
#include "core/fatal_error.hpp"
#include "locale/locale_intl.hpp"
#include "locale/ui_language.hpp"
#include "platform/data_dir.hpp"
#include "records/budget_alerts.hpp"
#include "settings/command_line.hpp"
#include "settings/settings_keys.hpp"
#include "startup/startup.hpp"
#include "startup/system_services.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/kit/message_box.hpp"
#include "ui/platform/desktop_limit_actions.hpp"
#include "ui/platform/desktop_notifier.hpp"
#include "ui/platform/nm_metered_links.hpp"
#include "ui/platform/qt_user_messages.hpp"
#include "ui/clock/first_start_dialog.hpp"
#include "ui/platform/session_manager_loss.hpp"

namespace {

// The write end of the pipe that turns a quit signal into an event; the handler reaches nothing else.
volatile std::sig_atomic_t g_quitPipe = -1;

extern "C" void OnQuitSignal(int) {
    const int savedErrno = errno;
    const char byte = 'q';
    [[maybe_unused]] const ssize_t n = ::write(g_quitPipe, &byte, 1);
    errno = savedErrno;
}

// A quit signal that comes while Qt starts, before the event loop can take it: nothing is
// written yet, so the run ends at once, with the same status as a quit during the start-up.
extern "C" void OnEarlyQuitSignal(int) {
    ::_exit(0);
}

// Qt ends the process with abort() when its platform cannot start (no display reachable, or one
// that refused the connection): a core dump and exit status 134 tell the user nothing. While the
// application object is made, such a failure is told on the standard error (no window can show
// it) and the run ends with exit 1, before any file was touched.
QtMessageHandler g_previousMessageHandler = nullptr;

void OnPlatformStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        if (g_previousMessageHandler != nullptr) {
            g_previousMessageHandler(type, context, text);
        }
        return;
    }
    const QString advice = QCoreApplication::translate(
        "Quentaro95",
        "Quentaro kann die grafische Oberfläche nicht öffnen. Bitte prüfen, ob DISPLAY (oder "
        "WAYLAND_DISPLAY) auf eine laufende Sitzung zeigt, und Quentaro dann neu starten.");
    std::fprintf(stderr, "%s\n%s\n", text.toLocal8Bit().constData(), advice.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// SIGTERM, SIGHUP and SIGINT (a shutdown, a logout, a closed terminal) reach the event loop as a
// call of onQuit; the handler itself only writes a byte into a pipe.
class QuitSignals {
  public:
    QuitSignals() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        m_read = fds[0];
        g_quitPipe = fds[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_read, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char buf[16];
            while (::read(m_read, buf, sizeof buf) > 0) {
            }
            if (onQuit) {
                onQuit();
            }
        });
        struct sigaction sa {};
        sa.sa_handler = OnQuitSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
            ::sigaction(sig, &sa, nullptr);
        }
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    std::function<void()> onQuit;

  private:
    int m_read = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// The settings file this run will use, as the start-up finds it (the data folder, /T, /I:), read
// for [Anzeige] Sprache before the first window or message. No file when it cannot be found or
// read: the start-up then reports that itself, in the language of the environment.
struct LanguageSource {
    std::optional<quentaro::ProfileFile> settingsFile;
    std::string setting;
};

LanguageSource LanguageSourceOfThisRun(const std::vector<std::string>& arguments) {
    using namespace quentaro;
    LanguageSource source;
    try {
        AppSettings settings;
        settings.ProgramDir = ProgramDirOfThisProcess() / "";
        settings.IniFile = ResolveNoCase(settings.ProgramDir, kSettingsFileName);
        ParseCommandLine(JoinArguments(arguments), settings, {DevelopmentDir() / ""});
        source.setting = ReadTextSetting(source.settingsFile.emplace(settings.IniFile), Setting::Language);
    } catch (...) {
        source = {};
    }
    return source;
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures and the help document live in the ui library's resources.
    Q_INIT_RESOURCE(quentaro);
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        ::signal(sig, OnEarlyQuitSignal);
    }
    using namespace quentaro;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (EarlyExitText(arguments)) {
        // --help in the interface's language and without a display: the catalogs need only Qt
        // Core's application object. The language follows the environment here, since reading
        // [Anzeige] Sprache would mean finding, and perhaps creating, the data folder for a help text.
        QCoreApplication helpApp(argc, argv);
        InstallUiLanguage(helpApp, ChooseUiLanguage(""), {"quentaro_logic"});
        std::fputs(EarlyExitText(arguments)->c_str(), stdout);
        return 0;
    }

    // Qt takes "-platform xcb" out of the arguments again; the switches are read from arguments.
    std::vector<char*> qtArgv(argv, argv + argc);
    char platformOption[] = "-platform";
    char xcb[] = "xcb";
    if (PrefersXcbPlatform(arguments, std::getenv("DISPLAY"), std::getenv("QT_QPA_PLATFORM"))) {
        qtArgv.push_back(platformOption);
        qtArgv.push_back(xcb);
    }
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    g_previousMessageHandler = qInstallMessageHandler(OnPlatformStartMessage);
    QApplication app(qtArgc, qtArgv.data());
    qInstallMessageHandler(g_previousMessageHandler);
    QApplication::setApplicationName(QStringLiteral("Quentaro95"));
    // The name of the desktop entry and of the AppStream component, so that the desktop finds
    // the window's entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.quentaro.Quentaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quentaro/icons/quentaro.svg")));
    // The run ends only through the program end, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt opened the connection to the desktop session's manager with the application; from here
    // on its loss is not the end of the run. Before the clock window is there nothing is timed.
    ui::ZETUhr* savingWindow = nullptr;
    ui::WatchSessionManagerLoss([&savingWindow] {
        if (savingWindow != nullptr) {
            savingWindow->saveOnSessionManagerLoss();
        }
    });
    // The start-up's settings file: read here for the language, and by the start-up again only
    // when it picks another one.
    LanguageSource languageSource = LanguageSourceOfThisRun(arguments);
    std::optional<ProfileFile>& settingsFile = languageSource.settingsFile;
    InstallUiLanguage(app, ChooseUiLanguage(languageSource.setting), {"quentaro95", "quentaro_logic"});

    // A write past a file-size limit fails and is reported like a full disk, instead of the
    // signal ending the run without a word.
    ::signal(SIGXFSZ, SIG_IGN);
    // A write to a peer that went away (the session manager's socket, which Qt's platform writes
    // without MSG_NOSIGNAL) fails with EPIPE instead of ending the run with the session unbooked.
    // A job the meter starts gets every signal's default back.
    ::signal(SIGPIPE, SIG_IGN);
    // Until the clock runs there is nothing to book: a quit signal during the start-up ends it
    // at once (every file it writes is replaced whole, so none is left half written).
    QuitSignals quitSignals;
    quitSignals.onQuit = [] { std::_Exit(0); };

    ui::QtUserMessages messages;
    const SystemClock clock;
    try {
        const WinIniProfile winIni = SystemWinIni();
        const std::filesystem::path programDir = ProgramDirOfThisProcess();
        // The instance lock is held for as long as this object lives: the whole run.
        SystemInstanceCheck instance(InstanceLockFilesOfThisProcess(programDir));
        ui::NetworkManagerMeteredLinks metered(QDBusConnection::systemBus());
        // The start asks whether a metered link is already up; NetworkManager gets a moment to
        // say so, and every later change reaches the meter by its signals.
        metered.waitForFirstReading(2000);
        LinkAwarePortProbe links(&metered, &messages);
        SystemPortProbe ports(links);
        SystemJobLauncher jobs;
        StartupServices services{clock,
                                 messages,
                                 winIni,
                                 instance,
                                 ports,
                                 jobs,
                                 programDir,
                                 DevelopmentDir(),
                                 JoinArguments(arguments)};
        // A new user is asked what the program cannot guess. Runs that drive the meter on
        // empty data folders (the tests, a deployment) set QUENTARO_OHNE_ASSISTENT and start
        // with the defaults, as "Überspringen" does.
        ui::DialogFirstStart assistant;
        if (const char* off = std::getenv("QUENTARO_OHNE_ASSISTENT"); off == nullptr || *off == '\0') {
            services.firstStart = &assistant;
        }
        ProgramState state = RunStartup(services, settingsFile);

        ui::DesktopNotifier notifier;
        BudgetAlerts alerts(notifier);
        FileSessionBooks books(clock);
        books.setBudgetAlerts(&alerts);
        SystemOnlineProbe probe(state, links);
        ui::ZETUhr window(state, clock, books, probe, messages);
        messages.setParent(&window);
        books.setSaveReport(&window);
        // A signal and the desktop session's quit run the program end without its summary.
        const auto quietEnd = [&window] { window.endOnQuitRequest(); };
        quitSignals.onQuit = quietEnd;
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, quietEnd);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, quietEnd);
        savingWindow = &window;
        notifier.setFallback(
            [&window](const AlertNotice& notice) { return window.showPanelMessage(notice); });
        ui::DesktopLimitActions limitActions(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
        limitActions.setReporter([&window](const std::string& text) { window.showLimitReport(text); });
        QObject::connect(&limitActions, &ui::DesktopLimitActions::holdRequested, &window, &ui::ZETUhr::holdLink);
        window.setLimitActions(limitActions);
        window.setBudgetAlerts(&alerts);
        window.showAtSavedPlace();
        // An alert the last run could not send, or one a changed budget calls for.
        // The start-up's settings file: read once for the whole start.
        if (settingsFile) {
            alerts.check(state.settings, *settingsFile, state.session.OnlineKonto, state.session.TelKonto,
                         clock.now(), state.session.PeriodTraffic, state.session.PeriodVolumeCost);
        }
        return QApplication::exec();
    } catch (const FatalError& e) {
        ui::MessageBox box(QMessageBox::Critical, ui::Q(e.title()), ui::Q(std::string(e.what())),
                           QMessageBox::Ok);
        box.exec();
        return 1;
    } catch (const std::exception& e) {
        // A failure no step expected (the system refused memory, a folder vanished under a
        // file-system call): said in a box and exit 1, not std::terminate's abort.
        const QString text = QCoreApplication::translate("Quentaro95", "Quentaro kann nicht weiterlaufen:");
        std::fprintf(stderr, "%s %s\n", text.toLocal8Bit().constData(), e.what());
        ui::MessageBox box(QMessageBox::Critical, QStringLiteral("Quentaro"),
                           text + QLatin1Char('\n') + QString::fromLocal8Bit(e.what()), QMessageBox::Ok);
        box.exec();
        return 1;
    }
}
