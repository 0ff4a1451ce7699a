// SPDX-License-Identifier: GPL-3.0-or-later
// The window Ravemo offscreen: the wiring of its controls, menu, timer and ways out.
#include "simulator/ravemo_window.hpp"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>

#include "sim_test_support.hpp"
#include "simulator/language.hpp"
#include "simulator/quit_signals.hpp"
#include "simulator/uucp_lock.hpp"

namespace ravemo {
namespace {

using namespace std::chrono_literals;

// Drives the Ravemo window through its own controls and checks what it shows and what happens to
// the port. Open builds a window whose clock and pauses are replaced by the fixture's members, so
// times are fixed and no test waits for a pause. Clicks and menu actions toggle the port, and the
// tests compare the labels with the state of a pseudo-terminal and its lock folder. Language and
// palette belong to the one application shared by the tests, so a test that changes them must put
// them back.
class RavemoTest : public ::testing::Test {
  protected:
    // Qt needs the application object before the first widget is created.
    void SetUp() override { test::App(); }

    // A window whose pauses are only noted, with the Sperrt picture's visibility during each.
    std::unique_ptr<Ravemo> Open(const QString& comNr, const QLocale& locale = QLocale(QLocale::German)) {
        RavemoOptions options;
        options.comNr = comNr;
        options.locale = locale;
        options.lockDir = lockDir.path();
        // Called from within SperreTimer in place of a real wait. It looks through current, which
        // is set only after construction, so the window must not pause while it is being built.
        options.pause = [this](std::chrono::milliseconds ms) {
            pauses.push_back(ms);
            lockShown.push_back(current->findChild<QLabel*>(QStringLiteral("Sperrt"))->isVisible());
        };
        // Reads the member at each call, so a test moves the window's clock by assigning to now.
        options.now = [this] { return now; };
        auto w = std::make_unique<Ravemo>(std::move(options));
        // Only a borrowed pointer: the caller owns the window, and the next Open replaces the
        // pointer.
        current = w.get();
        w->show();
        return w;
    }

