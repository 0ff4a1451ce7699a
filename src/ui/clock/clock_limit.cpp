// SPDX-License-Identifier: GPL-3.0-or-later
// The action at the limit in the clock window: the countdown's button "Verbindung halten" and
// what was ended and why.
#include <QPushButton>

#include "core/fatal_error.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/kit/message_box.hpp"

namespace quentaro::ui {

void ZETUhr::setLimitActions(LimitActions& actions) {
    m_limit = std::make_unique<LimitGuard>(actions);
    m_holdLink = m_popup->addAction(tr("Verbindung halten"));
    m_holdLink->setObjectName(QStringLiteral("mnuHalten"));
    m_holdLink->setVisible(false);
    connect(m_holdLink, &QAction::triggered, this, &ZETUhr::holdLink);
    render();
}

void ZETUhr::holdLink() {
    if (m_limit != nullptr) {
        m_limit->hold();
        render();
    }
}

void ZETUhr::checkLimit() {
    if (m_limit == nullptr) {
        return;
    }
    const OleDate now = m_clock.now();
    try {
        const LimitInputs inputs = LimitInputsOf(m_state, m_logic.RunningCosts(now), now);
        m_limit->tick(inputs, m_state.settings.regional, m_clock.monotonicSeconds());
    } catch (const FatalError&) {
        // A tariff that cannot price the session: its booking reports it, the limit waits.
        return;
    }
    const bool counting = m_limit->counting();
    auto* halten = m_controls.get<QPushButton>("cmdHalten");
    if (counting) {
        const QString left = tr("Quentaro trennt die Verbindung in %1 s").arg(m_limit->secondsLeft());
        halten->setToolTip(left);
        halten->setAccessibleDescription(left);
    }
    if (halten->isVisible() != counting) {
        halten->setVisible(counting);
        m_controls.widget("TZone")->setVisible(!counting);
        m_holdLink->setVisible(counting);
    }
}

void ZETUhr::showLimitReport(const std::string& text) {
    // Not modal: the clock goes on, and the session that ended is booked meanwhile.
    auto* box = new MessageBox(QMessageBox::Information, QStringLiteral("Quentaro"), Q(text), QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("LimitMeldung"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace quentaro::ui
