// SPDX-License-Identifier: GPL-3.0-or-later
// ZetLog wired to the log logic: listing, sums, printout and the resize rule, with real widgets.
#include <gtest/gtest.h>

#include <vector>

#include <QLineEdit>
#include <QAbstractItemView>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <fstream>

#include "records/log_sums.hpp"
#include "records/session_log.hpp"
#include "support/recording_line_printer.hpp"
#include "support/recording_messages.hpp"
#include "tool_window_state.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/platform/qt_line_printer.hpp"
#include "ui/records/log_viewer.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

using test::Settle;

// Hands the printout to a recorder the test keeps after the window has let go of its printer.
class ForwardingPrinter final : public LinePrinter {
  public:
    // Keeps only a reference, so the recorder must outlive each window that prints through this
    // object. Here the recorder is a fixture member and the windows are locals of the test body,
    // which are gone first.
    explicit ForwardingPrinter(LinePrinter& to) : m_to(to) {}
    void setFont(const std::string& family, double pointSize, bool bold) override {
        m_to.setFont(family, pointSize, bold);
    }
    void printAt(int column, const std::string& text) override { m_to.printAt(column, text); }
    void newLine() override { m_to.newLine(); }
    void newPage() override { m_to.newPage(); }
    void endDocument() override { m_to.endDocument(); }

  private:
    LinePrinter& m_to;
};

// GoogleTest builds a new fixture for each test, so every test here begins with its own newly
// created log and with printJobs at 0.
struct LogWindowTest : ::testing::Test {
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor.
    LogWindowTest() { EXPECT_TRUE(CreateLog(LogFile(), s.clock.now())); }
    std::filesystem::path LogFile() const { return LogFilesIn(s.state.settings.ProgramDir).log; }
    // One session a day, from the 1st of July, each 30 minutes at 0.60 / 0.90.
    void AddSessions(int count, std::string_view label = "") {
        for (int i = 0; i < count; ++i) {
            // The day runs through 1 to 24 and the minute goes up by one after each round, so the
            // starts within one call differ: i = 23 is the 24th at 09:00, i = 24 the 1st at 09:01,
            // i = 56 the 9th at 09:02. All of them lie in the default range 25.06. - 24.07., but
            // from the 25th record on the file is no longer in date order. A second call begins
            // again at the 1st, 09:00.
            const OleDate start = FromCivil(1996, 7, 1 + i % 24, 9, i / 24, 0);
            // Raw money counts ten-thousandths, so 6000 is 0,60. The list shows the two amounts in
            // the opposite order, 0,90 before 0,60. A failed ASSERT leaves only this helper; the
            // calling test goes on.
            ASSERT_EQ(WriteLogRecord(LogFile(), start, start + Seconds(1800), Money::FromRaw(6000),
                                     Money::FromRaw(9000), label, s.clock.now()),
                      LogWriteResult::Written);
        }
    }
    std::unique_ptr<ZetLog> Open() {
        // The window asks this callback for a destination when it prints, and each call is
        // counted. That lets a test tell a job that was never started from one that printed
        // nothing.
        auto w = std::make_unique<ZetLog>(s.state, s.clock, messages, [this] {
            ++printJobs;
            return PrintDestination(std::make_unique<ForwardingPrinter>(printer));
        });
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        Settle();
        return w;
    }
    // Reads the rows from the model and not from the screen, so lines scrolled out of view and
    // appended sums blocks count too.
    std::vector<std::string> Lines(ZetLog& w) const {
        QAbstractItemModel* model = w.findChild<QAbstractItemView*>(QStringLiteral("LogListe"))->model();
        std::vector<std::string> lines;
        for (int r = 0; r < model->rowCount(); ++r) {
            lines.push_back(model->index(r, 0).data().toString().toStdString());
        }
        return lines;
    }
    QPushButton* Button(ZetLog& w, const char* name) const {
        return w.findChild<QPushButton*>(QString::fromUtf8(name));
    }
    test::ToolWindowState s;
    test::RecordingMessages messages;
    test::RecordingLinePrinter printer;
    int printJobs = 0;
};

