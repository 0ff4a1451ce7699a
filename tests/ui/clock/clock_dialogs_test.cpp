// SPDX-License-Identifier: GPL-3.0-or-later
// The session-end, fees and start dialogs: their texts, field checks and what OK hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>

#include "ui/clock/session_end_dialog.hpp"
#include "ui/tools/fees_dialog.hpp"
#include "ui/tools/start_settings_dialog.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Drives the dialogs ZETEnde, ZetUPD and ZetStart as a user would, with clicks and keys, and
// compares what outcome() holds afterwards. Controls are found by object name: "Ende" is the OK
// button and "Abbruch" the cancel button in all three. Most tests build a dialog from fixed input,
// call Show so that it is active and can take the focus, act on it, and call Settle where focus or
// layout has to catch up before a check. An outcome without a value means that nothing has been
// confirmed, because a field was refused or the user cancelled.
template <typename T>
T* Find(QWidget* dialog, const char* name) {
    // Searches the whole tree below the dialog and returns null if no child has both this type and
    // this name. One test relies on the null to show that a label does not exist.
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// hasFocus() and QApplication::focusWidget() only answer as the tests expect while the window is
// the active one, so activating it is as necessary as showing it.
void Show(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
}

// Handlers may post further events while one round runs, for example for a layout or a focus
// change; the repeated rounds pick those up as well.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

TEST(ZETEndeTest, OkWithAnUnreadableBoxKeepsTheWindowOpenWithTheFocusThere) {
    test::TestApp();
    int helpClosed = 0;
    // The third text is the online cost and the fourth the telephone cost, as the outcome below
    // shows: 1,00 DM returns in CorrectedZetKosten.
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
    // A negative amount without a currency is accepted; -2,5 becomes raw -25000, in
    // ten-thousandths.
    tel->setText(QStringLiteral("-2,5"));
    QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(dialog.outcome().has_value());
    EXPECT_EQ(dialog.outcome()->CorrectedZetKosten, Money::FromUnits(1));
    EXPECT_EQ(dialog.outcome()->CorrectedTelKosten, Money::FromRaw(-25000));
    // Two clicks on OK but one call: the callback belongs to the closing of the dialog, and the
    // refused click does not add to it.
    EXPECT_EQ(helpClosed, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ZETEndeTest, NoteShowsAllItsLinesAboveTheButtons) {
    test::TestApp();
    // Not shown on purpose of the check: the geometry compared below has to be right as soon as
    // the constructor is done.
    ZETEnde dialog({"a", "b", "0,00 DM", "0,00 DM", "ZET-Kosten"}, RegionalSettings{}, {});
    auto* note = Find<QLabel>(&dialog, "Bezeichnung1");
    // heightForWidth gives the height the wrapped text needs at the label's width; a lower label
    // would cut off its last lines.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_LT(note->geometry().bottom(), Find<QPushButton>(&dialog, "Abbruch")->geometry().top());
}

// A plain QDialog is rejected by Escape, so this holds only as long as ZETEnde handles the key
// itself. Cancelling takes a click on Abbruch, which closes the window and leaves the outcome
// empty.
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

// The raw amounts are chosen so that some do not fit two decimals: 149250 is 14.925 and 44250 is
// 4.425. A fee that went through its displayed text and back would no longer equal the one put in
// here.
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
    // An empty service label falls back to ZET, and a country of 0 leaves the brackets empty.
    for (const Case& c : {Case{"", 0, "Telefon Monatsgebühr ()", "ZET Monatsgebühr"},
                          Case{"ABC", 49, "Telefon Monatsgebühr (49)", "ABC Monatsgebühr"}}) {
        ZetUPD dialog(Fees(c.label, c.country), RegionalSettings{}, {});
        EXPECT_EQ(Find<QLabel>(&dialog, "TelName")->text(), QString::fromUtf8(c.telName));
        EXPECT_EQ(Find<QLabel>(&dialog, "lblZetMonat")->text(), QString::fromUtf8(c.monat));
        // The monthly fee of 14.925 is displayed rounded; the next test makes sure that the
        // rounding stays in the display.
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
    // Reading the boxes back would turn 14.925 into 14.93, so a field nobody changed has to hand
    // back the value it was opened with.
    EXPECT_EQ(*dialog.outcome(), in.fees);
}

// Each field of each dialog, with a text it refuses: OK keeps the window open with the focus in
// that field and its reason in a line under it (and as its accessible description), the refused
// text stays for the user to correct, the mark goes as soon as the text typed is taken, and OK
// then hands back the corrected value.
TEST(DialogFieldsTest, OkRefusesEveryFieldThatHoldsNoValueAndSaysWhyUnderIt) {
    test::TestApp();
    const RegionalSettings rs;
    const std::string amount = "Bitte einen Betrag eingeben, z. B. 1,50 DM";
    struct Case {
        const char* field;
        const char* refused;
        std::string reason;
        const char* corrected;
    };
    // The dialogs hand back outcomes of different types, so the caller passes the question whether
    // there is one as a function. An ASSERT in here leaves only this lambda, which is why the
    // callers check the outcome again before they use it.
    const auto run = [](QDialog& dialog, const Case& c, const std::function<bool()>& taken) {
        Show(&dialog);
        const char* const name = c.field;
        auto* field = Find<QLineEdit>(&dialog, name);
        // Taken before anything is refused, as the layout to which the window has to return.
        const auto places = test::ControlPlaces(&dialog);
        field->setText(QString::fromUtf8(c.refused));
        QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
        Settle();
        // The window makes room for the line: it covers no control, and once the field takes
        // its text every control is back in its place.
        EXPECT_EQ(test::ReasonLineFault(field), "") << name;
        EXPECT_TRUE(dialog.isVisible()) << name;
        EXPECT_FALSE(taken()) << name;
        EXPECT_TRUE(field->hasFocus()) << name;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.refused)) << name;
        EXPECT_EQ(field->accessibleDescription(), QString::fromStdString(c.reason)) << name;
        // The label is named after its field, for example "UBudgetGrund" for "UBudget".
        auto* line = Find<QLabel>(&dialog, (std::string(name) + "Grund").c_str());
        ASSERT_NE(line, nullptr) << name;
        EXPECT_TRUE(line->isVisible()) << name;
        EXPECT_EQ(line->text(), QString::fromStdString(c.reason)) << name;
        // The field may sit inside a frame, so its position is converted to the dialog's
        // coordinates before it is compared with the line's.
        const QRect at(field->mapTo(&dialog, QPoint(0, 0)), field->size());
        // QRect::bottom() is the last pixel row inside the rectangle, so a top from there up to 4
        // pixels further means directly below the field.
        EXPECT_GE(line->geometry().top(), at.bottom()) << name << ": the line is under the field";
        EXPECT_LE(line->geometry().top(), at.bottom() + 4) << name;
        EXPECT_TRUE(dialog.rect().contains(line->geometry())) << name << ": the whole line is in the window";

        // Typing the value: the mark goes at once, before the field is left.
        field->selectAll();
        // The keys replace the selected text and count as an edit by the user; setText would not
        // emit textEdited. The checks follow without Settle, because the mark must be gone by the
        // time the last key is handled.
        QTest::keyClicks(field, QString::fromUtf8(c.corrected));
        EXPECT_FALSE(line->isVisible()) << name;
        EXPECT_TRUE(field->styleSheet().isEmpty()) << name;
        EXPECT_TRUE(field->accessibleDescription().isEmpty()) << name;
        // Taking the line away moves the controls back, and that layout needs the event loop
        // before places can be compared.
        Settle();
        EXPECT_EQ(test::ControlPlaces(&dialog), places) << name;
        QTest::mouseClick(Find<QPushButton>(&dialog, "Ende"), Qt::LeftButton);
        EXPECT_TRUE(taken()) << name;
        EXPECT_FALSE(dialog.isVisible()) << name;
    };

    // Text that is no number and a number out of range get different reasons: "fünf" asks for a
    // number, "-1" names the range 0 to 32767. The limits differ by field too: UKostenTakt takes 0
    // and above, while UBudget must be greater than 0.
    for (const Case& c : {Case{"UTelTarif", "abc", amount, "12"}, Case{"UKostenTakt", "zwölf", amount, "0,15"},
                          Case{"UKostenTakt", "-1", "Erlaubt sind Beträge ab 0,00 DM", "0,15"},
                          Case{"UZetTarif", "1,2,3", amount, "12"}, Case{"UZetStunde", "", amount, "12"},
                          Case{"UZetFrei", "fünf", "Bitte eine Zahl eingeben", "7"},
                          Case{"UZetFrei", "-1", "Erlaubt sind ganze Zahlen von 0 bis 32767", "7"},
                          Case{"UBudget", "0", "Erlaubt sind Beträge größer als 0,00 DM", "12"}}) {
        // A new dialog for each case, so no value or mark from the case before can influence it.
        ZetUPD dialog(Fees("", 0), rs, {});
        run(dialog, c, [&] { return dialog.outcome().has_value(); });
        if (!dialog.outcome()) {
            continue;
        }
        // Only the corrected field changed, to what was typed.
        FeeValues expected = Fees("", 0).fees;
        const std::string field = c.field;
        // Only UKostenTakt is corrected to 0,15, which is raw 1500; the other amounts become 12.
        // The conditional below picks the member to assign to, with Budget as its last branch.
        const Money typed = field == "UKostenTakt" ? Money::FromRaw(1500) : Money::FromUnits(12);
        (field == "UTelTarif"     ? expected.TelTarif
         : field == "UKostenTakt" ? expected.KostenTakt
         : field == "UZetTarif"   ? expected.ZetTarif
         : field == "UZetStunde"  ? expected.ZetStunde
                                  : expected.Budget) = typed;
        // UZetFrei is a count and no amount, so the assignment above has put the 12 into Budget.
        // Starting again from the unchanged fees undoes that before the 7 is set.
        if (field == "UZetFrei") {
            expected = Fees("", 0).fees;
            expected.ZetFrei = 7;
        }
        EXPECT_EQ(*dialog.outcome(), expected) << c.field;
    }
    for (const Case& c : {Case{"SZetKosten", "zwölf", amount, "2,5"}, Case{"STelKosten", "1,2,3", amount, "2,5"}}) {
        ZETEnde dialog({"Sitzung von 10:00 bis 11:00", "Online Zeit : 00:10:00", "1,00 DM", "0,48 DM", "ZET-Kosten"},
                       rs, {});
        run(dialog, c, [&] { return dialog.outcome().has_value(); });
        ASSERT_TRUE(dialog.outcome().has_value());
        // The box that was not touched must keep its own cost: 1,00 DM for the online side or 0,48
        // DM, raw 4800, for the telephone side.
        const bool zet = std::string(c.field) == "SZetKosten";
        EXPECT_EQ(dialog.outcome()->CorrectedZetKosten, zet ? Money::FromRaw(25000) : Money::FromUnits(1));
        EXPECT_EQ(dialog.outcome()->CorrectedTelKosten, zet ? Money::FromRaw(4800) : Money::FromRaw(25000));
    }
    // 40000 is a number but does not fit 16 bits, so it gets the range as its reason, whereas
    // "zwölf" gets the request for a number. The untouched delay stays at its 20 or 25.
    for (const Case& c : {Case{"UTelDelay", "40000", "Erlaubt sind ganze Zahlen von -32768 bis 32767", "30"},
                          Case{"UZetDelay", "zwölf", "Bitte eine Zahl eingeben", "30"}}) {
        ZetStart dialog({StartMode::Manuell, 1, 20, 25}, "", rs, {});
        run(dialog, c, [&] { return dialog.outcome().has_value(); });
        ASSERT_TRUE(dialog.outcome().has_value());
        const bool tel = std::string(c.field) == "UTelDelay";
        EXPECT_EQ(dialog.outcome()->TelDelay, tel ? 30 : 20);
        EXPECT_EQ(dialog.outcome()->ZetDelay, tel ? 25 : 30);
    }
}

