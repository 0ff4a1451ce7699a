// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock/session_end_dialog.hpp"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "regional/formats.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"

namespace quentaro::ui {

namespace {

using K = ControlKind;

// The macro only marks the text for translation and returns it unchanged. It stands outside the
// class, so the context is spelled out and has to match the class name with its namespaces, or
// tr() in ZETEnde would not find the entry.
constexpr const char* kNote = QT_TRANSLATE_NOOP(
    "quentaro::ui::ZETEnde",
    "Die angezeigten Kosten werden den Kosten des laufenden Monats zugeschlagen, eine Kostenkorrektur ist "
    "hier möglich.");

}  // namespace

// The view brings finished texts, shown as they are; only the two cost boxes can be edited. The
// regional settings are kept as a copy because onOk parses the boxes with them later.
ZETEnde::ZETEnde(const SessionEndView& view, const RegionalSettings& rs, std::function<void()> closeHelp,
                 QWidget* parent)
    : QDialog(parent),
      m_rs(rs),
      m_closeHelp(std::move(closeHelp)),
      m_controls(this,
                 {
                     {"SitzZeit", K::Label, 315, 240, 4635, 330},
                     {"OnZeit", K::Label, 315, 480, 4635, 330},
                     {"Frame1", K::Frame, 240, 1200, 4575, 1455, QT_TR_NOOP("Sitzungskosten")},
                     {"lblKosten", K::Label, 360, 465, 1995, 225, QT_TR_NOOP("ZET-Kosten"), "Frame1"},
                     {"SZetKosten", K::TextBox, 2775, 360, 1380, 330, "", "Frame1"},
                     {"Bezeichnung4", K::Label, 360, 885, 1995, 225, QT_TR_NOOP("Telefon-Kosten"), "Frame1"},
                     {"STelKosten", K::TextBox, 2775, 780, 1380, 330, "", "Frame1"},
                     {"Bezeichnung1", K::Label, 420, 2730, 4425, 540, kNote},
                     {"Abbruch", K::Button, 315, 3465, 1800, 435, QT_TR_NOOP("Abbruch")},
                     {"Ende", K::Button, 3150, 3465, 1800, 435, QT_TR_NOOP("OK")},
                 }) {
    setObjectName(QStringLiteral("ZETEnde"));
    setWindowTitle(tr("Quentaro Sitzungsende"));
    setFont(SansFont(8.25, true));
    SetBackground(this, colors::kLightGray);
    MakeFixedDialog(this, 5310, 4140, 3465 + 435);
    setModal(true);

    for (const char* name : {"SitzZeit", "OnZeit"}) {
        m_controls.widget(name)->setFont(SansFont(9.75, true));
    }
    auto* note = m_controls.get<QLabel>("Bezeichnung1");
    // Wrapping has to be on before heightForWidth is asked below, or the answer would not be the
    // wrapped height. The note ends at 2730 + 540 = 3270 and the buttons start at 3465, which
    // leaves 195 to grow into.
    note->setWordWrap(true);
    // The desktop's font wraps the note onto one line more than its given height holds; it grows
    // downwards into the free space above the buttons rather than cut off its last line.
    note->resize(note->width(), std::max(note->height(), note->heightForWidth(note->width())));
    m_controls.get<QLabel>("SitzZeit")->setText(Q(view.SitzZeit));
    m_controls.get<QLabel>("OnZeit")->setText(Q(view.OnZeit));
    // Replaces the caption given in the table with the one the view supplies.
    m_controls.get<QLabel>("lblKosten")->setText(Q(view.lblKosten));
    auto* zet = m_controls.get<QLineEdit>("SZetKosten");
    auto* tel = m_controls.get<QLineEdit>("STelKosten");
    zet->setText(Q(view.SZetKosten));
    tel->setText(Q(view.STelKosten));
    auto* ok = m_controls.get<QPushButton>("Ende");
    auto* cancel = m_controls.get<QPushButton>("Abbruch");
    ConfirmWithOk(ok, cancel);

    const FieldLeaveRule money = [rs](std::string_view text) { return LeaveMoneyField(text, rs); };
    // The boxes form a chain: the first names the telephone box as its successor, and that one
    // names OK.
    m_zet = NumericField::Attach(zet, FieldKeys::Enter, tel, money, rs);
    m_tel = NumericField::Attach(tel, FieldKeys::Enter, ok, money, rs);
    connect(ok, &QPushButton::clicked, this, &ZETEnde::onOk);
    // Not connected to reject(), which this class overrides to do nothing so that Escape has no
    // effect.
    connect(cancel, &QPushButton::clicked, this, &ZETEnde::onCancel);
    zet->setFocus(Qt::OtherFocusReason);
}

void ZETEnde::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

void ZETEnde::closeEvent(QCloseEvent* event) {
    // Refuses the title bar's close button and other close requests. onOk and onCancel leave
    // through done(), which this does not stop.
    event->ignore();
}

void ZETEnde::onOk() {
    // A box that does not read as money keeps the window open, with the focus in that box.
    if (!CheckFieldsInOrder({m_zet, m_tel})) {
        return;
    }
    const std::optional<Money> zet = ParseRegionalMoney(S(m_zet->edit()->text()), m_rs);
    const std::optional<Money> tel = ParseRegionalMoney(S(m_tel->edit()->text()), m_rs);
    // The field check and this parse are separate steps, and both values are dereferenced below,
    // so a missing one keeps the window open.
    if (!zet || !tel) {
        return;
    }
    m_outcome = SessionEndResult{*zet, *tel};
    // Calling an empty std::function throws, so a caller without help to close may pass none.
    if (m_closeHelp) {
        m_closeHelp();
    }
    done(QDialog::Accepted);
}

void ZETEnde::onCancel() {
    // With the outcome empty, the caller can tell a cancelled correction from one where both
    // amounts are zero.
    m_outcome.reset();
    done(QDialog::Rejected);
}

}  // namespace quentaro::ui
