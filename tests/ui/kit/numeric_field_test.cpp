// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric-field behaviour with real key and focus events, under German and English settings.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "regional/formats.hpp"
#include "settings/regional_source.hpp"
#include "settings/win_ini.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Drives line edits that have a NumericField attached and compares their text, focus and selection
// with what the user should see. Attach takes the field, its key set, the control that Enter goes
// to, the rule for leaving and the regional settings. Typed keys may be turned into regional
// separators first; the rule later judges the whole text when the focus leaves, and either refuses
// it or rewrites it. The window must be active before focus is moved, and queued events must run
// before the result is read. Table-driven tests cover the key and leave cases, while one test
// calls the leave rules directly without a window.
RegionalSettings German() {
    return RegionalSettings{};
}

RegionalSettings English() {
    RegionalSettings rs;
    // The thousands and date separators exist both as text and as a character code, so the two
    // must be changed together. Fields not assigned here keep the defaults that German() returns.
    rs.ThousandSep = ",";
    rs.ThousandSepCode = ',';
    rs.DecimalSep = ".";
    rs.DateSep = "/";
    rs.DateSepCode = '/';
    rs.ShortDateFormat = "dd/MM/yy";
    rs.CurrencySymbol = "$";
    // Position 0 puts the symbol directly before the amount: the refusal test expects "$1.50"
    // under these settings.
    rs.CurrencyPosition = 0;
    return rs;
}