// The summary that the user left with "Abbruch" after typing into it (Escape does not leave it)
// opens at the next program end with the session's values, unmarked.
TEST(ZETEndeTest, OpenedAgainAfterACancelShowsTheValuesUnmarked) {
    test::TestApp();
    const SessionEndView view{"Sitzung von 10:00 bis 11:00", "Online Zeit : 00:10:00", "1,00 DM", "0,48 DM",
                              "ZET-Kosten"};
    {
        // The first dialog lives in its own block and is destroyed before the second is built, so
        // anything that did carry over would have to come from outside the object.
        ZETEnde first(view, RegionalSettings{}, {});
        Show(&first);
        auto* zet = Find<QLineEdit>(&first, "SZetKosten");
        zet->setText(QStringLiteral("zwölf"));
        // Escape is sent once to a field before the refusal and once to the marked field after it,
        // since a key can be handled by the field before the dialog sees it.
        QTest::keyClick(Find<QLineEdit>(&first, "STelKosten"), Qt::Key_Escape);
        QTest::mouseClick(Find<QPushButton>(&first, "Ende"), Qt::LeftButton);
        Settle();
        ASSERT_TRUE(first.isVisible());
        QTest::keyClick(zet, Qt::Key_Escape);
        EXPECT_TRUE(first.isVisible());
        QTest::mouseClick(Find<QPushButton>(&first, "Abbruch"), Qt::LeftButton);
        EXPECT_FALSE(first.outcome().has_value());
    }
    ZETEnde again(view, RegionalSettings{}, {});
    Show(&again);
    for (const char* name : {"SZetKosten", "STelKosten"}) {
        auto* field = Find<QLineEdit>(&again, name);
        EXPECT_EQ(field->text(), QString::fromUtf8(std::string(name) == "SZetKosten" ? "1,00 DM" : "0,48 DM"));
        EXPECT_TRUE(field->styleSheet().isEmpty()) << name;
        // The label with the reason is made when a field is first refused, so a dialog that has
        // refused nothing does not have it at all.
        EXPECT_EQ(Find<QLabel>(&again, (std::string(name) + "Grund").c_str()), nullptr) << name;
    }
    QTest::mouseClick(Find<QPushButton>(&again, "Ende"), Qt::LeftButton);
    ASSERT_TRUE(again.outcome().has_value());
    EXPECT_EQ(again.outcome()->CorrectedZetKosten, Money::FromUnits(1));
}

