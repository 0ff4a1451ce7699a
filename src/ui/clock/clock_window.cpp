// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/clock_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QWindowStateChangeEvent>

#include "ui/clock/panel_icon.hpp"
#include "ui/clock/session_end_dialog.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/records/account_window.hpp"
#include "ui/records/period_chart_window.hpp"

namespace quentaro::ui {

namespace {

using K = ControlKind;

// These measures are in twips, like the coordinates of the control table in the constructor, and
// must not be mixed with pixels.
constexpr int kOuterWidth = 2520;
constexpr int kOuterHeight = 1035;
// The two figures repeat the top and height given to SUhr in the control table; moving or resizing
// that label means changing them here as well.
constexpr int kLowestControl = 700 + 330;  // the bottom of SUhr

// Renders the dial at the screen's real resolution. The pixmap is made in device pixels and then
// told its ratio, so the painter still counts in logical units: a size of 36 by 36 at ratio 2
// makes 72 by 72 pixels, and the picture is drawn into 0 to 36. The ratio has to be set before the
// painter opens. The fill is needed because a new pixmap holds undefined content.
QPixmap ClockPicture(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(ToQColor(colors::kLightGray));
    QSvgRenderer svg(QStringLiteral(":/quentaro/icons/clock.svg"));
    QPainter painter(&pixmap);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Turns Qt's flags into the number kept in the placement: 0 normal, 1 minimized, 2 maximized. Qt
// can set both flags at once, so the minimized test comes first: a maximized window that is then
// minimized gives 1, not 2.
int16_t WindowStateOf(Qt::WindowStates s) {
    if (s.testFlag(Qt::WindowMinimized)) {
        return 1;
    }
    return s.testFlag(Qt::WindowMaximized) ? 2 : 0;
}

}  // namespace

// The logic gets this window as its host while the controls, timers and menu do not exist yet, so
// its constructor must not call back into the host. The body then builds the parts that render()
// reads and renders last.
ZETUhr::ZETUhr(ProgramState& state, const Clock& clock, SessionBooks& books, OnlineProbe& probe,
               UserMessages& messages, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clock(clock),
      m_messages(messages),
      m_logic(state, clock, books, probe, *this),
      m_controls(this, {
                           {"AnAus", K::BorderLabel, 135, 120, 540, 540},
                           {"lblINIKennung", K::Label, 135, 432, 540, 181, "ZET"},
                           {"SUhr", K::ColourLabel, 50, 700, 750, 330, QT_TR_NOOP("AUS")},
                           {"LZeit", K::ColourLabel, 900, 75, 1480, 495, "LZeit"},
                           {"FTag", K::Label, 900, 650, 195, 250, "S"},
                           {"TZone", K::ComboBox, 1080, 630, 1310, 315},
                           // Over the zone while the limit's countdown runs.
                           {"cmdHalten", K::Button, 900, 630, 1490, 315, QT_TR_NOOP("Verbindung halten")},
                       }) {
    setObjectName(QStringLiteral("ZETUhr"));
    // CustomizeWindowHint switches off the default title bar buttons, so the wanted ones are named
    // one by one; maximize is left out because the size is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint |
                   (state.StayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    setWindowIcon(QIcon(QStringLiteral(":/quentaro/icons/quentaro.svg")));
    setFont(SansFont(8.25));
    SetBackground(this, colors::kLightGray);
    setFixedSize(ClientSizeCovering(kOuterWidth, kOuterHeight, kLowestControl, 45));

    // The cyan frame of the automatic modes lies around the clock picture, beneath it.
    auto* comMode = new QFrame(this);
    comMode->setObjectName(QStringLiteral("ComMode"));
    comMode->setGeometry(TwipsRect(100, 90, 600, 600));
    comMode->setStyleSheet(
        QStringLiteral("QFrame#ComMode { border: 3px solid rgb(0,255,255); background: transparent; }"));
    comMode->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child made later lies above its siblings, and the controls were made before the body
    // began. Without this the frame would lie over the clock picture.
    comMode->lower();
    m_comMode = comMode;

    auto* anAus = m_controls.get<QLabel>("AnAus");
    // The contents rectangle leaves out the label's border, so the picture fits inside it without
    // being cut.
    anAus->setPixmap(ClockPicture(anAus->contentsRect().size(), devicePixelRatioF()));
    anAus->setAlignment(Qt::AlignCenter);
    anAus->setCursor(Qt::PointingHandCursor);
    // The clock takes the focus: Space starts and stops a session as a click does, Enter and
    // the menu keys open the popup.
    anAus->setFocusPolicy(Qt::StrongFocus);
    anAus->setAccessibleName(tr("Uhr"));
    anAus->setAccessibleDescription(
        tr("Leertaste: Zeitzählung starten oder beenden; Eingabe oder Menütaste: Funktionen"));
    // The label sits on the lower half of the dial, which the hands leave free.
    auto* label = m_controls.get<QLabel>("lblINIKennung");
    label->setFont(SansFont(8.25, true));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    auto* sUhr = m_controls.get<QLabel>("SUhr");
    sUhr->setFont(SansFont(9.75, true));
    sUhr->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* lZeit = m_controls.get<QLabel>("LZeit");
    lZeit->setAlignment(Qt::AlignCenter);
    lZeit->setWordWrap(true);
    // The border stays black while the text takes the colours of the delays.
    lZeit->setStyleSheet(QStringLiteral("QLabel#LZeit { border: 1px solid black; }"));
    SetBackground(lZeit, colors::kLightGray);
    auto* fTag = m_controls.get<QLabel>("FTag");
    fTag->setFont(SansFont(9.75, true));
    SetTextColor(fTag, colors::kBlue);
    auto* tZone = m_controls.get<QComboBox>("TZone");
    tZone->setAccessibleName(tr("Tarifzone"));
    tZone->setFont(SansFont(8.25, true));
    SetBackground(tZone, colors::kLightGray);
    // The list is filled and the saved zone chosen before the signal is connected. The first item
    // added to an empty box already changes its index from -1 to 0, which would otherwise reach
    // SelectZone() and replace the saved zone.
    for (const std::string& zone : state.zoneList) {
        tZone->addItem(Q(zone));
    }
    tZone->setCurrentIndex(state.session.TarifZone);
    connect(tZone, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is chosen, which is no zone the logic could take.
        if (index >= 0) {
            m_logic.SelectZone(index);
        }
    });
    for (QWidget* w :
         {static_cast<QWidget*>(anAus), static_cast<QWidget*>(label), static_cast<QWidget*>(lZeit)}) {
        // Plain labels have no click signal, so the window watches their events in eventFilter().
        // SUhr and FTag are not watched and do nothing on a click.
        w->installEventFilter(this);
    }
    setTabOrder(anAus, tZone);
    auto* halten = m_controls.get<QPushButton>("cmdHalten");
    halten->hide();
    connect(halten, &QPushButton::clicked, this, &ZETUhr::holdLink);

    // This timer and m_comTimer are not started here: render() starts and stops them to match
    // StopUhrEnabled and ComTimerEnabled in the state.
    m_stopUhr = new QTimer(this);
    m_stopUhr->setInterval(1000);
    connect(m_stopUhr, &QTimer::timeout, this, &ZETUhr::onStopUhrTick);
    m_comTimer = new QTimer(this);
    m_comTimer->setInterval(1000);
    connect(m_comTimer, &QTimer::timeout, this, &ZETUhr::onComTimerTick);
    // The clock's second also watches for the billing period's end and for a new day while no
    // other tick runs (the manual mode between sessions): comparisons of dates, the close and the
    // day's classification only when due.
    m_periodShown = state.session.AccountPeriodAt;
    m_periodWatch = new QTimer(this);
    m_periodWatch->setInterval(1000);
    connect(m_periodWatch, &QTimer::timeout, this, &ZETUhr::onPeriodTick);
    m_periodWatch->start();

    // The order matters: the panel icon is given the popup, and render() sets the check marks of
    // two of its actions. This first rendering finds m_shown empty and so sets the whole look.
    buildPopup();
    createPanelIcon();
    render();
}

// The timers are child objects, which the QWidget base deletes only after this class's own members
// are gone. They are stopped while the logic they call still exists.
ZETUhr::~ZETUhr() {
    m_stopUhr->stop();
    m_comTimer->stop();
    m_periodWatch->stop();
}

void ZETUhr::showAtSavedPlace() {
    move(VisiblePlace(QPoint(TwipsToPixels(m_state.placement.left), TwipsToPixels(m_state.placement.top)),
                      frameGeometry().size().expandedTo(size())));
    // Only the minimized state is restored. A saved 2, like a 0, opens the window at its normal
    // size.
    if (m_state.placement.windowState == 1) {
        showMinimized();
    } else {
        show();
    }
}

// The way from an event into the logic: the step changes the state, then the window is rendered
// from it. A step may open a dialog with its own event loop, as runSessionEnd() does, so a timer
// can enter here again before the first step has returned.
void ZETUhr::run(const std::function<void()>& step) {
    try {
        step();
    } catch (const FatalError& e) {
        // The timers stop first, so that no tick enters the logic while the session is booked and
        // the error is reported.
        m_stopUhr->stop();
        m_comTimer->stop();
        m_periodWatch->stop();
        m_logic.BookBeforeFatalEnd();
        EndProgramWithFatal(e);
    }
    // The step may have called quit(). Rendering after that would start the timers again wherever
    // the state still enables them.
    if (!m_quitting) {
        render();
        if (auto* verlauf = qobject_cast<ZetVerlauf*>(m_verlauf.data())) {
            verlauf->followSaves();
        }
    }
}

void ZETUhr::render() {
    // Each tick renders; only what changed since the last rendering is set, since setting a
    // palette, a font or a title costs a relayout and repaint even when it is the same.
    const ClockLook& look = m_state.look;
    const ClockLook* shown = m_shown ? &*m_shown : nullptr;
    // Compares one member of the look, named by a member pointer, with its last rendered value.
    // Before the first rendering there is no such value and the member counts as changed.
    const auto changed = [&look, shown](auto member) {
        return shown == nullptr || look.*member != shown->*member;
    };
    if (changed(&ClockLook::windowCaption)) {
        setWindowTitle(Q(look.windowCaption));
    }
    if (changed(&ClockLook::sessionState)) {
        auto* sUhr = m_controls.get<QLabel>("SUhr");
        sUhr->setText(Q(std::string(SessionCaption(look.sessionState))));
        SetTextColor(sUhr, SessionColour(look.sessionState));
    }
    if (changed(&ClockLook::LZeitText) || changed(&ClockLook::LZeitColor) || changed(&ClockLook::LZeitLarge)) {
        auto* lZeit = m_controls.get<QLabel>("LZeit");
        if (changed(&ClockLook::LZeitText)) {
            lZeit->setText(Q(look.LZeitText));
        }
        if (changed(&ClockLook::LZeitColor)) {
            SetTextColor(lZeit, look.LZeitColor);
        }
        if (changed(&ClockLook::LZeitLarge)) {
            lZeit->setFont(look.LZeitLarge ? SansFont(13.5, true) : font());
        }
    }
    if (changed(&ClockLook::ComModeVisible)) {
        m_comMode->setVisible(look.ComModeVisible);
    }
    if (changed(&ClockLook::FTagVisible)) {
        m_controls.widget("FTag")->setVisible(look.FTagVisible);
    }
    if (changed(&ClockLook::ServiceLabelCaption)) {
        auto* label = m_controls.get<QLabel>("lblINIKennung");
        label->setText(Q(look.ServiceLabelCaption));
        // Without a label there is nothing to click; the picture beneath takes the click.
        label->setVisible(!look.ServiceLabelCaption.empty());
    }
    // The pointer shown looks into m_shown, so this copy has to wait for the last comparison; made
    // earlier, both sides would be equal and nothing would be set.
    m_shown = look;
    // Starting a running timer begins its second anew. Without the comparison, steps that come
    // faster than once a second would keep pushing the tick away.
    if (m_state.StopUhrEnabled != m_stopUhr->isActive()) {
        m_state.StopUhrEnabled ? m_stopUhr->start() : m_stopUhr->stop();
    }
    if (m_state.ComTimerEnabled != m_comTimer->isActive()) {
        m_state.ComTimerEnabled ? m_comTimer->start() : m_comTimer->stop();
    }
    // A click toggles the check mark by itself; this puts it back to what the logic decided.
    // setChecked() does not emit triggered, so the logic is not called again.
    m_stayOnTop->setChecked(m_state.StayOnTop);
    m_syncroEnd->setChecked(m_state.SyncroEnd);
    if (m_state.session.AccountPeriodAt != m_periodShown) {
        m_periodShown = m_state.session.AccountPeriodAt;
        showNewPeriod();
    }
    updateTips();
    checkLimit();
}

void ZETUhr::endOnQuitRequest() {
    run([this] { m_logic.QuitRequested(); });
}

void ZETUhr::saveOnSessionManagerLoss() {
    run([this] { m_logic.SaveRunningSession(); });
}

void ZETUhr::onStopUhrTick() {
    run([this] { m_logic.StopUhrTick(); });
}

void ZETUhr::onComTimerTick() {
    run([this] { m_logic.ComTimerTick(); });
}

void ZETUhr::onPeriodTick() {
    // The check stands outside run() so that a second with nothing due costs no rendering. If
    // either is due both are called, the period's close before the day's classification.
    if (!m_quitting && (m_logic.periodCloseDue() || m_logic.dayChangeDue())) {
        run([this] {
            m_logic.ClosePeriodIfDue();
            m_logic.ClassifyDayIfDue();
        });
    }
}

// Returning true keeps the event from the label, false lets the label have it. A focus change only
// alters the border and then goes on to the label.
bool ZETUhr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.widget("AnAus")) {
        if (event->type() == QEvent::KeyPress) {
            return clockKey(*static_cast<QKeyEvent*>(event));
        }
        // A picture shows no focus of its own: a thicker border says where the keys go.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            static_cast<QLabel*>(watched)->setLineWidth(event->type() == QEvent::FocusIn ? 2 : 1);
        }
    }
    if (event->type() != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* w = static_cast<QWidget*>(watched);
    // The position is relative to the label, so a click counts only if the left button is released
    // over it; dragging off the label before releasing cancels the click.
    if (mouse->button() != Qt::LeftButton || !w->rect().contains(mouse->position().toPoint())) {
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_controls.widget("LZeit")) {
        showPopup(mouse->globalPosition().toPoint());
    } else {
        // Both the picture and the service label on it come here, so a click on the text works
        // like one on the clock.
        run([this] { m_logic.ClickClock(); });
    }
    return true;
}

void ZETUhr::showPopup(const QPoint& globalPos) {
    // popup() returns at once, unlike exec(); the chosen item arrives later through its triggered
    // signal.
    m_popup->popup(globalPos);
}

void ZETUhr::showPopupAtClock() {
    const QWidget* clock = m_controls.widget("AnAus");
    showPopup(clock->mapToGlobal(clock->rect().center()));
}

// Enter on the number pad carries KeypadModifier, which is masked out so that both Enter keys
// work, while Ctrl+Enter is refused. F10 needs Shift and no other modifier.
bool ZETUhr::clockKey(const QKeyEvent& key) {
    const bool menuKey = key.key() == Qt::Key_Menu ||
                         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier) ||
                         ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
                          (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    if (menuKey) {
        showPopupAtClock();
        return true;
    }
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier) {
        // A held key repeats its press; acting on the repeats would start and stop sessions in
        // turn. They are still swallowed, since the key belongs to the clock.
        if (!key.isAutoRepeat()) {
            run([this] { m_logic.ClickClock(); });
        }
        return true;
    }
    return false;
}

