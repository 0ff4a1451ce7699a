// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/tariff_window.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include "core/clock.hpp"
#include "state/program_state.hpp"
#include "tools/day_options.hpp"
#include "tools/tariff_picture.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/tools/day_option_group.hpp"

namespace quentaro::ui {

namespace {

// Shows the tariff of one zone and day type as two pictures side by side, the bands of the day and
// their costs, and redraws them whenever an input changes. The constructor builds the controls,
// connects their signals to ZETTarife::DrawTariff, fills them while m_loading holds drawing back,
// and then draws once. Each draw collects the control values into a TariffPictureInput, has
// quentaro::DrawTariff compute one TariffPicture from it, and hands that to both boxes, which
// repaint from their own copy. A FatalError sets m_failed, which stays set for the life of the
// window.
constexpr int kWidth = 7875;
constexpr int kHeight = 5190;
// Top plus height of cmdEnde: 4560 + 435 = 4995 twips, which leaves 195 below the button within
// kHeight. It has to follow the button's row in the control table.
constexpr int kContentBottom = 4560 + 435;  // "Zurück"

}  // namespace

// A picture that keeps its drawing: the rows of the last DrawTariff, painted again whenever
// the window needs it. One shows the band rows, the other the costs.
class TariffPictureBox final : public QWidget {
  public:
    TariffPictureBox(bool costs, QWidget* parent) : QWidget(parent), m_costs(costs) {
        setAutoFillBackground(true);
        SetBackground(this, colors::kWhite);
    }
    // The box keeps a copy, so the caller's picture may be a local. update() only schedules the
    // painting, and several calls before the next paint event end in one repaint.
    void setPicture(const TariffPicture& picture) {
        m_picture = picture;
        update();
    }
    void clear() {
        m_picture = {};
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont textFont = m_costs ? font() : RowFont();
        p.setFont(textFont);
        p.setPen(Qt::black);
        // The hours column counts characters from 1, so column 1 would lie at x = 0. RowFont
        // measures with the same formula; if the two differ, its fit check tests a place where
        // nothing is drawn.
        const int hoursX = (kTariffHoursColumn - 1) * QFontMetrics(textFont).averageCharWidth();
        for (const TariffRow& row : m_picture.rows) {
            const int y = TwipsToPixels(row.top);
            if (m_costs) {
                // Costs use the same row.top as the bands. They line up across the window because
                // both boxes start at 240 twips and are equally high.
                DrawTextAt(p, TwipsToPixels(kTariffCostLeft), y, Q(row.costText));
                continue;
            }
            DrawTextAt(p, TwipsToPixels(kTariffNameLeft), y, Q(row.bandName));
            DrawTextAt(p, hoursX, y, Q(row.hoursText));
            // The bar is clipped at the picture's edge by the painter.
            p.fillRect(QRect(QPoint(TwipsToPixels(kTariffBarLeft), y),
                             QPoint(TwipsToPixels(kTariffBarLeft + row.barWidth) - 1,
                                    TwipsToPixels(row.top + row.barHeight) - 1)),
                       ToQColor(row.color));
            DrawTextAt(p, TwipsToPixels(kTariffSecondsLeft), y, Q(row.secondsText));
        }
    }

  private:
    // The window's font, made smaller where today's fonts are wider than the layout's: the band
    // names must end before the hours column, and the hours before the bars.
    QFont RowFont() const {
        QFont f = font();
        const int barLeft = TwipsToPixels(kTariffBarLeft);
        const int gap = TwipsToPixels(60);
        // Goes down in quarter points until every row fits. From 8.25 it tests 8.25, 8.0 and so on
        // to 6.25; 6.0 is returned untested, as the limit. With no rows the first size fits at
        // once.
        for (; f.pointSizeF() > kSmallestPoints; f.setPointSizeF(f.pointSizeF() - 0.25)) {
            const QFontMetrics metrics(f);
            // Computed anew for each size, because the column moves left as the characters get
            // narrower.
            const int hoursX = (kTariffHoursColumn - 1) * metrics.averageCharWidth();
            bool fits = true;
            for (const TariffRow& row : m_picture.rows) {
                fits = fits &&
                       TwipsToPixels(kTariffNameLeft) + metrics.horizontalAdvance(Q(row.bandName)) + gap <=
                           hoursX &&
                       hoursX + metrics.horizontalAdvance(Q(row.hoursText)) + gap <= barLeft;
            }
            if (fits) {
                break;
            }
        }
        return f;
    }
    static constexpr double kSmallestPoints = 6.0;

