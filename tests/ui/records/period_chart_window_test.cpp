// SPDX-License-Identifier: GPL-3.0-or-later
// ZetVerlauf wired to the log, the side file and the settings file: the bars as drawn, the PNG,
// the printout and how it closes.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <fstream>
#include <vector>

#include "records/session_extras.hpp"
#include "records/session_log.hpp"
#include "settings/profile_file.hpp"
#include "support/regional.hpp"
#include "tool_window_state.hpp"
#include "ui/platform/qt_line_printer.hpp"
#include "ui/records/period_chart_window.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

using test::Settle;

constexpr uint64_t kMB = 1000 * 1000;

// A data folder with a billing period 15.01. - 14.02.97 seen on the 20th: fees 10,00 + 2,00,
// a budget of 30,00, and sessions on the 15th (15,00, 4 MB), the 19th (4,50 in two sessions,
// 2 MB) and one of the period before (10.01.), which no bar may count.
class PeriodWindowTest : public ::testing::Test {
  protected:
    PeriodWindowTest() : s(FromCivil(1997, 1, 20, 12, 0, 0)) {
        AppSettings& a = s.state.settings;
        a.BillingDay = 15;
        a.ZetTarif = Money::FromUnits(10);
        a.ZetStunde = Money();
        a.ZetFrei = 0;
        a.TelTarif = Money::FromUnits(2);
        a.Budget = Money::FromUnits(30);
        const LogFiles files = LogFilesIn(s.dir.path());
        EXPECT_TRUE(CreateLog(files.log, s.clock.now()));
        SessionExtrasTable extras;
        const auto session = [&](OleDate start, int64_t zetCents, int64_t telCents, uint64_t received, uint64_t sent) {
            EXPECT_EQ(WriteLogRecord(files.log, start, start + 0.01, Money::FromRaw(telCents * 100),
                                     Money::FromRaw(zetCents * 100), "", start + 0.01),
                      LogWriteResult::Written);
            extras[SessionKey(start)] = SessionExtras{600.0, received, sent, {}};
        };
        session(FromCivil(1997, 1, 10, 9, 0, 0), 500, 100, 50 * kMB, 0);
        session(FromCivil(1997, 1, 15, 20, 0, 0), 1200, 300, 3 * kMB, 1 * kMB);
        session(FromCivil(1997, 1, 19, 8, 0, 0), 0, 50, 1 * kMB, 0);
        session(FromCivil(1997, 1, 19, 23, 0, 0), 300, 100, 1 * kMB, 0);
        std::ofstream(SessionExtrasFileIn(s.dir.path()), std::ios::binary) << FormatSessionExtras(extras);
        s.state.session.OnlineKonto = Money::FromUnits(25);       // the fee + 12,00 + 3,00
        s.state.session.TelKonto = Money::FromRaw(65000);         // the fee + 4,50
    }

    void SetPlan(int includedMb) { s.state.settings.PlanIncludedMb = includedMb; }

    // The picture as the screen shows it.
    static QImage Drawn(ZetVerlauf& w) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w.picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The run of pixels of `colour` (or of `crossing`, a line drawn over it) that stands on the
    // lowest pixel of that colour in column x.
    static int BarHeight(const QImage& image, int x, QColor colour, QColor crossing) {
        int y = image.height() - 1;
        while (y >= 0 && image.pixelColor(x, y) != colour) {
            --y;
        }
        int height = 0;
        for (; y >= 0 && (image.pixelColor(x, y) == colour || image.pixelColor(x, y) == crossing); --y) {
            ++height;
        }
        return height;
    }
    // The height above the bars' base of the middle of the line of `colour` in column x.
    static double LineHeight(const QImage& image, int x, QColor colour, int base) {
        int first = -1;
        int last = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return first < 0 ? -1 : base - (first + last + 1) / 2.0;
    }
    static int Base(const QImage& image, int x, QColor colour) {
        for (int y = image.height() - 1; y >= 0; --y) {
            if (image.pixelColor(x, y) == colour) {
                return y + 1;
            }
        }
        return -1;
    }
    // The column of the image near the bar's left edge (today's projection starts at its middle).
    static int Column(const QImage& image, const quentaro::TwipsRect& bar) {
        return static_cast<int>((bar.left + 30) * static_cast<double>(image.width()) / kPeriodPictureWidth);
    }

