// The session-end, fees and start dialogs: their texts, field checks and what OK hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/clock/session_end_dialog.hpp"
#include "ui/tools/fees_dialog.hpp"
#include "ui/tools/start_settings_dialog.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

template <typename T>
T* Find(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

void Show(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(ZETEndeTest, OkWithAnUnreadableBoxKeepsTheWindowOpenWithTheFocusThere) {
    test::TestApp();
    int helpClosed = 0;
    ZETEnde dialog(
        {"Sitzung von 10:00 bis 11:00", "Online Zeit : 00:10:00", "1,00 DM", "0,48 DM", "ABC-Tarife"},
        RegionalSettings{}, [&helpClosed] { ++helpClosed; });
    Show(&dialog);
    EXPECT_EQ(Find<QLabel>(&dialog, "lblKosten")->text(), QStringLiteral("ABC-Tarife"));
    auto* tel = Find<QLineEdit>(&dialog, "STelKosten");
    tel->setText(QStringLiteral("abc"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.outcome().has_value());
    EXPECT_TRUE(tel->hasFocus());
    EXPECT_EQ(tel->text(), QStringLiteral("abc"));
    tel->setText(QStringLiteral("-2,5"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(dialog.outcome()->CorrectedZetKosten, Money::FromUnits(1));
    EXPECT_EQ(dialog.outcome()->CorrectedTelKosten, Money::FromRaw(-25000));
    EXPECT_EQ(helpClosed, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ZETEndeTest, NoteShowsAllItsLinesAboveTheButtons) {
    test::TestApp();
    ZETEnde dialog({"a", "b", "0,00 DM", "0,00 DM", "ZET-Kosten"}, RegionalSettings{}, {});
    auto* note = Find<QLabel>(&dialog, "Bezeichnung1");
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_LT(note->geometry().bottom(), Find<QPushButton>(&dialog, "Abbruch")->geometry().top());
}

TEST(ZETEndeTest, EscapeDoesNotLeaveTheWindow) {
    test::TestApp();
    ZETEnde dialog({"a", "b", "0,00 DM", "0,00 DM", "ZET-Kosten"}, RegionalSettings{}, {});
    Show(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(Find<QPushButton>(&dialog, "Abbruch"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.outcome().has_value());
}

FeesDialogInput Fees(std::string label, int16_t country) {
    FeesDialogInput in;
    in.fees = {Money::FromRaw(246000), Money::FromRaw(1200), Money::FromRaw(149250), Money::FromRaw(44250), 5,
               Money::FromUnits(105)};
    in.ServiceLabel = std::move(label);
    in.ScriptCountry = country;
    in.IniFile = "/home/anna/.local/share/Quentaro/Quentaro.INI";
    return in;
}

TEST(ZetUPDTest, LabelsFollowTheServiceLabelAndTheScript) {
    test::TestApp();
    struct Case {
        const char* label;
        int16_t country;
        const char* telName;
        const char* monat;
    };
    for (const Case& c : {Case{"", 0, "Telefon Monatsgebühr ()", "ZET Monatsgebühr"},
                          Case{"ABC", 49, "Telefon Monatsgebühr (49)", "ABC Monatsgebühr"}}) {
        ZetUPD dialog(Fees(c.label, c.country), RegionalSettings{}, {});
        EXPECT_EQ(Find<QLabel>(&dialog, "TelName")->text(), QString::fromUtf8(c.telName));
        EXPECT_EQ(Find<QLabel>(&dialog, "lblZetMonat")->text(), QString::fromUtf8(c.monat));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "UZetTarif")->text(), QStringLiteral("14,93 DM"));
        EXPECT_EQ(Find<QLineEdit>(&dialog, "UZetFrei")->text(), QStringLiteral("5"));
    }
}

TEST(ZetUPDTest, OkWithoutChangesKeepsTheExactFees) {
    test::TestApp();
    const FeesDialogInput in = Fees("", 0);
    ZetUPD dialog(in, RegionalSettings{}, {});
    Show(&dialog);
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(*dialog.outcome(), in.fees);
}

TEST(ZetUPDTest, RefusedFieldsKeepTheDialogOpenOrTheLastAcceptedUnitPrice) {
    test::TestApp();
    ZetUPD dialog(Fees("", 0), RegionalSettings{}, {});
    Show(&dialog);
    // A negative unit price is refused when leaving the field; OK takes the last accepted one.
    auto* takt = Find<QLineEdit>(&dialog, "UKostenTakt");
    takt->setFocus();
    Settle();
    takt->setText(QStringLiteral("0,15"));
    Find<QLineEdit>(&dialog, "UZetTarif")->setFocus();
    Settle();
    EXPECT_EQ(takt->text(), QStringLiteral("0,15 DM"));
    takt->setFocus();
    Settle();
    takt->setText(QStringLiteral("-1"));
    Find<QLineEdit>(&dialog, "UZetTarif")->setFocus();
    Settle();
    EXPECT_TRUE(takt->hasFocus());
    // A budget of 0 is refused by OK.
    auto* budget = Find<QLineEdit>(&dialog, "UBudget");
    budget->setText(QStringLiteral("0"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.outcome().has_value());
    budget->setText(QStringLiteral("0,01"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(dialog.outcome()->KostenTakt, Money::FromRaw(1500));
    EXPECT_EQ(dialog.outcome()->Budget, Money::FromRaw(100));
}

TEST(ZetStartTest, ModeAndPortChoices) {
    test::TestApp();
    ZetStart dialog({StartMode::Manuell, 1, 20, 25}, "XYZ", RegionalSettings{}, {});
    Show(&dialog);
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "StartMod_0")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "StartCom_1")->isChecked());
    EXPECT_FALSE(Find<QWidget>(&dialog, "ComRahmen")->isEnabled());
    EXPECT_EQ(Find<QLabel>(&dialog, "lblVerz_1")->text(), QStringLiteral("XYZ (Sek)"));
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartMod_1"), Qt::LeftButton);
    EXPECT_TRUE(Find<QWidget>(&dialog, "ComRahmen")->isEnabled());
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartCom_2"), Qt::LeftButton);
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartMod_0"), Qt::LeftButton);
    // A delay beyond 16 bits is refused; a negative one is taken as typed.
    auto* tel = Find<QLineEdit>(&dialog, "UTelDelay");
    tel->setText(QStringLiteral("40000"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(tel->hasFocus());
    tel->setText(QStringLiteral("-5"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(dialog.outcome()->startMode, StartMode::Manuell);
    EXPECT_EQ(dialog.outcome()->ComPort, 2);
    EXPECT_EQ(dialog.outcome()->TelDelay, -5);
    EXPECT_EQ(dialog.outcome()->ZetDelay, 25);
}

TEST(ZetStartTest, ShowsTheSourceTheChosenPortIsMappedTo) {
    test::TestApp();
    ZetStart dialog({StartMode::AutoAktiv, 1, 20, 25}, "", RegionalSettings{}, {},
                    {{1, "net:ppp0"}, {2, "net:metered"}});
    Show(&dialog);
    auto* source = Find<QLabel>(&dialog, "ComQuelle");
    EXPECT_EQ(source->text(), QStringLiteral("COM2 = ppp0"));
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartCom_2"), Qt::LeftButton);
    EXPECT_EQ(source->text(), QStringLiteral("COM3 = getaktete Verbindung (NetworkManager)"));
    EXPECT_LE(source->sizeHint().width(), source->width()) << "the longest text fits";
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartCom_0"), Qt::LeftButton);
    EXPECT_EQ(source->text(), QStringLiteral("COM1 = /dev/ttyS0"));
}

TEST(ZetStartTest, EnterOnAnOptionLeavesTheDialogOpen) {
    test::TestApp();
    ZetStart dialog({StartMode::Manuell, 1, 20, 25}, "", RegionalSettings{}, {});
    Show(&dialog);
    auto* aktiv = Find<QRadioButton>(&dialog, "StartMod_1");
    QTest::mouseClick(aktiv, Qt::LeftButton);
    aktiv->setFocus();
    QTest::keyClick(aktiv, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "the choice is not thrown away by Enter";
    // Enter on a button still presses it.
    auto* ok = Find<QPushButton>(&dialog, "Ende");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(dialog.outcome()->startMode, StartMode::AutoAktiv);
}

TEST(ZetStartTest, CancelHandsBackNothing) {
    test::TestApp();
    int helpClosed = 0;
    ZetStart dialog({StartMode::AutoAktiv, 0, 20, 25}, "", RegionalSettings{},
                    [&helpClosed] { ++helpClosed; });
    Show(&dialog);
    EXPECT_EQ(Find<QLabel>(&dialog, "lblVerz_1")->text(), QStringLiteral("ZET (Sek)"));
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartMod_2"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&dialog, "Abbruch"), Qt::LeftButton);
    EXPECT_FALSE(dialog.outcome().has_value());
    EXPECT_EQ(helpClosed, 1);
}

// OK is the default button of each dialog; Tab from its last field goes to OK, not to "Abbruch",
// so that Enter there confirms.
TEST(DialogButtonsTest, TabFromTheLastFieldReachesOkAndEnterConfirms) {
    test::TestApp();
    const RegionalSettings rs;
    const auto check = [](QDialog& dialog, const char* lastField, auto outcome, const char* name) {
        Show(&dialog);
        auto* ok = Find<QPushButton>(&dialog, "Ende");
        EXPECT_TRUE(ok->isDefault()) << name;
        EXPECT_FALSE(Find<QPushButton>(&dialog, "Abbruch")->isDefault()) << name;
        QWidget* field = Find<QWidget>(&dialog, lastField);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ok) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(outcome()) << name;
    };
    ZETEnde ende({"Sitzung", "Online Zeit : 00:10:00", "1,00", "0,48", "ZET-Kosten"}, rs, {});
    check(ende, "STelKosten", [&] { return ende.outcome().has_value(); }, "ZETEnde");
    FeeValues values;
    values.Budget = Money::FromUnits(100);
    ZetUPD fees({values, "ZET", 49, "Quentaro.INI"}, rs, {});
    check(fees, "UBudget", [&] { return fees.outcome().has_value(); }, "ZetUPD");
    ZetStart start({StartMode::Manuell, 1, 20, 25}, "", rs, {});
    check(start, "UZetDelay", [&] { return start.outcome().has_value(); }, "ZetStart");
}

// Enter from a dialog's first field goes from field to field to OK and then confirms: a user who
// only presses Enter never lands on "Abbruch".
TEST(DialogButtonsTest, EnterFromTheFirstFieldWalksToOkAndConfirms) {
    test::TestApp();
    const RegionalSettings rs;
    const auto walk = [](QDialog& dialog, auto outcome, const QStringList& expected, const char* name) {
        Show(&dialog);
        Find<QWidget>(&dialog, expected.front().toLatin1().constData())->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        for (int i = 0; i <= expected.size() && !outcome(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << name;
            visited << w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
            Settle();
        }
        EXPECT_EQ(visited, expected) << name;
        EXPECT_TRUE(outcome()) << name;
        EXPECT_FALSE(dialog.isVisible()) << name;
    };
    ZETEnde ende({"Sitzung", "Online Zeit : 00:10:00", "1,00", "0,48", "ZET-Kosten"}, rs, {});
    walk(ende, [&] { return ende.outcome().has_value(); },
         {QStringLiteral("SZetKosten"), QStringLiteral("STelKosten"), QStringLiteral("Ende")}, "ZETEnde");
    FeeValues values;
    values.Budget = Money::FromUnits(100);
    values.KostenTakt = Money::FromRaw(1200);
    ZetUPD fees({values, "ZET", 49, "Quentaro.INI"}, rs, {});
    walk(fees, [&] { return fees.outcome().has_value(); },
         {QStringLiteral("UTelTarif"), QStringLiteral("UKostenTakt"), QStringLiteral("UZetTarif"),
          QStringLiteral("UZetStunde"), QStringLiteral("UZetFrei"), QStringLiteral("Ende")},
         "ZetUPD");
    ZetStart start({StartMode::Manuell, 1, 20, 25}, "", rs, {});
    walk(start, [&] { return start.outcome().has_value(); },
         {QStringLiteral("UTelDelay"), QStringLiteral("UZetDelay"), QStringLiteral("Ende")}, "ZetStart");
}

}  // namespace
}  // namespace quentaro::ui