void ZETUhr::contextMenuEvent(QContextMenuEvent* event) {
    // The menu key anywhere in the window opens the popup at the clock, as on the clock itself.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        showPopupAtClock();
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

void ZETUhr::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Changes of title, font and palette arrive here too, some of them from render() itself, and
    // must not run a step. The placement is updated first, so the logic already sees the new state
    // in Resize().
    if (event->type() == QEvent::WindowStateChange) {
        m_state.placement.windowState = WindowStateOf(windowState());
        run([this] { m_logic.Resize(); });
    }
}

void ZETUhr::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_state.placement.windowState = WindowStateOf(windowState());
    run([this] { m_logic.Resize(); });
}

void ZETUhr::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only a visible window in its normal state updates the saved place, so the position of a
    // minimized or maximized window never replaces it. The frame's corner is stored because move()
    // places a window by its frame.
    if (m_state.placement.windowState == 0 && isVisible()) {
        m_state.placement.left = PixelsToTwips(frameGeometry().x());
        m_state.placement.top = PixelsToTwips(frameGeometry().y());
    }
}

void ZETUhr::closeEvent(QCloseEvent* event) {
    // After quit() the end is already decided, so a late close is accepted without asking the
    // logic again.
    if (m_quitting) {
        event->accept();
        return;
    }
    // Stays false when the logic refuses the close, and the window then remains open.
    bool ended = false;
    run([this, &ended] { ended = m_logic.Close(); });
    if (ended) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The logic calls this in the middle of a step, and run() renders only after the step returns,
// which is after the dialog has closed. Hence the direct call of render().
std::optional<SessionEndResult> ZETUhr::runSessionEnd(const SessionEndView& view) {
    // The session stopped just before: the clock shows it, and its timer stops, while the
    // summary is open.
    render();
    ZETEnde dialog(
        view, m_state.settings.regional, [this] { m_help.CloseHelp(); }, this);
    OfferHelp(&dialog, m_help);
    dialog.exec();
    return dialog.outcome();
}

void ZETUhr::quit() {
    // Set before anything is hidden, because the handlers that hiding may set off test it.
    m_quitting = true;
    m_stopUhr->stop();
    m_comTimer->stop();
    m_periodWatch->stop();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this) {
            // Hiding sends no close event, so no window can refuse or ask a question during the
            // end.
            w->hide();
        }
    }
    hide();
    if (m_panel != nullptr) {
        m_panel->trayIcon()->hide();
    }
    // This only tells the event loop to leave; control still returns through the logic to run(),
    // which then skips its rendering.
    QCoreApplication::exit(0);
}

