// SPDX-License-Identifier: GPL-3.0-or-later
// ZetErstStart: what it shows of the defaults, what OK and "Überspringen" hand back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "support/regional.hpp"
#include "ui/clock/first_start_dialog.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Builds the assistant from a prepared FirstStartView and reads the result back through outcome().
// A test may change view first, then calls open(), works the controls by their object names and
// looks at outcome(), which stays empty unless OK was accepted. The view must be complete before
// open(), since the dialog is constructed from it there. The F1 test goes another way: it hands
// the same view to DialogFirstStart, whose ask() runs the assistant itself.
class FirstStartDialogTest : public ::testing::Test {
  protected:
    FirstStartDialogTest() {
        test::TestApp();
        view.iniFile = "/tmp/x/Quentaro.INI";
        view.regional = test::GermanSettings();
        view.scriptFile = "QUENTARO.49";
        view.scriptFound = true;
        view.interfaces = {"eth0", "wwan0"};
        // The German defaults: 24,60 and 14,925 of fees, 4,425 an hour, 5 free hours, 105,00.
        view.TelTarif = Money::FromRaw(246000);
        // Raw amounts count ten-thousandths, so 149250 is 14,925. The third decimal matters: it
        // shows whether OK hands back the exact fee or one rounded to 14,93.
        view.ZetTarif = Money::FromRaw(149250);
        view.ZetStunde = Money::FromRaw(44250);
        view.ZetFrei = 5;
        view.Budget = Money::FromRaw(1050000);
    }
    void open() {
        // A second open() in the same test replaces the dialog, and the old one is destroyed with
        // whatever was typed into it.
        dialog = std::make_unique<ZetErstStart>(view);
        dialog->show();
        dialog->activateWindow();
        // The focus and key checks need the active window, so the tests wait for it here. The
        // function returns void because a fatal assertion leaves it with a plain return.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <typename T>
    T* get(const char* name) const {
        // The name must belong to a control of type T. The cast gives null otherwise, and the
        // callers use the pointer without checking.
        return qobject_cast<T*>(dialog->control(name));
    }
    void click(const char* name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }

    FirstStartView view;
    std::unique_ptr<ZetErstStart> dialog;
};

TEST_F(FirstStartDialogTest, UeberspringenAndEscapeHandNothingBack) {
    open();
    // A changed field, so that there is something the skipped dialog could wrongly hand back.
    get<QLineEdit>("UBudget")->setText(QStringLiteral("50"));
    click("Abbruch");
    EXPECT_FALSE(dialog->outcome());
    EXPECT_FALSE(dialog->isVisible());
    open();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->outcome());
}

// Before the clock exists the assistant offers the help itself; it goes with the assistant.
TEST_F(FirstStartDialogTest, F1OpensTheHelpAboveTheAssistantAndItClosesWithIt) {
    bool helpShown = false;
    // ask() does not return until the assistant is closed, so a timer does the user's part from
    // inside its event loop. It polls every 10 ms until the window is ready.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [&helpShown, timer] {
        QWidget* modal = QApplication::activeModalWidget();
        // F1 is a shortcut of the window: it reaches it only once the window is the active one,
        // which comes a moment after it shows.
        if (modal == nullptr || !modal->isVisible() || QApplication::activeWindow() != modal) {
            return;
        }
        // Stopped before the key press, so that a later tick cannot press F1 again.
        timer->stop();
        timer->deleteLater();
        QTest::keyClick(modal, Qt::Key_F1);
        auto* help = modal->findChild<QTextBrowser*>(QStringLiteral("HelpWindow"));
        // At its chapter of the first start, not at the top of the document.
        helpShown = help != nullptr && help->isVisible() && help->isWindow() &&
                    help->verticalScrollBar()->value() > 0;
        // Closes the assistant and lets ask() return. The help has to be examined before this,
        // because it goes away with its parent.
        modal->findChild<QPushButton*>(QStringLiteral("Abbruch"))->click();
    });
    timer->start();
    DialogFirstStart assistant;
    EXPECT_FALSE(assistant.ask(view)) << "Überspringen";
    EXPECT_TRUE(helpShown);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->objectName() == QStringLiteral("HelpWindow") && w->isVisible()) << "the help stays open";
    }
}

