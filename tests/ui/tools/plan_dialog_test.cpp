// SPDX-License-Identifier: GPL-3.0-or-later
// ZetDatentarif: what OK hands back, the field checks that keep it open, Enter and Abbruch.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/regional.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/tools/plan_dialog.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Opens a ZetDatentarif on a known plan, edits its fields by control name and reads the result
// from outcome(). An accepted OK fills outcome() and hides the dialog; a refused field keeps it
// open with no outcome, and cancelling hides it with none. The fixture's dialog outlives its
// hiding, so outcome() can still be read afterwards. Tests that need a dialog per case, or a
// second one, build their own from the same plan and regional settings.
class PlanDialogTest : public ::testing::Test {
  protected:
    // The application must exist before the first widget. Focus and key checks need an active
    // window, hence the wait; it uses EXPECT_TRUE because the ASSERT macros return and cannot be
    // used in a constructor.
    PlanDialogTest() {
        test::TestApp();
        current.billingDay = 15;
        current.includedMb = 10240;
        current.blockMb = 500;
        // Four decimals on purpose: 12345 raw is 1,2345 DM, more than the field shows.
        current.blockPrice = Money::FromRaw(12345);
        dialog = std::make_unique<ZetDatentarif>(current, rs, [this] { ++helpClosed; });
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    QLineEdit* edit(const char* name) const { return qobject_cast<QLineEdit*>(dialog->control(name)); }
    void clickOk() const { QTest::mouseClick(qobject_cast<QPushButton*>(dialog->control("Ende")), Qt::LeftButton); }
    // The NumericField is a child object of the line edit it checks, so the refusal flag is found
    // through the edit.
    static bool Refused(QLineEdit* e) { return e->findChild<NumericField*>()->refused(); }

    RegionalSettings rs = test::GermanSettings();
    PlanSettings current;
    int helpClosed = 0;
    // Declared last, so it is destroyed first, while the counter its callback increments still
    // exists.
    std::unique_ptr<ZetDatentarif> dialog;
};

// The price field shows 1,23 DM, but an untouched field must give back 12345 raw and not 12300.
// The thresholds are not set by the fixture, so 80 and 100 are what the plan starts with.
TEST_F(PlanDialogTest, OkWithoutChangesHandsBackExactlyWhatItWasOpenedWith) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quentaro-Datentarif und Warnungen"));
    EXPECT_EQ(edit("UInklusive")->text(), QStringLiteral("10.240"));
    EXPECT_EQ(edit("UBlockpreis")->text(), QStringLiteral("1,23 DM"));
    EXPECT_EQ(edit("USchwellen")->text(), QStringLiteral("80; 100"));
    clickOk();
    // Guards the dereference below, which needs a filled outcome.
    ASSERT_TRUE(dialog->outcome());
    EXPECT_EQ(*dialog->outcome(), current) << "the price keeps its four decimals";
    EXPECT_EQ(helpClosed, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PlanDialogTest, TheChangedFieldsComeBackAsTheyRead) {
    edit("UStichtag")->setText(QStringLiteral("31"));
    edit("UInklusive")->setText(QStringLiteral("0"));
    edit("UBlockpreis")->setText(QStringLiteral("2,5"));
    // Typed in falling order and with a space as separator; the outcome holds them sorted, as 50
    // and 100.
    edit("USchwellen")->setText(QStringLiteral("100 50"));
    qobject_cast<QComboBox*>(dialog->control("CZaehlen"))->setCurrentIndex(1);
    qobject_cast<QComboBox*>(dialog->control("CEinheit"))->setCurrentIndex(1);
    qobject_cast<QCheckBox*>(dialog->control("chkTrennen"))->setChecked(true);
    // Enter in a field is OK.
    edit("USchwellen")->setFocus();
    QTest::keyClick(edit("USchwellen"), Qt::Key_Return);
    ASSERT_TRUE(dialog->outcome());
    const PlanSettings& p = *dialog->outcome();
    EXPECT_EQ(p.billingDay, 31);
    EXPECT_EQ(p.includedMb, 0);
    // This field was not edited and must keep the fixture's 500 while its neighbours change.
    EXPECT_EQ(p.blockMb, 500);
    // "2,5" uses the German decimal comma: 2.5 times 10000 is 25000 raw.
    EXPECT_EQ(p.blockPrice, Money::FromRaw(25000));
    EXPECT_EQ(p.thresholds, (std::vector<int>{50, 100}));
    EXPECT_TRUE(p.receivedOnly);
    EXPECT_EQ(p.bytesPerKilo, 1024);
    EXPECT_TRUE(p.disconnect);
}

TEST_F(PlanDialogTest, ARefusedFieldKeepsTheWindowOpenWithTheFocusAndTheReasonThere) {
    // The day is tried just outside both ends of 1 to 31. The block size of 0 is refused only in
    // combination, because the fixture's plan has a block price. Reasons are matched as parts of
    // the tooltip, so the beginning of a sentence is enough.
    const struct {
        const char* field;
        const char* text;
        const char* reason;
    } cases[] = {
        {"UStichtag", "32", "Erlaubt sind ganze Zahlen von 1 bis 31"},
        {"UStichtag", "0", "Erlaubt sind ganze Zahlen von 1 bis 31"},
        {"UInklusive", "-1", "Erlaubt sind ganze Zahlen von 0 bis"},
        {"UInklusive", "1,5", "Erlaubt sind ganze Zahlen"},
        {"UBlockpreis", "-1", ""},
        {"UBlockgroesse", "0", "Ein Preis je Block braucht die Größe des Blocks"},
        {"USchwellen", "80; viel", "Erlaubt sind Prozentwerte von 1 bis 1000"},
        {"USchwellen", "", "Erlaubt sind Prozentwerte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        // A new dialog per case keeps one refusal from affecting the next. It must be activated
        // over the fixture's dialog, which is still open, or the focus check would fail.
        ZetDatentarif d(current, rs, {});
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* e = qobject_cast<QLineEdit*>(d.control(c.field));
        e->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(qobject_cast<QPushButton*>(d.control("Ende")), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.outcome());
        EXPECT_TRUE(e->hasFocus());
        EXPECT_TRUE(Refused(e));
        EXPECT_NE(e->toolTip().indexOf(QString::fromUtf8(c.reason)), -1) << e->toolTip().toStdString();
        EXPECT_EQ(test::ReasonLineFault(e), "");
    }
}

TEST_F(PlanDialogTest, AbbruchAndEscapeHandNothingBack) {
    // The edit is there to be dropped: a valid 20 must not reach the outcome when the dialog is
    // cancelled.
    edit("UStichtag")->setText(QStringLiteral("20"));
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog->control("Abbruch")), Qt::LeftButton);
    EXPECT_FALSE(dialog->outcome());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(helpClosed, 1);
    // Abbruch has already closed the fixture's dialog, so Escape is tried on a second one.
    ZetDatentarif d(current, rs, {});
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.outcome());
}

}  // namespace
}  // namespace quentaro::ui
