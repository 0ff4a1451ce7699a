// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/start_settings_dialog.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

#include "clock/link_probe.hpp"
#include "regional/formats.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"

namespace quentaro::ui {

namespace {

using K = ControlKind;

// The position in each list is also the stored value: StartMod_1 stands for start mode 1, and
// StartCom_1, captioned COM2, for ComPort 1. Reordering the names would change what the settings
// mean.
constexpr const char* kStartMod[] = {"StartMod_0", "StartMod_1", "StartMod_2"};
constexpr const char* kStartCom[] = {"StartCom_0", "StartCom_1", "StartCom_2", "StartCom_3"};

}  // namespace

// The options are connected before the current settings are shown, but setChecked does not emit
// clicked. The constructor therefore calls selectStartMode and selectComPort itself, so that the
// members, the port frame and the source text match the options from the start.
ZetStart::ZetStart(const StartSettings& current, const std::string& serviceLabel, const RegionalSettings& rs,
                   std::function<void()> closeHelp, std::map<int, std::string> comPortDevices,
                   QWidget* parent)
    : QDialog(parent),
      m_rs(rs),
      m_closeHelp(std::move(closeHelp)),
      m_comPortDevices(std::move(comPortDevices)),
      m_controls(this,
                 {
                     {"Frame2", K::Frame, 480, 240, 2295, 1695, QT_TR_NOOP("Start-Mode")},
                     {kStartMod[0], K::Option, 360, 360, 1590, 330, QT_TR_NOOP("Manuell"), "Frame2"},
                     {kStartMod[1], K::Option, 360, 780, 1590, 330, QT_TR_NOOP("AutoAktiv"), "Frame2"},
                     {kStartMod[2], K::Option, 360, 1200, 1590, 330, QT_TR_NOOP("AutoPassiv"), "Frame2"},
                     {"ComRahmen", K::Frame, 3000, 240, 1935, 1695, QT_TR_NOOP("COM-Port")},
                     {kStartCom[0], K::Option, 500, 240, 1100, 330, "COM1", "ComRahmen"},
                     {kStartCom[1], K::Option, 500, 555, 1100, 330, "COM2", "ComRahmen"},
                     {kStartCom[2], K::Option, 500, 870, 1100, 330, "COM3", "ComRahmen"},
                     {kStartCom[3], K::Option, 500, 1185, 1100, 330, "COM4", "ComRahmen"},
                     {"ComQuelle", K::Label, 480, 1950, 4455, 210, ""},
                     {"Frame1", K::Frame, 480, 2160, 4455, 975, QT_TR_NOOP("Verzögerung")},
                     {"Bezeichnung2_0", K::Label, 120, 465, 1440, 255, QT_TR_NOOP("Telefon (Sek)"), "Frame1"},
                     {"UTelDelay", K::TextBox, 1590, 360, 645, 330, "", "Frame1"},
                     {"lblVerz_1", K::Label, 2430, 465, 1140, 255, QT_TR_NOOP("ZET (Sek)"), "Frame1"},
                     {"UZetDelay", K::TextBox, 3585, 360, 645, 330, "", "Frame1"},
                     {"Abbruch", K::Button, 525, 3360, 1905, 435, QT_TR_NOOP("Abbruch")},
                     {"Ende", K::Button, 3150, 3360, 1905, 435, QT_TR_NOOP("OK")},
                 }) {
    setObjectName(QStringLiteral("ZetStart"));
    setWindowTitle(tr("Quentaro-Start der Zeitmessung"));
    setFont(SansFont(8.25, true));
    SetBackground(this, colors::kLightGray);
    // The greyed-out port choice must stay readable on the grey background.
    QPalette greyed = palette();
    // The colour is changed for the disabled state alone, in the three roles that captions and
    // options may draw their text with.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        greyed.setColor(QPalette::Disabled, role, ToQColor(colors::kGray));
    }
    setPalette(greyed);
    MakeFixedDialog(this, 5625, 4155, 3360 + 435);
    setModal(true);