TEST_F(FirstStartDialogTest, ShowsWhatTheDefaultsMeanBeforeAnySession) {
    open();
    const auto spent = [this] { return get<QLabel>("lblAusgaben")->text(); };
    // 24,60 + 14,925 = 39,525, which the label shows rounded to 39,53.
    EXPECT_NE(spent().indexOf(QStringLiteral("vor der ersten Sitzung 39,53 DM als Ausgaben")), -1)
        << spent().toStdString();
    get<QLineEdit>("UTelTarif")->setText(QStringLiteral("0"));
    get<QLineEdit>("UZetTarif")->setText(QStringLiteral("0"));
    EXPECT_NE(spent().indexOf(QStringLiteral("vor der ersten Sitzung 0,00 DM")), -1) << "follows the fields";
    // OK without a change changes nothing, so the settings file gets no key.
    open();
    click("Ende");
    ASSERT_TRUE(dialog->outcome());
    EXPECT_EQ(*dialog->outcome(), UnchangedChoice(view)) << "the fees keep their four decimals";
    EXPECT_TRUE(FirstStartEntries(view, *dialog->outcome()).empty());
}

TEST_F(FirstStartDialogTest, OkHandsBackTheChoice) {
    open();
    get<QRadioButton>("optIntern")->setChecked(true);
    get<QLineEdit>("UBudget")->setText(QStringLiteral("50"));
    get<QLineEdit>("UZetFrei")->setText(QStringLiteral("0"));
    // findText() gives -1 for an unknown entry, which would leave the box without a selection; the
    // check of c.watch below would then fail.
    get<QComboBox>("CWatch")->setCurrentIndex(get<QComboBox>("CWatch")->findText(QStringLiteral("Netzwerk wwan0")));
    // The point is the German thousands separator: 10.240 is read as 10240 MB, not as 10,24.
    get<QLineEdit>("UInklusive")->setText(QStringLiteral("10.240"));
    get<QLineEdit>("UStichtag")->setText(QStringLiteral("15"));
    get<QLineEdit>("UStichtag")->setFocus();
    QTest::keyClick(get<QLineEdit>("UStichtag"), Qt::Key_Return);
    ASSERT_TRUE(dialog->outcome()) << "Enter is OK";
    const FirstStartChoice& c = *dialog->outcome();
    EXPECT_TRUE(c.builtinTariff);
    EXPECT_EQ(c.Budget, Money::FromUnits(50));
    EXPECT_EQ(c.ZetFrei, 0);
    EXPECT_EQ(c.TelTarif, view.TelTarif);
    EXPECT_EQ(c.watch, "net:wwan0");
    EXPECT_EQ(c.plan.includedMb, 10240);
    EXPECT_EQ(c.plan.billingDay, 15);
}

TEST_F(FirstStartDialogTest, ARefusedFieldKeepsItOpenAndAMissingScriptCannotBeChosen) {
    // Has to come before open(), which builds the dialog from the view.
    view.scriptFound = false;
    open();
    EXPECT_FALSE(get<QRadioButton>("optScript")->isEnabled());
    EXPECT_TRUE(get<QRadioButton>("optIntern")->isChecked());
    auto* budget = get<QLineEdit>("UBudget");
    budget->setText(QStringLiteral("0"));  // a budget must be above zero, as in the fees dialog
    // A refused value leaves the outcome empty and the window open, with the focus back in the
    // field at fault, so that the user can correct it and press OK again.
    click("Ende");
    EXPECT_FALSE(dialog->outcome());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(budget->hasFocus());
    EXPECT_TRUE(budget->findChild<NumericField*>()->refused());
    budget->setText(QStringLiteral("20"));
    click("Ende");
    ASSERT_TRUE(dialog->outcome());
    EXPECT_FALSE(dialog->outcome()->builtinTariff) << "without the script the built-in table is taken anyway";
}

}  // namespace
}  // namespace quentaro::ui
