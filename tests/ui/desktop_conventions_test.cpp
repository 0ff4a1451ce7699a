// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's conventions in every window: under a dark theme the texts keep the contrast of the
// classic light design, each control has a name, Tab and Escape work, Qt's own texts are German.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock/fees_update.hpp"
#include "clock/file_session_books.hpp"
#include "records/session_log.hpp"
#include "support/clock_fakes.hpp"
#include "support/recording_messages.hpp"
#include "tariff/load_tariff.hpp"
#include "tool_window_state.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/first_start_dialog.hpp"
#include "ui/clock/session_end_dialog.hpp"
#include "ui/kit/classic_palette.hpp"
#include "ui/kit/colour_label.hpp"
#include "ui/kit/message_box.hpp"
#include "ui/platform/qt_user_messages.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/log_viewer.hpp"
#include "ui/records/period_chart_window.hpp"
#include "ui/records/year_chart_window.hpp"
#include "ui/tools/about_box.hpp"
#include "ui/tools/clock_access.hpp"
#include "ui/tools/download_estimator.hpp"
#include "ui/tools/fees_dialog.hpp"
#include "ui/tools/plan_dialog.hpp"
#include "ui/tools/start_settings_dialog.hpp"
#include "ui/tools/tariff_window.hpp"

namespace quentaro::ui {
namespace {

// A dark theme as desktops ship it: light texts on dark backgrounds, in every group.
QPalette DarkPalette() {
    QPalette p;
    // setColor() with a group changes that group alone. Leaving one out would keep the
    // application's colours there, and the inactive windows would not be tested dark.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, QColor(53, 53, 53));
        p.setColor(g, QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(g, QPalette::Base, QColor(35, 35, 35));
        p.setColor(g, QPalette::AlternateBase, QColor(45, 45, 45));
        p.setColor(g, QPalette::Text, QColor(235, 235, 235));
        p.setColor(g, QPalette::Button, QColor(60, 60, 60));
        p.setColor(g, QPalette::ButtonText, QColor(235, 235, 235));
        p.setColor(g, QPalette::Highlight, QColor(61, 174, 233));
        p.setColor(g, QPalette::HighlightedText, QColor(252, 252, 252));
        p.setColor(g, QPalette::ToolTipBase, QColor(49, 54, 59));
        p.setColor(g, QPalette::ToolTipText, QColor(239, 240, 241));
        p.setColor(g, QPalette::PlaceholderText, QColor(160, 160, 160));
    }
    return p;
}

// Gives the ZetQuant windows a clock of fixed place and size, so that they can be built without a
// ZETUhr. Requests to move it or change its zone are ignored.
class AccessStub final : public ClockAccess {
  public:
    int zoneIndex() const override { return 1; }
    void setZoneIndex(int) override {}
    int leftTwips() const override { return 150; }
    int topTwips() const override { return 300; }
    // At 96 dpi a pixel is 15 twips, so this clock is 168 pixels wide and 80 high, at 10, 20.
    int widthTwips() const override { return 2520; }
    int heightTwips() const override { return 1200; }
    void moveToTwips(int, int) override {}
};

// Runs each test under the Fusion style with the dark palette, and puts the former look back
// afterwards. The windows have to be created in the test bodies, after the constructor has set the
// palette, as they are meant to meet it from the start.
class DesktopConventionsTest : public ::testing::Test {
  protected:
    DesktopConventionsTest() : books(s.clock) {
        test::TestApp();
        // Remembered before anything is changed, for the destructor to restore.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        // Fusion paints from the palette, while a native style may take its colours from the
        // platform and ignore the dark ones.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
        s.state.settings.ScriptCountry = 0;
        // An EXPECT, because googletest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(CreateLog(LogFilesIn(s.dir.path()).log, s.clock.now()));
    }
    // Style and palette belong to the application, not to a window, so without this the dark look
    // would reach the tests that follow in the same process.
    ~DesktopConventionsTest() override {
        QApplication::setStyle(m_style);
        QApplication::setPalette(m_palette);
    }

