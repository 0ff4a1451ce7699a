// SPDX-License-Identifier: GPL-3.0-or-later
// ZETStand, ZetJahr and ZetAbout wired to their data: what they show and how they close.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "settings/profile_file.hpp"
#include "tool_window_state.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/year_chart_window.hpp"
#include "ui/tools/about_box.hpp"

namespace quentaro::ui {
namespace {

using test::Settle;

// Builds one window at a time over a prepared ToolWindowState, shows it, and reads labels and bar
// positions back by object name. State and INI values are set before the call that shows them:
// ShowAccountStatus for ZETStand, a paint for ZetJahr. Geometry is compared in twips, with a
// tolerance of one pixel where heights are checked. The tests also pin down the ways of closing:
// ZETStand is only hidden and can be shown again, ZetJahr is destroyed, and ZetAbout disappears on
// a single key press.
std::string LabelText(QWidget* w, const char* name) {
    auto* label = w->findChild<QLabel*>(QString::fromUtf8(name));
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text().toStdString() : std::string();
}

QRect Twips(QWidget* w, const char* name) {
    QWidget* c = w->findChild<QWidget*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    const QRect g = c->geometry();
    return {PixelsToTwips(g.x()), PixelsToTwips(g.y()), PixelsToTwips(g.width()), PixelsToTwips(g.height())};
}

// Each case gets its own state and window, so no text or bar carries over. July has 31 days, so
// the last day of the month is covered as the extreme for the day bar, and 300 DM against 105 DM
// as the extreme for the cost bar.
TEST(AccountWindowTest, ShowsTheSnapshotAndLaysTheBarInsideItsFrame) {
    const struct {
        const char* name;
        Money telKonto;
        Money budget;
        int day;
    } cases[] = {
        {"behind the pace", Money::FromUnits(16), Money::FromUnits(105), 15},
        {"over budget", Money::FromUnits(300), Money::FromUnits(105), 15},
        {"31st day", Money::FromUnits(16), Money::FromUnits(105), 31},
        {"no budget", Money::FromUnits(16), Money(), 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ToolWindowState s(FromCivil(1996, 7, c.day, 10, 0, 0));
        s.state.session.TelKonto = c.telKonto;
        s.state.settings.Budget = c.budget;
        ZETStand w(s.clock);
        w.ShowAccountStatus(s.state);
        Settle();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowTitle().toStdString(), "Quentaro-Kontostand");
        EXPECT_EQ(LabelText(&w, "lblWerte"), "ZET-Kosten/Tel-Kosten/OnlineZeit");
        EXPECT_EQ(LabelText(&w, "OnlineMode"), "Letztes Online");
        // The prices come from ToolWindowState, where 10000 raw is 1 DM: 99500 reads as 9,95 DM
        // and 29500 as 2,95 DM.
        EXPECT_EQ(LabelText(&w, "AktZetTarif"), "ZET-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5");
        const QRect whole = Twips(&w, "BGesamt");
        for (const char* part : {"BIst", "BTage"}) {
            QWidget* bar = w.findChild<QWidget*>(QString::fromUtf8(part));
            // A bar may be hidden, and then its geometry says nothing about what the user sees, so
            // only visible bars are measured.
            if (bar->isVisible()) {
                EXPECT_TRUE(whole.contains(Twips(&w, part))) << part;
            }
        }
    }
}

TEST(AccountWindowTest, ZurueckOnlyHidesTheWindow) {
    test::ToolWindowState s;
    // The QPointer turns null if the window is deleted, which is how the test tells hiding from
    // destroying.
    QPointer<ZETStand> w = new ZETStand(s.clock);
    QSignalSpy help(w.data(), &ZETStand::closeHelp);
    w->ShowAccountStatus(s.state);
    w->findChild<QPushButton*>(QStringLiteral("Ende"))->click();
    Settle();
    ASSERT_FALSE(w.isNull()) << "the window lives on, with its texts";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(help.count(), 1);
    // The same window is shown again with a changed account, so the text must be built anew on
    // each ShowAccountStatus and not kept from the first.
    s.state.session.TelKonto = Money::FromUnits(7);
    w->ShowAccountStatus(s.state);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(LabelText(w, "WerteLM").find("7,00 DM"), std::string::npos) << LabelText(w, "WerteLM");
    // Hiding leaves ownership with the test, so the window has to be deleted here.
    delete w.data();
}

struct YearWindowTest : ::testing::Test {
    // Writes one month into the INI file that the window reads. ASSERT_TRUE leaves only this
    // helper on failure; the calling test goes on.
    void SetValue(const char* key, const char* value) {
        ProfileFile ini(s.state.settings.IniFile);
        ASSERT_TRUE(ini.write("JahresWerte", key, value));
    }
    test::ToolWindowState s;
};

// Heights scale to the largest value, which gets 2850 twips. With 200 as the largest, 100 gives
// 1425 and the current month's 50 gives 712.5, expected as 713.
TEST_F(YearWindowTest, LargestValueGetsTheFullHeightAndChangesShowAtTheNextPaint) {
    SetValue("Aug", " 200");
    SetValue("Dez", " 100");
    s.state.CurrentMonthTotal = Money::FromUnits(50);
    ZetJahr w(s.state, s.clock);
    w.show();
    Settle();
    EXPECT_EQ(w.windowTitle().toStdString(), "Quentaro-Jahresübersicht");
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("lblWerte"))->title().toStdString(),
              "Monatssummen : ZET und Telefon");
    EXPECT_EQ(LabelText(&w, "Legende"),
              "Akt       Jul    Aug    Sep    Okt    Nov    Dez    Jan    Feb    Mär    Apr    Mai    Jun");
    // Bars in the frame stand on the base line at 3510 twips; pixel rounding allows one pixel.
    const int tolerance = PixelsToTwips(1);
    EXPECT_NEAR(Twips(&w, "MBalken1").height(), 2850, tolerance) << "August, the largest";
    EXPECT_NEAR(Twips(&w, "MBalken5").height(), 1425, tolerance) << "December, half of it";
    EXPECT_NEAR(Twips(&w, "AMBalken").height(), 713, tolerance);
    // QRect::bottom() is top + height - 1, so one is added to get the edge that stands on the base
    // line.
    EXPECT_NEAR(Twips(&w, "MBalken1").bottom() + 1, 3510, tolerance);
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("MBalken0"))->isVisible()) << "July has no value";

    // July becomes the largest, so August drops from full height to 200/400 of 2850, which is
    // 1425. The INI file is changed behind the open window; the repaint alone must pick it up.
    SetValue("Jul", " 400");
    w.repaint();
    Settle();
    EXPECT_NEAR(Twips(&w, "MBalken0").height(), 2850, tolerance);
    EXPECT_NEAR(Twips(&w, "MBalken1").height(), 1425, tolerance);
}

