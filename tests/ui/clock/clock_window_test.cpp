// SPDX-License-Identifier: GPL-3.0-or-later
// The clock window wired to its logic: clicks, ticks, the log and the account, the program end
// and the popup, offscreen with the fake clock and a temporary data folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include "clock/file_session_books.hpp"
#include "records/billing_period.hpp"
#include "records/session_log.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"
#include "settings/profile_file.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"
#include "tariff/load_tariff.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/session_end_dialog.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Drives the clock window with simulated clicks, keys, menu actions and direct calls of its tick
// methods, then checks labels, colours, the shared ProgramState, the settings file and the session
// log. A test first prepares state and fakeClock, then calls open(), which builds the window over
// the fixture's members. Time is moved by hand on fakeClock, followed by the matching tick method,
// so no test waits for real seconds. Menu actions that open a modal dialog return only when it has
// closed, so the code that works the dialog must be handed to OnNextModal beforehand.
QColor TextColour(QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// Runs `act` on the modal dialog that the next step opens, once it is shown.
void OnNextModal(std::function<void(QWidget*)> act) {
    // The caller returns before the dialog exists, so the timer belongs to qApp and holds its own
    // copy of `act`. It fires inside the nested event loop that the modal dialog runs. If no
    // dialog comes, it stays armed and would act on the next modal one, even in a later test, so
    // call this only right before a step that opens one.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
            // Stopped before `act` runs, because `act` may wait and process events itself, and a
            // second timeout would then run it again on the same dialog. The deletion is deferred
            // since the timer is still emitting its signal here.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// Holds all that the window is built from. The order of the members matters: books is constructed
// from fakeClock, and window comes last so that it is destroyed first, while the state, clock,
// books, probe and messages it was given still exist.
class ClockWindowTest : public ::testing::Test {
  protected:
    // The application object must exist before any widget, so TestApp() comes first. All paths
    // point into the temporary folder. The log is created here so that a finished session has a
    // file to be booked into; EXPECT is used because the fatal ASSERT macros cannot stand in a
    // constructor.
    ClockWindowTest() : books(fakeClock) {
        test::TestApp();
        state.settings.ProgramDir = dir.path();
        state.settings.IniFile = dir / "Quentaro.INI";
        state.settings.ScriptCountry = 0;
        // The null reader means no tariff script is read. A test that needs one sets ScriptCountry
        // and ScriptFile and loads the tariff again with a reader.
        LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
        // All three moments are equal, so the run starts with a session of zero length.
        state.session.RunStart = state.session.SessionStart = state.session.SessionEnd = fakeClock.now();
        state.look.LZeitText = "Popup - Menüs : Hier Klicken";
        EXPECT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock.now()));
    }
    // Kept apart from the constructor so that a test can set state and clock before the window is
    // built from them. A failed ASSERT here leaves only this helper; the test body goes on.
    void open() {
        window = std::make_unique<ZETUhr>(state, fakeClock, books, probe, messages);
        window->showAtSavedPlace();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Only for controls that are a QLabel: for another type the cast gives null, and the call on
    // it would crash.
    QString text(const char* name) { return qobject_cast<QLabel*>(window->control(name))->text(); }
    // Finds a popup entry by its object name, not its caption. An unknown name gives null, which
    // most callers use without a check.
    QAction* item(const char* name) {
        return window->popup()->findChild<QAction*>(QString::fromLatin1(name));
    }

    test::TempDir dir;
    ProgramState state;
    test::FakeClock fakeClock;
    FileSessionBooks books;
    test::FakeProbe probe;
    test::RecordingMessages messages;
    std::unique_ptr<ZETUhr> window;
};

TEST_F(ClockWindowTest, ShowsItsControlsAsGiven) {
    state.look.FTagVisible = true;
    state.session.TarifZone = 0;
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZET-Uhr"));
    EXPECT_EQ(text("SUhr"), QStringLiteral("AUS"));
    EXPECT_EQ(TextColour(window->control("SUhr")), QColor(128, 128, 128));
    EXPECT_EQ(text("LZeit"), QStringLiteral("Popup - Menüs : Hier Klicken"));
    EXPECT_TRUE(window->control("FTag")->isVisible());
    EXPECT_EQ(TextColour(window->control("FTag")), QColor(0, 0, 255));
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("ComMode"))->isVisible());
    EXPECT_EQ(window->control("LZeit")->geometry(), TwipsRect(900, 75, 1480, 495));
    EXPECT_EQ(window->control("TZone")->geometry(), TwipsRect(1080, 630, 1310, 315));
    // Every control lies inside the window.
    for (const char* name : {"AnAus", "SUhr", "LZeit", "FTag", "TZone"}) {
        EXPECT_TRUE(window->rect().contains(window->control(name)->geometry())) << name;
    }
    // The second timer belongs to a running session; merely opening the window must not start it.
    EXPECT_FALSE(window->stopUhrTimer()->isActive());
}