    template <typename T>
    static T* Child(const Ravemo& w, const char* name) {
        // Children are found by type and object name, so the object names in the window are part
        // of what these tests rely on.
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QString Text(const Ravemo& w, const char* name) { return Child<QLabel>(w, name)->text(); }
    static QColor TextColour(const Ravemo& w, const char* name) {
        return Child<QLabel>(w, name)->palette().color(QPalette::WindowText);
    }
    static void Click(const Ravemo& w) {
        QTest::mouseClick(Child<QPushButton>(w, "ComAction"), Qt::LeftButton);
    }
    static QAction* Action(const Ravemo& w, const char* name) { return Child<QAction>(w, name); }

    test::Pty pty;
    test::TempDir lockDir;
    QTime now{14, 2, 10};
    // The pause hook fills both lists together: entry i of lockShown belongs to pause i.
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<bool> lockShown;
    const Ravemo* current = nullptr;
};

TEST_F(RavemoTest, StartsWithTheCommandLineInTheFieldAndEverythingOff) {
    const auto w = Open(QStringLiteral("3"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Offline-Reader Simulation 32bit"));
    EXPECT_EQ(Child<QLineEdit>(*w, "ComNr")->text(), QStringLiteral("3"));
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("AUS"));
    EXPECT_EQ(TextColour(*w, "ComStat"), QColor(0, 0, 0));
    EXPECT_EQ(Text(*w, "Zeiten"), QString());
    EXPECT_FALSE(Child<QLabel>(*w, "Sperrt")->isVisible());
    EXPECT_EQ(Child<QPushButton>(*w, "ComAction")->text(), QStringLiteral("COM Toggle"));
    EXPECT_TRUE(Child<QTimer>(*w, "Sperre")->isActive());
    EXPECT_EQ(Child<QTimer>(*w, "Sperre")->interval(), 5000);
    // Equal minimum and maximum sizes fix the window's size, and the maximize button is gone to
    // match.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w->minimumSize(), w->maximumSize());

    const QList<QAction*> menus = w->menuBar()->actions();
    // A hard stop, since the lines below index into the list.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Datei"));
    EXPECT_EQ(menus[0]->menu()->actions().value(0)->text(), QStringLiteral("&Beenden"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Online"));
    EXPECT_EQ(menus[1]->menu()->actions().value(0)->text(), QStringLiteral("&NEU"));
}

// The language comes from the desktop's, the rest of the window stays as it is.
TEST_F(RavemoTest, UnderAnEnglishDesktopTheWindowIsEnglishAndItsTextsFit) {
    // Puts German back even when an ASSERT leaves the test early. Declared before the window, it
    // is destroyed after it.
    struct GermanAgain {
        ~GermanAgain() { InstallLanguage(test::App(), Language::German); }
    } germanAgain;
    InstallLanguage(test::App(), ChooseLanguage({nullptr, nullptr, nullptr, "en_US.UTF-8"}));
    const auto w = Open(QString::fromStdString(pty.slave()));

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Offline Reader Simulation 32-bit"));
    const QList<QAction*> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(menus[0]->menu()->actions().value(0)->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Online"));
    EXPECT_EQ(menus[1]->menu()->actions().value(0)->text(), QStringLiteral("&NEW"));
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("OFF"));
    EXPECT_EQ(Text(*w, "Bezeichnung1"), QStringLiteral("COM port no. (1 - 4)"));
    Click(*w);
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("ON"));
    Click(*w);
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("OFF"));

    for (const char* name : {"Bezeichnung1", "Bezeichnung2"}) {
        const QLabel* label = Child<QLabel>(*w, name);
        // The height the wrapped text needs at the label's width must not exceed the label's
        // height, or lines would be cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
    }
    const QLabel* state = Child<QLabel>(*w, "ComStat");
    // ON+ appears only when a port cannot be opened, which does not happen here, so its width is
    // measured from the text.
    EXPECT_LE(state->fontMetrics().horizontalAdvance(QStringLiteral("ON+")), state->width());
}

TEST_F(RavemoTest, TheButtonAndNeuToggleThePort) {
    const auto w = Open(QString::fromStdString(pty.slave()));
    const std::string lockFile = lockDir.file(LockFileName(pty.slave()));

    Click(*w);
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("AN"));
    EXPECT_EQ(TextColour(*w, "ComStat"), QColor(255, 0, 0));
    EXPECT_EQ(Text(*w, "Zeiten"), QStringLiteral("14:02:10"));
    EXPECT_FALSE(test::ProbeDevice(pty.slave()).flocked);
    EXPECT_EQ(test::ReadFile(lockFile), test::OwnLockText());

    // Five minutes and 45 seconds later, so that the off time can be told from the on time.
    now = QTime(14, 7, 55);
    // The menu entry switches off what the button switched on: both act on one state.
    Action(*w, "MNeu")->trigger();
    EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("AUS"));
    EXPECT_EQ(TextColour(*w, "ComStat"), QColor(0, 0, 0));
    EXPECT_EQ(Text(*w, "Zeiten"), QStringLiteral("14:02:10 - 14:07:55"));
    EXPECT_TRUE(test::ProbeDevice(pty.slave()).flocked);
    EXPECT_FALSE(test::FileExists(lockFile));
}

TEST_F(RavemoTest, APortThatCannotBeOpenedShowsAnPlusThenAus) {
    // An empty field and a missing device both still switch the state to on. The plus marks that
    // no port is held, and the next click switches off as usual.
    for (const char* comNr : {"", "/dev/does-not-exist"}) {
        SCOPED_TRACE(comNr);
        const auto w = Open(QString::fromLatin1(comNr));
        Click(*w);
        EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("AN+"));
        EXPECT_EQ(TextColour(*w, "ComStat"), QColor(255, 0, 0));
        Click(*w);
        EXPECT_EQ(Text(*w, "ComStat"), QStringLiteral("AUS"));
        // The clock was not moved, so both times are the same.
        EXPECT_EQ(Text(*w, "Zeiten"), QStringLiteral("14:02:10 - 14:02:10"));
        EXPECT_TRUE(std::filesystem::is_empty(lockDir.path()));
    }
}

TEST_F(RavemoTest, ZeitenShowsBothTimesUncut) {
    const struct {
        QLocale locale;
        QTime on;
        QTime off;
        QString zeiten;
    } cases[] = {
        {QLocale(QLocale::German), QTime(23, 59, 59), QTime(0, 0, 1), QStringLiteral("23:59:59 - 00:00:01")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(12, 32, 32), QTime(12, 37, 39),
         QStringLiteral("12:32:32 PM - 12:37:39 PM")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zeiten.toStdString());
        // No port is needed, because the times are shown even when opening fails.
        const auto w = Open(QString(), c.locale);
        now = c.on;
        Click(*w);
        now = c.off;
        Click(*w);
        const QLabel* zeiten = Child<QLabel>(*w, "Zeiten");
        // Some locale data puts a narrow no-break space before PM. It is replaced for the
        // comparison only; the width below is measured on the text as shown.
        EXPECT_EQ(zeiten->text().replace(QChar(0x202F), u' '), c.zeiten);
        EXPECT_LE(QFontMetricsF(zeiten->font()).horizontalAdvance(zeiten->text()), zeiten->width());
        // The text must fit without the font falling below six points.
        EXPECT_GE(zeiten->font().pointSizeF(), 6.0);
    }
}

TEST_F(RavemoTest, SperrePausesWithTheLockPictureOnlyWhileOn) {
    const auto w = Open(QString::fromStdString(pty.slave()));
    // The tick is called directly instead of waiting five seconds for the timer. While the port is
    // off it must neither pause nor show the picture.
    w->SperreTimer();
    w->SperreTimer();
    EXPECT_TRUE(pauses.empty());

    Click(*w);
    w->SperreTimer();
    w->SperreTimer();
    ASSERT_EQ(pauses.size(), 2u);
    // Visible during both pauses, and hidden again once the tick has returned.
    EXPECT_EQ(lockShown, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Child<QLabel>(*w, "Sperrt")->isVisible());

    // A second simulator, switched on and ticked twice, supplies the expected pause lengths, so
    // none is written down here. Its empty port text holds nothing, but it still counts as on.
    Simulator reference(lockDir.file("unused"));
    reference.Toggle("", "");
    EXPECT_EQ(pauses[0], reference.SperreTick());
    EXPECT_EQ(pauses[1], reference.SperreTick());

    Click(*w);
    w->SperreTimer();
    // Still the two pauses from before: switched off again, the tick adds none.
    EXPECT_EQ(pauses.size(), 2u);
}

TEST_F(RavemoTest, EveryWayOutLetsThePortGo) {
    const std::string lockFile = lockDir.file(LockFileName(pty.slave()));
    // Checks both traces of a held port. The probe can take the flock only once the window has
    // given it up.
    const auto expectFree = [&] {
        EXPECT_FALSE(test::FileExists(lockFile));
        EXPECT_TRUE(test::ProbeDevice(pty.slave()).flocked);
    };
    {
        SCOPED_TRACE("Beenden");
        const auto w = Open(QString::fromStdString(pty.slave()));
        Click(*w);
        // Makes sure the port was really held, since the checks for a free port would otherwise
        // pass without proving anything.
        ASSERT_TRUE(test::FileExists(lockFile));
        Action(*w, "MEnde")->trigger();
        EXPECT_FALSE(w->isVisible());
        // The window object still exists here, so the menu entry itself must have let the port go
        // and not the destructor.
        expectFree();
    }
    {
        SCOPED_TRACE("window closed");
        const auto w = Open(QString::fromStdString(pty.slave()));
        Click(*w);
        ASSERT_TRUE(test::FileExists(lockFile));
        w->close();
        // As above, closing has to free the port while w is still alive.
        expectFree();
    }
    {
        SCOPED_TRACE("window destroyed");
        auto w = Open(QString::fromStdString(pty.slave()));
        Click(*w);
        ASSERT_TRUE(test::FileExists(lockFile));
        // Destroyed without being closed first, which leaves the release to the destructor.
        w.reset();
        expectFree();
    }
}

TEST_F(RavemoTest, TermAndIntEndTheEventLoop) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        auto w = Open(QString::fromStdString(pty.slave()));
        Click(*w);
        {
            // Must exist before the signal is raised: by default SIGTERM and SIGINT end the
            // process, and the test run with it.
            QuitSignals quitSignals;
            // Also holds in the second round, so the request made by SIGTERM must not carry over
            // to SIGINT.
            EXPECT_FALSE(QuitSignals::Requested());
            // A zero timer fires once the event loop runs, so the signal arrives inside exec and
            // not before it.
            QTimer::singleShot(0, [sig] { std::raise(sig); });
            // Should the signal get lost, the guard ends the loop with a different code.
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
            guard.start(5000);
            // 0 means the signal ended the loop; 7 would mean the guard did, after five seconds.
            EXPECT_EQ(QCoreApplication::exec(), 0);
            EXPECT_TRUE(QuitSignals::Requested());
        }
        // The window outlives the loop, and its destruction must leave neither a flock nor a lock
        // file behind.
        w.reset();
        EXPECT_TRUE(test::ProbeDevice(pty.slave()).flocked);
        EXPECT_TRUE(std::filesystem::is_empty(lockDir.path()));
    }
}

