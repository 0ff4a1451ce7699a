// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/plan_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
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

constexpr int kWidth = 6090;
constexpr int kHeight = 6090;
// Sets the row of both buttons in the table and, with their height of 435, the lower edge handed
// to MakeFixedDialog: 5100 + 435 = 5535, which lies within kHeight.
constexpr int kButtonTop = 5100;

}  // namespace

// The order of the steps matters: the captions are translated before they serve as accessible
// names, and the fields get their texts before the rules are attached. The settings are kept in
// m_original, from which onOk starts.
ZetDatentarif::ZetDatentarif(const PlanSettings& current, const RegionalSettings& rs,
                             std::function<void()> closeHelp, QWidget* parent)
    : QDialog(parent),
      m_rs(rs),
      m_closeHelp(std::move(closeHelp)),
      m_controls(this,
                 {
                     {"Frame1", K::Frame, 240, 120, 5520, 735, QT_TR_NOOP("Abrechnung")},
                     {"lblStichtag", K::Label, 120, 330, 3900, 255,
                      QT_TR_NOOP("&Stichtag (Tag des Monats, 1-31)"), "Frame1"},
                     {"UStichtag", K::TextBox, 4200, 270, 1080, 330, "", "Frame1"},
                     {"Frame2", K::Frame, 240, 945, 5520, 2520, QT_TR_NOOP("Datentarif")},
                     {"lblInklusive", K::Label, 120, 330, 3900, 255,
                      QT_TR_NOOP("&Inklusive MB (0 = kein Datentarif)"), "Frame2"},
                     {"UInklusive", K::TextBox, 4200, 270, 1080, 330, "", "Frame2"},
                     {"lblZaehlen", K::Label, 120, 750, 2700, 255,
                      QT_TR_NOOP("Der Anbieter &zählt"), "Frame2"},
                     {"CZaehlen", K::ComboBox, 2880, 690, 2400, 330, "", "Frame2"},
                     {"lblEinheit", K::Label, 120, 1170, 2700, 255, QT_TR_NOOP("&Einheit"),
                      "Frame2"},
                     {"CEinheit", K::ComboBox, 2880, 1110, 2400, 330, "", "Frame2"},
                     {"lblBlockgroesse", K::Label, 120, 1590, 3900, 255,
                      QT_TR_NOOP("Danach Blöc&ke zu MB (0 = keine)"), "Frame2"},
                     {"UBlockgroesse", K::TextBox, 4200, 1530, 1080, 330, "", "Frame2"},
                     {"lblBlockpreis", K::Label, 120, 2010, 3900, 255,
                      QT_TR_NOOP("&Preis je Block (0 = gedrosselt)"), "Frame2"},
                     {"UBlockpreis", K::TextBox, 4200, 1950, 1080, 330, "", "Frame2"},
                     {"Frame3", K::Frame, 240, 3555, 5520, 1335, QT_TR_NOOP("Warnungen")},
                     {"lblSchwellen", K::Label, 120, 330, 3300, 255,
                      QT_TR_NOOP("Warnen bei % des &Budgets"), "Frame3"},
                     {"USchwellen", K::TextBox, 3480, 270, 1800, 330, "", "Frame3"},
                     {"chkTrennen", K::CheckBox, 120, 750, 5160, 420,
                      QT_TR_NOOP("Am Limit nach 60 s Warnung &trennen"), "Frame3"},
                     {"Abbruch", K::Button, 240, kButtonTop, 1905, 435, QT_TR_NOOP("Abbruch")},
                     {"Ende", K::Button, 3855, kButtonTop, 1905, 435, QT_TR_NOOP("OK")},
                 }),
      m_original(current) {
    setObjectName(QStringLiteral("ZetDatentarif"));
    setWindowTitle(tr("Quentaro-Datentarif und Warnungen"));
    setFont(SansFont(8.25, true));
    SetBackground(this, colors::kLightGray);
    MakeFixedDialog(this, kWidth, kHeight, kButtonTop + 435);
    setModal(true);

    // The captions of the table are the German source texts of the translation.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The current text serves as the key of the lookup, so this loop must run once and before
        // anything else changes a caption. The context has to be the class name, under which
        // QT_TR_NOOP records the texts; a text without a translation comes back as it is.
        const auto translated = [](const QString& text) {
            return QCoreApplication::translate("ZetDatentarif", text.toUtf8().constData());
        };
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(translated(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // QAbstractButton covers the two push buttons and the check box. The text and combo
            // boxes match none of the three casts and are left alone.
            button->setText(translated(button->text()));
        } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            frame->setTitle(translated(frame->title()));
        }
    }
    const ControlTable& c = m_controls;
    // Each caption's letter leads to its field.
    const std::pair<const char*, const char*> buddies[] = {{"lblStichtag", "UStichtag"},
                                                           {"lblInklusive", "UInklusive"},
                                                           {"lblZaehlen", "CZaehlen"},
                                                           {"lblEinheit", "CEinheit"},
                                                           {"lblBlockgroesse", "UBlockgroesse"},
                                                           {"lblBlockpreis", "UBlockpreis"},
                                                           {"lblSchwellen", "USchwellen"}};
    for (const auto& [label, field] : buddies) {
        // The buddy makes the shortcut work: the letter after & in "&Einheit" moves the focus to
        // CEinheit.
        c.get<QLabel>(label)->setBuddy(c.widget(field));
        // Screen readers get the caption without the shortcut mark: "Danach Blöc&ke zu MB" becomes
        // "Danach Blöcke zu MB". text() returns a copy, so the label keeps its mark.
        c.widget(field)->setAccessibleName(c.get<QLabel>(label)->text().remove(QLatin1Char('&')));
    }
    auto* zaehlen = c.get<QComboBox>("CZaehlen");
    zaehlen->addItem(tr("gesendet und empfangen"));
    zaehlen->addItem(tr("nur empfangen"));
    // onOk reads the choice back by its index, where 1 means received only, so the order of the
    // two items must not change.
    zaehlen->setCurrentIndex(current.receivedOnly ? 1 : 0);
    auto* einheit = c.get<QComboBox>("CEinheit");
    einheit->addItem(tr("1 kB = 1000 Byte"));
    einheit->addItem(tr("1 kB = 1024 Byte"));
    // A value other than 1024 selects the entry for 1000, and OK then returns 1000.
    einheit->setCurrentIndex(current.bytesPerKilo == 1024 ? 1 : 0);
    auto* trennen = c.get<QCheckBox>("chkTrennen");
    trennen->setChecked(current.disconnect);
    trennen->setToolTip(
        tr("Erreicht die Ausgabe das Budget oder das Volumen den Inklusivtarif, warnt Quentaro 60 Sekunden lang "
           "und trennt dann die Verbindung, wenn sie nicht gehalten wird."));

    // Groups the thousands in the regional way: 5000 reads "5.000" with German settings. onOk must
    // therefore parse the text with the same settings.
    const auto whole = [rs](double v) { return Q(FormatPattern(v, "#,##0", rs)); };
    c.get<QLineEdit>("UStichtag")->setText(QString::number(current.billingDay));
    c.get<QLineEdit>("UInklusive")->setText(whole(current.includedMb));
    c.get<QLineEdit>("UBlockgroesse")->setText(whole(current.blockMb));
    c.get<QLineEdit>("UBlockpreis")->setText(Q(FormatCurrency(current.blockPrice, rs)));
    c.get<QLineEdit>("USchwellen")->setText(Q(ThresholdsFieldText(current.thresholds)));

    auto* ok = c.get<QPushButton>("Ende");
    auto* cancel = c.get<QPushButton>("Abbruch");
    ConfirmWithOk(ok, cancel);
    // The bounds are those the caption names; the day is a day of the month.
    m_stichtag = attach("UStichtag", [rs](std::string_view t) { return LeaveWholeNumberField(t, rs, 1, 31); });
    m_inklusive =
        attach("UInklusive", [rs](std::string_view t) { return LeaveWholeNumberField(t, rs, 0, kLargestPlanMb); });
    // A price per block needs the block's size: without one nothing could be charged.
    m_blockgroesse = attach("UBlockgroesse", [this, rs](std::string_view t) {
        // The field's own range comes first, so its message is kept when the number itself is
        // refused. The second condition reads the price as it stands in its field now: size 0 with
        // a price of 5 is refused, size 0 with price 0 passes, and so does size 100 with either. A
        // price that cannot be read does not count here; its own rule deals with it.
        FieldLeave r = LeaveWholeNumberField(t, rs, 0, kLargestPlanMb);
        const std::optional<Money> price = ParseRegionalMoney(S(m_controls.get<QLineEdit>("UBlockpreis")->text()), rs);
        if (r.accepted && ParseRegionalNumber(t, rs).value_or(0) == 0 && price && *price > Money()) {
            r = {false, std::nullopt, S(tr("Ein Preis je Block braucht die Größe des Blocks"))};
        }
        return r;
    });
    // Zero is a valid price and stands for a throttled connection, as the caption says, hence
    // false for the strict bound.
    m_blockpreis =
        attach("UBlockpreis", [rs](std::string_view t) { return LeaveBoundedMoneyField(t, rs, Money(), false); });
    // The thresholds are written, checked and parsed without the regional settings, unlike the
    // other four fields.
    m_schwellen = attach("USchwellen", [](std::string_view t) { return LeaveThresholdsField(t); });

    connect(ok, &QPushButton::clicked, this, &ZetDatentarif::onOk);
    connect(cancel, &QPushButton::clicked, this, &ZetDatentarif::onCancel);
    c.widget("UStichtag")->setFocus(Qt::OtherFocusReason);
}