TEST_F(ClockWindowTest, ClickTimesASessionIntoTheLogAndTheAccount) {
    open();
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    EXPECT_EQ(text("SUhr"), QStringLiteral("AN"));
    EXPECT_EQ(TextColour(window->control("SUhr")), QColor(255, 0, 0));
    EXPECT_EQ(text("LZeit"), QStringLiteral("00:00:00"));
    EXPECT_TRUE(window->stopUhrTimer()->isActive());
    EXPECT_EQ(window->stopUhrTimer()->interval(), 1000);
    // The slot is called directly after each advance instead of waiting for the 1000 ms timer: 65
    // steps of one second make 1 minute 5 seconds, shown as 00:01:05.
    for (int i = 0; i < 65; ++i) {
        fakeClock.advanceSeconds(1);
        window->onStopUhrTick();
    }
    EXPECT_EQ(text("LZeit"), QStringLiteral("00:01:05"));
    EXPECT_EQ(TextColour(window->control("LZeit")), QColor(255, 0, 0));
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    EXPECT_EQ(text("SUhr"), QStringLiteral("AUS"));
    EXPECT_FALSE(window->stopUhrTimer()->isActive());
    // Read back from disk, so this proves that the second click itself booked the session: one
    // record for a start and a stop, with a length of 65 seconds.
    const LogContents log = ReadLog(LogFilesIn(dir.path()).log);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(DurationSeconds(log.records[0].EndTime - log.records[0].StartTime), 65);
    // The program has not ended yet, so both account values must have been written when the
    // session stopped.
    ProfileFile ini(state.settings.IniFile);
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "Quentaro").value_or("")), state.session.OnlineKonto);
    EXPECT_EQ(ParseNumberMoney(ini.read("KontoStand", "TelKonto").value_or("")), state.session.TelKonto);
}

// "Datentarif und Warnungen" writes its keys into the settings file at OK, leaves the rest of the
// file as it was, and the running program takes the billing day and Trennen over at once.
TEST_F(ClockWindowTest, TheDataPlanDialogWritesItsKeysAndTheRunTakesThemOver) {
    {
        // One key the dialog does not own (Top) and one it shows (Inklusive). The fixture never
        // loads this file into state, so the 500 seen in the dialog must have been read from the
        // file by the program.
        ProfileFile ini(state.settings.IniFile);
        ASSERT_TRUE(ini.write({{"Anzeige", "Top", "16"}, {"Datentarif", "Inklusive", "500"}}));
    }
    open();
    OnNextModal([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("ZetDatentarif"));
        EXPECT_EQ(modal->findChild<QLineEdit*>(QStringLiteral("UInklusive"))->text(), QStringLiteral("500"));
        modal->findChild<QLineEdit*>(QStringLiteral("UStichtag"))->setText(QStringLiteral("15"));
        modal->findChild<QCheckBox*>(QStringLiteral("chkTrennen"))->setChecked(true);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("mnuDatentarif")->trigger();
    // The action has returned, so the dialog is closed and its OK fully handled. These checks see
    // the running program's settings, the ones below the file.
    EXPECT_EQ(state.settings.BillingDay, 15);
    EXPECT_EQ(state.settings.LimitDisconnect, 1);
    EXPECT_EQ(state.settings.PlanIncludedMb, 500) << "the volume plan of the run as well";
    ProfileFile ini(state.settings.IniFile);
    EXPECT_EQ(ini.read("Abrechnung", "Stichtag"), "15");
    EXPECT_EQ(ini.read("Budgetwarnungen", "Trennen"), "1");
    EXPECT_EQ(ini.read("Datentarif", "Inklusive"), "500");
    EXPECT_EQ(ini.read("Anzeige", "Top"), "16");

    // A value the file holds that does not read is said, and the dialog does not open over it.
    ASSERT_TRUE(ini.write("Datentarif", "Blockgroesse", "viel"));
    item("mnuDatentarif")->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Blockgroesse"), std::string::npos) << messages.messages[0].text;
    // The unreadable value must survive as it is: neither repaired nor replaced by a default.
    EXPECT_EQ(ini.read("Datentarif", "Blockgroesse"), "viel");
}

// A billing day moved past today re-labels the account to the period of today: nothing closes
// at once, neither in this run nor at the next start (which reads LastVisit).
TEST_F(ClockWindowTest, ANewBillingDayDoesNotCloseThePeriodMidway) {
    fakeClock.set(FromCivil(2027, 1, 20, 12, 0, 0));
    // With billing day 15, the 10th of January falls into the period from 15 December to 14
    // January, which is already over on the 20th. If the account kept this date, the next tick
    // would close that period.
    state.session.AccountPeriodAt = FromCivil(2027, 1, 10, 9, 0, 0);
    // An amount that a closing period would replace, so the unchanged 30 after the tick shows that
    // nothing was closed.
    state.session.OnlineKonto = Money::FromUnits(30);
    ASSERT_TRUE(ProfileFile(state.settings.IniFile).write({{"KontoStand", "Quentaro", "30"}}));
    open();
    OnNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("UStichtag"))->setText(QStringLiteral("15"));
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("mnuDatentarif")->trigger();
    ASSERT_EQ(state.settings.BillingDay, 15);
    fakeClock.advanceSeconds(1);
    window->onPeriodTick();
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(30));
    ProfileFile ini(state.settings.IniFile);
    // A period is filed under the month it begins in: "Dez" would be the one from 15 December,
    // "Jan" is the one from 15 January checked below.
    EXPECT_FALSE(ini.read("JahresWerte", "Dez").has_value());
    // Plays the next start: the LastVisit now in the file is asked, with the new billing day 15,
    // whether a period has ended since.
    EXPECT_FALSE(PeriodRolloverDue(ParseNumberDays(ini.read("KontoStand", "LastVisit").value_or("")).value_or(0),
                                   fakeClock.now(), 15));
    // The period of today by the new day, 15 January to 14 February, closes at its end.
    fakeClock.set(FromCivil(2027, 2, 15, 0, 0, 0));
    window->onPeriodTick();
    // A new period opens with the base fee less the credit for the free hours, which can be below
    // zero. With the figures of the period test further down: 99500 - 29500 * 5 = -48000.
    EXPECT_EQ(state.session.OnlineKonto, state.settings.ZetTarif - state.settings.ZetStunde * state.settings.ZetFrei);
    EXPECT_TRUE(ini.read("JahresWerte", "Jan").has_value());
}