    // Each visible control with a text: its text colour against its background, in the active
    // and the inactive window. A coloured label that draws its faint colour with an outline is
    // read by the outline, a small one by the darker shade it draws.
    static void ExpectReadable(QWidget* window, const std::string& name) {
        ASSERT_TRUE(window->isVisible()) << name;
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        // findChildren() leaves out the window itself, which can be the one that carries the text:
        // the help window is a QTextBrowser.
        widgets.push_back(window);
        int checked = 0;
        for (QWidget* w : widgets) {
            // Disabled controls are left out, so only enabled texts have to reach the contrast
            // limit. An empty label or button has nothing to read.
            if (!w->isVisibleTo(window) || !w->isEnabled() || !HasText(w)) {
                continue;
            }
            for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                const QPalette& p = w->palette();
                // The widget's own roles are used, since a label, a button and a line edit each
                // draw with a different pair of palette colours.
                const QColor background = p.color(g, w->backgroundRole());
                QColor text = p.color(g, w->foregroundRole());
                if (auto* colour = qobject_cast<ColourLabel*>(w); colour != nullptr && colour->faint()) {
                    text = colour->outlined() ? ColourLabel::outlineColour() : colour->textColour();
                }
                EXPECT_GE(ContrastRatio(text, background), kLegibleContrast)
                    << name << " " << w->objectName().toStdString() << " (" << w->metaObject()->className()
                    << ") " << text.name().toStdString() << " on " << background.name().toStdString();
            }
            ++checked;
        }
        // Guards against a check that passes because the filter above let nothing through.
        EXPECT_GT(checked, 0) << name;
    }

    // Labels and buttons count only with a caption. Line edits, text browsers, combo boxes and
    // item views count even when empty, because their text arrives at run time in the same
    // colours.
    static bool HasText(const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            return !label->text().isEmpty();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            return !button->text().isEmpty();
        }
        return qobject_cast<const QLineEdit*>(w) != nullptr ||
               qobject_cast<const QTextBrowser*>(w) != nullptr || w->inherits("QComboBox") ||
               w->inherits("QAbstractItemView");
    }

    // Shows a window, checks it and closes it.
    void Check(QWidget* window, const std::string& name) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
        ExpectReadable(window, name);
        window->close();
        test::Settle();
    }

    // Declared before books, which is built from its clock; members are constructed in this order
    // and destroyed in the reverse one.
    test::ToolWindowState s;
    FileSessionBooks books;
    test::FakeProbe probe;
    test::RecordingMessages messages;
    AccessStub access;

  private:
    QString m_style;
    QPalette m_palette;
};

