// SPDX-License-Identifier: GPL-3.0-or-later
// ZETTarife and ZetQuant wired to their logic: they open filled, their controls redraw or price,
// and they close as they say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>

#include "settings/profile_file.hpp"
#include "tool_window_state.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/tools/clock_access.hpp"
#include "ui/tools/download_estimator.hpp"
#include "ui/tools/tariff_window.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

using test::Settle;

// Drives ZETTarife and ZetQuant through their named controls and compares the texts they show.
// ZETTarife works from the program state alone and keeps the chosen zone to itself. ZetQuant also
// takes a ClockAccess: it reads the zone from there when pricing, moves the clock while open, and
// restores zone and place on closing. FakeClockWindow stands in for that clock and records what is
// done to it. State, INI values and clock fields are set before a window is built when they should
// affect how it opens.
template <typename T>
T* Child(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The label is looked up without a failure report, because the name may belong to a line edit.
// Only the second lookup, through Child, reports a missing control.
std::string Text(QWidget* w, const char* name) {
    if (auto* label = w->findChild<QLabel*>(QString::fromLatin1(name))) {
        return label->text().toStdString();
    }
    return Child<QLineEdit>(w, name)->text().toStdString();
}

TEST(TariffWindowTest, OpensWithTheClocksZoneAndTheDayOfToday) {
    test::ToolWindowState s;
    // Set before the window is built, because the checked day option is taken from it on opening.
    s.state.CurrentDayType = DayType::SaSo;
    QPointer<ZETTarife> w = new ZETTarife(s.state, s.clock);
    w->show();
    EXPECT_EQ(w->windowTitle().toStdString(), "Quentaro-Tarife und Kosten");
    auto* zones = Child<QComboBox>(w, "cboTzone");
    EXPECT_EQ(zones->count(), 4);
    EXPECT_EQ(zones->currentText().toStdString(), "Region 50");
    EXPECT_EQ(Text(w, "txtMinuten"), "1");
    EXPECT_TRUE(Child<QRadioButton>(w, "optReduziert1")->isChecked());
    EXPECT_EQ(Text(w, "lblTelefonDaten"), "Feiertag, Region 50-Zone, Freizeittarif-Tarif");
    EXPECT_EQ(Text(w, "lblOnlineDaten"), "ZET-Tarif : 9,95 DM, Stunde: 2,95 DM, Frei: 5");

    // Each control redraws at once; the zone chosen here is not the clock's.
    Child<QRadioButton>(w, "optReduziert0")->click();
    EXPECT_EQ(Text(w, "lblTelefonDaten"), "Werktag, Region 50-Zone, Vormittagstarif-Tarif");
    zones->setCurrentIndex(3);
    EXPECT_EQ(Text(w, "lblTelefonDaten"), "Werktag, Fern-Zone, Vormittagstarif-Tarif");
    // Choosing Fern in the window must leave the session on zone 1, Region 50, since the session's
    // zone belongs to the running clock.
    EXPECT_EQ(s.state.session.TarifZone, 1);

    QSignalSpy help(w.data(), &ZETTarife::closeHelp);
    Child<QPushButton>(w, "cmdEnde")->click();
    Settle();
    EXPECT_EQ(help.count(), 1);
    EXPECT_TRUE(w.isNull()) << "closing destroys the window";
}

TEST(TariffWindowTest, DayOptionsFollowTheDayRule) {
    // With rule 0 there is nothing to choose and the whole group is disabled; with 4 the third
    // option appears as well. The day type is set to match, so that the holiday case has an option
    // to select.
    for (const int16_t rule : {0, 4}) {
        test::ToolWindowState s;
        s.state.tariff.DayTypeCount = rule;
        s.state.CurrentDayType = rule == 4 ? DayType::Feiertag : DayType::Werktag;
        ZETTarife w(s.state, s.clock);
        w.show();
        EXPECT_EQ(Child<QGroupBox>(&w, "fraReduziert")->isEnabled(), rule != 0);
        EXPECT_EQ(Child<QRadioButton>(&w, "optReduziert2")->isVisible(), rule == 4);
        if (rule == 4) {
            EXPECT_TRUE(Child<QRadioButton>(&w, "optReduziert2")->isChecked())
                << "a holiday selects Feiertag";
        }
    }
}

TEST(TariffWindowTest, BrokenScriptIsReportedOnceAndDrawsNothingMore) {
    test::ToolWindowState s;
    s.state.tariff.ScriptCountry = 41;
    s.state.tariff.ScriptFile = "QUENTARO.41";
    s.state.tariff.BandCount = 1;
    // The entry ends at minute 719, which is 11:59, although a day runs to minute 1439. The fault
    // therefore lies in the table and not at the clock's time of 10:00.
    s.state.tariff.BandTimes[0][0][0] = MinuteRange{0, 719};
    ZETTarife w(s.state, s.clock);
    QSignalSpy fatal(&w, &ZETTarife::fatalError);
    w.show();
    Settle();
    // Changing the minutes asks for another drawing, which would report the error a second time if
    // the window did not remember it.
    Child<QLineEdit>(&w, "txtMinuten")->setText(QStringLiteral("5"));
    Settle();
    ASSERT_EQ(fatal.count(), 1);
    EXPECT_EQ(fatal.at(0).at(0).toString().toStdString(), "Fehler in QUENTARO.41 Tarife");
}

// The clock window as the estimator sees it.
class FakeClockWindow final : public ClockAccess {
  public:
    int zoneIndex() const override { return zone; }
    // Counts calls made through the interface. Tests write the zone field directly to play the
    // user's choice, which leaves the count alone.
    void setZoneIndex(int index) override {
        zone = index;
        ++zoneSets;
    }
    int leftTwips() const override { return left; }
    int topTwips() const override { return top; }
    int widthTwips() const override { return 2520; }
    int heightTwips() const override { return height; }
    // Stores the position so that leftTwips and topTwips return it, as a real window would after a
    // move.
    void moveToTwips(int l, int t) override {
        left = l;
        top = t;
    }
    int zone = 1;
    int zoneSets = 0;
    int height = 1200;
    // This starting place is what the tests expect back once the estimator has closed.
    int left = 150;
    int top = 300;
};

TEST(EstimatorWindowTest, OpensWithAFirstEstimateAndGivesTheClockBack) {
    test::ToolWindowState s;
    {
        ProfileFile ini(s.state.settings.IniFile);
        // Written, and the file object gone, before the estimator is built, since it takes its
        // first rate from this key.
        ASSERT_TRUE(ini.write("Tarife", "Speed", "28800"));
    }
    FakeClockWindow clockWindow;
    QPointer<ZetQuant> w = new ZetQuant(s.state, clockWindow, s.clock);
    w->show();
    Settle();
    EXPECT_EQ(w->windowTitle().toStdString(), "Quentaro Voraussichtliche Downloadkosten");
    // 1,000,000 bytes at 28800 per second take 34.7 s, counted as 35. One online minute at 2,95 DM
    // an hour is about 0,05 DM, which leaves 0,24 DM of the 0,29 DM for the two telephone units.
    EXPECT_EQ(Text(w, "FByte"), "1.000.000");
    EXPECT_EQ(Text(w, "DBeginn"), "10:00");
    EXPECT_EQ(Text(w, "BSek"), "28800");
    // 35 s in Region 50 at 10:00: 2 units; one billed minute of online time.
    EXPECT_EQ(Text(w, "DKosten"), "0,29 DM");
    EXPECT_EQ(Text(w, "ANote"), "Werktag, Region 50-Zone, Vormittagstarif bis 12:00 Uhr");
    EXPECT_FALSE(Child<QLabel>(w, "VorNach")->isVisible());

    // The clock sits against the lower edge, overlapping it by 300 twips.
    const QRect frame = w->frameGeometry();
    EXPECT_EQ(clockWindow.left, PixelsToTwips(frame.left()));
    // top() + height() is the lower edge itself; QRect::bottom() would be one pixel less.
    EXPECT_EQ(clockWindow.top, PixelsToTwips(frame.top() + frame.height()) - 300);

    // A zone chosen in the clock while the estimator is open is the one priced.
    clockWindow.zone = 3;
    Child<QPushButton>(w, "QuantoCosta")->click();
    EXPECT_EQ(Text(w, "ANote"), "Werktag, Fern-Zone, Vormittagstarif bis 12:00 Uhr");

    // The dot is a German thousands separator: the rate is 1500, and it is saved without the dot.
    Child<QLineEdit>(w, "BSek")->setText(QStringLiteral("1.500"));
    QSignalSpy saved(w.data(), &ZetQuant::speedSaved);
    QSignalSpy help(w.data(), &ZetQuant::closeHelp);
    Child<QPushButton>(w, "Ende")->click();
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(help.count(), 1);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toInt(), 1500);
    EXPECT_EQ(ProfileFile(s.state.settings.IniFile).read("Tarife", "Speed"), "1500");
    // The test set the zone to 3 while the estimator was open, so 1 can only come from what the
    // estimator remembered at its start.
    EXPECT_EQ(clockWindow.zone, 1) << "the clock gets its zone back";
    EXPECT_EQ(clockWindow.left, 150);
    EXPECT_EQ(clockWindow.top, 300);
}

