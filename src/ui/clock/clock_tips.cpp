// The clock's tooltip and the panel icon of the clock window.
#include <QCursor>
#include <QToolTip>

#include "clock/session_tip.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/panel_icon.hpp"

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
    const QString& tip = m_tip;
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

bool ZETUhr::showPanelMessage(const AlertNotice& notice) {
    return m_panel != nullptr && m_panel->showMessage(Q(notice.title), Q(notice.body));
}

}  // namespace quentaro::ui