// The day marker follows the date at the window's own second: shown from Saturday's first tick,
// held back while a session runs across midnight, hidden again when the clock is set back.
TEST_F(ClockWindowTest, TheDayMarkerFollowsTheDate) {
    fakeClock.set(FromCivil(2027, 1, 8, 23, 59, 59));  // a Friday
    // The fixture loaded the tariff for another moment. The clock was moved since, so the date the
    // day type belongs to is moved with it, and the first change of date is the one at midnight.
    state.DayTypeDate = DatePart(fakeClock.now());
    open();
    QWidget* fTag = window->control("FTag");
    EXPECT_FALSE(fTag->isVisible());
    fakeClock.advanceSeconds(1);
    window->onPeriodTick();
    EXPECT_TRUE(fTag->isVisible());
    EXPECT_EQ(state.CurrentDayType, DayType::SaSo);

    // From Saturday 00:00:00 back to Friday 23:58:00.
    fakeClock.stepWallSeconds(-120);
    window->onPeriodTick();
    EXPECT_FALSE(fTag->isVisible()) << "the clock set back to Friday";

    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    // 120 seconds up to midnight and 30 beyond it. Both ticks are called each second because the
    // session and the date are followed by separate methods, and the second must not move the
    // marker while the first still counts.
    for (int i = 0; i < 150; ++i) {  // to 00:00:30
        fakeClock.advanceSeconds(1);
        window->onStopUhrTick();
        window->onPeriodTick();
    }
    EXPECT_FALSE(fTag->isVisible()) << "the session runs on with its Friday";
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    // No period tick is called after the click, so stopping the session must itself bring in the
    // Saturday that was held back.
    EXPECT_TRUE(fTag->isVisible());
}

// A tariff script gone at the new year: the tooltip says that the year's holidays are not known,
// above the figures, and no box interrupts the clock; the first day the script is back ends it.
TEST_F(ClockWindowTest, TheTooltipSaysWhenTheNewYearsHolidaysAreNotKnown) {
    // The only holiday is 1 January. In 2027 that is a Friday, so no weekend can show the marker,
    // and it depends on the holiday list alone.
    const std::string script =
        "[Allgemein]\r\niLand=49\r\nKostenTakt=0.12\r\nReduziert=3\r\n[Tarife]\r\n"
        "Immer=00:00-23:59/00:00-23:59\r\n[Feiertage]\r\nTag1=01.01\r\n[TarifZonen]\r\nNah=60\r\n";
    dir.write("QUENTARO.49", script);
    fakeClock.set(FromCivil(2026, 12, 31, 23, 59, 59));
    state.settings.ScriptCountry = 49;
    state.settings.ScriptFile = "QUENTARO.49";
    const ProfileFile reader(dir / "QUENTARO.49");
    // Loads the tariff again, this time with the script, while the clock is still in 2026. That
    // year's holidays are therefore known.
    LoadTariff(state.tariff, state.zoneList, state.settings, &reader, fakeClock.now());
    state.DayTypeDate = DatePart(fakeClock.now());
    open();
    // Removed only after the window is open, so that the first read to miss the script is the one
    // for the new year, one second later.
    std::filesystem::remove(dir / "QUENTARO.49");
    fakeClock.advanceSeconds(1);
    window->onPeriodTick();
    const QString tip = window->toolTip();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Die Feiertage und Sondertage von 2027 sind nicht bekannt")))
        << tip.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window->control("FTag")->isVisible()) << "1 January is no holiday without its list";

    dir.write("QUENTARO.49", script);
    // A Monday three days on. The script is back, but it takes a tick on a new date for the window
    // to read it again.
    fakeClock.set(FromCivil(2027, 1, 4, 10, 0, 0));
    window->onPeriodTick();
    EXPECT_FALSE(window->toolTip().contains(QStringLiteral("Sondertage"))) << window->toolTip().toStdString();
}