int ZETUhr::zoneIndex() const {
    return m_controls.get<QComboBox>("TZone")->currentIndex();
}

void ZETUhr::setZoneIndex(int index) {
    // A different index emits currentIndexChanged and so reaches SelectZone() as a choice by the
    // user does; the same index does nothing.
    m_controls.get<QComboBox>("TZone")->setCurrentIndex(index);
}

int ZETUhr::leftTwips() const {
    return PixelsToTwips(frameGeometry().x());
}

int ZETUhr::topTwips() const {
    return PixelsToTwips(frameGeometry().y());
}

int ZETUhr::widthTwips() const {
    return OuterSizeTwips(this).width();
}

int ZETUhr::heightTwips() const {
    return OuterSizeTwips(this).height();
}

void ZETUhr::moveToTwips(int left, int top) {
    move(TwipsToPixels(left), TwipsToPixels(top));
    // The window manager may report the move later; the place asked for is the place to keep.
    if (m_state.placement.windowState == 0) {
        m_state.placement.left = left;
        m_state.placement.top = top;
    }
}

void ZETUhr::closeToolWindows() {
    // Only the window of menu item 4 is closed here. The pointer is a QPointer, which turns null
    // when the window is deleted, so the test also covers one that is already gone.
    if (m_quant != nullptr) {
        m_quant->close();
    }
}

}  // namespace quentaro::ui
