// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's windows in the interface's language: the desktop's locale chooses German or English,
// the English catalogs reach the clock's menu and the dialogs, and every caption fits its
// control in both languages (the suite runs the fit once more at twice the scale).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock/fees_update.hpp"
#include "clock/file_session_books.hpp"
#include "locale/ui_language.hpp"
#include "records/session_log.hpp"
#include "support/clock_fakes.hpp"
#include "support/recording_messages.hpp"
#include "tool_window_state.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/session_end_dialog.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/log_viewer.hpp"
#include "ui/records/year_chart_window.hpp"
#include "ui/tools/about_box.hpp"
#include "ui/tools/clock_access.hpp"
#include "ui/tools/download_estimator.hpp"
#include "ui/tools/fees_dialog.hpp"
#include "ui/tools/start_settings_dialog.hpp"
#include "ui/tools/tariff_window.hpp"

namespace quentaro::ui {
namespace {

// Stands in for the running clock when ZetQuant is built. The getters answer with constants and
// the setters drop their arguments, so nothing a window moves or chooses through it can be read
// back.
class AccessStub final : public ClockAccess {
  public:
    int zoneIndex() const override { return 1; }
    void setZoneIndex(int) override {}
    int leftTwips() const override { return 150; }
    int topTwips() const override { return 300; }
    int widthTwips() const override { return 2520; }
    int heightTwips() const override { return 1200; }
    void moveToTwips(int, int) override {}
};

class InterfaceLanguageTest : public ::testing::Test {
  protected:
    // books keeps to the clock inside s, which works only because s is declared before it. A
    // failure here is reported with EXPECT, since gtest's ASSERT macros return from the function
    // and do not compile in a constructor.
    InterfaceLanguageTest() : books(s.clock) {
        s.state.settings.ScriptCountry = 0;
        // The log is created in the state's own directory before a test body builds a window on
        // that state.
        EXPECT_TRUE(CreateLog(LogFilesIn(s.dir.path()).log, s.clock.now()));
    }
    // The other widget tests expect the German texts of the test application.
    ~InterfaceLanguageTest() override { InstallUiLanguage(test::TestApp(), UiLanguage::German, {}); }

    // The language is set on the application object and not on a window, so it outlasts the test
    // that chose it; the destructor sets German again for that reason. Both tests call this before
    // they build their windows.
    static void Install(UiLanguage language) {
        InstallUiLanguage(test::TestApp(), language, {"quentaro95", "quentaro_logic"});
    }