// A settings file the start could not read is never written: the dialog's values hold for the run.
TEST_F(ClockWindowTest, TheDataPlanDialogNeverWritesASettingsFileTheStartCouldNotRead) {
    // The file itself does not exist in the temporary folder, so any write would create it and the
    // exists() check below would catch it.
    state.settings.IniUnreadable = true;
    open();
    OnNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>(QStringLiteral("UStichtag"))->setText(QStringLiteral("20"));
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("mnuDatentarif")->trigger();
    EXPECT_EQ(state.settings.BillingDay, 20);
    EXPECT_FALSE(std::filesystem::exists(state.settings.IniFile));
    // The user is told once that the values are not saved, although the dialog was left with OK.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("wird darum nicht geschrieben"), std::string::npos)
        << messages.messages[0].text;
}

// The limit's hands as a record: what the window asked of them.
struct RecordedLimitActions final : LimitActions {
    std::vector<int> warnings;
    std::vector<std::string> endedLinks;
    std::vector<std::string> reports;
    void warn(const std::string&, const std::string&, int secondsLeft) override { warnings.push_back(secondsLeft); }
    void withdrawWarning() override {}
    // Accepts every port as one it can end, and endLink always reports success, so whether a link
    // is ended depends only on the window's limit logic. No real connection is touched.
    bool managesLink(const PortSource&) override { return true; }
    LinkEnd endLink(const PortSource& source) override {
        endedLinks.push_back(source.name);
        return LinkEnd::Ended;
    }
    bool jobRunning(const JobHandle&) override { return false; }
    void signalJob(const JobHandle&, int) override {}
    void report(const std::string& text) override { reports.push_back(text); }
};

TEST_F(ClockWindowTest, AtTheLimitTheWindowCountsDownAndOffersToHoldTheLink) {
    // The part after "net:" is the link's name, which endLink receives as "ppp0".
    state.settings.ComPortDevices[1] = "net:ppp0";
    state.settings.LimitDisconnect = 1;
    state.settings.Budget = Money::FromUnits(20);
    // Both accounts count together: 19 + 1 reaches the budget of 20 exactly, and reaching it is
    // enough to start the countdown.
    state.session.OnlineKonto = Money::FromUnits(19);  // the budget is spent before a session starts
    state.session.TelKonto = Money::FromUnits(1);
    RecordedLimitActions limit;
    open();
    // This call also adds the "Verbindung halten" entry to the popup, so item("mnuHalten") may
    // only be asked for afterwards.
    window->setLimitActions(limit);
    auto* halten = qobject_cast<QPushButton*>(window->control("cmdHalten"));
    EXPECT_FALSE(halten->isVisible());
    EXPECT_FALSE(item("mnuHalten")->isVisible());
    // Round 0 holds the link by the button, round 1 lets the countdown run out. The second round
    // also shows that holding applies to one session only: the next one counts down again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "held by the button" : "ended after the minute");
        QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
        // The countdown lasts 60 seconds and starts with the session, as the budget is already
        // spent. After 10 ticks, 50 seconds are left, as the tooltip says.
        for (int i = 0; i < 10; ++i) {
            fakeClock.advanceSeconds(1);
            window->onStopUhrTick();
        }
        ASSERT_TRUE(halten->isVisible()) << "the countdown runs";
        EXPECT_EQ(halten->text(), QStringLiteral("Verbindung halten"));
        EXPECT_EQ(halten->toolTip(), QStringLiteral("Quentaro trennt die Verbindung in 50 s"));
        // The button takes the place of the zone display, so the two are never shown together;
        // holding the link brings the zone back.
        EXPECT_FALSE(window->control("TZone")->isVisible());
        EXPECT_TRUE(item("mnuHalten")->isVisible());
        if (round == 0) {
            QTest::mouseClick(halten, Qt::LeftButton);
            EXPECT_FALSE(halten->isVisible());
            EXPECT_TRUE(window->control("TZone")->isVisible());
        }
        // 10 + 70 = 80 seconds, well beyond the 60 at which an unheld link is ended.
        for (int i = 0; i < 70; ++i) {
            fakeClock.advanceSeconds(1);
            window->onStopUhrTick();
        }
        // The expected count equals the round number: 0 after the held session, 1 after the one
        // that ran out.
        EXPECT_EQ(limit.endedLinks.size(), static_cast<size_t>(round)) << "held: nothing ended";
        QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    }
    EXPECT_EQ(limit.endedLinks, std::vector<std::string>{"ppp0"});
    ASSERT_EQ(limit.reports.size(), 2u);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // report starts with this text. The amounts after it are left open.
    EXPECT_EQ(limit.reports[0].rfind("Die Verbindung wird gehalten: Das Budget von 20,00 DM ist erreicht", 0), 0u)
        << limit.reports[0];
    EXPECT_EQ(limit.reports[1].rfind("Quentaro hat die Verbindung ppp0 getrennt: Das Budget", 0), 0u);
    EXPECT_EQ(ReadLog(LogFilesIn(dir.path()).log).records.size(), 2u) << "both sessions are booked as usual";
}

