// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/records/account_window.hpp"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/clock.hpp"
#include "records/account_status.hpp"
#include "state/program_state.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Shows the account's figures in a fixed dialog, with a bar for the budget and a second one for
// the data volume where there is a plan. ShowAccountStatus and Refresh both go through Fill, which
// computes the status, writes the labels, moves the layout when the plan comes or goes, and has
// the bars drawn. Fill keeps the figures and a pointer to the state, from which the bars are drawn
// again when the window is activated. The ProgramState must therefore outlive the window's use of
// it.
constexpr int kWidth = 5985;
constexpr int kHeight = 4335;
// The lower edge of the button "Ende", 4110; it must follow that button's row in the control
// table.
constexpr int kContentBottom = 3675 + 435;  // "Zurück"
// The volume bar's row below the budget bar, where there is a data plan: the frames and the
// button below it move down by as much.
constexpr int kVolumeRow = 375;
// The same rectangle as the VGesamt row of the control table (1620 + 375 = 1995); change both
// together, or the filled parts no longer fit their outline.
constexpr quentaro::TwipsRect kVGesamt{1935, 1620 + kVolumeRow, 2640, 330};

// A part without width or height is hidden, so an empty share of a bar leaves nothing on the
// screen.
void Place(QWidget* w, const quentaro::TwipsRect& r) {
    w->setGeometry(TwipsRect(r.left, r.top, r.width, r.height));
    w->setVisible(r.width > 0 && r.height > 0);
}

}  // namespace

