// One state, every place that shows the budget share: the clock's tooltip (which the panel icon
// shows as it is), the account window's figure beside its bar, the budget alert's notification,
// and the companion's status as text and as JSON.
#include <gtest/gtest.h>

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
    const QRegularExpression share(QStringLiteral("(\\d+) ?%|\"budget_percent\": (\\d+)"));
    for (auto it = share.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return found;
}

TEST(OneShareTest, EveryPlaceShowsTheSameShareOfTheBudget) {
    // The 20th, after one session: 5,00 online beyond the fee and 8,00 of calls; 30,00 budget.
    test::ToolWindowState s(FromCivil(1996, 7, 20, 18, 0, 0));
    AppSettings& settings = s.state.settings;
    settings.ZetFrei = 0;
    settings.Budget = Money::FromUnits(30);
    SessionVariables& v = s.state.session;
    v.OnlineKonto = settings.ZetTarif + Money::FromUnits(5);
    v.TelKonto = settings.TelTarif + Money::FromUnits(8);
    v.LastVisit = FromCivil(1996, 7, 20, 9, 0, 0);
    // The bill so far: 9,95 + 5,00 + 16,40 + 8,00 = 39,35 of 30,00.
    const QString share = QStringLiteral("131");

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
    EXPECT_EQ(Shares(clock.toolTip()), QStringList{share}) << clock.toolTip().toStdString();
    EXPECT_TRUE(clock.toolTip().contains(QStringLiteral("\nHochrechnung zum Monatsende: ")));

    ZETStand stand(s.clock);
    stand.ShowAccountStatus(s.state);
    const QString beside = stand.findChild<QLabel*>(QStringLiteral("BProzent"))->text();
    EXPECT_EQ(Shares(beside), QStringList{share});
    const QString barTip = stand.findChild<QWidget*>(QStringLiteral("BGesamt"))->toolTip();
    EXPECT_TRUE(barTip.contains(QStringLiteral("anteiligen Grundgebühren")))
        << "the bar says what it measures";

    Recorder recorder;
    BudgetAlerts alerts(recorder);
    alerts.check(settings, v.OnlineKonto, v.TelKonto, s.clock.now());
    ASSERT_EQ(recorder.notices.size(), 1u);
    // The title names the threshold reached, the body the share.
    EXPECT_EQ(recorder.notices[0].title, "Quentaro: 100 % des Budgets erreicht");
    EXPECT_EQ(Shares(QString::fromStdString(recorder.notices[0].body)), QStringList{share})
        << recorder.notices[0].body;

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

}  // namespace
}  // namespace quentaro::ui