// Attaches the rule without a following control and lets Enter run onOk, so Enter in a text field
// confirms the whole dialog instead of moving on to the next field.
NumericField* ZetDatentarif::attach(const char* name, FieldLeaveRule rule) {
    auto* edit = m_controls.get<QLineEdit>(name);
    NumericField* field = NumericField::Attach(edit, FieldKeys::Enter, nullptr, std::move(rule), m_rs);
    ConfirmOnEnter(edit, [this] { onOk(); });
    return field;
}

void ZetDatentarif::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

// The price is checked before the block size, because the rule of the size reads the price and
// passes over one that it cannot parse. Nothing is stored until the five fields have been
// accepted.
void ZetDatentarif::onOk() {
    // A field that does not read as an accepted value keeps the window open with the focus in it.
    for (NumericField* field : {m_stichtag, m_inklusive, m_blockpreis, m_blockgroesse, m_schwellen}) {
        // The first refused field ends the loop, so the focus goes to the topmost problem in the
        // order of this list.
        if (!field->check()) {
            field->edit()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The checks above have already limited these fields to whole numbers in their ranges, so the
    // cast cuts nothing off; the 0 stands in for a text that cannot be parsed.
    const auto number = [this](NumericField* field) {
        return static_cast<int32_t>(ParseRegionalNumber(S(field->edit()->text()), m_rs).value_or(0));
    };
    // Starting from the original lets members that are not set below keep their values.
    PlanSettings p = m_original;
    p.billingDay = number(m_stichtag);
    p.includedMb = number(m_inklusive);
    p.blockMb = number(m_blockgroesse);
    // The currency text shows two decimals: an unchanged text keeps the exact amount.
    const std::string price = S(m_blockpreis->edit()->text());
    // A price of 0.1234 is shown as 0.12 and comes back as 0.1234 while the text stays the same;
    // 0.15 typed over it gives 0.15.
    p.blockPrice = price == FormatCurrency(m_original.blockPrice, m_rs)
                       ? m_original.blockPrice
                       : ParseRegionalMoney(price, m_rs).value_or(m_original.blockPrice);
    p.thresholds = ParseThresholdsField(S(m_schwellen->edit()->text()));
    p.receivedOnly = m_controls.get<QComboBox>("CZaehlen")->currentIndex() == 1;
    // The counterpart of the selection in the constructor: index 1 is 1024, the rest is 1000.
    p.bytesPerKilo = m_controls.get<QComboBox>("CEinheit")->currentIndex() == 1 ? 1024 : 1000;
    p.disconnect = m_controls.get<QCheckBox>("chkTrennen")->isChecked();
    // Must come before done(), after which the caller may read the outcome.
    m_outcome = p;
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Accepted);
}

// Also reached through reject(), that is by Escape or by closing the window. The outcome is
// cleared so that the caller finds no settings to take over.
void ZetDatentarif::onCancel() {
    m_outcome.reset();
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Rejected);
}

}  // namespace quentaro::ui