    static void DrawTextAt(QPainter& p, int x, int y, const QString& text) {
        // The rectangle is only a generous frame that does not limit the text; with AlignTop, y is
        // the top of the line and not its baseline.
        p.drawText(QRect(x, y, 10000, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    bool m_costs;
    TariffPicture m_picture;
};

// state and clock are kept as references and must outlive the window. Controls that name a frame
// are placed relative to that frame.
ZETTarife::ZETTarife(const ProgramState& state, const Clock& clock, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clock(clock),
      m_controls(
          this,
          {
              {"Label2", ControlKind::Label, 400, 50, 2055, 195, QT_TR_NOOP("Telefon-Tarif")},
              {"Label3", ControlKind::Label, 5825, 50, 1335, 255, QT_TR_NOOP("Kosten")},
              {"fraReduziert", ControlKind::Frame, 360, 3480, 1215, 1455, QT_TR_NOOP("Tage")},
              {"optReduziert0", ControlKind::Option, 120, 270, 975, 195, QT_TR_NOOP("Werktag"),
               "fraReduziert"},
              {"optReduziert1", ControlKind::Option, 120, 540, 975, 195, QT_TR_NOOP("Sa/So"), "fraReduziert"},
              {"optReduziert2", ControlKind::Option, 120, 800, 975, 195, QT_TR_NOOP("Feiertag"),
               "fraReduziert"},
              {"optReduziert3", ControlKind::Option, 120, 1050, 975, 195, QT_TR_NOOP("Spezial"),
               "fraReduziert"},
              {"fraKosten", ControlKind::Frame, 1680, 3480, 1695, 975, QT_TR_NOOP("Werte")},
              {"chkOnline", ControlKind::CheckBox, 240, 240, 1335, 195, QT_TR_NOOP("einschl. Online"),
               "fraKosten"},
              {"txtMinuten", ControlKind::TextBox, 240, 510, 495, 330, "", "fraKosten"},
              {"Label1", ControlKind::Label, 840, 555, 735, 200, QT_TR_NOOP("Minute(n)"), "fraKosten"},
              {"fraTarifDaten", ControlKind::Frame, 3480, 3480, 3975, 840, QT_TR_NOOP("Tarifdaten")},
              {"lblTelefonDaten", ControlKind::Label, 240, 240, 3550, 255, "TelefonDaten", "fraTarifDaten"},
              {"lblOnlineDaten", ControlKind::Label, 240, 480, 3550, 255, "OnlineDaten", "fraTarifDaten"},
              {"cboTzone", ControlKind::ComboBox, 1680, 4560, 1695, 315},
              {"cmdEnde", ControlKind::Button, 5160, 4560, 2295, 435, QT_TR_NOOP("Zurück")},
          }) {
    setObjectName(QStringLiteral("ZETTarife"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quentaro-Tarife und Kosten"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    setFont(SansFont(8.25));
    const ControlTable& c = m_controls;
    m_picTarife = new TariffPictureBox(false, this);
    m_picTarife->setObjectName(QStringLiteral("picTarife"));
    m_picTarife->setGeometry(TwipsRect(360, 240, 5175, 3135));
    m_picKosten = new TariffPictureBox(true, this);
    m_picKosten->setObjectName(QStringLiteral("picKosten"));
    m_picKosten->setGeometry(TwipsRect(5760, 240, 1695, 3135));
    m_picKosten->setFont(SansFont(9.75, true));

    m_cboTzone = c.get<QComboBox>("cboTzone");
    m_cboTzone->setFont(SansFont(8.25, true));
    SetBackground(m_cboTzone, colors::kLightGray);
    m_chkOnline = c.get<QCheckBox>("chkOnline");
    // The caption must stay readable in its 1335 twips with today's wider fonts.
    for (QFont f = m_chkOnline->font();
         m_chkOnline->sizeHint().width() > m_chkOnline->width() && f.pointSizeF() > 6.0;) {
        // The smaller font must be set on the box before the next test, since the loop condition
        // asks the box for its size hint again.
        f.setPointSizeF(f.pointSizeF() - 0.25);
        m_chkOnline->setFont(f);
    }
    m_txtMinuten = c.get<QLineEdit>("txtMinuten");
    m_lblTelefonDaten = c.get<QLabel>("lblTelefonDaten");
    m_lblOnlineDaten = c.get<QLabel>("lblOnlineDaten");
    auto* cmdEnde = c.get<QPushButton>("cmdEnde");
    CloseOnEscape(this, cmdEnde);
    m_txtMinuten->setAccessibleName(tr("Minuten"));
    m_cboTzone->setAccessibleName(tr("Tarifzone"));

    // The day options follow the day rule of the tariff.
    const int16_t dayRule = state.tariff.DayTypeCount;
    QButtonGroup* group = DayOptionGroup(c, dayRule, this);
    for (int i = 0; i < kDayOptionCount; ++i) {
        // The group's ids serve as option indexes from 0 to kDayOptionCount - 1, here and in the
        // click handler.
        m_optReduziert[static_cast<size_t>(i)] = static_cast<QRadioButton*>(group->button(i));
    }
    m_optReduziert[0]->setChecked(true);
    // idClicked comes from clicks and not from setChecked, so code that checks an option itself
    // must also set m_selDayType.
    connect(group, &QButtonGroup::idClicked, this, [this, dayRule](int i) {
        m_selDayType = DayTypeOfOption(i, dayRule);
        DrawTariff();
    });

    NumericField::Attach(
        m_txtMinuten, FieldKeys::Number, cmdEnde,
        [rs = state.settings.regional](std::string_view text) { return LeaveCountField(text, rs, true); },
        state.settings.regional);
    // These connections exist before the controls are filled: the first addItem and the setText
    // below already emit signals, which m_loading makes DrawTariff ignore.
    connect(m_cboTzone, &QComboBox::currentIndexChanged, this, [this] { DrawTariff(); });
    connect(m_chkOnline, &QCheckBox::toggled, this, [this] { DrawTariff(); });
    connect(m_txtMinuten, &QLineEdit::textChanged, this, [this] { DrawTariff(); });
    connect(cmdEnde, &QPushButton::clicked, this, [this] {
        emit closeHelp();
        close();
    });

    // Loading: the clock's zones with its selection, one minute, and the day of today.
    for (const std::string& zone : state.zoneList) {
        m_cboTzone->addItem(Q(zone));
    }
    // A zone past the end of the list selects the last one: 5 with four zones gives 3. An empty
    // list gives -1, no selection.
    m_cboTzone->setCurrentIndex(std::min<int>(state.session.TarifZone, m_cboTzone->count() - 1));
    m_txtMinuten->setText(QStringLiteral("1"));
    // Without a preselected option, the first one checked above stays, along with the initial
    // m_selDayType.
    if (const std::optional<int> option = PreselectedDayOption(ToInt(state.CurrentDayType))) {
        m_optReduziert[static_cast<size_t>(*option)]->setChecked(true);
        m_selDayType = DayTypeOfOption(*option, dayRule);
    }
    // Must come after all the filling and before the call, which would otherwise return without
    // drawing.
    m_loading = false;
    DrawTariff();
}

void ZETTarife::DrawTariff() {
    if (m_loading || m_failed) {
        return;
    }
    TariffPictureInput in;
    in.dayType = m_selDayType;
    // An empty combo box reports -1, which becomes zone 0.
    in.zone = static_cast<int16_t>(std::max(0, m_cboTzone->currentIndex()));
    in.zoneText = S(m_cboTzone->currentText());
    // Read at every change of the text, so also while the user is still typing and before the
    // field's leave check has run.
    in.minutes = TariffMinutes(S(m_txtMinuten->text()), m_state.settings.regional);
    in.withOnline = m_chkOnline->isChecked();
    in.now = m_clock.now();
    try {
        // The qualification is needed: inside this class the plain name finds the member function.
        const TariffPicture picture = quentaro::DrawTariff(m_state.tariff, m_state.settings, in);
        m_picTarife->setPicture(picture);
        m_picKosten->setPicture(picture);
        if (picture.telefonDaten) {
            m_lblTelefonDaten->setText(Q(*picture.telefonDaten));
        }
        if (picture.onlineDaten) {
            m_lblOnlineDaten->setText(Q(*picture.onlineDaten));
        }
    } catch (const FatalError& e) {
        // Set first, so that further input before the report appears cannot start another lookup.
        m_failed = true;
        m_picTarife->clear();
        m_picKosten->clear();
        // The report waits for the event loop because the first draw runs inside the constructor,
        // before a creator can connect to fatalError; the connection is therefore tested only when
        // the timer fires. The lambda copies e, which ends with the catch block, and with this as
        // context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this,
                           [this, e] { ReportFatal(this, isSignalConnected(FatalSignal<ZETTarife>()), e); });
    }
}

void ZETTarife::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again after the window was hidden; only the first one centres it, so a
    // position the user chose is kept.
    if (!m_centred) {
        m_centred = true;
        CentreOnScreen(this);
    }
}

}  // namespace quentaro::ui