// Each row gives name, kind, left, top, width, height, caption and, for a control inside a frame,
// the frame's name; the position then counts from that frame. The names are the keys by which the
// rest of the code finds the controls, so a renamed row needs its strings changed everywhere.
ZETStand::ZETStand(const Clock& clock, QWidget* parent)
    : QWidget(parent),
      m_clock(clock),
      m_controls(this, {
                           {"Frame1", ControlKind::Frame, 240, 240, 5415, 2175, QT_TR_NOOP("Kontowerte")},
                           {"lblWerte", ControlKind::Label, 1935, 360, 3375, 330, "", "Frame1"},
                           {"Bezeichnung2_0", ControlKind::Label, 240, 675, 1605, 330,
                            QT_TR_NOOP("Laufender Monat"), "Frame1"},
                           {"WerteLM", ControlKind::Label, 1935, 675, 3165, 300, "", "Frame1"},
                           {"Bezeichnung2_1", ControlKind::Label, 240, 990, 1605, 330,
                            QT_TR_NOOP("Aktuelle Sitzung"), "Frame1"},
                           {"WerteAkt", ControlKind::Label, 1935, 990, 3165, 300, "", "Frame1"},
                           {"OnlineMode", ControlKind::Label, 255, 1305, 1605, 330,
                            QT_TR_NOOP("Letztes Online"), "Frame1"},
                           {"WerteLast", ControlKind::Label, 1935, 1305, 3165, 300, "", "Frame1"},
                           {"Bezeichnung3", ControlKind::Label, 255, 1620, 1605, 330,
                            QT_TR_NOOP("Monats-Budget"), "Frame1"},
                           {"BTage", ControlKind::Panel, 1935, 1620, 645, 330, "", "Frame1"},
                           {"BIst", ControlKind::Panel, 2670, 1620, 645, 330, "", "Frame1"},
                           {"BGesamt", ControlKind::Panel, 1935, 1620, 2640, 330, "", "Frame1"},
                           {"BProzent", ControlKind::ColourLabel, 4665, 1620, 540, 225, "", "Frame1"},
                           {"Bezeichnung4", ControlKind::Label, 255, 1995, 1605, 330, QT_TR_NOOP("Volumen"),
                            "Frame1"},
                           {"VTage", ControlKind::Panel, 1935, 1995, 645, 330, "", "Frame1"},
                           {"VIst", ControlKind::Panel, 2670, 1995, 645, 330, "", "Frame1"},
                           {"VGesamt", ControlKind::Panel, 1935, 1995, 2640, 330, "", "Frame1"},
                           {"VProzent", ControlKind::ColourLabel, 4665, 1995, 540, 225, "", "Frame1"},
                           {"Frame2", ControlKind::Frame, 240, 2520, 5415, 975,
                            QT_TR_NOOP("Aktuelle Einstellungen")},
                           {"AktEinst", ControlKind::Label, 240, 240, 5055, 270, "", "Frame2"},
                           {"AktZetTarif", ControlKind::Label, 240, 555, 5055, 270, "", "Frame2"},
                           {"Ende", ControlKind::Button, 2100, 3675, 1485, 435, QT_TR_NOOP("Zurück")},
                       }) {
    setObjectName(QStringLiteral("ZETStand"));
    setWindowTitle(tr("Quentaro-Kontostand"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    SetBackground(this, colors::kLightGray);
    setFont(SansFont(8.25, true));
    const ControlTable& c = m_controls;
    c.widget("lblWerte")->setFont(SansFont(8.25));
    for (const char* name : {"WerteLM", "WerteAkt", "WerteLast", "AktEinst", "AktZetTarif"}) {
        c.widget(name)->setFont(SansFont(9.75));
    }
    for (const char* name :
         {"lblWerte", "Bezeichnung2_0", "WerteLM", "Bezeichnung2_1", "WerteAkt", "OnlineMode", "WerteLast",
          "Bezeichnung3", "BProzent", "Bezeichnung4", "VProzent", "AktEinst", "AktZetTarif"}) {
        c.get<QLabel>(name)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    c.widget("Ende")->setFont(SansFont(8.25));
    // The outline lies over the two filled parts, which never reach beyond it.
    auto* outline = new QFrame(c.widget("BGesamt"));
    outline->setFrameShape(QFrame::Box);
    outline->setLineWidth(1);
    outline->setGeometry(0, 0, c.widget("BGesamt")->width(), c.widget("BGesamt")->height());
    // The pointer passes through the outline to the panel below, which carries the tooltip set in
    // Fill.
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* volumeOutline = new QFrame(c.widget("VGesamt"));
    volumeOutline->setFrameShape(QFrame::Box);
    volumeOutline->setLineWidth(1);
    volumeOutline->setGeometry(0, 0, c.widget("VGesamt")->width(), c.widget("VGesamt")->height());
    volumeOutline->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTextColor(c.widget("BProzent"), colors::kRed);
    c.widget("BProzent")->raise();
    // The window starts in the layout without a data plan. Fill calls LayOutVolumeRow only on a
    // change, so m_withVolume has to start as false to match.
    for (const char* name : {"Bezeichnung4", "VTage", "VIst", "VGesamt", "VProzent"}) {
        c.widget(name)->setVisible(false);
    }
    connect(c.get<QPushButton>("Ende"), &QPushButton::clicked, this, [this] {
        // The window is only hidden, and ShowAccountStatus can bring it back.
        hide();
        emit closeHelp();
    });
    CloseOnEscape(this, c.get<QPushButton>("Ende"));
}

// Fills before showing, so that old figures are never seen; when the computation fails, the window
// is not brought up.
void ZETStand::ShowAccountStatus(const ProgramState& state) {
    if (!Fill(state)) {
        return;
    }
    show();
    raise();
    activateWindow();
}

void ZETStand::Refresh(const ProgramState& state) {
    // A hidden window needs no figures, as ShowAccountStatus computes them anew.
    if (isVisible()) {
        (void)Fill(state);
    }
}

bool ZETStand::Fill(const ProgramState& state) {
    AccountStatus status;
    try {
        // The date comes from the wall clock, but the running session's length from the monotonic
        // one, which does not jump when the time is set.
        status = ComputeAccountStatus(state, m_clock.now(),
                                      state.session.RunningSeconds(m_clock.monotonicSeconds()));
    } catch (const FatalError& e) {
        // Reported from the event loop, after Fill and its caller have returned. The error is
        // captured by copy, and with this as context the call is dropped if the window is gone by
        // then. The labels and m_state keep their earlier values.
        QTimer::singleShot(0, this,
                           [this, e] { ReportFatal(this, isSignalConnected(FatalSignal<ZETStand>()), e); });
        return false;
    }
    // Only the address is kept, while the figures are copied. A later redraw thus shows the
    // figures of this call, but reads the regional settings as they are then.
    m_state = &state;
    m_figures = status.figures;
    const ControlTable& c = m_controls;
    c.get<QLabel>("WerteLM")->setText(Q(status.WerteLM));
    c.get<QLabel>("WerteAkt")->setText(Q(status.WerteAkt));
    c.get<QLabel>("OnlineMode")->setText(Q(status.OnlineMode));
    c.get<QLabel>("WerteLast")->setText(Q(status.WerteLast));
    c.get<QLabel>("AktEinst")->setText(Q(status.AktEinst));
    c.get<QLabel>("AktZetTarif")->setText(Q(status.AktZetTarif));
    c.get<QLabel>("lblWerte")->setText(Q(status.lblWerte));
    const bool month = m_figures.period.isCalendarMonth();
    c.get<QLabel>("Bezeichnung2_0")->setText(month ? tr("Laufender Monat") : tr("Zeitraum"));
    c.get<QLabel>("Bezeichnung3")->setText(month ? tr("Monats-Budget") : tr("Budget"));
    const bool withVolume = m_figures.includedBytes > 0;
    // Comes before DrawBudgetBar, which reads m_withVolume to decide whether the second bar is
    // drawn.
    if (withVolume != m_withVolume) {
        LayOutVolumeRow(withVolume);
    }
    // The period's dates where they are not those of a calendar month or a plan counts by them.
    c.get<QGroupBox>("Frame1")->setTitle(
        month && !withVolume ? tr("Kontowerte")
                             : tr("Kontowerte %1").arg(Q(PeriodDates(m_figures.period, state.settings.regional))));
    DrawBudgetBar();
    // What the bar measures, the share beside it and the projection, where the eye is on the budget.
    const QString tip = Q(BudgetBarTip(m_figures, state.settings.regional));
    for (const char* name : {"Bezeichnung3", "BGesamt", "BIst", "BTage", "BProzent"}) {
        c.widget(name)->setToolTip(tip);
    }
    const QString volumeTip = Q(VolumeBarTip(m_figures, state.settings.regional));
    for (const char* name : {"Bezeichnung4", "VGesamt", "VIst", "VTage", "VProzent"}) {
        c.widget(name)->setToolTip(volumeTip);
    }
    return true;
}

void ZETStand::DrawBudgetBar() {
    // The window can be activated before the first Fill, when there is nothing to draw.
    if (m_state == nullptr) {
        return;
    }
    // The qualified name calls the free function that works out the bar; without it, this method's
    // own name would be found.
    DrawBar(quentaro::DrawBudgetBar(m_figures), "BIst", "BTage", "BGesamt", "BProzent");
    if (m_withVolume) {
        DrawBar(quentaro::DrawVolumeBar(m_figures, m_state->settings.regional, kVGesamt), "VIst", "VTage",
                "VGesamt", "VProzent");
    }
}

// Puts one computed bar on its four controls, given by name, so that budget and volume share the
// code. Place also decides whether the two filled parts are visible.
void ZETStand::DrawBar(const BudgetBar& bar, const char* ist, const char* tage, const char* whole,
                       const char* figure) {
    const ControlTable& c = m_controls;
    QWidget* bIst = c.widget(ist);
    QWidget* bTage = c.widget(tage);
    Place(bIst, bar.BIst);
    SetBackground(bIst, bar.BIstColor);
    Place(bTage, bar.BTage);
    SetBackground(bTage, bar.BTageColor);
    auto* percent = c.get<QLabel>(figure);
    percent->setText(Q(bar.BProzent));
    if (bar.BProzentRed) {
        SetTextColor(percent, colors::kRed);
    } else {
        // Takes back a red left from an earlier drawing, by giving the label the window's own text
        // colour.
        QPalette p = percent->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        percent->setPalette(p);
    }
    // The order of stacking: the panel with the outline above the filled parts, then the figure
    // above the panel.
    c.widget(whole)->raise();
    percent->raise();
}

// Moves everything below the budget bar by one row. With a plan, Frame1 grows from 2175 to 2550,
// Frame2 goes from 2520 to 2895, the button from 3675 to 4050, and the window's height from 4335
// to 4710. The base numbers repeat the control table and must stay equal to it.
void ZETStand::LayOutVolumeRow(bool withVolume) {
    m_withVolume = withVolume;
    const int shift = withVolume ? kVolumeRow : 0;
    const ControlTable& c = m_controls;
    c.widget("Frame1")->setGeometry(TwipsRect(240, 240, 5415, 2175 + shift));
    c.widget("Frame2")->setGeometry(TwipsRect(240, 2520 + shift, 5415, 975));
    c.widget("Ende")->setGeometry(TwipsRect(2100, 3675 + shift, 1485, 435));
    MakeFixedDialog(this, kWidth, kHeight + shift, kContentBottom + shift);
    // VIst and VTage are left out, because Place shows or hides them by their size when the bar is
    // drawn.
    for (const char* name : {"Bezeichnung4", "VGesamt", "VProzent"}) {
        c.widget(name)->setVisible(withVolume);
    }
    // Without a plan the volume bar is no longer drawn, so nothing else would hide its filled
    // parts.
    if (!withVolume) {
        c.widget("VIst")->setVisible(false);
        c.widget("VTage")->setVisible(false);
    }
}

bool ZETStand::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Draws from the kept figures and computes nothing anew.
        DrawBudgetBar();
    } else if (event->type() == QEvent::Show && !m_centred) {
        // Centred at the first showing only, so that a window the user has moved stays where it
        // was put.
        m_centred = true;
        CentreOnScreen(this);
    }
    // Both events still go on to QWidget, which does its own work with them.
    return QWidget::event(event);
}

}  // namespace quentaro::ui