TEST_F(YearWindowTest, NothingAboveZeroDrawsNoBarAndNoError) {
    // With only a negative month there is no positive maximum to scale by. The window must treat
    // that as an empty chart and not as an error.
    SetValue("Jan", "-20");
    ZetJahr w(s.state, s.clock);
    // The spy must exist before show(), since it records only signals sent after its construction
    // and the values are read while painting.
    QSignalSpy fatal(&w, &ZetJahr::fatalError);
    w.show();
    Settle();
    EXPECT_EQ(fatal.count(), 0);
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("AMBalken"))->isVisible());
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("MBalken%1").arg(i))->isVisible()) << i;
    }
}

TEST_F(YearWindowTest, ValueBeyondMoneyIsFatalAndZurueckCloses) {
    // The number has 23 digits, more than Money can hold, so reading it fails instead of giving a
    // height.
    SetValue("Mai", " 99999999999999999999999");
    QPointer<ZetJahr> w = new ZetJahr(s.state, s.clock);
    QSignalSpy fatal(w.data(), &ZetJahr::fatalError);
    QSignalSpy help(w.data(), &ZetJahr::closeHelp);
    w->show();
    Settle();
    // Stops the test if nothing was reported, because at(0) below needs an entry.
    ASSERT_GE(fatal.count(), 1);
    EXPECT_EQ(fatal.count(), 1) << "reported once, however often the window paints";
    EXPECT_EQ(fatal.at(0).at(0).toString().toStdString(), "Fehler in Quentaro.INI Abschnitt : JahresWerte");
    w->findChild<QPushButton*>(QStringLiteral("Ende"))->click();
    Settle();
    EXPECT_EQ(help.count(), 1);
    // Settle has delivered the deferred delete, so a null pointer proves that closing destroyed
    // the window.
    EXPECT_TRUE(w.isNull());
}

TEST(AboutBoxTest, ShowsTheVersionInformationAndClosesWithEnterAndEsc) {
    // No ToolWindowState is built here to start the application, and a widget needs one.
    test::TestApp();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ZetAbout box(QIcon{});
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.windowTitle().toStdString(), "Quentaro 95");
        EXPECT_EQ(LabelText(&box, "lblTitel"), "Quentaro 95");
        EXPECT_EQ(LabelText(&box, "lblSubTitel"), "Ermittlung von Online-Kosten");
        EXPECT_EQ(LabelText(&box, "lblVersion"), "Version 2.1.4");
        EXPECT_EQ(LabelText(&box, "lblSprache"), "Deutsch/32");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so visibility can be checked without
        // Settle. Each key gets a new box because the first one closes it.
        QCoreApplication::sendEvent(&box, &press);
        EXPECT_FALSE(box.isVisible()) << key;
    }
}

}  // namespace
}  // namespace quentaro::ui