// A clock too tall for the room below the estimator stays on the screen's available area, and
// goes back to its place when the estimator closes.
TEST(EstimatorWindowTest, KeepsTheClockOnTheAvailableArea) {
    test::ToolWindowState s;
    FakeClockWindow clockWindow;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // At half the available height, the clock leaves too little room for simply hanging it under
    // the estimator.
    clockWindow.height = PixelsToTwips(area.height() / 2);
    QPointer<ZetQuant> w = new ZetQuant(s.state, clockWindow, s.clock);
    w->show();
    Settle();
    // The fake keeps twips while the screen area is in pixels, so the frame is converted before
    // comparing.
    const QRect clockFrame(TwipsToPixels(clockWindow.left), TwipsToPixels(clockWindow.top),
                           TwipsToPixels(clockWindow.widthTwips()), TwipsToPixels(clockWindow.height));
    EXPECT_TRUE(area.contains(clockFrame)) << clockFrame.y() << "+" << clockFrame.height();
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    w->close();
    Settle();
    EXPECT_EQ(clockWindow.left, 150);
    EXPECT_EQ(clockWindow.top, 300);
}

TEST(EstimatorWindowTest, StartTypedBeforeChoosingTheZoneInTheClockIsPriced) {
    // The zone is chosen in the clock window: going there and back must not put the current time
    // over the start the user typed, and a further Enter after the rate prices.
    test::ToolWindowState s;
    FakeClockWindow clockWindow;
    // FakeClockWindow is no widget and cannot become active, so a real window is needed to take
    // the activation away from the estimator.
    QWidget clockStandIn;
    clockStandIn.show();
    QPointer<ZetQuant> w = new ZetQuant(s.state, clockWindow, s.clock);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* start = Child<QLineEdit>(w, "DBeginn");
    // A QLineEdit selects its content when focused by Tab, so the typed time replaces the one
    // already there.
    start->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClicks(start, QStringLiteral("20:00"));
    clockStandIn.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&clockStandIn));
    clockWindow.zone = 3;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Settle();
    EXPECT_EQ(start->text().toStdString(), "20:00");
    QTest::keyClick(start, Qt::Key_Return);
    // Enter in the start field moves on to the rate instead of pricing; the focus is checked here
    // because the next key goes to this widget.
    QWidget* rate = QApplication::focusWidget();
    ASSERT_EQ(rate, Child<QLineEdit>(w, "BSek"));
    QTest::keyClick(rate, Qt::Key_Return);
    // The focus is asked for again, since the previous Enter may have moved it. This last Enter
    // prices, and 20:00 falls in the band that ends at 21:00.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(w, "ANote"), "Werktag, Fern-Zone, Freizeittarif bis 21:00 Uhr");
    w->close();
    Settle();
}