    // The loop variable is captured by value, so each option keeps its own index.
    for (int i = 0; i < 3; ++i) {
        connect(m_controls.get<QRadioButton>(kStartMod[i]), &QRadioButton::clicked, this,
                [this, i] { selectStartMode(i); });
    }
    for (int i = 0; i < 4; ++i) {
        connect(m_controls.get<QRadioButton>(kStartCom[i]), &QRadioButton::clicked, this,
                [this, i] { selectComPort(i); });
    }
    const int mode = static_cast<int>(current.startMode);
    // A mode outside 0 to 2 has no option to check, and this test keeps it from indexing past the
    // list. selectStartMode still records it, so OK returns it unless another option is chosen.
    if (mode >= 0 && mode < 3) {
        m_controls.get<QRadioButton>(kStartMod[mode])->setChecked(true);
    }
    selectStartMode(mode);
    // The same holds for the port: 0 to 3 are COM1 to COM4, while another number checks nothing
    // but is still recorded below.
    if (current.ComPort >= 0 && current.ComPort < 4) {
        m_controls.get<QRadioButton>(kStartCom[current.ComPort])->setChecked(true);
    }
    selectComPort(current.ComPort);
    if (!serviceLabel.empty()) {
        // The label ABC gives "ABC (Sek)"; without a label the caption of the table stays.
        m_controls.get<QLabel>("lblVerz_1")->setText(tr("%1 (Sek)").arg(Q(serviceLabel)));
    }
    auto* tel = m_controls.get<QLineEdit>("UTelDelay");
    auto* zet = m_controls.get<QLineEdit>("UZetDelay");
    tel->setText(QString::number(current.TelDelay));
    zet->setText(QString::number(current.ZetDelay));

    auto* ok = m_controls.get<QPushButton>("Ende");
    auto* cancel = m_controls.get<QPushButton>("Abbruch");
    ConfirmWithOk(ok, cancel);
    // The delays are 16-bit values: a number beyond them is refused like an unreadable one.
    const FieldLeaveRule delay = [rs](std::string_view text) {
        // The lower limit is -32768, the smallest 16-bit value, where the free hours of ZetUPD
        // pass 0. An entry of 40000 lies above 32767 and is refused.
        return LeaveInt16Field(text, rs, std::numeric_limits<int16_t>::min());
    };
    // Enter leads from the phone delay to the ZET delay and from there to OK; both fields share
    // the one rule.
    m_telDelay = NumericField::Attach(tel, FieldKeys::Number, zet, delay, rs);
    m_zetDelay = NumericField::Attach(zet, FieldKeys::Number, ok, delay, rs);
    connect(ok, &QPushButton::clicked, this, &ZetStart::onOk);
    connect(cancel, &QPushButton::clicked, this, &ZetStart::onCancel);
}

// Records the choice for onOk and renews the line below the frames that tells where the port comes
// from, so the two cannot drift apart.
void ZetStart::selectComPort(int index) {
    m_selComPort = static_cast<int16_t>(index);
    m_controls.get<QLabel>("ComQuelle")->setText(Q(PortSourceText(index, m_comPortDevices)));
}

// Mode 0, "Manuell", greys out the port frame and with it the four options inside. The chosen port
// stays in m_selComPort, so it is still returned on OK and is there again when another mode is
// picked.
void ZetStart::selectStartMode(int index) {
    m_selStartMode = static_cast<int16_t>(index);
    m_controls.widget("ComRahmen")->setEnabled(index != 0);
}

void ZetStart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

void ZetStart::keyPressEvent(QKeyEvent* event) {
    // Enter that no button or field took (on an option) would press the dialog's first button,
    // Abbruch, and silently throw the choice away; it does nothing here. A focused button takes
    // Enter itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Other keys keep their usual meaning in a dialog, Escape among them.
    QDialog::keyPressEvent(event);
}

// The mode and the port come from the members that the select methods maintain, not from the
// buttons; the delays are read from their fields once both have passed the check.
void ZetStart::onOk() {
    if (!CheckFieldsInOrder({m_telDelay, m_zetDelay})) {
        return;
    }
    StartSettings s;
    s.startMode = static_cast<StartMode>(m_selStartMode);
    s.ComPort = m_selComPort;
    // The text has just been accepted by the 16-bit rule; 0 is the value if it still does not
    // parse.
    s.TelDelay = ParseRegionalInt16(S(m_telDelay->edit()->text()), m_rs).value_or(0);
    s.ZetDelay = ParseRegionalInt16(S(m_zetDelay->edit()->text()), m_rs).value_or(0);
    // Stored before done(), so that the outcome is there when the dialog has finished.
    m_outcome = s;
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Accepted);
}

void ZetStart::onCancel() {
    // An empty outcome tells the caller to leave the settings as they are.
    m_outcome.reset();
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Rejected);
}

}  // namespace quentaro::ui