TEST_F(DesktopConventionsTest, EveryWindowKeepsItsTextsReadable) {
    {
        // HasText() skips a label without a caption, so the service label gets one to be among
        // those measured.
        s.state.look.ServiceLabelCaption = "NET";
        ZETUhr clock(s.state, s.clock, books, probe, messages);
        clock.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
        ExpectReadable(&clock, "ZETUhr");
        // The white and yellow of the first delays and the cyan of the passive mode.
        QTest::mouseClick(clock.control("AnAus"), Qt::LeftButton);
        ExpectReadable(&clock, "ZETUhr running");
        QTest::mouseClick(clock.control("AnAus"), Qt::LeftButton);
        clock.help().ShowHelpContents();
        auto* help = qobject_cast<QTextBrowser*>(QApplication::activeWindow());
        // The active window is only a first guess, as activation may lag behind showing. A visible
        // top-level text browser, if there is one, takes its place.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<QTextBrowser*>(w); browser != nullptr && browser->isVisible()) {
                help = browser;
            }
        }
        ASSERT_NE(help, nullptr);
        ExpectReadable(help, "help");
        clock.help().CloseHelp();
    }
    // Created with new and left to delete itself on closing; the QPointer turns null when that
    // happens.
    const QPointer<ZetLog> log = new ZetLog(s.state, s.clock, messages);
    Check(log, "ZetLog");
    auto stand = std::make_unique<ZETStand>(s.clock);
    // This shows the window as well, so Check() with its show() is not needed; ExpectReadable()
    // would fail on a hidden window.
    stand->ShowAccountStatus(s.state);
    ExpectReadable(stand.get(), "ZETStand");
    stand->close();
    Check(new ZetJahr(s.state, s.clock), "ZetJahr");
    Check(new ZetVerlauf(s.state, s.clock), "ZetVerlauf");
    Check(new ZetQuant(s.state, access, s.clock), "ZetQuant");
    Check(new ZETTarife(s.state, s.clock), "ZETTarife");
    const RegionalSettings& rs = s.state.settings.regional;
    // From here on the windows are local objects that end with the test, unlike the ones above
    // that were handed over with new.
    ZETEnde ende(
        {"Sitzung von 10:00 bis 11:00", "Online Zeit : 00:10:00", "1,00 DM", "0,48 DM", "ZET-Kosten"}, rs,
        {});
    Check(&ende, "ZETEnde");
    ZetUPD fees({FeesOf(s.state.settings), "ZET", 0, s.state.settings.IniFile}, rs, {});
    Check(&fees, "ZetUPD");
    ZetStart start(StartSettings{}, "ZET", rs, {});
    Check(&start, "ZetStart");
    ZetDatentarif plan(PlanSettings{}, rs, {});
    Check(&plan, "ZetDatentarif");
    // The values follow the member order of FirstStartView, so a member added in between shifts
    // them. The script is given as found, which keeps its radio button enabled and therefore
    // measured.
    ZetErstStart first(FirstStartView{{}, rs, "QUENTARO.49", true, {"eth0"}, {}, {}, {}, 0, {}});
    Check(&first, "ZetErstStart");
    ZetAbout about(QIcon{});
    Check(&about, "ZetAbout");
    MessageBox box(QMessageBox::Question, QStringLiteral("Quentaro"), QStringLiteral("Quentaro.LOG drucken"),
                   QMessageBox::Ok | QMessageBox::Cancel);
    Check(&box, "MessageBox");
}

// Every control the keyboard reaches has a name a screen reader can say: its caption, or the
// accessible name of a control without one.
void ExpectNamed(QWidget* window, const std::string& name) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The test for TabFocus is a bit test: StrongFocus (11) contains the bit 1, ClickFocus (2)
        // does not. A control with a focus proxy passes the focus on, so the proxy is the one to
        // name. Direct children of a scroll area and the popup container of a combo box are Qt's
        // own inner parts.
        if (!w->isVisibleTo(window) || (w->focusPolicy() & Qt::TabFocus) == 0 || w->focusProxy() != nullptr ||
            qobject_cast<QAbstractScrollArea*>(w->parentWidget()) != nullptr ||
            w->inherits("QComboBoxPrivateContainer")) {
            continue;
        }
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        // A caption is enough for a button only. A field with a label beside it still needs its
        // accessible name, because this check does not look at neighbouring labels.
        const bool named = !w->accessibleName().isEmpty() || (button != nullptr && !button->text().isEmpty());
        EXPECT_TRUE(named) << name << " " << w->objectName().toStdString() << " ("
                           << w->metaObject()->className() << ")";
    }
}