// A device path fits the port field from its start, and under a dark theme the window keeps its
// grey with black texts, so the black and red of the port state read.
TEST_F(RavemoTest, TheFieldShowsADevicePathAndTheWindowItsOwnColours) {
    // The palette is set for the whole application, so the old one is kept and restored at the
    // end.
    const QPalette before = QApplication::palette();
    // Dark grey surfaces with light texts: any colour the window took over from the theme would
    // differ from the values expected below.
    QPalette dark;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(40, 40, 40));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    QApplication::setPalette(dark);
    for (const QString& device : {QStringLiteral("/dev/pts/2"), QStringLiteral("/dev/ttyUSB0")}) {
        auto w = Open(device);
        auto* field = Child<QLineEdit>(*w, "ComNr");
        // The width left for text is the contents less a frame on either side.
        const int room =
            field->contentsRect().width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(device), room) << device.toStdString();
        // With the cursor at 0 the field shows the start of a path instead of scrolling to its
        // end.
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_FALSE(field->accessibleName().isEmpty());
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 0));
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(TextColour(*w, "Bezeichnung1"), QColor(0, 0, 0));
        EXPECT_EQ(Child<QLabel>(*w, "Bezeichnung1")->palette().color(QPalette::Window),
                  QColor(192, 192, 192));
    }
    QApplication::setPalette(before);
}

}  // namespace
}  // namespace ravemo
