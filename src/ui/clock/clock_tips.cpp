// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's tooltip, the panel icon and the reports of failed saves of the clock window.
#include <QCursor>
#include <QDBusConnection>
#include <QTimer>
#include <QToolTip>

#include <cstdio>

#include "clock/session_tip.hpp"
#include "ui/clock/clock_window.hpp"
#include "ui/clock/panel_icon.hpp"
#include "ui/platform/panel_watch.hpp"
#include "ui/kit/message_box.hpp"

namespace quentaro::ui {

namespace {

constexpr int kLookoutMs = 10000;

bool SameNotice(const std::optional<AlertNotice>& a, const std::optional<AlertNotice>& b) {
    return a.has_value() == b.has_value() && (!a || (a->title == b->title && a->body == b->body));
}

}  // namespace

void ZETUhr::createPanelIcon() {
    if (m_lookout == nullptr) {
        m_lookout = new QTimer(this);
        m_lookout->setInterval(kLookoutMs);
        connect(m_lookout, &QTimer::timeout, this, &ZETUhr::lookOut);
        m_lookout->start();
    }
    if (m_panelWatch == nullptr) {
        m_panelWatch = new PanelWatch(QDBusConnection::sessionBus(), this);
        // A panel that starts after the meter (as at login) gets the icon when it comes.
        connect(m_panelWatch, &PanelWatch::panelAppeared, this, [this] {
            if (m_panel == nullptr && !m_quitting) {
                createPanelIcon();
                if (m_panel != nullptr) {
                    updateTips();
                }
            }
        });
    }
    if (!m_state.settings.PanelIcon || m_panel != nullptr || !m_panelWatch->panelPresent()) {
        return;
    }
    m_panel = PanelIcon::createIfAvailable(m_popup, this, m_panelWatch->statusNotifierPanel());
    if (m_panel != nullptr) {
        connect(m_panel, &PanelIcon::activated, this, [this] {
            showNormal();
            raise();
            activateWindow();
        });
    }
}

void ZETUhr::lookOut() {
    if (m_alerts != nullptr && m_alerts->unshown() && !m_logic.sessionRunning()) {
        m_alerts->check(m_state.settings, m_state.session.OnlineKonto, m_state.session.TelKonto,
                        m_clock.now(), m_state.session.PeriodTraffic, m_state.session.PeriodVolumeCost);
        updateTips();
    }
}

void ZETUhr::updateTips() {
    // Each tick of the clock renders, so the countdown moves with the clock's own second.
    const OleDate now = m_clock.now();
    const std::optional<SessionSpan> running =
        m_state.StopUhrEnabled ? std::optional(m_logic.RunningSpan(now)) : std::nullopt;
    const std::optional<AlertNotice> unshown = m_alerts != nullptr ? m_alerts->unshown() : std::nullopt;
    bool remake = !SameNotice(unshown, m_tipAlert);
    m_tipAlert = unshown;
    if (running) {
        m_idleTip.reset();
        remake = true;
    } else if (const IdleTipInputs idle = IdleTipInputsOf(m_state, now); idle != m_idleTip) {
        m_idleTip = idle;
        remake = true;
    }
    if (remake) {
        std::string text = SessionTipText(m_state, running, now);
        if (unshown) {
            // Nothing else could show it; it goes out again at the next check.
            text += "\n" + unshown->title + "\n" + unshown->body;
        }
        m_tip = Q(text);
    }
    QString tip = m_tip;
    // The troubles first, each once: they stay until they are over.
    for (const QString& problem : {Q(m_logic.dayListsProblem()), m_saveProblem}) {
        if (!problem.isEmpty()) {
            tip = problem + QStringLiteral("\n\n") + tip;
        }
    }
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