TEST_F(DesktopConventionsTest, EveryControlHasAName) {
    const RegionalSettings& rs = s.state.settings.regional;
    // All windows exist side by side and none is shown; isVisibleTo() still works, as it asks
    // whether a control would appear if its window did.
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> windows;
    windows.emplace_back("ZETUhr", std::make_unique<ZETUhr>(s.state, s.clock, books, probe, messages));
    windows.emplace_back("ZetLog", std::make_unique<ZetLog>(s.state, s.clock, messages));
    windows.emplace_back("ZetQuant", std::make_unique<ZetQuant>(s.state, access, s.clock));
    windows.emplace_back("ZETTarife", std::make_unique<ZETTarife>(s.state, s.clock));
    windows.emplace_back("ZetVerlauf", std::make_unique<ZetVerlauf>(s.state, s.clock));
    windows.emplace_back("ZetUPD",
                         std::make_unique<ZetUPD>(FeesDialogInput{FeesOf(s.state.settings), "ZET", 0, {}}, rs,
                                                  std::function<void()>{}));
    windows.emplace_back("ZetErstStart", std::make_unique<ZetErstStart>(FirstStartView{}));
    windows.emplace_back("ZetDatentarif", std::make_unique<ZetDatentarif>(PlanSettings{}, rs, std::function<void()>{}));
    windows.emplace_back("ZetStart",
                         std::make_unique<ZetStart>(StartSettings{}, "ZET", rs, std::function<void()>{}));
    windows.emplace_back(
        "ZETEnde", std::make_unique<ZETEnde>(SessionEndView{"a", "b", "1,00 DM", "0,48 DM", "ZET-Kosten"}, rs,
                                             std::function<void()>{}));
    for (auto& [name, w] : windows) {
        // The unique_ptr owns the window, so a close must not delete it as well.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        ExpectNamed(w.get(), name);
    }
}

// Every window lies within the screen's available area, with every control inside it; the
// suite runs this once more at the scale factor 2, where the screen holds half the pixels.
TEST_F(DesktopConventionsTest, EveryWindowFitsTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The lambda must return nothing, since ASSERT_TRUE leaves it with a plain return. A window
    // that was not exposed thus skips its own measurements, and the test goes on with the next.
    const auto fits = [&area](QWidget* w, const std::string& name) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
        EXPECT_TRUE(area.contains(w->frameGeometry()))
            << name << " " << w->frameGeometry().width() << "x" << w->frameGeometry().height() << " on "
            << area.width() << "x" << area.height();
        // Without a window manager (offscreen) the frame is the client area; a real one adds a
        // caption, which the window must leave room for too.
        if (w->isWindow() && w->frameGeometry().size() == w->size()) {
            constexpr int kCaption = 25;
            // On an area 600 pixels high, for example, the window itself may take at most 575.
            EXPECT_LE(w->height() + kCaption, area.height()) << name << " with its caption";
        }
        for (QWidget* child : w->findChildren<QWidget*>()) {
            // geometry() is relative to the parent, so it can be compared with the window's rect
            // for direct children only. Controls nested deeper, inside a frame for instance, are
            // not measured here.
            if (child->isVisibleTo(w) && child->parentWidget() == w) {
                EXPECT_TRUE(w->rect().contains(child->geometry()))
                    << name << " " << child->objectName().toStdString();
            }
        }
    };
    ZETUhr clock(s.state, s.clock, books, probe, messages);
    fits(&clock, "ZETUhr");
    clock.help().ShowHelpContents();
    // window() is asked for only after ShowHelpContents(), which opens the help.
    fits(clock.help().window(), "help");
    clock.help().CloseHelp();
    ZetLog log(s.state, s.clock, messages);
    // The viewer is a local object here, so closing it must not delete it.
    log.setAttribute(Qt::WA_DeleteOnClose, false);
    fits(&log, "ZetLog");
    ZETStand stand(s.clock);
    stand.ShowAccountStatus(s.state);
    fits(&stand, "ZETStand");
    ZetJahr year(s.state, s.clock);
    year.setAttribute(Qt::WA_DeleteOnClose, false);
    fits(&year, "ZetJahr");
    ZetVerlauf period(s.state, s.clock);
    period.setAttribute(Qt::WA_DeleteOnClose, false);
    fits(&period, "ZetVerlauf");
    ZetQuant estimate(s.state, access, s.clock);
    estimate.setAttribute(Qt::WA_DeleteOnClose, false);
    fits(&estimate, "ZetQuant");
    ZETTarife tariffs(s.state, s.clock);
    tariffs.setAttribute(Qt::WA_DeleteOnClose, false);
    fits(&tariffs, "ZETTarife");
    const RegionalSettings& rs = s.state.settings.regional;
    ZETEnde ende({"Sitzung", "Online Zeit : 00:10:00", "1,00 DM", "0,48 DM", "ZET-Kosten"}, rs, {});
    fits(&ende, "ZETEnde");
    ZetUPD fees({FeesOf(s.state.settings), "ZET", 0, s.state.settings.IniFile}, rs, {});
    fits(&fees, "ZetUPD");
    ZetStart start(StartSettings{}, "ZET", rs, {});
    fits(&start, "ZetStart");
    ZetDatentarif plan(PlanSettings{}, rs, {});
    fits(&plan, "ZetDatentarif");
    ZetErstStart first(FirstStartView{{}, rs, "QUENTARO.49", true, {"eth0"}, {}, {}, {}, 0, {}});
    fits(&first, "ZetErstStart");
    ZetAbout about(QIcon{});
    fits(&about, "ZetAbout");
}

