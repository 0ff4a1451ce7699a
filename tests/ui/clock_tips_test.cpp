// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltips where users look: the clock's with the running cost and the charge unit's
// countdown, and the account window's budget bar with the month-end projection.
#include <gtest/gtest.h>

#include <QTest>

#include "clock/file_session_books.hpp"
#include "records/session_log.hpp"
#include "support/clock_fakes.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "support/temp_dir.hpp"
#include "tariff/load_tariff.hpp"
#include "tool_window_state.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/records/account_window.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

TEST(ClockTipsTest, TheClockTooltipFollowsTheClocksOwnTick) {
    test::TestApp();
    test::TempDir dir;
    test::FakeClock fakeClock;
    ProgramState state;
    state.settings.ProgramDir = dir.path();
    state.settings.IniFile = dir / "Quentaro.INI";
    state.settings.ScriptCountry = 0;
    LoadTariff(state.tariff, state.zoneList, state.settings, nullptr, fakeClock.now());
    state.session.RunStart = fakeClock.now();
    ASSERT_TRUE(CreateLog(LogFilesIn(dir.path()).log, fakeClock.now()));
    FileSessionBooks books(fakeClock);
    test::FakeProbe probe;
    test::RecordingMessages messages;
    ZETUhr window(state, fakeClock, books, probe, messages);
    window.showAtSavedPlace();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.toolTip().startsWith(QStringLiteral("Quentaro 95: AUS\nMonat: ")));
    // A panel icon needs a panel, which the offscreen platform has not: the window works without.
    EXPECT_EQ(window.panelIcon(), nullptr);

    QTest::mouseClick(window.control("AnAus"), Qt::LeftButton);
    for (int i = 0; i < 30; ++i) {
        fakeClock.advanceSeconds(1);
        window.onStopUhrTick();
    }
    // 10:00 on a weekday in the city: 90 s a unit, the first charged at 21 s.
    EXPECT_TRUE(window.toolTip().contains(QStringLiteral("Nächste Einheit in 81 s")))
        << window.toolTip().toStdString();
    fakeClock.advanceSeconds(1);
    window.onStopUhrTick();
    EXPECT_TRUE(window.toolTip().contains(QStringLiteral("Nächste Einheit in 80 s")));
    EXPECT_TRUE(window.toolTip().contains(QStringLiteral("Telefon 0,12 DM (1 Einheit)")));
    QTest::mouseClick(window.control("AnAus"), Qt::LeftButton);
    EXPECT_FALSE(window.toolTip().contains(QStringLiteral("Einheit in")));
}

// Nothing on the desktop could show a budget alert: the clock's tooltip holds it until one is shown.
TEST(ClockTipsTest, AnAlertNothingCouldShowStandsInTheTooltip) {
    test::ToolWindowState s(FromCivil(1996, 7, 30, 12, 0, 0));
    s.state.settings.Budget = Money::FromUnits(9);  // the online fee of 9,95 alone is over it
    ASSERT_TRUE(CreateLog(LogFilesIn(s.dir.path()).log, s.clock.now()));
    struct Nowhere final : AlertNotifier {
        void notify(const AlertNotice&, std::function<void(bool)> done) override { done(shows); }
        bool shows = false;
    } nowhere;
    BudgetAlerts alerts(nowhere);
    FileSessionBooks books(s.clock);
    test::FakeProbe probe;
    test::RecordingMessages messages;
    ZETUhr window(s.state, s.clock, books, probe, messages);
    window.setBudgetAlerts(&alerts);
    alerts.check(s.state.settings, s.state.session.OnlineKonto, s.state.session.TelKonto, s.clock.now());
    window.onStopUhrTick();
    EXPECT_TRUE(window.toolTip().contains(QStringLiteral("\nQuentaro: 100 % des Budgets erreicht\n")))
        << window.toolTip().toStdString();
    nowhere.shows = true;
    alerts.check(s.state.settings, s.state.session.OnlineKonto, s.state.session.TelKonto, s.clock.now());
    window.onStopUhrTick();
    EXPECT_FALSE(window.toolTip().contains(QStringLiteral("des Budgets erreicht")));
}

TEST(ClockTipsTest, TheBudgetBarShowsTheMonthEndProjection) {
    test::ToolWindowState s(FromCivil(1996, 7, 15, 12, 0, 0));
    s.state.session.OnlineKonto = Money::FromUnits(20);
    s.state.session.TelKonto = Money::FromUnits(50);
    ZETStand w(s.clock);
    w.ShowAccountStatus(s.state);
    const QString tip = w.findChild<QWidget*>(QStringLiteral("BGesamt"))->toolTip();
    EXPECT_TRUE(
        tip.startsWith(QStringLiteral("01.07.96 - 31.07.96\nBalken: Ausgaben mit anteiligen Grundgebühren")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("\nHochrechnung zum Monatsende: "))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("Budget: 105,00 DM, wird überschritten"))) << tip.toStdString();
}

}  // namespace
}  // namespace quentaro::ui