// "Berechnen" checks each field first: one that holds no number or time is refused with its
// reason under it, and no figure is computed from the fields until it is corrected.
TEST(EstimatorWindowTest, FieldsThatReadAsNothingAreRefusedBeforeTheEstimate) {
    test::ToolWindowState s;
    FakeClockWindow clockWindow;
    QPointer<ZetQuant> w = new ZetQuant(s.state, clockWindow, s.clock);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Kept to show that a refused field leaves the earlier figure standing.
    const std::string first = Text(w, "DKosten");
    Settle();
    // Taken after Settle, when the layout has come to rest, and compared after each correction:
    // showing and hiding a reason must not leave any control displaced.
    const auto places = test::ControlPlaces(w);
    // The three texts fail differently: a word, a time of the right shape with impossible hours
    // and minutes, and a number with a second comma.
    const struct {
        const char* field;
        const char* refused;
        const char* reason;
    } cases[] = {{"FByte", "zwölf", "Bitte eine Zahl eingeben"},
                 {"DBeginn", "25:99", "Uhrzeit in der Form hh:mm"},
                 {"BSek", "1,5,x", "Bitte eine Zahl eingeben"}};
    for (const auto& c : cases) {
        auto* field = Child<QLineEdit>(w, c.field);
        const QString before = field->text();
        field->setText(QString::fromUtf8(c.refused));
        Child<QPushButton>(w, "QuantoCosta")->click();
        Settle();
        EXPECT_TRUE(field->hasFocus()) << c.field;
        EXPECT_EQ(field->text().toStdString(), c.refused) << c.field << ": the start time is not put over it";
        // The reason label is named after its field, for example FByteGrund for FByte.
        auto* line = Child<QLabel>(w, (std::string(c.field) + "Grund").c_str());
        ASSERT_NE(line, nullptr) << c.field;
        EXPECT_TRUE(line->isVisible()) << c.field;
        EXPECT_EQ(line->text().toStdString(), c.reason) << c.field;
        EXPECT_EQ(test::ReasonLineFault(field), "") << c.field;
        EXPECT_EQ(Text(w, "DKosten"), first) << c.field;
        // Putting the valid text back must hide the reason at once, without another click and
        // before events are processed.
        field->setText(before);
        EXPECT_FALSE(line->isVisible()) << c.field;
        Settle();
        EXPECT_EQ(test::ControlPlaces(w), places) << c.field;
    }
    w->close();
    Settle();
}

