#include "ui/records/account_window.hpp"

#include <QEvent>
#include <QFrame>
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

constexpr int kWidth = 5985;
constexpr int kHeight = 4335;
constexpr int kContentBottom = 3675 + 435;  // "Zurück"

void Place(QWidget* w, const quentaro::TwipsRect& r) {
    w->setGeometry(TwipsRect(r.left, r.top, r.width, r.height));
    w->setVisible(r.width > 0 && r.height > 0);
}

}  // namespace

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
          "Bezeichnung3", "BProzent", "AktEinst", "AktZetTarif"}) {
        c.get<QLabel>(name)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    c.widget("Ende")->setFont(SansFont(8.25));
    // The outline lies over the two filled parts, which never reach beyond it.
    auto* outline = new QFrame(c.widget("BGesamt"));
    outline->setFrameShape(QFrame::Box);
    outline->setLineWidth(1);
    outline->setGeometry(0, 0, c.widget("BGesamt")->width(), c.widget("BGesamt")->height());
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTextColor(c.widget("BProzent"), colors::kRed);
    c.widget("BProzent")->raise();
    connect(c.get<QPushButton>("Ende"), &QPushButton::clicked, this, [this] {
        hide();
        emit closeHelp();
    });
    CloseOnEscape(this, c.get<QPushButton>("Ende"));
}

void ZETStand::ShowAccountStatus(const ProgramState& state) {
    AccountStatus status;
    try {
        status = ComputeAccountStatus(state, m_clock.now(),
                                      state.session.RunningSeconds(m_clock.monotonicSeconds()));
    } catch (const FatalError& e) {
        QTimer::singleShot(0, this,
                           [this, e] { ReportFatal(this, isSignalConnected(FatalSignal<ZETStand>()), e); });
        return;
    }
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
    DrawBudgetBar();
    // What the bar measures, the share beside it and the projection, where the eye is on the budget.
    const QString tip = Q(BudgetBarTip(m_figures, state.settings.regional));
    for (const char* name : {"Bezeichnung3", "BGesamt", "BIst", "BTage", "BProzent"}) {
        c.widget(name)->setToolTip(tip);
    }
    show();
    raise();
    activateWindow();
}

void ZETStand::DrawBudgetBar() {
    if (m_state == nullptr) {
        return;
    }
    const BudgetBar bar = quentaro::DrawBudgetBar(m_figures, m_state->settings.regional);
    const ControlTable& c = m_controls;
    QWidget* bIst = c.widget("BIst");
    QWidget* bTage = c.widget("BTage");
    Place(bIst, bar.BIst);
    SetBackground(bIst, bar.BIstColor);
    Place(bTage, bar.BTage);
    SetBackground(bTage, bar.BTageColor);
    auto* percent = c.get<QLabel>("BProzent");
    percent->setText(Q(bar.BProzent));
    if (bar.BProzentRed) {
        SetTextColor(percent, colors::kRed);
    } else {
        QPalette p = percent->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        percent->setPalette(p);
    }
    c.widget("BGesamt")->raise();
    percent->raise();
}

bool ZETStand::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        DrawBudgetBar();
    } else if (event->type() == QEvent::Show && !m_centred) {
        m_centred = true;
        CentreOnScreen(this);
    }
    return QWidget::event(event);
}

}  // namespace quentaro::ui