TEST_F(ClockWindowTest, EndeShowsTheSummaryAndSavesEveryKey) {
    open();
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    // No tick is called after this jump. The 00:02:05 in the summary must therefore come from the
    // clock at the stop, not from counted ticks.
    fakeClock.advanceSeconds(125);
    QString onZeit;
    QString stateBehind;
    // Starts with the value that fails the check, so a callback that never ran cannot pass as a
    // stopped timer.
    bool timerBehind = true;
    // The locals are captured by reference, which holds because trigger() returns only after the
    // dialog has closed. The texts are copied here since the dialog may be gone afterwards.
    OnNextModal([&, this](QWidget* dialog) {
        onZeit = dialog->findChild<QLabel*>(QStringLiteral("OnZeit"))->text();
        stateBehind = text("SUhr");
        timerBehind = window->stopUhrTimer()->isActive();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("Ende")->trigger();
    EXPECT_EQ(onZeit, QStringLiteral("Online Zeit : 00:02:05"));
    // Behind the summary the clock already shows the stopped session, its timer off.
    EXPECT_EQ(stateBehind, QStringLiteral("AUS"));
    EXPECT_FALSE(timerBehind);
    EXPECT_TRUE(window->ended());
    ProfileFile ini(state.settings.IniFile);
    // The temporary folder starts without a settings file, so every key found here was written by
    // this run.
    for (const auto& [section, key] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Anzeige", "iLand"},
                                                                    {"Anzeige", "WindowState"},
                                                                    {"Anzeige", "AutoSaveInterval"},
                                                                    {"Tarife", "ZetFrei"},
                                                                    {"Tarife", "TarifZone"},
                                                                    {"Tarife", "StartMode"},
                                                                    {"KontoStand", "Quentaro"},
                                                                    {"KontoStand", "Budget"},
                                                                    {"KontoStand", "OnlineZeit"}}) {
        EXPECT_TRUE(ini.read(section, key).has_value()) << section << " " << key;
    }
    EXPECT_EQ(ReadLog(LogFilesIn(dir.path()).log).records.size(), 1u);
    // Ending the program asks the application to quit. Tests share one process, so the request
    // must not reach the event loops of later ones.
    test::ClearQuitRequest();
}

TEST_F(ClockWindowTest, CancelledEndKeepsTheClockRunning) {
    open();
    OnNextModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Abbruch")), Qt::LeftButton);
    });
    // Closing the window asks through the same kind of dialog as "Ende". "Abbruch" refuses the
    // close, so close() returns false and the window stays.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->ended());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(state.settings.DialogCancelled);
    // No session ran and the end was cancelled, so nothing had a reason to create the settings
    // file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(state.settings.IniFile.string())));
}

TEST_F(ClockWindowTest, PassiveClickSwitchesToPolling) {
    state.settings.ActiveMode = 2;
    state.look.sessionState = SessionState::Passive;
    state.look.ComModeVisible = true;
    open();
    EXPECT_EQ(TextColour(window->control("SUhr")), QColor(0, 255, 255));
    // Leaving the passive state starts no session yet: the label says AUS while comTimer polls the
    // connection.
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    EXPECT_EQ(text("SUhr"), QStringLiteral("AUS"));
    EXPECT_TRUE(window->comTimer()->isActive());
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("ComMode"))->isVisible());
    // The next poll finds the line busy, and this alone starts the session, without a click.
    probe.busy = true;
    fakeClock.advanceSeconds(1);
    window->onComTimerTick();
    EXPECT_EQ(text("SUhr"), QStringLiteral("AN"));
}

