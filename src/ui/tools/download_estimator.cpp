// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/download_estimator.hpp"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "core/clock.hpp"
#include "regional/formats.hpp"
#include "settings/profile_file.hpp"
#include "settings/settings_keys.hpp"
#include "state/program_state.hpp"
#include "tools/day_options.hpp"
#include "tools/download_estimate.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/fatal_report.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/tools/clock_access.hpp"
#include "ui/tools/day_option_group.hpp"

namespace quentaro::ui {

namespace {

// Estimates what a download costs from its size, start time, rate and day type and from the zone
// selected in the clock window. The constructor builds the controls, attaches the field checks,
// fills in start values and runs a first estimate; after that QuantoCostaClick computes on demand.
// While open, the window holds the clock's former zone and place, and closeEvent gives them back.
// The rate is written to the settings file at closing, or by the destructor if no closing took
// place.
constexpr int kWidth = 6750;
constexpr int kHeight = 4965;
constexpr int kContentBottom = 4200 + 435;  // the two buttons
// The clock's zone list lies just below the estimator, overlapping its lower edge.
constexpr int kClockOverlap = 300;
// How long the label VorNach stays visible after an estimate that filled it.
constexpr int kComparisonMs = 5000;

// A free function, so that the constructor can build m_controls in its initializer list. Outside
// the class there is no tr() context, so each text names ZetQuant itself. Rows with a parent stand
// after it, and their places count from that parent's corner.
ControlTable EstimatorControls(QWidget* window) {
    return ControlTable(
        window, {
                    {"Frame1", ControlKind::Frame, 360, 240, 6015, 2055,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Ausgangsdaten")},
                    {"Bezeichnung1_0", ControlKind::Label, 360, 480, 2600, 255,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Filegröße (Byte)"), "Frame1"},
                    {"FByte", ControlKind::TextBox, 3030, 480, 1275, 330, "", "Frame1"},
                    {"Bezeichnung1_1", ControlKind::Label, 360, 900, 2900, 255,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Start der Übertragung (hh:mm)"), "Frame1"},
                    {"DBeginn", ControlKind::TextBox, 3345, 900, 960, 330, "", "Frame1"},
                    {"Bezeichnung1_2", ControlKind::Label, 360, 1425, 2900, 255,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Übertragungsrate (Byte/Sek.)"), "Frame1"},
                    {"BSek", ControlKind::TextBox, 3345, 1320, 960, 330, "", "Frame1"},
                    {"fraReduziert", ControlKind::Frame, 4560, 360, 1215, 1455,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Tage"), "Frame1"},
                    {"optReduziert0", ControlKind::Option, 120, 270, 975, 195,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Werktag"), "fraReduziert"},
                    {"optReduziert1", ControlKind::Option, 120, 540, 975, 195,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Sa/So"), "fraReduziert"},
                    {"optReduziert2", ControlKind::Option, 120, 800, 975, 195,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Feiertag"), "fraReduziert"},
                    {"optReduziert3", ControlKind::Option, 120, 1050, 975, 195,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Spezial"), "fraReduziert"},
                    {"Frame2", ControlKind::Frame, 360, 2520, 6015, 1335,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Ergebnisse")},
                    {"VorNach", ControlKind::BorderLabel, 1185, 120, 1695, 225, "", "Frame2"},
                    {"Bezeichnung1_3", ControlKind::Label, 1920, 240, 1900, 255,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Downlinekosten"), "Frame2"},
                    {"DKosten", ControlKind::BorderLabel, 3960, 240, 1815, 375, "", "Frame2"},
                    {"ANote", ControlKind::Label, 240, 720, 5000, 255, "", "Frame2"},
                    {"BNote", ControlKind::Label, 240, 960, 5000, 255, "", "Frame2"},
                    {"QuantoCosta", ControlKind::Button, 360, 4200, 2295, 435,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Berechnung")},
                    {"Ende", ControlKind::Button, 4080, 4200, 2295, 435,
                     QT_TRANSLATE_NOOP("quentaro::ui::ZetQuant", "Zurück")},
                });
}

}  // namespace

// The order of the steps matters: BuildControls sets the pointers that AttachFields and
// FillStartValues use, and the day type and field texts must be in place before the first estimate
// at the end.
ZetQuant::ZetQuant(const ProgramState& state, ClockAccess& clockWindow, const Clock& clock, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clockWindow(clockWindow),
      m_clock(clock),
      m_controls(EstimatorControls(this)) {
    setObjectName(QStringLiteral("ZetQuant"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quentaro Voraussichtliche Downloadkosten"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    setFont(SansFont(8.25, true));
    BuildControls();
    AttachFields();
    // A settings file the start could not read is not written by this run.
    m_iniFile = state.settings.IniUnreadable ? std::filesystem::path() : state.settings.IniFile;
    // Together with m_iniFile this is what SaveSpeed works from, so that saving does not go
    // through m_state, even from the destructor.
    m_regional = state.settings.regional;
    // Loading: the clock's zone and place are kept for the closing.
    m_savedZone = clockWindow.zoneIndex();
    m_savedLeft = clockWindow.leftTwips();
    m_savedTop = clockWindow.topTwips();

    BuildDayOptions();
    FillStartValues();
    connect(m_quantoCosta, &QPushButton::clicked, this, [this] { QuantoCostaClick(); });
    connect(m_controls.get<QPushButton>("Ende"), &QPushButton::clicked, this, [this] {
        m_vTimer->stop();
        m_vorNach->hide();
        emit closeHelp();
        close();
    });
    // The results are filled before the window is first shown, as if the button had been pressed.
    QuantoCostaClick();
}

void ZetQuant::BuildControls() {
    const ControlTable& c = m_controls;
    // The frames and what lies in them are regular; the window's own font is bold.
    for (const char* name : {"Frame1", "Frame2", "fraReduziert"}) {
        c.widget(name)->setFont(SansFont(8.25));
    }
    m_fByte = c.get<QLineEdit>("FByte");
    m_dBeginn = c.get<QLineEdit>("DBeginn");
    m_bSek = c.get<QLineEdit>("BSek");
    m_vorNach = c.get<QLabel>("VorNach");
    m_dKosten = c.get<QLabel>("DKosten");
    m_aNote = c.get<QLabel>("ANote");
    m_bNote = c.get<QLabel>("BNote");
    m_quantoCosta = c.get<QPushButton>("QuantoCosta");
    CloseOnEscape(this, c.get<QPushButton>("Ende"));
    SetBackground(m_vorNach, colors::kYellow);
    m_vorNach->hide();
    m_dKosten->setFont(SansFont(9.75, true));
    m_dKosten->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* field : {m_fByte, m_dBeginn, m_bSek}) {
        field->setFont(ArialFont(8.25));
    }
    m_vTimer = new QTimer(this);
    m_vTimer->setInterval(kComparisonMs);
    connect(m_vTimer, &QTimer::timeout, this, [this] {
        // The timer repeats by default, so it stops itself here and fires once for each start.
        // Starting it again while it runs begins the full interval anew.
        m_vTimer->stop();
        m_vorNach->hide();
    });
}

// The third argument chains the fields: size, start time, rate, then the button. The checks hold
// their own copy of the regional settings, because they run long after this function and its local
// reference are gone.
void ZetQuant::AttachFields() {
    const RegionalSettings& rs = m_state.settings.regional;
    m_fByteField = NumericField::Attach(
        m_fByte, FieldKeys::Number, m_dBeginn,
        [rs](std::string_view text) { return LeaveCountField(text, rs, true); }, rs);
    m_dBeginnField = NumericField::Attach(
        m_dBeginn, FieldKeys::Time, m_bSek, [rs](std::string_view text) { return LeaveTimeField(text, rs); },
        rs);
    // Entering the start field replaces its text with the clock's present time; this hook reads
    // the regional settings of the program at that moment, not the copy.
    m_dBeginnField->setFocusInHook(
        [this] { m_dBeginn->setText(Q(FormatShortTime(m_clock.now(), m_state.settings.regional))); });
    m_bSekField = NumericField::Attach(
        m_bSek, FieldKeys::Number, m_quantoCosta,
        [rs](std::string_view text) { return LeaveCountField(text, rs, false); }, rs);
}

void ZetQuant::BuildDayOptions() {
    const ControlTable& c = m_controls;
    const int16_t dayRule = m_state.tariff.DayTypeCount;
    QButtonGroup* group = DayOptionGroup(c, dayRule, this);
    // Option 0 is the fallback when no option is preselected; m_selDayType then keeps its initial
    // value. The group is exclusive, so checking another option below releases this one.
    group->button(0)->setChecked(true);
    // A day option only chooses; "Berechnung" prices.
    connect(group, &QButtonGroup::idClicked, this,
            [this, dayRule](int i) { m_selDayType = DayTypeOfOption(i, dayRule); });
    if (const std::optional<int> option = PreselectedDayOption(ToInt(m_state.CurrentDayType))) {
        group->button(*option)->setChecked(true);
        // idClicked answers only to clicks, not to setChecked, so the day type must be set by hand
        // here.
        m_selDayType = DayTypeOfOption(*option, dayRule);
    }
}

void ZetQuant::FillStartValues() {
    const RegionalSettings& rs = m_state.settings.regional;
    m_fByte->setText(Q(FormatPattern(1000000.0, "#,###,###", rs)));
    m_dBeginn->setText(Q(FormatShortTime(m_clock.now(), rs)));
    // The rate comes from the file itself. This reading is not subject to the IniUnreadable rule,
    // which empties m_iniFile and so stops only the writing.
    const ProfileFile ini(m_state.settings.IniFile);
    m_bSek->setText(QString::number(ReadInteger(ini, Setting::Speed)));
}

// The child widgets are deleted later, by the base class, so m_bSek can still be read here. No
// speedSaved is sent on this path.
ZetQuant::~ZetQuant() {
    // Destroyed without closing (the program ends): the rate is still remembered; the clock,
    // which is going away, is left alone.
    if (!m_closed) {
        SaveSpeed();
    }
}

// Returns the usable rate even when m_iniFile is empty and nothing was written, so the closing can
// still announce it. The result of the write is deliberately dropped.
std::optional<int32_t> ZetQuant::SaveSpeed() {
    // A field without a usable rate leaves the key as it was.
    const std::optional<int32_t> speed = SpeedToSave(S(m_bSek->text()), m_regional);
    if (speed && !m_iniFile.empty()) {
        ProfileFile ini(m_iniFile);
        static_cast<void>(ini.write(kSectionTarife, KeyOf(Setting::Speed).key, std::to_string(*speed)));
    }
    return speed;
}

// Checks the fields, gathers the input, estimates and shows the results. After a fatal error it
// does nothing more, so the error is reported only once.
void ZetQuant::QuantoCostaClick() {
    if (m_failed) {
        return;
    }
    // A field whose text the estimate cannot take says so before anything is computed.
    if (!CheckFieldsInOrder({m_fByteField, m_dBeginnField, m_bSekField})) {
        return;
    }
    const int zone = m_clockWindow.zoneIndex();
    EstimateInput in;
    in.fileBytes = S(m_fByte->text());
    in.startTime = S(m_dBeginn->text());
    in.rate = S(m_bSek->text());
    in.dayType = m_selDayType;
    // Without a selection the zone index is negative: -1 becomes zone 0 with an empty zone text.
    // An index beyond the list keeps its number and also gets an empty text.
    in.zone = static_cast<int16_t>(std::max(0, zone));
    in.zoneText = zone >= 0 && static_cast<size_t>(zone) < m_state.zoneList.size()
                      ? m_state.zoneList[static_cast<size_t>(zone)]
                      : std::string();
    in.now = m_clock.now();
    DownloadEstimate e;
    try {
        e = quentaro::Estimate(m_state.tariff, m_state.settings, in);
    } catch (const FatalError& error) {
        m_failed = true;
        // The first estimate runs in the constructor, when fatalError cannot be connected yet, so
        // the connection is tested from the event loop. With `this` as the context, the call is
        // dropped if the window is destroyed before.
        QTimer::singleShot(
            0, this, [this, error] { ReportFatal(this, isSignalConnected(FatalSignal<ZetQuant>()), error); });
        return;
    }
    m_dKosten->setText(Q(e.DKosten));
    m_aNote->setText(Q(e.ANote));
    m_bNote->setText(Q(e.BNote));
    if (e.VorNach) {
        m_vorNach->setText(Q(*e.VorNach));
        m_vorNach->show();
        m_vTimer->start();
    }
    // The notes and costs are shown even when the estimate refuses a field. That field then gets
    // the focus with its text selected, so that typing replaces it.
    QLineEdit* refused = nullptr;
    switch (e.refused) {
        case EstimateField::FByte:
            refused = m_fByte;
            break;
        case EstimateField::DBeginn:
            refused = m_dBeginn;
            break;
        case EstimateField::BSek:
            refused = m_bSek;
            break;
        case EstimateField::None:
            break;
    }
    if (refused != nullptr) {
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
    }
}

// Show events come again, for instance after minimizing. Only the first one places the windows, so
// the user's later moves are kept.
void ZetQuant::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) {
        return;
    }
    m_placed = true;
    // Centred with room for the clock below, which then moves against the lower edge once the
    // window manager has put its frame around this window.
    CentreOnScreen(this, TwipsToPixels(m_clockWindow.heightTwips()));
    // Where the screen has no room for both, the clock stays on its available area and overlaps
    // the estimator further, rather than putting its title bar under the panel.
    QTimer::singleShot(0, this, [this] {
        const QRect frame = frameGeometry();
        const int left = PixelsToTwips(frame.left());
        // Uses top plus height because QRect::bottom() lies one pixel higher. With the frame at
        // 100 pixels, 360 high and 15 twips to a pixel, this is 460 * 15 - 300 = 6600.
        const int top = PixelsToTwips(frame.top() + frame.height()) - kClockOverlap;
        const QPoint wanted(TwipsToPixels(left), TwipsToPixels(top));
        const QPoint kept = KeptInside(
            wanted, QSize(TwipsToPixels(m_clockWindow.widthTwips()), TwipsToPixels(m_clockWindow.heightTwips())),
            AvailableArea(this));
        // If the wanted place fits, the twips go to the clock unrounded; only a shifted place has
        // to be converted back from pixels.
        if (kept == wanted) {
            m_clockWindow.moveToTwips(left, top);
        } else {
            m_clockWindow.moveToTwips(PixelsToTwips(kept.x()), PixelsToTwips(kept.y()));
        }
    });
}

// Runs for every way of closing, so it stops the timer itself instead of relying on the button's
// handler.
void ZetQuant::closeEvent(QCloseEvent* event) {
    m_vTimer->stop();
    m_clockWindow.setZoneIndex(m_savedZone);
    m_clockWindow.moveToTwips(m_savedLeft, m_savedTop);
    // Tells the destructor, which follows because of WA_DeleteOnClose, that the rate has been
    // dealt with and need not be saved again.
    m_closed = true;
    if (const std::optional<int32_t> speed = SaveSpeed()) {
        emit speedSaved(*speed);
    }
    QWidget::closeEvent(event);
}

}  // namespace quentaro::ui