TEST_F(LogWindowTest, ListsEverySessionAndSelectsTheLast) {
    AddSessions(3);
    auto w = Open();
    EXPECT_EQ(w->windowTitle().toStdString(), "Quentaro.LOG");
    const std::vector<std::string> lines = Lines(*w);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], "01.07.96 09:00:00 - 09:30:00   0,90 DM / 0,60 DM    ");
    auto* list = w->findChild<QAbstractItemView*>(QStringLiteral("LogListe"));
    EXPECT_EQ(list->currentIndex().row(), 2);
    // The default range ends on the day of the fixture's clock, 24 July 1996, and begins on the
    // 25th of the month before.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtVonDatum"))->text().toStdString(), "25.06.96");
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtBisDatum"))->text().toStdString(), "24.07.96");
}

TEST_F(LogWindowTest, SumsAppendBlocksAndRefreshRemovesThem) {
    AddSessions(2);
    auto w = Open();
    Button(*w, "cmdSummen")->click();
    Button(*w, "cmdSummen")->click();
    std::vector<std::string> lines = Lines(*w);
    // Two sessions and two blocks of five lines make 12 rows: the first block is rows 2 to 6, the
    // second rows 7 to 11. Row 11 is therefore the one selected below.
    ASSERT_EQ(lines.size(), 2U + 2 * 5);
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[5], "---  25.06.96 - 24.07.96---");
    EXPECT_EQ(lines[6], "GesamtSumme    2 / 0   1,80 DM   1,20 DM");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
              std::vector<std::string>(lines.begin() + 7, lines.end()))
        << "a second press appends the same block";
    EXPECT_EQ(w->findChild<QAbstractItemView*>(QStringLiteral("LogListe"))->currentIndex().row(), 11);

    AddSessions(1);  // written by the clock meanwhile: shown and summed from the next "R" on
    Button(*w, "cmdSummen")->click();
    // The log file holds three sessions by now, but the total still covers the two that were read
    // into the list.
    EXPECT_EQ(Lines(*w).back(), "GesamtSumme    2 / 0   1,80 DM   1,20 DM")
        << "the sums are those of the list";
    Button(*w, "cmdRefresh")->click();
    EXPECT_EQ(Lines(*w).size(), 3U);
    Button(*w, "cmdSummen")->click();
    // The added session has the same start as the first one and is still counted separately: 3 x
    // 0,90 = 2,70 and 3 x 0,60 = 1,80.
    EXPECT_EQ(Lines(*w).back(), "GesamtSumme    3 / 0   2,70 DM   1,80 DM");
}

TEST_F(LogWindowTest, DateFieldWithoutADateGetsTheFocusAndNothingIsSummed) {
    AddSessions(1);
    auto w = Open();
    auto* von = w->findChild<QLineEdit*>(QStringLiteral("txtVonDatum"));
    // The valid text is kept so that it can be put back at the end, when the layout must match the
    // one measured here.
    const QString date = von->text();
    Settle();
    const QSize size = w->size();
    // Collects the geometry of each widget below picControls, relative to its parent. Comparing
    // two such lists shows a widget that moved, changed size, appeared or vanished.
    const auto strip = [&] {
        std::vector<QRect> places;
        for (const QWidget* c : w->findChild<QWidget*>(QStringLiteral("picControls"))->findChildren<QWidget*>()) {
            places.push_back(c->geometry());
        }
        return places;
    };
    const auto places = strip();
    von->setText(QStringLiteral("kein Datum"));
    Button(*w, "cmdSummen")->click();
    Button(*w, "cmdDrucken")->click();
    Settle();
    EXPECT_EQ(Lines(*w).size(), 1U);
    EXPECT_TRUE(messages.messages.empty()) << "no print question for a range that is no range";
    EXPECT_TRUE(von->hasFocus());
    // The strip of buttons makes room for the reason line (the list gives up its height) and
    // takes its place again once the date reads.
    EXPECT_EQ(test::ReasonLineFault(von), "");
    von->setText(date);
    Settle();
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(strip(), places);
}

