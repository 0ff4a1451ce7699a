// SPDX-License-Identifier: GPL-3.0-or-later
// The logic layers' texts come out in the interface's language through the real English catalog,
// with their arguments in place, and German when no language is installed.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "clock/limit_guard.hpp"
#include "clock/mode_display.hpp"
#include "clock/session_tip.hpp"
#include "core/fatal_error.hpp"
#include "locale/ui_language.hpp"
#include "platform/data_dir.hpp"
#include "records/budget_alerts.hpp"
#include "records/log_sums.hpp"
#include "records/year_chart.hpp"
#include "settings/command_line.hpp"
#include "support/recording_messages.hpp"
#include "tariff/tariff_script.hpp"
#include "tools/day_options.hpp"

namespace quentaro {
namespace {

// A profile held in memory: sections of keys in file order.
class MemoryProfile final : public ProfileReader {
  public:
    explicit MemoryProfile(std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections)
        : m_sections(std::move(sections)) {}
    // Section and key must match exactly, including case. Where a key occurs twice, the first
    // entry wins. An unknown section and an unknown key both give nullopt, so a caller can't tell
    // them apart.
    std::optional<std::string> read(std::string_view section, std::string_view key) const override {
        const auto s = m_sections.find(std::string(section));
        if (s == m_sections.end()) {
            return std::nullopt;
        }
        for (const auto& [k, v] : s->second) {
            if (k == key) {
                return v;
            }
        }
        return std::nullopt;
    }
    std::vector<std::string> keys(std::string_view section) const override {
        std::vector<std::string> names;
        if (const auto s = m_sections.find(std::string(section)); s != m_sections.end()) {
            for (const auto& entry : s->second) {
                names.push_back(entry.first);
            }
        }
        return names;
    }

