// SPDX-License-Identifier: GPL-3.0-or-later
// One state, every place that shows the budget share: the clock's tooltip (which the panel icon
// shows as it is), the account window's figure beside its bar, the budget alert's notification,
// and the companion's status as text and as JSON.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "app/companion_run.hpp"
#include "clock/file_session_books.hpp"
#include "records/budget_alerts.hpp"
#include "records/session_log.hpp"
#include "regional/number_text.hpp"
#include "settings/account.hpp"
#include "support/clock_fakes.hpp"
#include "support/recording_messages.hpp"
#include "tool_window_state.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/records/account_window.hpp"

namespace quentaro::ui {
namespace {

// Answers at once, inside notify, so a test can look at the notices as soon as check returns,
// without running an event loop.
class Recorder final : public AlertNotifier {
  public:
    void notify(const AlertNotice& n, std::function<void(bool)> done) override {
        notices.push_back(n);
        done(shows);
    }
    std::vector<AlertNotice> notices;
    bool shows = true;  // false: nothing on the desktop can show a notice
};

// The percentages a text shows ("131%", "131 %" and a JSON member's number alike).
QStringList Shares(const QString& text) {
    QStringList found;
    // Group 1 is the number before a percent sign, with or without a space; group 2 is the number
    // of the JSON member, which has no sign. Only the digits next to the sign count, so "90,5 %"
    // would give "5" and fail the comparison.
    const QRegularExpression share(QStringLiteral("(\\d+) ?%|\"budget_percent\": (\\d+)"));
    // Collects each match, not just the first: the callers compare with a list of one, so a text
    // that named a second percentage would fail too.
    for (auto it = share.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Both groups need at least one digit, so an empty group 1 means that the JSON alternative
        // matched.
        found << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return found;
}

TEST(OneShareTest, EveryPlaceShowsTheSameShareOfTheBudget) {
    struct Case {
        // Comes on top of the monthly fee ZetTarif, which the loop adds.
        Money onlineBeyondFee;
        Money calls;
        // Whole percent, as Shares returns it. 39,35 / 30,00 is 131.17 and gives 131; 27,15 /
        // 30,00 is exactly 90.5 and has to go up to 91, where rounding the inexact double would
        // give 90.
        const char* share;
        // The title names the highest threshold reached: 131 % is past 80 and 100 but brings only
        // the notice for 100, while 91 % brings the one for 80.
        const char* alert;
    };
    // The 20th, after one session, with a budget of 30,00; the fees are 9,95 and 16,40.
    const Case cases[] = {
        // 9,95 + 5,00 + 16,40 + 8,00 = 39,35 of 30,00.
        {Money::FromUnits(5), Money::FromUnits(8), "131", "Quentaro: 100 % des Budgets erreicht"},
        // 27,15 of 30,00 is 90.5 %, which as a double is 90.4999...
        {Money::FromRaw(8000), Money(), "91", "Quentaro: 80 % des Budgets erreicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        test::ToolWindowState s(FromCivil(1996, 7, 20, 18, 0, 0));
        AppSettings& settings = s.state.settings;
        // Written to the ini as 0 as well. The windows read this object and the companion reads
        // the file, so a value changed on one side has to be changed on the other.
        settings.ZetFrei = 0;
        settings.Budget = Money::FromUnits(30);
        SessionVariables& v = s.state.session;
        // The accounts already contain their fees: in the first case 9,95 + 5,00 = 14,95 here and
        // 16,40 + 8,00 = 24,40 for the telephone.
        v.OnlineKonto = settings.ZetTarif + c.onlineBeyondFee;
        v.TelKonto = settings.TelTarif + c.calls;
        // Nine hours before the test's clock and on the same day, so no new month begins between
        // the last visit and now.
        v.LastVisit = FromCivil(1996, 7, 20, 9, 0, 0);
        const QString share = QString::fromLatin1(c.share);

        // RunCompanion below gets just a directory and a clock, so what the share depends on must
        // be in the files before it runs.
        ProfileFile ini(settings.IniFile);
        ASSERT_TRUE(SaveAccount(ini, v.OnlineKonto, settings.Budget, v.TelKonto, 0));
        ASSERT_TRUE(ini.write({{"KontoStand", "LastVisit", NumberTextDays(v.LastVisit)},
                               {"Anzeige", "iLand", "0"},
                               {"Tarife", "ZetTarif", NumberText(settings.ZetTarif)},
                               {"Tarife", "ZetStunde", NumberText(settings.ZetStunde)},
                               {"Tarife", "ZetFrei", "0"},
                               {"Tarife", "TelTarif", NumberText(settings.TelTarif)}}));
        ASSERT_TRUE(CreateLog(LogFilesIn(s.dir.path()).log, v.LastVisit));

        FileSessionBooks books(s.clock);
        test::FakeProbe probe;
        test::RecordingMessages messages;
        ZETUhr clock(s.state, s.clock, books, probe, messages);
        clock.showAtSavedPlace();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
        // The panel icon shows this text as it is.
        EXPECT_EQ(Shares(clock.toolTip()), QStringList{share}) << clock.toolTip().toStdString();
        // The projection stands in the same tooltip without a percentage; with one, the list of
        // shares above would have two entries.
        EXPECT_TRUE(clock.toolTip().contains(QStringLiteral("\nHochrechnung zum Monatsende: ")));

        ZETStand stand(s.clock);
        stand.ShowAccountStatus(s.state);
        // The child is looked up by its object name, and findChild returns null for a name it does
        // not know, so a renamed widget has to be renamed here too.
        const QString beside = stand.findChild<QLabel*>(QStringLiteral("BProzent"))->text();
        EXPECT_EQ(Shares(beside), QStringList{share});
        const QString barTip = stand.findChild<QWidget*>(QStringLiteral("BGesamt"))->toolTip();
        EXPECT_TRUE(barTip.contains(QStringLiteral("anteiligen Grundgebühren")))
            << "the bar says what it measures";

        // The alert's threshold is reached by the same spending; the body names the share.
        Recorder recorder;
        BudgetAlerts alerts(recorder);
        // Gets the same accounts and the same time as the windows, so a different share could only
        // come from a different calculation.
        alerts.check(settings, v.OnlineKonto, v.TelKonto, s.clock.now());
        // One notice even at 131 %, where two thresholds are passed in a single check.
        ASSERT_EQ(recorder.notices.size(), 1u);
        EXPECT_EQ(recorder.notices[0].title, c.alert);
        EXPECT_EQ(Shares(QString::fromStdString(recorder.notices[0].body)), QStringList{share})
            << recorder.notices[0].body;

        // The text form is matched by the first alternative in Shares, the JSON form by the
        // second.
        for (const bool json : {false, true}) {
            std::vector<std::string> args{"status", "--dir", s.dir.path().string()};
            if (json) {
                args.push_back("--json");
            }
            const cli::Outcome o = cli::RunCompanion(args, {}, s.clock);
            ASSERT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(Shares(QString::fromStdString(o.out)), QStringList{share}) << o.out;
        }
    }
}

// The same for the volume of a data plan: the tooltip, the account window's volume bar with the
// period's dates, the alert and the companion's status show one used volume and one share.
TEST(OneShareTest, EveryPlaceShowsTheSameVolume) {
    test::ToolWindowState s(FromCivil(1997, 1, 20, 18, 0, 0));
    AppSettings& settings = s.state.settings;
    // So high that the two fees alone stay far below 80 %: the single notice expected further down
    // can then only be about the volume.
    settings.Budget = Money::FromUnits(1000);
    settings.BillingDay = 15;
    settings.PlanIncludedMb = 10;
    SessionVariables& v = s.state.session;
    v.OnlineKonto = settings.ZetTarif;
    v.TelKonto = settings.TelTarif;
    // Received and sent count together: 8'000'000 + 700'000 = 8'700'000 bytes. The ini entries
    // below repeat both numbers for the companion.
    v.PeriodTraffic = {8'000'000, 700'000};
    v.LastVisit = FromCivil(1997, 1, 20, 9, 0, 0);
    ProfileFile ini(settings.IniFile);
    ASSERT_TRUE(SaveAccount(ini, v.OnlineKonto, settings.Budget, v.TelKonto, 0));
    ASSERT_TRUE(ini.write({{"KontoStand", "LastVisit", NumberTextDays(v.LastVisit)},
                           {"KontoStand", "VolumenEmpfangen", "8000000"},
                           {"KontoStand", "VolumenGesendet", "700000"},
                           {"Anzeige", "iLand", "0"},
                           {"Abrechnung", "Stichtag", "15"},
                           {"Datentarif", "Inklusive", "10"},
                           {"Tarife", "ZetTarif", NumberText(settings.ZetTarif)},
                           {"Tarife", "ZetStunde", NumberText(settings.ZetStunde)},
                           {"Tarife", "TelTarif", NumberText(settings.TelTarif)}}));
    ASSERT_TRUE(CreateLog(LogFilesIn(s.dir.path()).log, v.LastVisit));
    // A megabyte is 1'000'000 bytes here: 8'700'000 of 10'000'000 is 8,7 MB and 87 %. With
    // 1'048'576 bytes it would read 8,3 MB.
    const QString used = QStringLiteral("8,7 MB von 10,0 MB (87%)");

    FileSessionBooks books(s.clock);
    test::FakeProbe probe;
    test::RecordingMessages messages;
    ZETUhr clock(s.state, s.clock, books, probe, messages);
    clock.showAtSavedPlace();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    EXPECT_TRUE(clock.toolTip().contains(QStringLiteral("\nVolumen: ") + used)) << clock.toolTip().toStdString();

    ZETStand stand(s.clock);
    // Has to be taken before ShowAccountStatus, which makes the window grow for the volume bar.
    const QSize withoutPlan = stand.size();
    stand.ShowAccountStatus(s.state);
    EXPECT_EQ(stand.findChild<QLabel*>(QStringLiteral("VProzent"))->text(), QStringLiteral("87%"));
    // Qt reports a child as visible only when its window is shown too, so this also checks that
    // ShowAccountStatus opened the window.
    EXPECT_TRUE(stand.findChild<QWidget*>(QStringLiteral("VGesamt"))->isVisible());
    EXPECT_GT(stand.height(), withoutPlan.height()) << "the window makes room for the volume bar";
    EXPECT_TRUE(stand.findChild<QWidget*>(QStringLiteral("VGesamt"))->toolTip().contains(used));
    // With billing day 15, the 20th of January lies in the period that starts on 15.01. and ends
    // the day before the next billing day, 14.02.
    EXPECT_TRUE(stand.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title().endsWith(
        QStringLiteral("15.01.97 - 14.02.97")));
    // Optional picture of the window, saved to the path in the variable; without the variable the
    // test runs the same.
    if (const char* shot = std::getenv("QUENTARO_SHOT"); shot != nullptr) {
        stand.grab().save(QString::fromLocal8Bit(shot));
    }

    Recorder recorder;
    BudgetAlerts alerts(recorder);
    // The period's traffic is the last argument; the test above leaves it out and checks money
    // alone.
    alerts.check(settings, v.OnlineKonto, v.TelKonto, s.clock.now(), v.PeriodTraffic);
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(recorder.notices[0].body).contains(used)) << recorder.notices[0].body;

    const cli::Outcome o = cli::RunCompanion({"status", "--dir", s.dir.path().string()}, {}, s.clock);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(QString::fromStdString(o.out).contains(QStringLiteral("Volumen:       ") + used)) << o.out;
    const cli::Outcome json = cli::RunCompanion({"status", "--json", "--dir", s.dir.path().string()}, {}, s.clock);
    // The JSON gives plain bytes, not rounded megabytes. The search covers both members at once,
    // so their order and spacing matter as well.
    EXPECT_NE(json.out.find("\"used_bytes\": 8700000, \"included_bytes\": 10000000"), std::string::npos)
        << json.out;
}

}  // namespace
}  // namespace quentaro::ui