TEST_F(LogWindowTest, PrintoutAsksPrintsAndReports) {
    AddSessions(57);
    auto w = Open();
    messages.answer = MessageResult::Cancel;
    Button(*w, "cmdDrucken")->click();
    EXPECT_EQ(printJobs, 0) << "Cancel prints nothing";
    // The sums block must not be appended either when the question is cancelled.
    EXPECT_EQ(Lines(*w).size(), 57U);

    messages.answer = MessageResult::Ok;
    Button(*w, "cmdDrucken")->click();
    EXPECT_EQ(printJobs, 1);
    // The recorder keeps the messages of both presses: 0 is the cancelled question, 1 the
    // confirmed one, 2 the report of completion.
    ASSERT_EQ(messages.messages.size(), 3U);
    EXPECT_EQ(messages.messages[1].text, "Quentaro.LOG drucken");
    EXPECT_EQ(messages.messages[1].icon, MessageIcon::Question);
    EXPECT_EQ(messages.messages[2].text, "Druck Quentaro.LOG abgeschlossen");
    EXPECT_EQ(messages.messages[2].icon, MessageIcon::Exclamation);
    EXPECT_EQ(printer.font, "Arial 10");
    EXPECT_EQ(printer.endCount, 1);
    ASSERT_EQ(printer.pages.size(), 2U) << "57 sessions and the sums run to a second page";
    // An entry reads column:text, with a bar between the pieces of one line. The third line of the
    // second page carries the title at column 12, and the date with page number 2 at column 52.
    EXPECT_EQ(printer.pages[1][2], "12:Quentaro.LOG|52:24.07.96 -  2");
    EXPECT_EQ(Lines(*w).size(), 57U + 5) << "the list gets the sums block as well";
}

TEST_F(LogWindowTest, WidthIsFixedAndExtraHeightGoesToWholeListLines) {
    auto w = Open();
    auto* list = w->findChild<QAbstractItemView*>(QStringLiteral("LogListe"));
    QWidget* controls = w->findChild<QWidget*>(QStringLiteral("picControls"));
    const QRect list0 = list->geometry();
    const QPoint controls0 = controls->pos();
    const QSize size0 = w->size();

    w->resize(size0.width() - 50, size0.height() - 50);
    Settle();
    EXPECT_EQ(w->size(), size0) << "neither narrower nor lower than the design";

    // 400 twips hold two whole lines of 195, which is 390; the remaining 10 must not reach the
    // list. The 50 pixels of extra width are refused.
    w->resize(size0.width() + 50, size0.height() + TwipsToPixels(400));
    Settle();
    EXPECT_EQ(w->width(), size0.width());
    EXPECT_EQ(list->height() - list0.height(), TwipsToPixels(390)) << "two list lines of 195 twips";
    EXPECT_EQ(controls->pos() - controls0, QPoint(0, TwipsToPixels(390)));
    EXPECT_EQ(list->geometry().top(), list0.top());
}

TEST_F(LogWindowTest, ZurueckClosesTheWindowAndTheHelp) {
    // Here the window keeps its delete-on-close behaviour, so no smart pointer may own it. The
    // QPointer turns null when the window is deleted.
    QPointer<ZetLog> w = new ZetLog(s.state, s.clock, messages);
    QSignalSpy help(w.data(), &ZetLog::closeHelp);
    w->show();
    w->findChild<QPushButton*>(QStringLiteral("cmdZurück"))->click();
    // Qt deletes a window closed this way through a deferred event, so the events must run before
    // the pointer is checked.
    Settle();
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(w.isNull());
}