TEST(ZetStartTest, ModeAndPortChoices) {
    test::TestApp();
    ZetStart dialog({StartMode::Manuell, 1, 20, 25}, "XYZ", RegionalSettings{}, {});
    Show(&dialog);
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "StartMod_0")->isChecked());
    // Ports count from 0: ComPort 1 is the button StartCom_1, which stands for COM2.
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "StartCom_1")->isChecked());
    // The port matters only for the automatic modes, so its frame is disabled while Manuell is
    // chosen.
    EXPECT_FALSE(Find<QWidget>(&dialog, "ComRahmen")->isEnabled());
    EXPECT_EQ(Find<QLabel>(&dialog, "lblVerz_1")->text(), QStringLiteral("XYZ (Sek)"));
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartMod_1"), Qt::LeftButton);
    EXPECT_TRUE(Find<QWidget>(&dialog, "ComRahmen")->isEnabled());
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartCom_2"), Qt::LeftButton);
    // Going back to Manuell disables the port frame again but keeps the choice made in it: the
    // outcome below has port 2 and not the 1 it was opened with.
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
    // sizeHint is the width the text asks for; if it were larger than the label, the end of the
    // text would be cut off.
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
    // QDialog passes an unhandled Return to its default button, which here is Ende and would close
    // the window. The dialog has to stop the key on a radio button.
    QTest::keyClick(aktiv, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "the choice is not thrown away by Enter";
    // Enter on a button still presses it.
    auto* ok = Find<QPushButton>(&dialog, "Ende");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    ASSERT_TRUE(dialog.outcome().has_value());
    // The mode clicked before the first Return is still the one handed back.
    EXPECT_EQ(dialog.outcome()->startMode, StartMode::AutoAktiv);
}

