// The clock's tooltip, the panel icon and the reports of failed saves of the clock window.
#include <QCursor>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

#include "clock/session_tip.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/panel_icon.hpp"
#include "ui/kit/message_box.hpp"

namespace quentaro::ui {

void ZETUhr::createPanelIcon() {
    if (!m_state.settings.PanelIcon) {
        return;
    }
    m_panel = PanelIcon::createIfAvailable(m_popup, this);
    if (m_panel != nullptr) {
        connect(m_panel, &PanelIcon::activated, this, [this] {
            showNormal();
            raise();
            activateWindow();
        });
    }
}

void ZETUhr::updateTips() {
    // Each tick of the clock renders, so the countdown moves with the clock's own second.
    const OleDate now = m_clock.now();
    const std::optional<SessionSpan> running =
        m_state.StopUhrEnabled ? std::optional(m_logic.RunningSpan(now)) : std::nullopt;
    if (running) {
        m_idleTip.reset();
        m_tip = Q(SessionTipText(m_state, running, now));
    } else {
        const IdleTipInputs idle = IdleTipInputsOf(m_state, now);
        if (idle != m_idleTip) {
            m_idleTip = idle;
            m_tip = Q(SessionTipText(m_state, running, now));
        }
    }
    const QString tip = m_saveProblem.isEmpty() ? m_tip : m_saveProblem + QStringLiteral("\n\n") + m_tip;
    if (toolTip() != tip) {
        setToolTip(tip);
        // A tooltip on show keeps its text; it follows the clock while the mouse rests on it.
        if (QToolTip::isVisible() && underMouse()) {
            QToolTip::showText(QCursor::pos(), tip, this);
        }
    }
    if (m_panel != nullptr) {
        m_panel->show(Q(std::string(SessionCaption(m_state.look.sessionState))),
                      SessionColour(m_state.look.sessionState), tip);
    }
}

void ZETUhr::saveFailed(const std::string& text) {
    m_saveProblem = Q(text);
    if (m_quitting || m_logic.programEndRunning() || m_logic.ended()) {
        std::fprintf(stderr, "Quentaro95: %s\n", text.c_str());
        return;
    }
    // Shown from the event loop, after the save that failed has returned; the box has no loop
    // of its own, so the clock, the saves and a quit go on while it is open.
    QTimer::singleShot(0, this, [this, text = m_saveProblem] {
        if (m_quitting) {
            return;
        }
        if (m_panel != nullptr) {
            m_panel->showMessage(QStringLiteral("Quentaro"), text);
        }
        if (m_saveProblemBox != nullptr) {
            m_saveProblemBox->close();
        }
        auto* box = new MessageBox(QMessageBox::Warning, QStringLiteral("Quentaro"), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        m_saveProblemBox = box;
        box->show();
    });
    updateTips();
}

void ZETUhr::saveRecovered() {
    m_saveProblem.clear();
    if (m_saveProblemBox != nullptr) {
        m_saveProblemBox->close();
    }
    if (!m_quitting) {
        updateTips();
    }
}

bool ZETUhr::showPanelMessage(const AlertNotice& notice) {
    return m_panel != nullptr && m_panel->showMessage(Q(notice.title), Q(notice.body));
}

}  // namespace quentaro::ui