// One real document through the Qt printer, read back from the PDF.
TEST_F(LogWindowTest, PdfPrintoutCarriesTheLinesAndThePages) {
    AddSessions(57);
    const std::filesystem::path pdf = s.dir / "printout.pdf";
    {
        // This local printer hides the fixture's recorder of the same name. The inner scope
        // destroys it before pdftotext opens the file.
        std::unique_ptr<QtLinePrinter> printer = QtLinePrinter::ToPdf(pdf, "Quentaro.LOG");
        PrintLogRange(LogFile(), FromCivil(1996, 6, 25), FromCivil(1996, 7, 24), FromCivil(1996, 7, 24),
                      s.state.settings.regional, *printer);
        EXPECT_FALSE(printer->failure().has_value());
        EXPECT_TRUE(printer->printedPages());
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the test fails on a machine without that
    // program.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the
    // last one, which would otherwise count as a page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("24.07.96 - 1"))) << pages[0].toStdString();
    // Either spacing is accepted, since the text extraction may not reproduce the run of blanks.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("01.07.96 09:00:00 - 09:30:00 0,90 DM / 0,60 DM")) ||
                pages[0].contains(QStringLiteral("01.07.96 09:00:00 - 09:30:00   0,90 DM / 0,60 DM")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("24.07.96 - 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("GesamtSumme")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("________")));
}

TEST_F(LogWindowTest, WithoutAPrinterTheDocumentGoesToANamedPdf) {
    if (HasDefaultPrinter()) {
        GTEST_SKIP() << "a printer is configured; the test must not print on it";
    }
    AddSessions(2);
    PrintDestination destination = DefaultPrintDestination(s.clock, s.dir.path());
    PrintLogRange(LogFile(), FromCivil(1996, 6, 25), FromCivil(1996, 7, 24), FromCivil(1996, 7, 24),
                  s.state.settings.regional, *destination.printer);
    const PrintOutcome outcome = destination.outcome();
    EXPECT_FALSE(outcome.failure.has_value());
    // The name carries the time of the fixture's clock, 24 July 1996 at 10:00:00, so it can be
    // predicted.
    const std::filesystem::path pdf = s.dir / "Quentaro.LOG-19960724-100000.pdf";
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_NE(outcome.note.find(pdf.string()), std::string::npos) << outcome.note;

    // A second printout in the same second keeps the first, and a link planted under the next
    // name is passed over, so that nothing is written through it.
    const std::filesystem::path victim = s.dir / "victim";
    // The temporary stream closes at the end of this statement, so all 8 bytes are on disk before
    // the size is compared below.
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, s.dir / "Quentaro.LOG-19960724-100000-2.pdf");
    PrintDestination again = DefaultPrintDestination(s.clock, s.dir.path());
    PrintLogRange(LogFile(), FromCivil(1996, 6, 25), FromCivil(1996, 7, 24), FromCivil(1996, 7, 24),
                  s.state.settings.regional, *again.printer);
    const PrintOutcome second = again.outcome();
    EXPECT_FALSE(second.failure.has_value());
    // The first printout holds the plain name and the link holds -2, which leaves -3.
    EXPECT_NE(second.note.find("Quentaro.LOG-19960724-100000-3.pdf"), std::string::npos) << second.note;
    EXPECT_GT(std::filesystem::file_size(s.dir / "Quentaro.LOG-19960724-100000-3.pdf"), 0u);
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);

    // A folder that cannot take the file: the failure is reported, not a completion.
    PrintDestination broken = DefaultPrintDestination(s.clock, s.dir / "missing" / "deeper");
    PrintLogRange(LogFile(), FromCivil(1996, 6, 25), FromCivil(1996, 7, 24), FromCivil(1996, 7, 24),
                  s.state.settings.regional, *broken.printer);
    EXPECT_TRUE(broken.outcome().failure.has_value());
}

// Without a printer the PDF goes to the documents folder the desktop names, else the home folder;
// never into the hidden data folder.
TEST(PrintoutFolderTest, IsTheDocumentsFolderElseHome) {
    test::TestApp();
    test::TempDir home;
    // The environment belongs to the whole process, so the old values are put back at the end. The
    // checks between are EXPECTs, so a failed one does not skip that.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    EXPECT_EQ(PrintoutFolder(), home.path()) << "no documents folder";
    std::filesystem::create_directories(home / ".config");
    home.write(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(PrintoutFolder(), home.path()) << "named, but not there";
    std::filesystem::create_directories(home / "Dokumente");
    EXPECT_EQ(PrintoutFolder(), home / "Dokumente");
    qputenv("HOME", oldHome);
    // A null value means the variable was not set at all. Writing it back would leave it set but
    // empty, so it is removed instead.
    if (oldConfig.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
}

}  // namespace
}  // namespace quentaro::ui