TEST(ZetStartTest, CancelHandsBackNothing) {
    test::TestApp();
    int helpClosed = 0;
    ZetStart dialog({StartMode::AutoAktiv, 0, 20, 25}, "", RegionalSettings{},
                    [&helpClosed] { ++helpClosed; });
    Show(&dialog);
    EXPECT_EQ(Find<QLabel>(&dialog, "lblVerz_1")->text(), QStringLiteral("ZET (Sek)"));
    // Changes a choice first, so that cancelling has something to discard.
    QTest::mouseClick(Find<QRadioButton>(&dialog, "StartMod_2"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&dialog, "Abbruch"), Qt::LeftButton);
    EXPECT_FALSE(dialog.outcome().has_value());
    // The callback runs once on cancel, just as it does on OK.
    EXPECT_EQ(helpClosed, 1);
}

// OK is the default button of each dialog; Tab from its last field goes to OK, not to "Abbruch",
// so that Enter there confirms.
TEST(DialogButtonsTest, TabFromTheLastFieldReachesOkAndEnterConfirms) {
    test::TestApp();
    const RegionalSettings rs;
    // The outcomes differ in type, so each caller passes its own test for a value; name tells in a
    // failure message which dialog it was.
    const auto check = [](QDialog& dialog, const char* lastField, auto outcome, const char* name) {
        Show(&dialog);
        auto* ok = Find<QPushButton>(&dialog, "Ende");
        EXPECT_TRUE(ok->isDefault()) << name;
        EXPECT_FALSE(Find<QPushButton>(&dialog, "Abbruch")->isDefault()) << name;
        QWidget* field = Find<QWidget>(&dialog, lastField);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        // Asks the application for the focus, not the button, so a failure shows where Tab really
        // went.
        EXPECT_EQ(QApplication::focusWidget(), ok) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(outcome()) << name;
    };
    ZETEnde ende({"Sitzung", "Online Zeit : 00:10:00", "1,00", "0,48", "ZET-Kosten"}, rs, {});
    check(ende, "STelKosten", [&] { return ende.outcome().has_value(); }, "ZETEnde");
    FeeValues values;
    // UBudget refuses 0, so the budget needs an amount above it for OK to go through.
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
        // One step more than expected is allowed: a superfluous stop then shows up in visited, and
        // a focus that never reaches OK still ends the loop.
        for (int i = 0; i <= expected.size() && !outcome(); ++i) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << name;
            visited << w->objectName();
            QTest::keyClick(w, Qt::Key_Return);
            // The focus has to have moved on before the next round asks for it.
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
    // Together with the budget this gives the walk fees that every field accepts, since a refusal
    // would hold the focus and break the sequence.
    values.KostenTakt = Money::FromRaw(1200);
    ZetUPD fees({values, "ZET", 49, "Quentaro.INI"}, rs, {});
    // Enter goes from UZetFrei straight to Ende. UBudget is no stop on this walk, although Tab
    // from UBudget also leads to Ende.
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
