// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/first_start_dialog.hpp"

#include "ui/clock/window_services.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "regional/formats.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"

namespace quentaro::ui {

namespace {

using K = ControlKind;

// These share the unit of the control table below. The frames start at 240 and are 6855 wide, so
// 7335 leaves 240 on the right as well; the OK button ends at 5190 + 1905 = 7095, flush with the
// frames. Both buttons hang on kButtonTop, so moving it moves the row and the lower edge passed to
// MakeFixedDialog.
constexpr int kWidth = 7335;
constexpr int kHeight = 6150;
constexpr int kButtonTop = 5460;

}  // namespace

// The view is copied into m_view because moneyOf, showSpending and onOk compare with its defaults
// long after construction. Each row gives name, kind, left, top, width, height and caption, and
// may name a frame, in which case the position counts from that frame. Captions left empty are
// filled in the body. The body fills the fields first, then attaches rules and signals, and ends
// with one showSpending call.
ZetErstStart::ZetErstStart(const FirstStartView& view, QWidget* parent)
    : QDialog(parent),
      m_view(view),
      m_controls(this,
                 {
                     {"lblWillkommen", K::Label, 240, 120, 6855, 480,
                      QT_TR_NOOP(
                                        "Willkommen bei Quentaro. Diese Angaben kann Quentaro nicht erraten; alles "
                                        "lässt sich später im Popup-Menü ändern. „Überspringen“ startet mit den "
                                        "Grundwerten.")},
                     {"Frame1", K::Frame, 240, 660, 6855, 870, QT_TR_NOOP("Tarif")},
                     {"optScript", K::Option, 120, 270, 6600, 255, "", "Frame1"},
                     {"optIntern", K::Option, 120, 540, 6600, 255,
                      QT_TR_NOOP("&eingebaute deutsche Tarif-Tabelle"), "Frame1"},
                     {"Frame2", K::Frame, 240, 1620, 6855, 2085,
                      QT_TR_NOOP("Gebühren und Budget")},
                     {"lblTelTarif", K::Label, 120, 300, 2300, 255,
                      QT_TR_NOOP("&Telefon Monatsgebühr"), "Frame2"},
                     {"UTelTarif", K::TextBox, 2460, 240, 1200, 330, "", "Frame2"},
                     {"lblBudget", K::Label, 3840, 300, 1600, 255, QT_TR_NOOP("Monats-&Budget"),
                      "Frame2"},
                     {"UBudget", K::TextBox, 5520, 240, 1200, 330, "", "Frame2"},
                     {"lblZetTarif", K::Label, 120, 690, 2300, 255,
                      QT_TR_NOOP("&Online Monatsgebühr"), "Frame2"},
                     {"UZetTarif", K::TextBox, 2460, 630, 1200, 330, "", "Frame2"},
                     {"lblZetStunde", K::Label, 3840, 690, 1600, 255, QT_TR_NOOP("&Stundensatz"),
                      "Frame2"},
                     {"UZetStunde", K::TextBox, 5520, 630, 1200, 330, "", "Frame2"},
                     {"lblZetFrei", K::Label, 120, 1080, 2300, 255, QT_TR_NOOP("&Freistunden"),
                      "Frame2"},
                     {"UZetFrei", K::TextBox, 2460, 1020, 600, 330, "", "Frame2"},
                     {"lblAusgaben", K::Label, 120, 1440, 6600, 570, "", "Frame2"},
                     {"Frame3", K::Frame, 240, 3795, 6855, 720, QT_TR_NOOP("Verbindung")},
                     {"lblWatch", K::Label, 120, 330, 1500, 255, QT_TR_NOOP("Beo&bachten"),
                      "Frame3"},
                     {"CWatch", K::ComboBox, 1680, 270, 5040, 330, "", "Frame3"},
                     {"Frame4", K::Frame, 240, 4605, 6855, 720, QT_TR_NOOP("Datentarif")},
                     {"lblInklusive", K::Label, 120, 330, 2700, 255,
                      QT_TR_NOOP("&Inklusive MB (0 = keiner)"), "Frame4"},
                     {"UInklusive", K::TextBox, 2880, 270, 1200, 330, "", "Frame4"},
                     {"lblStichtag", K::Label, 4320, 330, 1100, 255, QT_TR_NOOP("Stichta&g"),
                      "Frame4"},
                     {"UStichtag", K::TextBox, 5520, 270, 1200, 330, "", "Frame4"},
                     {"Abbruch", K::Button, 240, kButtonTop, 1905, 435,
                      QT_TR_NOOP("Überspringen")},
                     {"Ende", K::Button, 5190, kButtonTop, 1905, 435, QT_TR_NOOP("OK")},
                 }) {
    setObjectName(QStringLiteral("ZetErstStart"));
    setWindowTitle(tr("Quentaro – erster Start"));
    setFont(SansFont(8.25, true));
    SetBackground(this, colors::kLightGray);
    MakeFixedDialog(this, kWidth, kHeight, kButtonTop + 435);
    setModal(true);
    const ControlTable& c = m_controls;
    const RegionalSettings& rs = view.regional;
    c.get<QLabel>("lblWillkommen")->setWordWrap(true);
    c.get<QLabel>("lblAusgaben")->setWordWrap(true);

    auto* script = c.get<QRadioButton>("optScript");
    auto* intern = c.get<QRadioButton>("optIntern");
    // Both options sit in Frame1, so Qt keeps them exclusive. Without a script file its option
    // stays visible but disabled, to show the name that was looked for, and the built-in table is
    // checked instead.
    if (view.scriptFound) {
        script->setText(tr("Tarif-Scri&pt %1 des Landes").arg(Q(view.scriptFile)));
        script->setChecked(true);
    } else {
        script->setText(tr("Tarif-Scri&pt %1 (nicht im Datenverzeichnis)").arg(Q(view.scriptFile)));
        script->setEnabled(false);
        intern->setChecked(true);
    }

    const std::pair<const char*, const char*> buddies[] = {
        {"lblTelTarif", "UTelTarif"}, {"lblBudget", "UBudget"},       {"lblZetTarif", "UZetTarif"},
        {"lblZetStunde", "UZetStunde"}, {"lblZetFrei", "UZetFrei"},   {"lblWatch", "CWatch"},
        {"lblInklusive", "UInklusive"}, {"lblStichtag", "UStichtag"},
    };
    // The buddy makes a label's Alt key move the focus to its field. The accessible name drops the
    // marker, so "Monats-&Budget" is announced as "Monats-Budget"; text() returns a copy, and the
    // label keeps its underlined letter.
    for (const auto& [label, field] : buddies) {
        c.get<QLabel>(label)->setBuddy(c.widget(field));
        c.widget(field)->setAccessibleName(c.get<QLabel>(label)->text().remove(QLatin1Char('&')));
    }

    // The item data, not the translated text, is what onOk hands out: an empty string, "COM1" to
    // "COM4", "net:metered", or "net:" and the interface name, as "net:eth0" for eth0. The first
    // item added becomes the current one, so nothing is watched unless the user picks something.
    auto* watch = c.get<QComboBox>("CWatch");
    watch->addItem(tr("nichts – Sitzungen von Hand starten"), QString());
    for (int port = 1; port <= 4; ++port) {
        watch->addItem(tr("serieller Port COM%1").arg(port), QStringLiteral("COM%1").arg(port));
    }
    watch->addItem(tr("getaktete Verbindung (NetworkManager)"), QStringLiteral("net:metered"));
    for (const std::string& name : view.interfaces) {
        watch->addItem(tr("Netzwerk %1").arg(Q(name)), QStringLiteral("net:") + Q(name));
    }

    c.get<QLineEdit>("UTelTarif")->setText(Q(FormatCurrency(view.TelTarif, rs)));
    c.get<QLineEdit>("UZetTarif")->setText(Q(FormatCurrency(view.ZetTarif, rs)));
    c.get<QLineEdit>("UZetStunde")->setText(Q(FormatCurrency(view.ZetStunde, rs)));
    c.get<QLineEdit>("UZetFrei")->setText(QString::number(view.ZetFrei));
    c.get<QLineEdit>("UBudget")->setText(Q(FormatCurrency(view.Budget, rs)));
    c.get<QLineEdit>("UInklusive")->setText(QStringLiteral("0"));
    c.get<QLineEdit>("UStichtag")->setText(QStringLiteral("1"));

    // Builds the leave rule for an amount; the budget alone asks for the strict form. The lambdas
    // hold their own copy of the regional settings, since a reference would point into the
    // caller's view and could dangle once the constructor has returned.
    const auto money = [rs](bool strict) {
        return [rs, strict](std::string_view t) { return LeaveBoundedMoneyField(t, rs, Money(), strict); };
    };
    // The order of these calls is the order in which onOk checks the fields, and so decides which
    // of several bad entries gets the focus first.
    attach("UTelTarif", money(false));
    attach("UZetTarif", money(false));
    attach("UZetStunde", money(false));
    attach("UZetFrei", [rs](std::string_view t) { return LeaveInt16Field(t, rs, 0); });
    attach("UBudget", money(true));
    attach("UInklusive", [rs](std::string_view t) { return LeaveWholeNumberField(t, rs, 0, kLargestPlanMb); });
    // A billing day is held to 1 to 31, which is why the field starts at 1, while the plan size
    // may be 0 for no plan.
    attach("UStichtag", [rs](std::string_view t) { return LeaveWholeNumberField(t, rs, 1, 31); });
    // The budget is left out because showSpending does not read it.
    for (const char* name : {"UTelTarif", "UZetTarif", "UZetStunde", "UZetFrei"}) {
        connect(c.get<QLineEdit>(name), &QLineEdit::textChanged, this, &ZetErstStart::showSpending);
    }
    // The texts were set before the signals were connected, so the label needs this first call to
    // have any content.
    showSpending();

    auto* ok = c.get<QPushButton>("Ende");
    auto* skip = c.get<QPushButton>("Abbruch");
    ConfirmWithOk(ok, skip);
    connect(ok, &QPushButton::clicked, this, &ZetErstStart::onOk);
    connect(skip, &QPushButton::clicked, this, &ZetErstStart::reject);
    // With the focus on OK the defaults can be confirmed without visiting a field.
    ok->setFocus(Qt::OtherFocusReason);
}

// Ties one text box to its rule and records it for onOk. Enter in the box confirms the whole
// dialog through onOk, with the same checks as the button. A numeric field added without this call
// would be skipped by those checks.
NumericField* ZetErstStart::attach(const char* name, FieldLeaveRule rule) {
    auto* edit = m_controls.get<QLineEdit>(name);
    NumericField* field = NumericField::Attach(edit, FieldKeys::Enter, nullptr, std::move(rule), m_view.regional);
    ConfirmOnEnter(edit, [this] { onOk(); });
    m_fields.push_back(field);
    return field;
}

Money ZetErstStart::moneyOf(const char* name, Money original) const {
    // The field shows two decimals of amounts that may have four: an unchanged text keeps the amount.
    const std::string text = S(m_controls.get<QLineEdit>(name)->text());
    // For example, 0.0375 is shown with two decimals as 0.04; while the text still reads that way
    // the result is 0.0375, not the rounded amount. The comparison is on text, so both sides must
    // use the same format and settings.
    if (text == FormatCurrency(original, m_view.regional)) {
        return original;
    }
    // Text that does not read as money yields the default. showSpending relies on this, as it runs
    // on each change and meets half-typed amounts; onOk has run the field checks before it gets
    // here.
    return ParseRegionalMoney(text, m_view.regional).value_or(original);
}

void ZetErstStart::showSpending() {
    // Starting from the unchanged choice gives the members that no field sets below their default
    // values.
    FirstStartChoice c = UnchangedChoice(m_view);
    c.TelTarif = moneyOf("UTelTarif", m_view.TelTarif);
    c.ZetTarif = moneyOf("UZetTarif", m_view.ZetTarif);
    c.ZetStunde = moneyOf("UZetStunde", m_view.ZetStunde);
    c.ZetFrei = ParseRegionalInt16(S(m_controls.get<QLineEdit>("UZetFrei")->text()), m_view.regional)
                    .value_or(m_view.ZetFrei);
    const RegionalSettings& rs = m_view.regional;
    m_controls.get<QLabel>("lblAusgaben")
        ->setText(tr("Mit diesen Gebühren zeigt Quentaro vor der ersten Sitzung %1 als Ausgaben des Monats: die "
                     "Monatsgebühren für Telefon (%2) und Online-Dienst (%3). Wer keine Grundgebühr zahlt, setzt "
                     "sie auf %4.")
                      .arg(Q(FormatCurrency(SpendingBeforeAnySession(c), rs)), Q(FormatCurrency(c.TelTarif, rs)),
                           Q(FormatCurrency(c.ZetTarif, rs)), Q(FormatCurrency(Money(), rs))));
}

void ZetErstStart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Comes after the base class, whose own show handling also positions the dialog and would
    // otherwise override the centring.
    CentreOnScreen(this);
}