// The captions keep their text; each item has a letter of its own marked for the keyboard.
TEST_F(ClockWindowTest, PopupHoldsTheItemsInOrder) {
    open();
    QStringList captions;
    QSet<QChar> letters;
    for (QAction* a : window->popup()->actions()) {
        if (a->isSeparator()) {
            captions << QStringLiteral("-");
            continue;
        }
        const QString text = a->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << text.toStdString();
        // Exactly one mark per caption; a second ampersand, even a doubled one meant as text,
        // fails here.
        EXPECT_EQ(text.indexOf(QLatin1Char('&'), amp + 1), -1) << text.toStdString();
        // Lower case, because the menu treats "V" and "v" as the same key. The set finds two
        // entries that share a letter.
        const QChar letter = text.at(amp + 1).toLower();
        EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
        letters.insert(letter);
        captions << QString(text).remove(QLatin1Char('&'));
    }
    EXPECT_EQ(
        captions,
        (QStringList{QStringLiteral("Quentarostand"), QStringLiteral("Logfile anzeigen"),
                     QStringLiteral("Jahresübersicht"), QStringLiteral("Download-Kosten"),
                     QStringLiteral("Update der Tarife"), QStringLiteral("Start der Zeitzählung"),
                     QStringLiteral("Verlauf"), QStringLiteral("Datentarif und Warnungen"),
                     QStringLiteral("-"), QStringLiteral("Form immer oben"), QStringLiteral("Simultan-Ende"),
                     QStringLiteral("-"), QStringLiteral("Hilfe Inhalt"), QStringLiteral("Tarife und Kosten"),
                     QStringLiteral("About"), QStringLiteral("ENDE")}));
    RecordedLimitActions limit;
    window->setLimitActions(limit);
    // The entry is absent from the list above because that was collected before setLimitActions.
    // It is appended after "ENDE" and stays hidden.
    EXPECT_EQ(window->popup()->actions().back()->text(), QStringLiteral("Verbindung halten"));
    EXPECT_FALSE(window->popup()->actions().back()->isVisible()) << "only while the countdown runs";
}

// The keyboard's ways to the clock's functions: Space as the click, Enter and the menu keys open
// the popup at the clock, F1 the help; Tab goes from the clock to the zone.
TEST_F(ClockWindowTest, KeysReachEveryFunctionOfTheClock) {
    open();
    window->activateWindow();
    // A widget has the focus only while its window is active, so the focus checks would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* clock = window->control("AnAus");
    clock->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(clock->hasFocus());
    QTest::keyClick(clock, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window->control("TZone"));
    clock->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(clock->accessibleName().isEmpty());
    EXPECT_FALSE(window->control("TZone")->accessibleName().isEmpty());

    QTest::keyClick(clock, Qt::Key_Space);
    EXPECT_EQ(text("SUhr"), QStringLiteral("AN"));
    QTest::keyClick(clock, Qt::Key_Space);
    EXPECT_EQ(text("SUhr"), QStringLiteral("AUS"));

    // The clock's area in screen coordinates, the same ones the popup's pos() uses, so contains()
    // can compare them.
    const QRect clockOnScreen(clock->mapToGlobal(QPoint(0, 0)), clock->size());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } menuKeys[] = {{Qt::Key_Return, Qt::NoModifier},
                    {Qt::Key_Enter, Qt::KeypadModifier},
                    {Qt::Key_Menu, Qt::NoModifier},
                    {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : menuKeys) {
        QTest::keyClick(clock, k.key, k.modifiers);
        EXPECT_TRUE(window->popup()->isVisible()) << k.key;
        EXPECT_TRUE(clockOnScreen.contains(window->popup()->pos())) << k.key;
        // Must close before the next round: a popup left open would satisfy isVisible() for a key
        // that does nothing.
        window->popup()->close();
    }
    // The menu key elsewhere in the window, as the window system sends it.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0), window->mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(window.get(), &menu);
    EXPECT_TRUE(window->popup()->isVisible());
    EXPECT_TRUE(clockOnScreen.contains(window->popup()->pos()));
    window->popup()->close();

    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(window->help().isOpen());
    window->help().CloseHelp();
    QCoreApplication::processEvents();
}

TEST_F(ClockWindowTest, StayOnTopFollowsItsCheckMark) {
    open();
    item("StayOnTop")->trigger();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(item("StayOnTop")->isChecked());
    // Qt hides a window when its flags change, so it has to be shown again after the switch.
    EXPECT_TRUE(window->isVisible());
    item("StayOnTop")->trigger();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(item("StayOnTop")->isChecked());
}

TEST_F(ClockWindowTest, HelpOpensOnceAndClosesAgain) {
    open();
    window->help().CloseHelp();  // nothing open: nothing happens
    item("HilfeIndex")->trigger();
    // Picked twice on purpose: the single CloseHelp below must then leave no help open.
    item("HilfeIndex")->trigger();
    ASSERT_TRUE(window->help().isOpen());
    auto* browser = qobject_cast<QTextBrowser*>(window->help().window());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Tarif-Scripte")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Die Dateien im Datenverzeichnis")));
    window->help().CloseHelp();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->help().isOpen());
}

