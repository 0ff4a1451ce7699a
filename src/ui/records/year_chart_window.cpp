// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/records/year_chart_window.hpp"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "core/clock.hpp"
#include "records/year_chart.hpp"
#include "settings/profile_file.hpp"
#include "state/program_state.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Shows the current month as a red bar and twelve months as cyan bars on a black base line, with a
// line of values above and a line of names below. The constructor builds the widgets in twips;
// LoadYearChart then gives them texts, geometry and visibility from a YearChart computed from the
// settings file. That loading runs once in the constructor and again with each paintEvent, so the
// helpers change a widget only where something differs. A FatalError stops further loading for the
// life of the window and is reported from the event loop.
constexpr int kWidth = 7335;
constexpr int kHeight = 5625;
constexpr int kContentBottom = 4935 + 435;  // "Zurück"

// Runs inside paintEvent: moving a bar there asks for another paint, so an unchanged rectangle is
// left alone and the repainting settles after one extra round. A bar without height is hidden.
void PlaceBar(QWidget* bar, const quentaro::TwipsRect& r) {
    const QRect rect = TwipsRect(r.left, r.top, r.width, r.height);
    if (bar->geometry() != rect) {
        bar->setGeometry(rect);
    }
    bar->setVisible(r.height > 0);
}

// An equal text falls through both branches, because a label is no group box; a widget of another
// kind is ignored.
void SetTextIfChanged(QWidget* w, const std::string& text) {
    const QString q = Q(text);
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->text() != q) {
        label->setText(q);
    } else if (auto* frame = qobject_cast<QGroupBox*>(w); frame != nullptr && frame->title() != q) {
        frame->setTitle(q);
    }
}

// The line of values and the line of month names stand each item over or under its bar. Their
// texts space the items with blanks, which lined up in the font the layout was drawn for; in
// today's fonts the blanks drift, so each item is drawn centred on its bar. The text stays the
// label's text.
class BarAlignedLabel final : public QLabel {
  public:
    BarAlignedLabel(const char* name, int leftTwips, int topTwips, QWidget* frame) : QLabel(frame) {
        setObjectName(QString::fromLatin1(name));
        setGeometry(TwipsRect(leftTwips, topTwips, 6000, 300));
        // The red bar of the current month, then the twelve month bars, in the frame's twips.
        m_centres.push_back(TwipsToPixels(345 + 330 / 2 - leftTwips));
        for (int i = 0; i < 12; ++i) {
            m_centres.push_back(TwipsToPixels(1185 + 420 * i + 225 / 2 - leftTwips));
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QStringList items = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // There are thirteen centres. A text with another number of items, for example a value
        // with a blank inside it, cannot be matched to the bars and is drawn as an ordinary label.
        if (items.size() != static_cast<qsizetype>(m_centres.size())) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics(font());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const int width = metrics.horizontalAdvance(items[i]);
            // Never before the label's own left edge: "Akt" is wider than its bar is far from it.
            const int left = std::max(0, m_centres[static_cast<size_t>(i)] - width / 2);
            // drawText takes the baseline, so the ascent puts the top of the letters at the top of
            // the label, as its AlignTop does in the ordinary drawing.
            painter.drawText(QPoint(left, metrics.ascent()), items[i]);
        }
    }

  private:
    std::vector<int> m_centres;
};

}  // namespace

ZetJahr::ZetJahr(const ProgramState& state, const Clock& clock, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clock(clock),
      m_controls(this, {
                           {"lblWerte", ControlKind::Frame, 360, 360, 6615, 4095,
                            QT_TR_NOOP("Monatsummen ZET & Telecom")},
                           {"AMBalken", ControlKind::Panel, 345, 990, 330, 2535, "", "lblWerte"},
                           {"BasisLinie", ControlKind::Panel, 345, 3510, 5880, 15, "", "lblWerte"},
                           {"Ende", ControlKind::Button, 2640, 4935, 1590, 435, QT_TR_NOOP("Zurück")},
                       }) {
    setObjectName(QStringLiteral("ZetJahr"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quentaro-Jahresübersicht"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    SetBackground(this, colors::kLightGray);
    setFont(SansFont(8.25, true));
    const ControlTable& c = m_controls;
    QWidget* frame = c.widget("lblWerte");
    frame->setFont(SansFont(8.25));
    c.widget("Ende")->setFont(SansFont(8.25));
    m_jWerte = new BarAlignedLabel("JWerte", 240, 360, frame);
    m_legende = new BarAlignedLabel("Legende", 450, 3615, frame);
    for (QLabel* label : {m_jWerte, m_legende}) {
        label->setFont(SansFont(8.25));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_amBalken = c.widget("AMBalken");
    SetBackground(m_amBalken, colors::kRed);
    SetBackground(c.widget("BasisLinie"), colors::kBlack);
    for (int i = 0; i < 12; ++i) {
        auto* bar = new QWidget(frame);
        bar->setObjectName(QStringLiteral("MBalken%1").arg(i));
        // The bars end at 1305 + 2220 = 3525, the lower edge of the base line. This is only a
        // starting geometry; the loading below replaces it before the window is shown.
        bar->setGeometry(TwipsRect(1185 + 420 * i, 1305, 225, 2220));
        SetBackground(bar, colors::kCyan);
        m_mBalken[static_cast<size_t>(i)] = bar;
    }
    // The month bars were created after the base line and would cover it where they overlap,
    // between 3510 and 3525 twips.
    c.widget("BasisLinie")->raise();
    connect(c.get<QPushButton>("Ende"), &QPushButton::clicked, this, [this] {
        emit closeHelp();
        close();
    });
    CloseOnEscape(this, c.get<QPushButton>("Ende"));
    LoadYearChart();
}

// Fills a local chart completely before touching a widget, so a failure leaves the earlier picture
// standing.
void ZetJahr::LoadYearChart() {
    if (m_failed) {
        return;
    }
    YearChart chart;
    try {
        const ProfileFile ini(m_state.settings.IniFile);
        chart = quentaro::LoadYearChart(ini, m_state.CurrentMonthTotal, m_clock.now(),
                                        m_state.settings.ServiceLabel, m_state.settings.regional,
                                        m_state.settings.BillingDay);
    } catch (const FatalError& e) {
        m_failed = true;
        // The constructor also comes through here, before its caller can have connected
        // fatalError. Waiting for the event loop lets the connection be tested when it can exist,
        // and keeps the report out of a running paintEvent. The error is captured by value because
        // it outlives the catch block.
        QTimer::singleShot(0, this,
                           [this, e] { ReportFatal(this, isSignalConnected(FatalSignal<ZetJahr>()), e); });
        return;
    }
    const ControlTable& c = m_controls;
    SetTextIfChanged(c.widget("lblWerte"), chart.caption);
    SetTextIfChanged(m_jWerte, chart.JWerte);
    SetTextIfChanged(m_legende, chart.Legende);
    PlaceBar(m_amBalken, chart.AMBalken);
    for (size_t i = 0; i < m_mBalken.size(); ++i) {
        PlaceBar(m_mBalken[i], chart.MBalken[i]);
    }
}

void ZetJahr::paintEvent(QPaintEvent* event) {
    // Every drawing reads the month values anew, so changes of the settings file show at once.
    LoadYearChart();
    QWidget::paintEvent(event);
}

// The window is centred again after a change of size; a minimized or maximized one keeps the place
// the window manager gave it.
void ZetJahr::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!isMinimized() && !isMaximized()) {
        CentreOnScreen(this);
    }
}

}  // namespace quentaro::ui