void ZetErstStart::onOk() {
    // Nothing is read until each field has passed its rule. The first failure takes the focus and
    // returns with the dialog open and m_outcome untouched.
    for (NumericField* field : m_fields) {
        if (!field->check()) {
            field->edit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const RegionalSettings& rs = m_view.regional;
    FirstStartChoice c = UnchangedChoice(m_view);
    // True only when the user passed over a script that exists. With no script the built-in option
    // is checked as well, yet the flag stays false, because there was no choice to record.
    c.builtinTariff = m_controls.get<QRadioButton>("optIntern")->isChecked() && m_view.scriptFound;
    c.TelTarif = moneyOf("UTelTarif", m_view.TelTarif);
    c.ZetTarif = moneyOf("UZetTarif", m_view.ZetTarif);
    c.ZetStunde = moneyOf("UZetStunde", m_view.ZetStunde);
    c.ZetFrei = ParseRegionalInt16(S(m_controls.get<QLineEdit>("UZetFrei")->text()), rs).value_or(m_view.ZetFrei);
    c.Budget = moneyOf("UBudget", m_view.Budget);
    c.watch = S(m_controls.get<QComboBox>("CWatch")->currentData().toString());
    // Leans on the checks above: they apply the whole-number rules before the text is parsed and
    // cast to 32 bits. The fallback 0 would mean no plan for the megabytes, but lies outside the 1
    // to 31 of the billing day.
    const auto whole = [&](const char* name) {
        return static_cast<int32_t>(ParseRegionalNumber(S(m_controls.get<QLineEdit>(name)->text()), rs).value_or(0));
    };
    c.plan.includedMb = whole("UInklusive");
    c.plan.billingDay = whole("UStichtag");
    // Stored before done(), because ask() reads the outcome as soon as exec() returns.
    m_outcome = c;
    done(QDialog::Accepted);
}

// The skip button, Escape and the window's close all arrive here, the latter two through QDialog.
// Clearing the outcome is what tells the caller to keep the defaults.
void ZetErstStart::reject() {
    m_outcome.reset();
    done(QDialog::Rejected);
}

std::optional<FirstStartChoice> DialogFirstStart::ask(const FirstStartView& view) {
    // No clock yet, so no help of its own: F1 opens the help document for this dialog alone,
    // and it closes with the dialog.
    HelpService help;
    // Declared after the help service and therefore destroyed before it; the F1 shortcut created
    // for the dialog refers to that service.
    ZetErstStart dialog(view);
    OfferHelp(&dialog, help, QStringLiteral("erststart"));
    dialog.exec();
    // A help window opened from this dialog is its child, so it is closed while its parent still
    // exists.
    help.CloseHelp();
    // outcome() returns a reference into the dialog; returning by value copies the choice before
    // the dialog is destroyed.
    return dialog.outcome();
}

}  // namespace quentaro::ui