TEST_F(ClockWindowTest, SecondPickOfAnOpenWindowBringsItToTheFront) {
    open();
    const auto countTopLevel = [](const char* className) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // className() includes the namespace, hence endsWith. The visible check leaves out
            // closed windows that still exist.
            n += w->isVisible() &&
                 QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String(className));
        }
        return n;
    };
    item("ZetFunktionen_2")->trigger();
    item("ZetFunktionen_2")->trigger();
    EXPECT_EQ(countTopLevel("ZetLog"), 1);
    item("mnuTarife")->trigger();
    item("mnuTarife")->trigger();
    EXPECT_EQ(countTopLevel("ZETTarife"), 1);
}

TEST_F(ClockWindowTest, ThePeriodsEndShowsTheNewPeriodInTheTooltipAndTheOpenAccountWindow) {
    // The figures are chosen so that each expected sum is distinct: 60 + 40 = 100 before the turn,
    // 99500 + 246000 = 345500 raw after it.
    state.settings.ZetTarif = Money::FromRaw(99500);
    state.settings.TelTarif = Money::FromRaw(246000);
    state.settings.ZetStunde = Money::FromRaw(29500);
    state.settings.ZetFrei = 5;
    state.settings.Budget = Money::FromUnits(120);
    state.session.OnlineKonto = Money::FromUnits(60);
    state.session.TelKonto = Money::FromUnits(40);
    fakeClock.set(FromCivil(2027, 1, 31, 23, 59, 59));
    // Puts the account into January, whose last second the clock shows now.
    state.session.AccountPeriodAt = FromCivil(2027, 1, 20);
    open();
    item("ZetFunktionen_1")->trigger();
    QLabel* lastMonth = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("ZETStand"))) {
            lastMonth = w->findChild<QLabel*>(QStringLiteral("WerteLM"));
        }
    }
    ASSERT_NE(lastMonth, nullptr);
    const RegionalSettings& rs = state.settings.regional;
    const auto shown = [](const QString& text, Money m, const RegionalSettings& r) {
        // Formats the amount by the program's own regional settings, so the test does not depend
        // on the currency text; contains() allows for the other text around it.
        return text.contains(QString::fromStdString(FormatCurrency(m, r)));
    };
    window->onPeriodTick();
    EXPECT_TRUE(shown(window->toolTip(), Money::FromUnits(100), rs)) << window->toolTip().toStdString();
    EXPECT_TRUE(shown(lastMonth->text(), Money::FromUnits(60), rs));

    // Steps to 1 February 00:00:00, so the next tick closes January. The account window opened
    // above stays open and must refresh itself.
    fakeClock.advanceSeconds(1);
    window->onPeriodTick();
    // 99500 - 29500 * 5 = -48000: the free hours are credited in advance. The tooltip and the
    // account window show the base fee of 99500 instead of this negative figure.
    EXPECT_EQ(state.session.OnlineKonto, Money::FromRaw(-48000));
    EXPECT_TRUE(shown(window->toolTip(), Money::FromRaw(345500), rs)) << window->toolTip().toStdString();
    EXPECT_TRUE(shown(lastMonth->text(), Money::FromRaw(99500), rs)) << lastMonth->text().toStdString();
    EXPECT_TRUE(shown(lastMonth->text(), Money::FromRaw(246000), rs)) << lastMonth->text().toStdString();
    EXPECT_TRUE(ProfileFile(state.settings.IniFile).read("JahresWerte", "Jan").has_value());
}