  private:
    // The keys sit in a vector because a map would sort them and drop duplicates; just the
    // sections are sorted.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_sections;
};

// A month without fees and a budget of 100,00 DM; 82,00 DM spent on the 25th of July.
ProgramState SpentState() {
    ProgramState state;
    AppSettings& s = state.settings;
    // With both fees at zero, the spending is the two accounts alone: 50 + 32 = 82.
    s.ZetTarif = Money();
    s.TelTarif = Money();
    s.ZetStunde = Money::FromUnits(3);
    s.ZetFrei = 0;
    s.Budget = Money::FromUnits(100);
    state.session.OnlineKonto = Money::FromUnits(50);
    state.session.TelKonto = Money::FromUnits(32);
    return state;
}
// Midnight on the 25th means that 24 of July's 31 days are over. The projection in the expected
// texts follows from that: 82,00 / 24 * 31 = 105,92 DM.
const OleDate kJuly25 = FromCivil(1996, 7, 25, 0, 0, 0);

// 82 of 100 DM passes the threshold of 80 but not that of 100, so the notice speaks of 80 %. The
// fallback text turns a missing notice into a readable mismatch.
std::string AlertNoticeText() {
    const ProgramState state = SpentState();
    const AlertCheck due = DueBudgetAlerts(state.settings, state.session, kJuly25, {80, 100}, {});
    return due.notice ? due.notice->title + " | " + due.notice->body : std::string("no notice");
}

// The range list "08:00-09:00|" ends in a separator with nothing behind it, which is the mistake
// that the expected message names. The tables, zones and price are there because the call needs
// them; just the text of the exception is used.
std::string FatalErrorText() {
    const MemoryProfile script({{"Allgemein", {{"iLand", "41"}, {"Reduziert", "3"}}},
                                {"Tarife", {{"Tag", "08:00-09:00|"}}}});
    TariffTables tables;
    ZoneList zones;
    Money unitPrice;
    try {
        LoadTariffScript(tables, zones, unitPrice, script, 41, "QUENTARO.41", kJuly25);
    } catch (const FatalError& e) {
        return e.what();
    }
    // Reached when the script loads without an exception; the comparison then fails with this
    // text.
    return "no error";
}

std::string UserMessageText() {
    ProgramState state;
    state.settings.startMode = StartMode::AutoAktiv;
    // Ports count from 0 here, so 1 appears as "COM port 2" in the message.
    state.settings.ComPort = 1;
    test::RecordingMessages messages;
    SetTimingModeAtStartUp(state, true, messages);
    return messages.messages.empty() ? std::string("no message") : messages.messages.front().text;
}

std::string YearChartLegend() {
    // The year values are stored under German month names in every language.
    const MemoryProfile ini({{"JahresWerte", {{"Okt", "123"}, {"Mär", "45"}}}});
    // The chart's year begins with July, the month of the given date. Counted from Jul = 0, Okt is
    // value 3 and Mär is value 8, so both amounts show up just when the German keys were found,
    // also under the English interface.
    const YearChart chart = LoadYearChart(ini, Money::FromUnits(7), kJuly25, "", RegionalSettings{});
    return chart.caption + " | " + chart.Legende + " | " + chart.YearValues[3].toPlainText() + " " +
           chart.YearValues[8].toPlainText();
}

// The countdown warning's title and text, then the report when the minute is out: the most
// pieced-together sentences of all.
std::string LimitTexts() {
    // Collects what the guard says in one string, in the order of the calls. The answers describe
    // a link that can be ended and a job that is still running, so the report has to mention both.
    // The handle is ignored, so its number reaches no process.
    struct Actions final : LimitActions {
        std::string said;
        void warn(const std::string& title, const std::string& body, int) override {
            said += title + " | " + body + " | ";
        }
        void withdrawWarning() override {}
        bool managesLink(const PortSource&) override { return true; }
        LinkEnd endLink(const PortSource&) override { return LinkEnd::Ended; }
        bool jobRunning(const JobHandle&) override { return true; }
        void signalJob(const JobHandle&, int) override {}
        void report(const std::string& text) override { said += text; }
    } actions;
    LimitInputs in;
    in.enabled = true;
    in.sessionRunning = true;
    // 31 DM spent against a budget of 30 DM: the limit is already reached at the first tick.
    in.figures = {Money::FromUnits(31), Money::FromUnits(30)};
    in.source = {PortSource::Kind::Metered, {}};
    in.job = JobHandle{4242, 1};
    LimitGuard guard(actions);
    // Both ticks need the same guard, which has to remember when the countdown began: second 0
    // gives the warning, and the tick at the full countdown gives the report.
    guard.tick(in, RegionalSettings{}, 0);
    guard.tick(in, RegionalSettings{}, kLimitCountdownSeconds);
    return actions.said;
}

// Without a line break find returns npos, and substr then gives the whole text; without a help
// text the result is empty.
std::string HelpFirstLine() {
    const std::string help = EarlyExitText({"--help"}).value_or("");
    return help.substr(0, help.find('\n'));
}

// Returns two lines, the one that describes the option and the one below it with the folder, so
// the comparison covers the indentation as well as the words. The folder depends on the machine,
// so it is looked up and not written down.
std::string HelpFolderLine() {
    const std::string help = EarlyExitText({"--help"}).value_or("");
    const std::string folder = DevelopmentDir().string();
    const size_t at = help.find(folder);
    if (at == std::string::npos) {
        return "no folder";
    }
    // The inner rfind finds the break just before the folder's line, the outer one the break
    // before the line above. In "a\n/T x:\n  dir" the folder is at 10, the breaks are at 7 and 1,
    // and the result starts at 2. If no earlier break exists, npos + 1 wraps to 0, the start of
    // the text.
    const size_t lineStart = help.rfind('\n', help.rfind('\n', at) - 1) + 1;
    return help.substr(lineStart, help.find('\n', at) - lineStart);
}

// The text is a function and not a string, because it has to be built after the language under
// test is installed. The expected texts are std::string since two of them are put together at run
// time with the development folder.
struct Case {
    const char* kind;
    std::function<std::string()> text;
    std::string english;
    std::string german;
};

std::vector<Case> Cases() {
    const std::string folder = DevelopmentDir().string();
    return {
        {"an alert notification's title and body", AlertNoticeText,
         "Quentaro: 80 % of the budget reached | Spending this month: 82,00 DM of a 100,00 DM budget (82%).\n"
         "Projected to the end of the month: 105,92 DM, more than the budget.",
         "Quentaro: 80 % des Budgets erreicht | Ausgaben in diesem Monat: 82,00 DM von 100,00 DM Budget (82%).\n"
         "Hochrechnung zum Monatsende: 105,92 DM, mehr als das Budget."},
        {"a fatal error with the problem on its own line", FatalErrorText,
         "Error in QUENTARO.41 section : Tarife, parameter : Tag\nTag=08:00-09:00|: a range is missing after \"|\"",
         "Fehler in QUENTARO.41 Abschnitt : Tarife, Parameter : Tag\nTag=08:00-09:00|: nach »|« fehlt ein Zeitraum"},
        {"a message box of the start", UserMessageText,
         "COM port 2 is busy at the moment; switching to AutoPassive.\r\nOnce the program using it has ended, a "
         "click on the clock button switches back to AutoActive.",
         "Der COM-Port : 2 ist zur Zeit belegt, es wird auf AutoPassiv umgeschaltet.\r\nNach beenden des "
         "entsprechenden Programms kann durch Klick auf den Uhr-Button wieder auf AutoAktiv geschaltet werden."},
        {"the tooltip's lines",
         [] { return SessionTipText(SpentState(), std::nullopt, kJuly25); },
         "Quentaro 95: OFF\nMonth: 82,00 DM, 82% of a 100,00 DM budget\n"
         "Projected to the end of the month: 105,92 DM, over the budget",
         "Quentaro 95: AUS\nMonat: 82,00 DM, 82% von 100,00 DM Budget\n"
         "Hochrechnung zum Monatsende: 105,92 DM, über dem Budget"},
        {"day-type names on the option buttons",
         [] {
             const DayOptionsLook look = DayOptionsFor(3);
             return DayTypeText(DayType::Werktag) + look.captions[0] + " " + look.captions[1];
         },
         "Workday, Workday Sa/Su/H", "Werktag, Werktag Sa/So/F"},
        {"the sums' block of the log window and printout",
         [] { return SumsBlockLines(LogSums{}, RegionalSettings{}).front(); }, "No entries found",
         "Keine Einträge gefunden"},
        {"the year chart: shown months translated, stored keys German", YearChartLegend,
         "Monthly totals: ZET and telephone | Now       Jul    Aug    Sep    Oct    Nov    Dec    Jan    Feb    Mar"
         "    Apr    May    Jun | 123.0000 45.0000",
         "Monatssummen : ZET und Telefon | Akt       Jul    Aug    Sep    Okt    Nov    Dez    Jan    Feb    Mär"
         "    Apr    Mai    Jun | 123.0000 45.0000"},
        {"the limit's countdown and report", LimitTexts,
         "Quentaro: limit reached | The budget of 30,00 DM is reached (31,00 DM).\nQuentaro ends the metered "
         "connection and the job in 60 s. | Quentaro has disconnected the metered connection and ended the job: "
         "The budget of 30,00 DM is reached (31,00 DM).",
         "Quentaro: Limit erreicht | Das Budget von 30,00 DM ist erreicht (31,00 DM).\nQuentaro beendet die "
         "getaktete Verbindung und den Auftrag in 60 s. | Quentaro hat die getaktete Verbindung getrennt und den "
         "Auftrag beendet: Das Budget von 30,00 DM ist erreicht (31,00 DM)."},
        {"--help", HelpFirstLine, "Usage: Quentaro95 [/T] [/L] [/I:FILE] [/S:nn | /S] [JOB]",
         "Aufruf: Quentaro95 [/T] [/L] [/I:DATEI] [/S:nn | /S] [AUFTRAG]"},
        {"--help keeps its argument in its column", HelpFolderLine,
         "  /T          use the development folder as the data folder:\n              " + folder,
         "  /T          Entwicklungsverzeichnis als Datenverzeichnis verwenden:\n              " + folder},
    };
}

// Holds the one QCoreApplication that the translations are installed on, made once for the suite.
class LogicTextsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "locale_tests";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. If one exists already, s_app stays null
        // and the suite doesn't delete what it didn't create.
        if (QCoreApplication::instance() == nullptr) {
            s_app = new QCoreApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        // German comes back while the application still exists; it needs the object that the next
        // line may delete.
        InstallUiLanguage(*QCoreApplication::instance(), UiLanguage::German, {});
        delete s_app;
        s_app = nullptr;
    }
    static inline QCoreApplication* s_app = nullptr;
};

// English runs first, so the German pass also shows that switching back takes the catalog out
// again. Cases are listed by kind, and EXPECT lets the remaining ones run after a mismatch.
TEST_F(LogicTextsTest, EnglishFromTheCatalogGermanWithout) {
    // Taken from instance() and not from s_app, which is null when the application was there
    // before the suite.
    QCoreApplication& app = *QCoreApplication::instance();
    InstallUiLanguage(app, UiLanguage::English, {"quentaro_logic"});
    for (const Case& c : Cases()) {
        EXPECT_EQ(c.text(), c.english) << c.kind;
    }
    InstallUiLanguage(app, UiLanguage::German, {});
    for (const Case& c : Cases()) {
        EXPECT_EQ(c.text(), c.german) << c.kind;
    }
}

}  // namespace
}  // namespace quentaro