// Under a dark desktop theme the popup keeps the classic colours: its texts are legible and the
// box of an unchecked item ("Form immer oben") stands out from the menu as a check box must.
TEST_F(DesktopConventionsTest, PopupMenuKeepsItsItemsAndCheckBoxesVisibleUnderADarkTheme) {
    ZETUhr clock(s.state, s.clock, books, probe, messages);
    clock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
    QMenu* popup = clock.popup();
    QAction* stayOnTop = popup->findChild<QAction*>(QStringLiteral("StayOnTop"));
    ASSERT_NE(stayOnTop, nullptr);
    ASSERT_TRUE(stayOnTop->isCheckable());
    // The item has to start unchecked: a tick would add contrast of its own and hide a box that
    // cannot be seen.
    ASSERT_FALSE(stayOnTop->isChecked());
    // popup() returns at once, where exec() would hold the test until the menu closes.
    popup->popup(clock.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QPalette& p = popup->palette();
        EXPECT_GE(ContrastRatio(p.color(g, QPalette::WindowText), p.color(g, QPalette::Window)), kLegibleContrast);
        EXPECT_GE(ContrastRatio(p.color(g, QPalette::Text), p.color(g, QPalette::Base)), kLegibleContrast);
    }
    const QImage picture = popup->grab().toImage();
    const QRect item = popup->actionGeometry(stayOnTop);
    const qreal ratio = picture.devicePixelRatio();
    // The picture is in device pixels and the item's geometry in logical ones. At a ratio of 2 the
    // point 10, 5 is read from pixel 20, 10.
    const auto at = [&](int x, int y) { return picture.pixelColor(QPoint(x, y) * ratio); };
    // The box sits in a square at the item's left, before its text; the menu's own colour is at the
    // item's right end, after its text.
    const QColor menu = at(item.right() - 2, item.center().y());
    // 1 is the contrast of a colour with itself, the lowest ratio there is.
    double strongest = 1;
    // Scans a square as wide as the item is high: an item 22 high at x = 0 gives columns 0 to 21.
    // The largest value counts, so the thin outline of the box is enough. bottom() still belongs
    // to the rectangle, hence the <= below.
    for (int x = item.left(); x < item.left() + item.height(); ++x) {
        for (int y = item.top(); y <= item.bottom(); ++y) {
            strongest = std::max(strongest, ContrastRatio(at(x, y), menu));
        }
    }
    // Non-text parts of a control need 3:1 against what is around them.
    EXPECT_GE(strongest, 3.0) << "the unchecked box on " << menu.name().toStdString();
    popup->close();
}