TEST_F(ClockWindowTest, FeesDialogRebasesTheAccount) {
    state.settings.ZetFrei = 5;
    state.settings.ZetStunde = Money::FromRaw(49500);
    state.session.OnlineKonto = Money::FromUnits(30);
    open();
    OnNextModal([](QWidget* dialog) {
        auto* frei = dialog->findChild<QLineEdit*>(QStringLiteral("UZetFrei"));
        frei->setText(QStringLiteral("10"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("ZetFunktionen_5")->trigger();
    EXPECT_EQ(state.settings.ZetFrei, 10);
    // Five more free hours at 49500 each are 247500, taken off the running account at once instead
    // of at the next period.
    EXPECT_EQ(state.session.OnlineKonto, Money::FromUnits(30) - Money::FromRaw(247500));
}

TEST_F(ClockWindowTest, StartDialogOkStopsARunningSessionAndSetsTheMode) {
    open();
    QTest::mouseClick(window->control("AnAus"), Qt::LeftButton);
    fakeClock.advanceSeconds(30);
    OnNextModal([](QWidget* dialog) {
        QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("StartMod_2")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    });
    item("ZetFunktionen_6")->trigger();
    EXPECT_EQ(text("SUhr"), QStringLiteral("passiv"));
    EXPECT_EQ(state.settings.startMode, StartMode::AutoPassiv);
    // Passive mode does not poll. As the passive click test shows, polling begins with a click on
    // the clock.
    EXPECT_FALSE(window->comTimer()->isActive());
    // The session running when the dialog was confirmed is booked, not dropped.
    EXPECT_EQ(ReadLog(LogFilesIn(dir.path()).log).records.size(), 1u);
}

// F1 opens the help from a dialog too, which blocks the clock; the help opens above the window
// it was asked from and leaves by Escape or Ctrl+W.
TEST_F(ClockWindowTest, HelpOpensFromEveryWindowAboveItAndClosesByKey) {
    open();
    // Asked anew each time, because a help window that was closed may be replaced by another one
    // at the next F1.
    const auto help = [this] { return qobject_cast<QTextBrowser*>(window->help().window()); };
    // Closes the help by the given key. It returns nothing because ASSERT needs a void function,
    // and a failed ASSERT leaves only this lambda.
    const auto leaves = [&](const QKeySequence& key) {
        ASSERT_TRUE(window->help().isOpen());
        QWidget* browser = help();
        browser->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(browser));
        // The application learns of the activation from the window system a little later.
        for (int i = 0; i < 100 && QApplication::activeWindow() != browser; ++i) {
            QTest::qWait(5);
        }
        EXPECT_EQ(QApplication::activeWindow(), browser);
        QTest::keySequence(browser, key);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->help().isOpen()) << key.toString().toStdString();
    };
    for (const char* item : {"ZetFunktionen_5", "ZetFunktionen_6", "mnuDatentarif", "AboutBox"}) {
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::keyClick(dialog, Qt::Key_F1);
            // A modal dialog blocks every window but its own children. The help must therefore
            // have the dialog as parent, or it could take neither keys nor clicks.
            opened = window->help().isOpen() && help()->parentWidget() == dialog;
            if (std::string_view(item) == "mnuDatentarif") {
                // At the chapter of the data plan, not at the top.
                auto* browser = qobject_cast<QTextBrowser*>(help());
                opened = opened && browser != nullptr && browser->verticalScrollBar()->value() > 0;
            }
            leaves(QKeySequence(Qt::Key_Escape));
            // Without this the dialog would stay open and the trigger() below would never return.
            dialog->close();
        });
        // `this->` is needed because the loop variable hides the fixture's item().
        this->item(item)->trigger();
        EXPECT_TRUE(opened) << item;
    }
    // A tool window that blocks nothing: the program's own F1.
    item("mnuVerlauf")->trigger();
    auto* verlauf = window->findChild<QWidget*>(QStringLiteral("ZetVerlauf"));
    ASSERT_NE(verlauf, nullptr);
    verlauf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(verlauf));
    QTest::keyClick(verlauf, Qt::Key_F1);
    EXPECT_TRUE(window->help().isOpen()) << "F1 in the Verlauf";
    leaves(QKeySequence(Qt::Key_Escape));
    verlauf->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->parentWidget(), window.get());
    // Despite its parent the help is a window of its own, not a widget drawn inside the clock.
    EXPECT_TRUE(help()->isWindow());
    leaves(QKeySequence(Qt::CTRL | Qt::Key_W));
}

// F1 in each tool window opens the help above that window (the estimator's help used to open
// behind it) and Escape closes the help, not the window.
TEST_F(ClockWindowTest, HelpOpensAboveEveryToolWindow) {
    open();
    for (const char* item : {"ZetFunktionen_1", "ZetFunktionen_2", "ZetFunktionen_3", "ZetFunktionen_4", "mnuTarife"}) {
        this->item(item)->trigger();
        QCoreApplication::processEvents();
        QWidget* tool = QApplication::activeWindow();
        // Opening a tool window does not block, and its activation comes later, so up to half a
        // second is spent waiting for an active window other than the clock.
        for (int i = 0; i < 100 && (tool == nullptr || tool == window.get()); ++i) {
            QTest::qWait(5);
            tool = QApplication::activeWindow();
        }
        ASSERT_NE(tool, nullptr) << item;
        ASSERT_NE(tool, window.get()) << item << ": the tool window is the active one";
        QTest::keyClick(tool, Qt::Key_F1);
        ASSERT_TRUE(window->help().isOpen()) << item;
        QWidget* help = window->help().window();
        EXPECT_EQ(help->parentWidget(), tool) << item << ": the help belongs to the window it was asked from";
        EXPECT_TRUE(help->isWindow()) << item;
        help->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != help; ++i) {
            QTest::qWait(5);
        }
        QTest::keyClick(help, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->help().isOpen()) << item;
        EXPECT_TRUE(tool->isVisible()) << item << ": Escape in the help leaves the tool window open";
        // Closed before the next round, so that the wait above cannot take this window for the
        // next tool window.
        tool->close();
        QCoreApplication::processEvents();
    }
}

}  // namespace
}  // namespace quentaro::ui