// A window with two fields and a button, the first field's Enter going to the second.
class FieldWindow {
  public:
    FieldWindow() {
        // Qt allows no widget before the application object exists, so this call has to precede
        // the first QWidget.
        test::TestApp();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        first = new QLineEdit(m_window.get());
        second = new QLineEdit(m_window.get());
        button = new QPushButton(QStringLiteral("OK"), m_window.get());
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
    }
    // Waits for activation because a line edit gets real focus events only in the active window;
    // without it, setFocus would merely be remembered and hasFocus() would stay false.
    void show() {
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Uses the Tab reason, so the field sees the same kind of focus change as from the keyboard.
    // The old field's focus-out, and with it its leave rule, runs before the new field's focus-in.
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Several rounds rather than one: work that a handler defers, such as handing the focus back
    // after a refusal, may itself queue more events.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // These three belong to m_window as Qt children. They are valid as long as the FieldWindow
    // lives and must not be deleted by a test.
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPushButton* button = nullptr;

  private:
    std::unique_ptr<QWidget> m_window;
};

// The name also becomes the suffix of the generated test's name, so it has to be unique and made
// of letters and digits.
struct KeyCase {
    const char* name;
    FieldKeys keys;
    bool german;
    const char* typed;
    // The text expected while the field still has the focus, before any rewriting on leaving could
    // change it.
    const char* shown;
};

class FieldKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FieldKeysTest, SeparatorKeysBecomeTheRegionalSeparator) {
    const KeyCase& c = GetParam();
    const RegionalSettings rs = c.german ? German() : English();
    FieldWindow w;
    NumericField::Attach(
        w.first, c.keys, w.second,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    w.show();
    w.focus(w.first);
    // Sent key by key, since setText would bypass the key handling this test is about.
    QTest::keyClicks(w.first, QString::fromUtf8(c.typed));
    EXPECT_EQ(w.first->text().toStdString(), c.shown);
}

// Under Number both "," and "." become the thousands separator, so German "1,000" shows as
// "1.000". Enter leaves both keys alone, because an amount needs its decimal comma. Time turns "."
// into ":", and Date takes either key for the date separator. Letters pass through, as unreadable
// text is dealt with on leaving.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldKeysTest,
    ::testing::Values(KeyCase{"CountGermanComma", FieldKeys::Number, true, "1,000", "1.000"},
                      KeyCase{"CountGermanStop", FieldKeys::Number, true, "1.000", "1.000"},
                      KeyCase{"CountEnglishStop", FieldKeys::Number, false, "1.000", "1,000"},
                      KeyCase{"MoneyKeepsComma", FieldKeys::Enter, true, "3,5", "3,5"},
                      KeyCase{"MoneyKeepsStop", FieldKeys::Enter, true, "3.5", "3.5"},
                      KeyCase{"TimeGerman", FieldKeys::Time, true, "12.30", "12:30"},
                      KeyCase{"DateGerman", FieldKeys::Date, true, "1,2,96", "1.2.96"},
                      KeyCase{"DateEnglish", FieldKeys::Date, false, "1.2.96", "1/2/96"},
                      KeyCase{"LettersPass", FieldKeys::Number, true, "abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumericFieldTest, TypedCountReadsAsItsValueUnderBothSettings) {
    for (const bool german : {true, false}) {
        // Declared before the window, so it is destroyed after it: the rule below holds it by
        // reference.
        const RegionalSettings rs = german ? German() : English();
        FieldWindow w;
        NumericField::Attach(
            w.first, FieldKeys::Number, w.second,
            [&rs](std::string_view t) { return LeaveCountField(t, rs, false); }, rs);
        w.show();
        w.focus(w.first);
        // Types the separator of the other country. Unconverted, "1,000" would read as 1 under
        // German settings, where the comma is the decimal sign; converted to "1.000" it reads as
        // 1000.
        QTest::keyClicks(w.first, german ? QStringLiteral("1,000") : QStringLiteral("1.000"));
        EXPECT_EQ(ParseRegionalNumber(w.first->text().toStdString(), rs), 1000.0) << german;
    }
}

TEST(NumericFieldTest, WithoutAThousandsSeparatorTheSeparatorKeysTypeNothing) {
    // An empty sThousand with "." as the decimal separator: "1,000" must not become 1.000.
    const RegionalSettings rs =
        ReadRegionalSettings(WinIniProfile({{"sThousand", ""}, {"sDecimal", "."}}, {}));
    FieldWindow w;
    NumericField::Attach(
        w.first, FieldKeys::Number, w.second,
        [&rs](std::string_view t) { return LeaveCountField(t, rs, false); }, rs);
    w.show();
    w.focus(w.first);
    QTest::keyClicks(w.first, QStringLiteral("1,000"));
    // The comma key leaves no character behind, so the four digits stand alone and the number
    // keeps its value.
    EXPECT_EQ(w.first->text().toStdString(), "1000");
    EXPECT_EQ(ParseRegionalNumber(w.first->text().toStdString(), rs), 1000.0);
}

TEST(NumericFieldTest, EnterMovesToTheNextControlAndSelectsItsText) {
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField::Attach(
        w.first, FieldKeys::Enter, w.second,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    NumericField::Attach(
        w.second, FieldKeys::Enter, w.button,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    // Gives the second field some text, so that selecting it on arrival can be told from merely
    // receiving the focus.
    w.second->setText(QStringLiteral("12,00 DM"));
    w.show();
    w.focus(w.first);
    // Return on the main keyboard here and Enter on the keypad further down: Qt reports them as
    // different keys, and both must move on.
    QTest::keyClick(w.first, Qt::Key_Return);
    w.settle();
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_EQ(w.second->selectedText(), QStringLiteral("12,00 DM"));
    // With the whole text selected, one typed digit replaces it; had only the caret moved, the "7"
    // would have been added to the old amount.
    QTest::keyClicks(w.second, QStringLiteral("7"));
    EXPECT_EQ(w.second->text(), QStringLiteral("7"));
    QTest::keyClick(w.second, Qt::Key_Enter);
    w.settle();
    EXPECT_TRUE(w.button->hasFocus());
    // The first field was left empty and accepted, so neither the Return key nor the rule may have
    // put text into it.
    EXPECT_EQ(w.first->text(), QString());
}

TEST(NumericFieldTest, EnterWithoutNextControlIsSwallowedAndTheFocusStays) {
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField::Attach(
        w.first, FieldKeys::Date, nullptr,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    w.first->setText(QStringLiteral("1.2.96"));
    w.show();
    w.focus(w.first);
    // Arriving by Tab selects the text; End drops that selection and puts the caret behind the
    // last digit before Return is pressed.
    QTest::keyClick(w.first, Qt::Key_End);
    QTest::keyClick(w.first, Qt::Key_Return);
    w.settle();
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.first->text(), QStringLiteral("1.2.96"));
}

TEST(NumericFieldTest, AFurtherEnterPressesTheButtonThatEnterMovedTo) {
    // Buttons of the tool windows are plain push buttons, not a dialog's default buttons.
    const RegionalSettings rs = German();
    FieldWindow w;
    // A push button with autoDefault on clicks itself on Return. Switching that off ensures that
    // the click counted below does not come from there.
    w.button->setAutoDefault(false);
    int clicks = 0;
    QObject::connect(w.button, &QPushButton::clicked, [&clicks] { ++clicks; });
    NumericField::Attach(
        w.first, FieldKeys::Number, w.button,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    w.show();
    w.focus(w.first);
    QTest::keyClick(w.first, Qt::Key_Return);
    w.settle();
    ASSERT_TRUE(w.button->hasFocus());
    // The Return that moved the focus must be used up by the field; if it also reached the button,
    // one key press would both leave the field and trigger the action.
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(w.button, Qt::Key_Return);
    w.settle();
    EXPECT_EQ(clicks, 1);
}

TEST(NumericFieldTest, ComingBackFromAnotherWindowOrAMenuKeepsWhatWasTyped) {
    // The start time field fills itself with the current time when the user moves into it;
    // the user's own time must survive a look at another window or the field's menu.
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField* start = NumericField::Attach(
        w.first, FieldKeys::Time, w.second,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    // A fixed time stands for the current one. It differs from the "12:30" set later, so an
    // unwanted second run of the hook shows up in the text.
    start->setFocusInHook([&w] { w.first->setText(QStringLiteral("14:02")); });
    w.show();
    w.focus(w.first);
    w.settle();
    // Proves that the hook does run on a normal arrival; otherwise the checks in the loop would
    // pass even if it never ran.
    EXPECT_EQ(w.first->text().toStdString(), "14:02");
    w.first->setText(QStringLiteral("12:30"));
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // The events are sent straight to the field with the reason under test, without opening
        // another window or menu. sendEvent delivers at once and takes no ownership, so they can
        // live on the stack.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(w.first, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(w.first, &in);
        w.settle();
        EXPECT_EQ(w.first->text().toStdString(), "12:30") << reason;
    }
}

TEST(NumericFieldTest, ARefusedTextStaysWhenTheFocusReturns) {
    // Not even the start time field may put its current time over the text the user must
    // correct.
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField* start = NumericField::Attach(
        w.first, FieldKeys::Time, w.second, [&rs](std::string_view t) { return LeaveTimeField(t, rs); }, rs);
    start->setFocusInHook([&w] { w.first->setText(QStringLiteral("14:02")); });
    w.show();
    w.focus(w.first);
    w.settle();
    // The last character is the letter o, not a zero, so the time rule refuses the text. If the
    // returning focus ran the hook, "14:02" would replace what the user has to correct.
    w.first->setText(QStringLiteral("12:3o"));
    w.focus(w.second);
    w.settle();
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.first->text().toStdString(), "12:3o");
}

// The beginning of the name selects the leave rule and the key set in the test body, so a new case
// must start with Money, Count or Date; other names get the 16-bit integer rule.
struct LeaveCase {
    const char* name;
    const char* typed;
    bool accepted;
    // The text after the attempt to leave: the typed text unchanged for a refusal, the display
    // format for an accepted one.
    const char* after;
};

class LeaveTest : public ::testing::TestWithParam<LeaveCase> {};

// Leaving by Tab: a refused text keeps its text and takes the focus back, an accepted one is
// rewritten in its display format.
TEST_P(LeaveTest, LeavingChecksAndRewrites) {
    const LeaveCase& c = GetParam();
    const RegionalSettings rs = German();
    FieldWindow w;
    const std::string kind = c.name;
    FieldLeaveRule rule;
    FieldKeys keys = FieldKeys::Enter;
    if (kind.starts_with("Money")) {
        rule = [&rs](std::string_view t) { return LeaveMoneyField(t, rs); };
    } else if (kind.starts_with("Count")) {
        keys = FieldKeys::Number;
        rule = [&rs](std::string_view t) { return LeaveCountField(t, rs, true); };
    } else if (kind.starts_with("Date")) {
        keys = FieldKeys::Date;
        rule = [&rs](std::string_view t) { return LeaveDateField(t, rs); };
    } else {
        keys = FieldKeys::Number;
        // The last argument is the lowest value allowed, so "-1" is refused here and "5" passes.
        rule = [&rs](std::string_view t) { return LeaveInt16Field(t, rs, 0); };
    }
    NumericField::Attach(w.first, keys, w.second, rule, rs);
    w.show();
    w.focus(w.first);
    // Set as a whole after the field has the focus, so the key conversion stays out of the way and
    // the rule gets exactly the text of the case.
    w.first->setText(QString::fromUtf8(c.typed));
    w.focus(w.second);
    w.settle();
    // One comparison covers both outcomes: the focus is back in the first field exactly when the
    // text was refused.
    EXPECT_EQ(w.first->hasFocus(), !c.accepted);
    EXPECT_EQ(w.first->text().toStdString(), c.after);
}

// "3,5" gains its second decimal and the symbol, and "1.234,5 DM" shows that a text already
// carrying both can be read again. "32.13.96" has neither a valid day nor a valid month, and
// "40000" lies above the 16-bit limit of 32767.
INSTANTIATE_TEST_SUITE_P(Fields, LeaveTest,
                         ::testing::Values(LeaveCase{"MoneyUnreadable", "abc", false, "abc"},
                                           LeaveCase{"MoneyRewritten", "3,5", true, "3,50 DM"},
                                           LeaveCase{"MoneyWithSymbol", "1.234,5 DM", true, "1.234,50 DM"},
                                           LeaveCase{"CountGrouped", "1000000", true, "1.000.000"},
                                           LeaveCase{"CountUnreadable", "12x", false, "12x"},
                                           LeaveCase{"DateShort", "1.2.96", true, "01.02.96"},
                                           LeaveCase{"DateUnreadable", "32.13.96", false, "32.13.96"},
                                           LeaveCase{"Int16Negative", "-1", false, "-1"},
                                           LeaveCase{"Int16TooLarge", "40000", false, "40000"},
                                           LeaveCase{"Int16Plain", "5", true, "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumericFieldTest, ClickingIntoAFieldSelectsItsWholeText) {
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField::Attach(
        w.second, FieldKeys::Enter, nullptr,
        [](std::string_view) {
            return FieldLeave{true, {}, {}};
        },
        rs);
    w.second->setText(QStringLiteral("9,95 DM"));
    w.show();
    // Puts the focus elsewhere first, so that the click really brings it into the second field.
    w.focus(w.first);
    // By itself a line edit only sets the caret where it is clicked, which would clear a selection
    // made on focus-in. The selection therefore has to survive the whole press and release.
    QTest::mouseClick(w.second, Qt::LeftButton, {}, QPoint(5, w.second->height() / 2));
    w.settle();
    EXPECT_EQ(w.second->selectedText(), QStringLiteral("9,95 DM"));
}

TEST(NumericFieldTest, RefusedFieldDoesNotMakeTheFieldItVisitedCheckItself) {
    // The second field would refuse its text too; the focus must settle in the first one.
    const RegionalSettings rs = German();
    FieldWindow w;
    // Counts runs of the second rule. Handing the focus back to the first field takes it away from
    // the second, and that forced leave must not be judged, or two refusing fields could pull the
    // focus to and fro.
    int secondChecks = 0;
    NumericField::Attach(
        w.first, FieldKeys::Enter, w.second,
        [](std::string_view) {
            return FieldLeave{false, {}, {}};
        },
        rs);
    NumericField::Attach(
        w.second, FieldKeys::Enter, w.button,
        [&secondChecks](std::string_view) {
            ++secondChecks;
            return FieldLeave{false, {}, {}};
        },
        rs);
    w.show();
    w.focus(w.first);
    w.focus(w.second);
    w.settle();
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(secondChecks, 0);
}

// A refused text says what the field takes, in the user's own separators and currency.
TEST(NumericFieldTest, RefusalsNameWhatTheFieldTakes) {
    const RegionalSettings de = German();
    const RegionalSettings en = English();
    // The rules are called directly, so the table needs no window. For bounded amounts the last
    // argument decides whether the bound itself is allowed: with false the text says "ab 0,00 DM",
    // with true "größer als 0,00 DM", and "0" is refused.
    const struct {
        const char* name;
        FieldLeave leave;
        const char* reason;
    } cases[] = {
        {"money", LeaveMoneyField("abc", de), "Bitte einen Betrag eingeben, z. B. 1,50 DM"},
        {"money en", LeaveMoneyField("abc", en), "Bitte einen Betrag eingeben, z. B. $1.50"},
        {"fee negative", LeaveBoundedMoneyField("-5", de, Money(), false), "Erlaubt sind Beträge ab 0,00 DM"},
        {"price zero", LeaveBoundedMoneyField("0", de, Money(), true),
         "Erlaubt sind Beträge größer als 0,00 DM"},
        {"int16 text", LeaveInt16Field("x", de, 0), "Bitte eine Zahl eingeben"},
        {"int16 range", LeaveInt16Field("-1", de, 0), "Erlaubt sind ganze Zahlen von 0 bis 32767"},
        {"int16 large", LeaveInt16Field("40000", de, 1), "Erlaubt sind ganze Zahlen von 1 bis 32767"},
        {"count", LeaveCountField("12x", de, true), "Bitte eine Zahl eingeben"},
        {"date", LeaveDateField("32.13.96", de), "Datum in der Form TT.MM.JJ"},
        {"date en", LeaveDateField("32/13/96", en), "Datum in der Form TT/MM/JJ"},
        {"time", LeaveTimeField("12:3o", de), "Uhrzeit in der Form hh:mm"},
        {"accepted", LeaveMoneyField("3,5", de), ""},
    };
    for (const auto& c : cases) {
        // An empty expected reason marks an accepted text, so acceptance and message are tied
        // together: a refusal without a reason would fail here.
        EXPECT_EQ(c.leave.accepted, c.reason[0] == '\0') << c.name;
        EXPECT_EQ(c.leave.reason, c.reason) << c.name;
    }
}

// A refused field shows why with a red frame and its reason, keeps its text and the focus, and
// a click into another field does not move the focus there; once corrected, the mark goes.
TEST(NumericFieldTest, RefusedFieldSaysWhyAndAClickElsewhereDoesNotTakeTheFocus) {
    const RegionalSettings rs = German();
    FieldWindow w;
    NumericField* budget = NumericField::Attach(
        w.first, FieldKeys::Enter, w.second, [&rs](std::string_view t) { return LeaveMoneyField(t, rs); },
        rs);
    int secondEntered = 0;
    NumericField* price = NumericField::Attach(
        w.second, FieldKeys::Enter, w.button, [&rs](std::string_view t) { return LeaveMoneyField(t, rs); },
        rs);
    price->setFocusInHook([&secondEntered] { ++secondEntered; });
    w.show();
    w.focus(w.first);
    w.first->setText(QStringLiteral("abc"));
    // Moves the focus by code, which triggers the first field's check; "abc" is refused and the
    // focus comes back during settle().
    w.focus(w.second);
    w.settle();
    ASSERT_TRUE(w.first->hasFocus());
    EXPECT_TRUE(budget->refused());
    EXPECT_EQ(w.first->toolTip(), QStringLiteral("Bitte einen Betrag eingeben, z. B. 1,50 DM"));
    // The colour may appear by name or as RGB numbers, so the check does not depend on how the
    // style sheet spells it.
    EXPECT_TRUE(w.first->styleSheet().contains(QStringLiteral("red")) ||
                w.first->styleSheet().contains(QStringLiteral("255,0,0")));
    EXPECT_EQ(w.first->text(), QStringLiteral("abc"));
    // The move by code above may already have entered the second field before the focus came back.
    // Starting from zero makes the count speak for the click alone.
    secondEntered = 0;

    // The click meant for the other field: the focus stays, so "-5" typed next is seen where it goes.
    const auto clickSecond = [&w] {
        // As the window system delivers it: to the window, at the place of the field.
        QWidget* window = w.second->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          w.second->mapTo(window, QPoint(5, w.second->height() / 2)));
        w.settle();
    };
    clickSecond();
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(secondEntered, 0);
    EXPECT_TRUE(w.second->text().isEmpty());

    // Corrects the text without leaving the field; the same click as before now finds a readable
    // amount, so the focus may go and "5" is rewritten as "5,00 DM".
    w.first->setText(QStringLiteral("5"));
    clickSecond();
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_FALSE(budget->refused());
    EXPECT_TRUE(w.first->toolTip().isEmpty());
    EXPECT_TRUE(w.first->styleSheet().isEmpty());
    EXPECT_EQ(w.first->text(), QStringLiteral("5,00 DM"));
}

// A window laid out by coordinates, as the program's dialogs are: a frame that holds a caption, the
// field, a tall group beside it and a second field below, and a button under the frame.
TEST(NumericFieldTest, TheReasonLineGetsRoomBelowTheFieldAndGivesItBack) {
    test::TestApp();
    const RegionalSettings rs = German();
    // On the stack, with the other widgets as its direct or indirect children: its destructor
    // deletes them, and rs, declared earlier, outlives the rule that refers to it.
    QWidget window;
    window.setFixedSize(320, 200);
    auto* frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 10, 300, 120);
    // Names each widget, so that it can be found and its place recorded by name. It returns a
    // plain QWidget, hence the casts back to QLineEdit for the two fields.
    const auto make = [](QWidget* w, const char* name, QRect at) {
        w->setObjectName(QString::fromUtf8(name));
        w->setGeometry(at);
        return w;
    };
    // The caption reaches 2 px below the field, as the captions of the dialogs' rows do.
    make(new QLabel(QStringLiteral("Betrag"), frame), "caption", {10, 12, 120, 24});
    auto* field = static_cast<QLineEdit*>(make(new QLineEdit(frame), "field", {140, 10, 80, 24}));
    // Spans 4 to 104 in height, so it stands beside both the field and the row at 60. It begins 20
    // pixels right of the field's end, which limits the width for the reason.
    make(new QFrame(frame), "beside", {240, 4, 50, 100});
    auto* below = static_cast<QLineEdit*>(make(new QLineEdit(frame), "below", {140, 60, 80, 24}));
    make(new QPushButton(QStringLiteral("OK"), &window), "ok", {10, 150, 100, 30});
    NumericField* f = NumericField::Attach(
        field, FieldKeys::Enter, below,
        [&rs](std::string_view t) { return LeaveBoundedMoneyField(t, rs, Money(), true); }, rs);
    window.show();
    // Being exposed is enough here: the check is called directly, so no focus has to move.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The places before any refusal. Later comparisons go back to these, not to the previous
    // round, so room added twice would be noticed.
    const auto places = test::ControlPlaces(&window);

    // A reason, then a longer one that wraps in the room left of the group beside the field.
    for (const char* text : {"0", "zwölf"}) {
        SCOPED_TRACE(text);
        field->setText(QString::fromUtf8(text));
        EXPECT_FALSE(f->check());
        QCoreApplication::processEvents();
        EXPECT_EQ(test::ReasonLineFault(field), "");
        // The room is how far the window has grown since then. If it were 20, the frame would go
        // from 120 to 140, the lower field from 60 to 80 and the button from 150 to 170, while the
        // field and the group beside it stay put.
        const int room = window.height() - places.at("").height();
        EXPECT_GE(room, f->reasonLine()->height());
        EXPECT_EQ(frame->height(), places.at("frame").height() + room);
        EXPECT_EQ(below->y(), 60 + room);
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("ok"))->y(), 150 + room);
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("beside"))->geometry(), QRect(240, 4, 50, 100));
        EXPECT_EQ(field->geometry(), QRect(140, 10, 80, 24));
    }
    // An accepted value set by code is enough to take the reason away; check() is not called
    // again.
    field->setText(QStringLiteral("12"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->reasonLine()->isVisible());
    // Compares the whole record of places, so a control left even one pixel off after the line has
    // gone fails the test.
    EXPECT_EQ(test::ControlPlaces(&window), places);
}

}  // namespace
}  // namespace quentaro::ui