    test::ToolWindowState s;
};

TEST_F(PeriodWindowTest, TheBarsStandInProportionToTheSpendingAgainstTheBudgetLine) {
    ZetVerlauf w(s.state, s.clock);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quentaro-Verlauf"));
    const QImage image = Drawn(w);
    const QColor cost = ToQColor(kCostBarColour);
    const QColor budget(150, 0, 0);
    const PeriodChart& chart = w.chart();
    ASSERT_EQ(chart.days.size(), 31u);
    // Up to the day's end: the fees and the 15th's 15,00; the 19th adds 4,50; today adds nothing.
    const std::vector<double> spending = {27, 27, 27, 27, 31.5, 31.5};
    const int base = Base(image, Column(image, chart.days[0].costBar), cost);
    // The budget line where no bar stands: the last day's slot.
    const double budgetHeight = LineHeight(image, Column(image, chart.days[30].costBar), budget, base);
    ASSERT_GT(budgetHeight, 20);
    for (size_t i = 0; i < spending.size(); ++i) {
        SCOPED_TRACE(i);
        const int x = Column(image, chart.days[i].costBar);
        EXPECT_EQ(Base(image, x, cost), base) << "every bar stands on the same base";
        EXPECT_NEAR(BarHeight(image, x, cost, budget), spending[i] / 30.0 * budgetHeight, 1.5);
    }
    for (size_t i = spending.size(); i < chart.days.size(); ++i) {
        // Only the dashed projection passes above the days to come, never near the base.
        EXPECT_NE(image.pixelColor(Column(image, chart.days[i].costBar), base - 3), cost) << "day " << i << " is to come";
    }
    EXPECT_EQ(chart.volumeTop, 0u) << "no plan, no volume bars";
    EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("Legende"))->text().indexOf(QStringLiteral("31,50 DM")), -1);
}

TEST_F(PeriodWindowTest, APlanDrawsTheVolumeUpToEachDayAgainstTheIncludedLine) {
    SetPlan(10);
    ZetVerlauf w(s.state, s.clock);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const QImage image = Drawn(w);
    const QColor volume = ToQColor(kVolumeBarColour);
    const QColor included(0, 40, 150);
    const PeriodChart& chart = w.chart();
    ASSERT_GT(chart.volumeTop, 0u);
    const std::vector<double> usedMb = {4, 4, 4, 4, 6, 6};
    const int base = Base(image, Column(image, chart.days[0].volumeBar), volume);
    const double includedHeight = LineHeight(image, Column(image, chart.days[30].volumeBar), included, base);
    ASSERT_GT(includedHeight, 20);
    for (size_t i = 0; i < usedMb.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(BarHeight(image, Column(image, chart.days[i].volumeBar), volume, included),
                    usedMb[i] / 10.0 * includedHeight, 1.5);
    }
    EXPECT_NE(w.findChild<QLabel*>(QStringLiteral("Legende"))->text().indexOf(QStringLiteral("6,0 MB von 10,0 MB")),
              -1);
}