    // Order matters: books is built from s.clock, so s must come first here, and it is then also
    // destroyed after books.
    test::ToolWindowState s;
    FileSessionBooks books;
    test::FakeProbe probe;
    test::RecordingMessages messages;
    AccessStub access;
};

// The menu's items by name, as a dialog or a later item may come between them.
constexpr const char* kItems[] = {"ZetFunktionen_1", "ZetFunktionen_2", "ZetFunktionen_3", "ZetFunktionen_4",
                                  "ZetFunktionen_5", "ZetFunktionen_6", "StayOnTop",       "SyncroEnd",
                                  "HilfeIndex",      "mnuTarife",       "AboutBox",        "Ende"};

// The locale the desktop gives the meter decides; the menu's letters stay unique in each language.
TEST_F(InterfaceLanguageTest, TheDesktopsLocaleGivesTheClockMenuAndTheFeesDialogTheirLanguage) {
    // Position counts: entry i is the caption expected for kItems[i], in this list and in the
    // English one. An item added to kItems needs an entry at the same place in both.
    const QStringList german{QStringLiteral("&Quentarostand"),
                             QStringLiteral("&Logfile anzeigen"),
                             QStringLiteral("&Jahresübersicht"),
                             QStringLiteral("&Download-Kosten"),
                             QStringLiteral("&Update der Tarife"),
                             QStringLiteral("&Start der Zeitzählung"),
                             QStringLiteral("&Form immer oben"),
                             QStringLiteral("Si&multan-Ende"),
                             QStringLiteral("&Hilfe Inhalt"),
                             QStringLiteral("&Tarife und Kosten"),
                             QStringLiteral("&About"),
                             QStringLiteral("&ENDE")};
    // A letter that is already taken moves the mark inside the word or to another word: "Always on
    // &Top" holds the t, so the tariffs item uses the c of "&Costs", and "Si&multaneous" uses the
    // m as "&Start" holds the s.
    const QStringList english{QStringLiteral("&Quentaro Account"),
                              QStringLiteral("Show &Log"),
                              QStringLiteral("&Year Overview"),
                              QStringLiteral("&Download Costs"),
                              QStringLiteral("&Update Fees"),
                              QStringLiteral("&Start of Timing"),
                              QStringLiteral("Always on &Top"),
                              QStringLiteral("Si&multaneous End"),
                              QStringLiteral("&Help Contents"),
                              QStringLiteral("Tariffs and &Costs"),
                              QStringLiteral("&About"),
                              QStringLiteral("&EXIT")};
    // The locale "C" names no language and is expected to give German, the same as de_DE.
    const struct {
        const char* locale;
        QStringList menu;
        const char* feesTitle;
        const char* serviceFee;  // the service's monthly fee under the label "NET"
        const char* cancel;
    } cases[] = {
        {"C", german, "Quentaro-Update der Tarife", "NET Monatsgebühr", "Abbruch"},
        {"de_DE.UTF-8", german, "Quentaro-Update der Tarife", "NET Monatsgebühr", "Abbruch"},
        {"en_US.UTF-8", english, "Quentaro Update of Fees", "NET monthly fee", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Three of the four environment values stay null, so the locale in the fourth is all that
        // differs between the cases.
        Install(ChooseUiLanguage("", LanguageEnvironment{nullptr, nullptr, nullptr, c.locale}));
        // A new clock is built for each case, after the language is installed, so no caption is
        // left over from the case before.
        ZETUhr clock(s.state, s.clock, books, probe, messages);
        QStringList captions;
        for (const char* item : kItems) {
            const QAction* a = clock.popup()->findChild<QAction*>(QString::fromLatin1(item));
            // Must be fatal, as the next line dereferences the action.
            ASSERT_NE(a, nullptr) << item;
            captions << a->text();
        }
        EXPECT_EQ(captions, c.menu);
        QSet<QChar> letters;
        // This loop takes the menu's own actions and not kItems, so an item missing from the table
        // still has to bring a letter of its own. Separators carry no caption and are passed over.
        for (const QAction* a : clock.popup()->actions()) {
            if (a->isSeparator()) {
                continue;
            }
            // The letter is the character after the first ampersand, compared in lower case
            // because menu keys ignore case: "&ENDE" and a caption marked "&e" would clash. A
            // caption without an ampersand stops the test before at() is reached.
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << a->text().toStdString();
            const QChar letter = a->text().at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
            letters.insert(letter);
        }
        // The dialog is only built, not shown; its texts are read from children found by object
        // name. "NET" goes in as the service's name and comes back in the expected fee label.
        ZetUPD fees({FeesOf(s.state.settings), "NET", 0, s.state.settings.IniFile}, s.state.settings.regional,
                    {});
        EXPECT_EQ(fees.windowTitle(), QString::fromUtf8(c.feesTitle));
        EXPECT_EQ(fees.findChild<QLabel*>(QStringLiteral("lblZetMonat"))->text(),
                  QString::fromUtf8(c.serviceFee));
        EXPECT_EQ(fees.findChild<QPushButton*>(QStringLiteral("Abbruch"))->text(),
                  QString::fromUtf8(c.cancel));
        EXPECT_EQ(fees.findChild<QPushButton*>(QStringLiteral("Ende"))->text(), QStringLiteral("OK"));
    }
}

// The room the control's style gives its text, against the text's width in the control's font.
int TextRoom(QWidget* w) {
    // A label's contents rectangle leaves out its frame but not its margin, which is taken off on
    // both sides: 100 pixels with a margin of 2 leave 96.
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->contentsRect().width() - 2 * label->margin();
    }
    // Whatever is not a label must be a button here, as the cast is not checked. ExpectCaptionsFit
    // keeps to this by passing on only widgets whose text came from one of the two.
    auto* button = qobject_cast<QAbstractButton*>(w);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // For check boxes and radio buttons the style's contents rectangle leaves out the indicator,
    // so the caption is held against the space beside it. Other buttons are measured as push
    // buttons.
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(w)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents
                                                                         : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

// In a button the ampersand marks the shortcut letter and takes no width, so it is removed before
// measuring; a label's text is measured as it stands. With line breaks the widest line counts:
// "ab\nabcd" is as wide as "abcd".
int TextWidth(const QWidget* w, QString text) {
    if (qobject_cast<const QAbstractButton*>(w) != nullptr) {
        text.remove(QLatin1Char('&'));
    }
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// Every one-line caption a window shows can be read whole: it is as wide as its text and lies
// inside its frame or window.
void ExpectCaptionsFit(QWidget* window, const std::string& name) {
    window->show();
    // Sizes are read only once the window is exposed, when its layouts have been applied. A failed
    // ASSERT leaves this helper alone; the calling test goes on with its next window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo leaves out children that stay hidden although the window is shown, whose
        // geometry may never have been laid out. Widgets placed directly inside a line edit are
        // skipped too.
        if (!w->isVisibleTo(window) || qobject_cast<QLineEdit*>(w->parentWidget()) != nullptr) {
            continue;
        }
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Wrapped and rich text cannot be judged by the plain advance of a line, so such
            // labels are left out, as are framed ones.
            if (label->wordWrap() || label->frameShape() != QFrame::NoFrame ||
                Qt::mightBeRichText(label->text())) {
                continue;
            }
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
        }
        // Widgets that are neither label nor button also end here, because their text was never
        // set.
        if (text.isEmpty()) {
            continue;
        }
        ++checked;
        EXPECT_LE(TextWidth(w, text), TextRoom(w))
            << name << " " << w->objectName().toStdString() << " '" << text.toStdString() << "'";
        // A widget's geometry is given in its parent's coordinates, and so is the parent's rect().
        // A child at x = 90 and 20 wide leaves a parent 100 wide.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << name << " " << w->objectName().toStdString() << " leaves its frame";
    }
    // Without this, a window in which every widget was skipped would pass unmeasured.
    EXPECT_GT(checked, 0) << name;
    // Hidden, not closed: closing the clock would end the program.
    window->hide();
}

TEST_F(InterfaceLanguageTest, EveryCaptionFitsItsControlInBothLanguages) {
    const RegionalSettings& rs = s.state.settings.regional;
    for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
        const std::string in = language == UiLanguage::German ? " (German)" : " (English)";
        Install(language);
        // The windows live for one pass of the loop, so those of one language are destroyed before
        // the next language is installed.
        std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> windows;
        windows.emplace_back("ZETUhr", std::make_unique<ZETUhr>(s.state, s.clock, books, probe, messages));
        windows.emplace_back("ZetLog", std::make_unique<ZetLog>(s.state, s.clock, messages));
        windows.emplace_back("ZetJahr", std::make_unique<ZetJahr>(s.state, s.clock));
        windows.emplace_back("ZetQuant", std::make_unique<ZetQuant>(s.state, access, s.clock));
        windows.emplace_back("ZETTarife", std::make_unique<ZETTarife>(s.state, s.clock));
        // These strings are handed in as they are in both passes, so the English pass also
        // measures German values beside the dialog's own captions.
        windows.emplace_back("ZETEnde",
                             std::make_unique<ZETEnde>(SessionEndView{"Sitzung", "Online Zeit : 00:10:00",
                                                                      "1,00 DM", "0,48 DM", "ZET-Kosten"},
                                                       rs, std::function<void()>{}));
        windows.emplace_back(
            "ZetUPD", std::make_unique<ZetUPD>(FeesDialogInput{FeesOf(s.state.settings), "NET", 49, {}}, rs,
                                               std::function<void()>{}));
        windows.emplace_back("ZetStart",
                             std::make_unique<ZetStart>(StartSettings{}, "NET", rs, std::function<void()>{}));
        windows.emplace_back("ZetAbout", std::make_unique<ZetAbout>(QIcon{}));
        for (auto& [name, w] : windows) {
            // The unique_ptr owns the window; if it deleted itself on closing, it would be deleted
            // a second time at the end of the pass.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            ExpectCaptionsFit(w.get(), name + in);
        }
        ZETStand stand(s.clock);
        // Called before the check, so the window is measured in the state this call leaves it in.
        stand.ShowAccountStatus(s.state);
        ExpectCaptionsFit(&stand, "ZETStand" + in);
        test::Settle();
    }
}

}  // namespace
}  // namespace quentaro::ui