// The log viewer's Tab goes through its controls row by row, as they are placed.
TEST_F(DesktopConventionsTest, TabGoesThroughTheLogViewerRowByRow) {
    ZetLog w(s.state, s.clock, messages);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    w.activateWindow();
    // Tab moves the focus only within the active window, and focusWidget() would otherwise not
    // follow.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* list = w.findChild<QWidget*>(QStringLiteral("LogListe"));
    list->setFocus(Qt::TabFocusReason);
    QStringList order{list->objectName()};
    // Six presses lead from the list through the six controls after it, which makes seven names
    // with the starting one. Each key goes to the control that has the focus at that moment.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("LogListe"), QStringLiteral("cmdSummen"),
                                  QStringLiteral("txtVonDatum"), QStringLiteral("txtBisDatum"),
                                  QStringLiteral("cmdDrucken"), QStringLiteral("cmdRefresh"),
                                  QStringLiteral("cmdZurück")}));
}

// Escape leaves each non-modal window as its "Zurück" does, closing the help window with it.
TEST_F(DesktopConventionsTest, EscapeLeavesTheToolWindowsAsZurueckDoes) {
    // Generic in both parameters, because every window class has its own closeHelp signal and so
    // its own pointer type.
    const auto leaves = [](auto* w, auto closeHelp, const std::string& name) {
        // The window is a local object and is still examined after Escape has closed it, so it
        // must outlive the close.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy help(w, closeHelp);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << name;
        // Sent to the focused control, as a real key press would be, so that a control swallowing
        // Escape is noticed. Without a focused control the window gets the key.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : w,
                        Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << name;
        // Exactly one signal: none would leave the help open, and two would mean the way out ran
        // twice.
        EXPECT_EQ(help.count(), 1) << name;
    };
    ZetLog log(s.state, s.clock, messages);
    leaves(&log, &ZetLog::closeHelp, "ZetLog");
    ZETStand stand(s.clock);
    stand.ShowAccountStatus(s.state);
    leaves(&stand, &ZETStand::closeHelp, "ZETStand");
    ZetJahr year(s.state, s.clock);
    leaves(&year, &ZetJahr::closeHelp, "ZetJahr");
    ZetVerlauf period(s.state, s.clock);
    leaves(&period, &ZetVerlauf::closeHelp, "ZetVerlauf");
    ZetQuant estimate(s.state, access, s.clock);
    leaves(&estimate, &ZetQuant::closeHelp, "ZetQuant");
    ZETTarife tariffs(s.state, s.clock);
    leaves(&tariffs, &ZETTarife::closeHelp, "ZETTarife");
}

// A message opens over the middle of the window the user works in (the log viewer asking
// whether to print), not over the clock that owns the messages.
TEST_F(DesktopConventionsTest, MessagesOpenOverTheMiddleOfTheActiveWindow) {
    QWidget owner;
    // Small and far from the other window: its middle is near 69, 39, that of the active one near
    // 579, 489. A box centred over the wrong window cannot pass by chance.
    owner.setGeometry(10, 10, 120, 60);
    owner.show();
    QWidget active;
    active.setGeometry(400, 300, 360, 380);
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    QtUserMessages userMessages(&owner);
    QPoint boxCentre;
    QWidget* boxParent = nullptr;
    // Queued before show(), which blocks until the box is answered. The timer fires in the box's
    // own event loop, notes its place and parent, and clicks Cancel to let show() return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxCentre = box->frameGeometry().center();
        boxParent = box->parentWidget();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(userMessages.show("Quentaro.LOG drucken", "", MessageIcon::Question, MessageButtons::OkCancel),
              MessageResult::Cancel);
    EXPECT_EQ(boxParent, &active);
    // Halving an odd width or height can move a centre by one pixel on each axis, which adds up to
    // the 2 allowed here.
    EXPECT_LE((boxCentre - active.frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(DesktopConventionsTest, QtsOwnTextsAreGerman) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quentaro"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    // The button may carry a mnemonic, as in "&Abbrechen"; the ampersand is removed so that only
    // the word is compared.
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
}

}  // namespace
}  // namespace quentaro::ui