// Top figures of every width stay whole inside the picture: nothing of them reaches its edges.
TEST(PeriodPicture, TheScalesFiguresStayInsideThePictureHoweverLong) {
    test::TestApp();
    const RegionalSettings rs = test::GermanSettings();
    const auto inkAtTheSides = [&](const std::string& cost, const std::string& volume) {
        PeriodChart chart;
        chart.plot = kPeriodPlot;
        chart.costScale = cost;
        chart.volumeScale = volume;
        chart.volumeTop = 1;
        const QImage image = PeriodChartImage(chart, 0.2, rs);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (const int x : {0, 1, image.width() - 2, image.width() - 1}) {
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return ink;
    };
    const struct {
        const char* cost;
        const char* volume;
    } cases[] = {{"44,00 DM", "11,0 GB"}, {"115,50 DM", "110,0 GB"}, {"11.155,50 DM", "1.100,0 GB"}};
    for (const auto& c : cases) {
        EXPECT_EQ(inkAtTheSides(c.cost, c.volume), 0) << c.cost << " / " << c.volume;
    }
}

// The open window follows what the clock books, and reads the files only when they changed.
TEST_F(PeriodWindowTest, AnOpenWindowFollowsTheSessionsBookedWhileItIsOpen) {
    SetPlan(10);
    ZetVerlauf w(s.state, s.clock);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const size_t today = 5;
    ASSERT_EQ(w.chart().days[today].sessions, Money());

    const PeriodChart before = w.chart();

    // Nothing written: the picture stays as it was read, though the plan changed meanwhile.
    s.state.settings.PlanIncludedMb = 20;
    w.followSaves();
    EXPECT_EQ(w.chart().volumeTop, before.volumeTop) << "no reading without a change of the files";
    s.state.settings.PlanIncludedMb = 10;

    // A session booked today: its cost and bytes show at the next follow.
    const LogFiles files = LogFilesIn(s.dir.path());
    const OleDate start = FromCivil(1997, 1, 20, 9, 0, 0);
    ASSERT_EQ(WriteLogRecord(files.log, start, start + 0.01, Money(), Money::FromUnits(3), "", start + 0.01),
              LogWriteResult::Written);
    s.state.session.OnlineKonto += Money::FromUnits(3);  // as the booking does
    w.followSaves();
    EXPECT_EQ(w.chart().days[today].sessions, Money::FromUnits(3));
    EXPECT_EQ(w.chart().days[today].spending, before.days[today].spending + Money::FromUnits(3));

    // Its bytes come with the side file, written after the log.
    SessionExtrasTable extras = ReadSessionExtras(files.extras);
    extras[SessionKey(start)] = SessionExtras{600.0, 2 * kMB, 0, {}};
    std::ofstream(files.extras, std::ios::binary | std::ios::trunc) << FormatSessionExtras(extras);
    w.followSaves();
    EXPECT_EQ(w.chart().days[today].bytes, before.days[today].bytes + 2 * kMB);
}

TEST_F(PeriodWindowTest, SavesThePictureAsPngAndPrintsToAFileWithoutAPrinter) {
    ZetVerlauf w(s.state, s.clock, s.dir.path());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const std::filesystem::path png = s.dir / "verlauf.png";
    std::string error;
    ASSERT_TRUE(w.savePng(png, &error)) << error;
    QImage saved(QString::fromStdString(png.string()));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), qRound(2 * w.picture()->width() * w.devicePixelRatioF())) << "twice the screen's pixels";
    EXPECT_FALSE(w.savePng(s.dir / "kein-ordner" / "verlauf.png", &error));
    EXPECT_NE(error.find("kann nicht geschrieben werden"), std::string::npos);

    if (HasDefaultPrinter()) {
        GTEST_SKIP() << "a printer is configured; the test must not print on it";
    }
    const std::string done = w.print();
    EXPECT_EQ(done.rfind("Druck des Verlaufs abgeschlossen", 0), 0u) << done;
    std::vector<std::filesystem::path> pdfs;
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path())) {
        if (e.path().extension() == ".pdf") {
            pdfs.push_back(e.path());
        }
    }
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0].filename(), "Quentaro-Verlauf-19970120-120000.pdf");
    EXPECT_NE(done.find(pdfs[0].string()), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(pdfs[0]), 1000u);
    // A second printout never overwrites the first.
    w.print();
    EXPECT_TRUE(std::filesystem::exists(s.dir / "Quentaro-Verlauf-19970120-120000-2.pdf"));
}

TEST_F(PeriodWindowTest, ZurueckClosesItWithTheHelp) {
    QPointer<ZetVerlauf> w = new ZetVerlauf(s.state, s.clock);
    QSignalSpy help(w.data(), &ZetVerlauf::closeHelp);
    w->show();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Ende")), Qt::LeftButton);
    Settle();
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(w.isNull()) << "deleted on close";
}

}  // namespace
}  // namespace quentaro::ui