TEST(EstimatorWindowTest, UnusableRateIsRefusedAndNotSaved) {
    test::ToolWindowState s;
    FakeClockWindow clockWindow;
    clockWindow.zone = 0;
    QPointer<ZetQuant> w = new ZetQuant(s.state, clockWindow, s.clock);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // No Speed key has been written, so this is the built-in value. 1,000,000 bytes then take 667
    // s; twelve started minutes cost 0,59 DM online, and the remaining 0,96 DM of the total are
    // telephone units.
    EXPECT_EQ(Text(w, "BSek"), "1500") << "the default rate";
    EXPECT_EQ(Text(w, "DKosten"), "1,55 DM");

    auto* rate = Child<QLineEdit>(w, "BSek");
    // 0 is a readable number, unlike the texts refused in the test before, but no duration can be
    // computed from it. Here the old figure is cleared and a note is shown.
    rate->setText(QStringLiteral("0"));
    Child<QPushButton>(w, "QuantoCosta")->click();
    Settle();
    EXPECT_EQ(Text(w, "DKosten"), "") << "no figure for a rate of 0";
    EXPECT_NE(Text(w, "ANote"), "");
    EXPECT_TRUE(rate->hasFocus());

    QSignalSpy saved(w.data(), &ZetQuant::speedSaved);
    w->close();
    Settle();
    EXPECT_EQ(saved.count(), 0);
    // The key must stay absent: neither the rejected 0 nor the default may be written on closing.
    EXPECT_FALSE(ProfileFile(s.state.settings.IniFile).read("Tarife", "Speed").has_value());
}

TEST(EstimatorWindowTest, DestroyedWithTheProgramItStillRemembersTheRate) {
    test::ToolWindowState s;
    FakeClockWindow clockWindow;
    {
        // The window leaves scope without close(), so saving the rate has to work from its
        // destruction as well.
        ZetQuant w(s.state, clockWindow, s.clock);
        w.show();
        Settle();
        w.findChild<QLineEdit*>(QStringLiteral("BSek"))->setText(QStringLiteral("3.600"));
        // Reset last, so that only calls made during destruction are counted.
        clockWindow.zoneSets = 0;
    }
    EXPECT_EQ(ProfileFile(s.state.settings.IniFile).read("Tarife", "Speed"), "3600");
    EXPECT_EQ(clockWindow.zoneSets, 0) << "the clock going away with it is not called";
}

TEST(EstimatorWindowTest, ComparisonShowsForFiveSecondsEarlyIn1996) {
    // February 1996 is soon enough after the turn of the year for the comparison to appear; with
    // the July clock of the first estimator test it stays hidden.
    test::ToolWindowState s(FromCivil(1996, 2, 10, 10, 0, 0));
    FakeClockWindow clockWindow;
    ZetQuant w(s.state, clockWindow, s.clock);
    w.show();
    auto* vorNach = Child<QLabel>(&w, "VorNach");
    EXPECT_TRUE(vorNach->isVisible());
    EXPECT_TRUE(vorNach->text().startsWith(QStringLiteral("Bis 31.12.95 : ")));
    // The timer is looked up among the window's children, so the test can check the 5000 ms
    // without waiting for them.
    const auto timers = w.findChildren<QTimer*>();
    const bool armed = std::any_of(timers.begin(), timers.end(),
                                   [](QTimer* t) { return t->isActive() && t->interval() == 5000; });
    EXPECT_TRUE(armed) << "the comparison hides itself after 5 s";
}

}  // namespace
}  // namespace quentaro::ui
