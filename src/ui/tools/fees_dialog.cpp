// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/fees_dialog.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "regional/formats.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"

namespace quentaro::ui {

namespace {

using K = ControlKind;

// "ZET Monatsgebühr" with the label ABC reads "ABC Monatsgebühr"; the English captions start
// with the same word.
QString WithServiceLabel(const QString& caption, const std::string& label) {
    // The caption keeps its blank, since mid(3) of "ZET Freistunden" is " Freistunden": the label
    // ABC gives "ABC Freistunden". An empty label, or a caption that starts with another word,
    // comes back unchanged.
    const QString service = QStringLiteral("ZET");
    return label.empty() || !caption.startsWith(service) ? caption : Q(label) + caption.mid(service.size());
}

}  // namespace

// The controls come from the table first, then the captions are adapted, the fees are written into
// the fields as regional text, and the leave rules are attached last. The fees are also kept in
// m_original, because the currency text cannot carry their exact amounts back to onOk.
ZetUPD::ZetUPD(const FeesDialogInput& input, const RegionalSettings& rs, std::function<void()> closeHelp,
               QWidget* parent)
    : QDialog(parent),
      m_rs(rs),
      m_closeHelp(std::move(closeHelp)),
      m_controls(
          this,
          {
              {"Frame1", K::Frame, 240, 240, 5055, 3415, QT_TR_NOOP("Gebühren")},
              {"TelName", K::Label, 360, 450, 2790, 255, QT_TR_NOOP("Telefon Monatsgebühr"), "Frame1"},
              {"UTelTarif", K::TextBox, 3195, 360, 1485, 330, "", "Frame1"},
              {"lblKostenTakt", K::Label, 360, 720, 2790, 255, QT_TR_NOOP("Telefon Kosten/Takt"), "Frame1"},
              {"UKostenTakt", K::TextBox, 3195, 720, 1485, 330, "", "Frame1"},
              {"lblZetMonat", K::Label, 360, 1140, 2790, 255, QT_TR_NOOP("ZET Monatsgebühr"), "Frame1"},
              {"UZetTarif", K::TextBox, 3195, 1175, 1485, 330, "", "Frame1"},
              {"lblZetStunde", K::Label, 360, 1560, 2790, 255, QT_TR_NOOP("ZET Stundensatz"), "Frame1"},
              {"UZetStunde", K::TextBox, 3195, 1560, 1485, 330, "", "Frame1"},
              {"lblZetFrei", K::Label, 360, 1980, 2790, 255, QT_TR_NOOP("ZET Freistunden"), "Frame1"},
              {"UZetFrei", K::TextBox, 4140, 1940, 540, 330, "", "Frame1"},
              {"Bezeichnung1_4", K::Label, 360, 2400, 2790, 255, QT_TR_NOOP("Monats-Budget"), "Frame1"},
              {"UBudget", K::TextBox, 3195, 2400, 1485, 330, "", "Frame1"},
              {"lblIniFile", K::BorderLabel, 360, 2880, 4335, 300, "", "Frame1"},
              {"Abbruch", K::Button, 240, 4030, 1905, 435, QT_TR_NOOP("Abbruch")},
              {"Ende", K::Button, 3360, 4030, 1905, 435, QT_TR_NOOP("OK")},
          }),
      m_original(input.fees) {
    setObjectName(QStringLiteral("ZetUPD"));
    setWindowTitle(tr("Quentaro-Update der Tarife"));
    setFont(SansFont(8.25, true));
    SetBackground(this, colors::kLightGray);
    MakeFixedDialog(this, 5610, 4755, 4030 + 435);
    setModal(true);

    for (const char* name : {"lblZetMonat", "lblZetStunde", "lblZetFrei"}) {
        auto* label = m_controls.get<QLabel>(name);
        label->setText(WithServiceLabel(label->text(), input.ServiceLabel));
    }
    // The country number is put behind the caption that is already there: 49 with the German
    // caption reads "Telefon Monatsgebühr (49)".
    auto* telName = m_controls.get<QLabel>("TelName");
    telName->setText(telName->text() + QStringLiteral(" (") +
                     Q(FormatPattern(static_cast<double>(input.ScriptCountry), "#", rs)) +
                     QStringLiteral(")"));
    auto* iniFile = m_controls.get<QLabel>("lblIniFile");
    iniFile->setFont(ArialFont(8.25));
    iniFile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    iniFile->setText(QString::fromStdString(input.IniFile.string()));
    // The tooltip repeats the path, so that it can be read in full when the label is too narrow
    // for it.
    iniFile->setToolTip(iniFile->text());

    const FeeValues& f = input.fees;
    m_controls.get<QLineEdit>("UTelTarif")->setText(Q(FormatCurrency(f.TelTarif, rs)));
    m_controls.get<QLineEdit>("UKostenTakt")->setText(Q(FormatCurrency(f.KostenTakt, rs)));
    m_controls.get<QLineEdit>("UZetTarif")->setText(Q(FormatCurrency(f.ZetTarif, rs)));
    m_controls.get<QLineEdit>("UZetStunde")->setText(Q(FormatCurrency(f.ZetStunde, rs)));
    // The free hours are a whole number, so they get neither the currency format nor a money rule.
    m_controls.get<QLineEdit>("UZetFrei")->setText(QString::number(f.ZetFrei));
    m_controls.get<QLineEdit>("UBudget")->setText(Q(FormatCurrency(f.Budget, rs)));

    auto* ok = m_controls.get<QPushButton>("Ende");
    auto* cancel = m_controls.get<QPushButton>("Abbruch");
    ConfirmWithOk(ok, cancel);
    // The second argument is the control that follows on Enter. The chain runs from the phone fee
    // down to the free hours and from there to OK, so a new field must be linked in here as well
    // as in onOk.
    m_telTarif = attachMoney("UTelTarif", m_controls.widget("UKostenTakt"), false);
    m_kostenTakt = attachMoney("UKostenTakt", m_controls.widget("UZetTarif"), false);
    m_zetTarif = attachMoney("UZetTarif", m_controls.widget("UZetStunde"), false);
    m_zetStunde = attachMoney("UZetStunde", m_controls.widget("UZetFrei"), false);
    // The rule captures its own copy of the regional settings, because rs is a reference to the
    // caller's object and the rule is called long after the constructor has returned.
    m_zetFrei = NumericField::Attach(
        m_controls.get<QLineEdit>("UZetFrei"), FieldKeys::Number, ok,
        [rs](std::string_view text) { return LeaveInt16Field(text, rs, 0); }, rs);
    // Enter in the budget keeps the focus there.
    m_budget = attachMoney("UBudget", nullptr, true);

    connect(ok, &QPushButton::clicked, this, &ZetUPD::onOk);
    connect(cancel, &QPushButton::clicked, this, &ZetUPD::onCancel);
    m_controls.widget("UTelTarif")->setFocus(Qt::OtherFocusReason);
}

// Builds the leave rule for a money field, with an amount of zero as its bound, and attaches it
// together with the control that follows on Enter. The budget passes true for strictlyPositive,
// the four fees pass false.
NumericField* ZetUPD::attachMoney(const char* name, QWidget* next, bool strictlyPositive) {
    // A local copy lets the rule own its settings instead of reaching for them through this.
    const RegionalSettings rs = m_rs;
    FieldLeaveRule rule = [rs, strictlyPositive](std::string_view text) {
        return LeaveBoundedMoneyField(text, rs, Money(), strictlyPositive);
    };
    return NumericField::Attach(m_controls.get<QLineEdit>(name), FieldKeys::Enter, next, std::move(rule), rs);
}

// The base class handles the event first; the window is then centred, again at each showing.
void ZetUPD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

// Checks first, then reads the fields into a new FeeValues and stores it. The outcome has to be
// set before done(), because the caller may read it as soon as the dialog has finished.
void ZetUPD::onOk() {
    // Every field, the unit price's too: one that does not read as a value it takes keeps the
    // window open with the focus in it and says why, instead of OK going on without that value.
    if (!CheckFieldsInOrder({m_telTarif, m_kostenTakt, m_zetTarif, m_zetStunde, m_zetFrei, m_budget})) {
        return;
    }
    // The currency text shows two decimals of amounts that have four: a field whose text is still
    // the one it was opened with keeps its exact amount, so that OK without changes changes nothing.
    const auto money = [this](NumericField* field, Money original) {
        const std::string text = S(field->edit()->text());
        // An amount of 0.1234 is shown as 0.12. With the text untouched, or typed again in the
        // same form, 0.1234 is returned; a text of 0.13 is parsed and gives 0.13.
        if (text == FormatCurrency(original, m_rs)) {
            return original;
        }
        return ParseRegionalMoney(text, m_rs).value_or(original);
    };
    // This starts from a default value and not from m_original, so a member added to FeeValues
    // must be set here too or its old value is lost.
    FeeValues f;
    f.TelTarif = money(m_telTarif, m_original.TelTarif);
    f.KostenTakt = money(m_kostenTakt, m_original.KostenTakt);
    f.ZetTarif = money(m_zetTarif, m_original.ZetTarif);
    f.ZetStunde = money(m_zetStunde, m_original.ZetStunde);
    f.Budget = money(m_budget, m_original.Budget);
    f.ZetFrei = ParseRegionalInt16(S(m_zetFrei->edit()->text()), m_rs).value_or(0);
    m_outcome = f;
    // The callback may be empty, and calling an empty std::function throws.
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Accepted);
}

// The button and reject() both end here. It finishes with done() and not with reject(), which
// would call this method again without end.
void ZetUPD::onCancel() {
    m_outcome.reset();
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Rejected);
}

}  // namespace quentaro::ui
