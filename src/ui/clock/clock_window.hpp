// SPDX-License-Identifier: GPL-3.0-or-later
// ZETUhr, the clock window: the main window of the meter for the whole run.
#pragma once

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "clock/clock_services.hpp"
#include "clock/limit_guard.hpp"
#include "clock/session_clock.hpp"
#include "clock/session_tip.hpp"
#include "core/user_messages.hpp"
#include "records/budget_alerts.hpp"
#include "ui/clock/window_services.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/tools/clock_access.hpp"

namespace quentaro::ui {

class ZETStand;
class PanelIcon;
class PanelWatch;

class ZETUhr final : public QWidget, private ClockHost, public ClockAccess, public SaveReport {
    Q_OBJECT

  public:
    // The state comes from the start-up; the window shows it and keeps it current.
    ZETUhr(ProgramState& state, const Clock& clock, SessionBooks& books, OnlineProbe& probe,
           UserMessages& messages, QWidget* parent = nullptr);
    ~ZETUhr() override;

    // Shows the window at its saved place and in its saved state.
    void showAtSavedPlace();

    SessionClock& logic() { return m_logic; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }
    QMenu* popup() const { return m_popup; }
    HelpService& help() { return m_help; }
    QTimer* stopUhrTimer() const { return m_stopUhr; }
    QTimer* comTimer() const { return m_comTimer; }
    // The program end without its summary, for a quit signal or the desktop session's quit.
    void endOnQuitRequest();
    // The desktop session's manager went away: no quit will come from it at the logout, so the
    // running session goes into the files now and the run goes on.
    void saveOnSessionManagerLoss();
    // True once the program end has run to its end.
    bool ended() const { return m_quitting; }

    // The timers' ticks, public so that tests can run them at a moment of their choosing.
    void onStopUhrTick();
    void onComTimerTick();
    // The watch of the billing period's end and of a new day, every second.
    void onPeriodTick();
    // Opens the popup menu at a point of the screen.
    void showPopup(const QPoint& globalPos);
    // Opens the popup menu at the clock picture (the keyboard's way to it).
    void showPopupAtClock();
    // The panel icon, where the desktop has a panel and the settings want it.
    PanelIcon* panelIcon() const { return m_panel; }
    // A budget alert from the panel icon; false without one.
    bool showPanelMessage(const AlertNotice& notice);
    // The hands of the action at the limit; without them the limit is never acted on.
    void setLimitActions(LimitActions& actions);
    // "Verbindung halten": the countdown at the limit stops and the link stays.
    void holdLink();
    LimitGuard* limitGuard() const { return m_limit.get(); }
    // What the limit's action ended and why, or why it could not act.
    void showLimitReport(const std::string& text);

    // SaveReport: a failed write shows in the tooltip at once and, once the save has returned,
    // in a box that does not hold up the program (and as a panel message); during the program
    // end it goes to the standard error only, which nothing can hold up.
    void saveFailed(const std::string& text) override;
    void saveRecovered() override;
    // The failure the tooltip shows; empty while the files take every write.
    const QString& saveProblem() const { return m_saveProblem; }
    // The budget alerts whose notice nothing could show: the tooltip shows it, and a check
    // every few seconds while no session runs tries again.
    void setBudgetAlerts(BudgetAlerts* alerts) { m_alerts = alerts; }

    // ClockAccess, for the download estimator.
    int zoneIndex() const override;
    void setZoneIndex(int index) override;
    int leftTwips() const override;
    int topTwips() const override;
    int widthTwips() const override;
    int heightTwips() const override;
    void moveToTwips(int left, int top) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // ClockHost
    std::optional<SessionEndResult> runSessionEnd(const SessionEndView& view) override;
    void closeHelp() override { m_help.CloseHelp(); }
    void closeToolWindows() override;
    void setStayOnTop(bool on) override { SetStayOnTop(this, on); }
    void quit() override;

    // Runs a step of the logic and shows the state it leaves; a fatal error ends the program.
    void run(const std::function<void()>& step);
    void render();
    // A key on the clock picture; true when it was the clock's.
    bool clockKey(const QKeyEvent& key);
    void buildPopup();
    void createPanelIcon();
    // Every few seconds: another try of an alert nothing could show.
    void lookOut();
    // The clock's and the panel icon's tooltip, and the icon's state.
    void updateTips();
    void onZetFunktionen(int item);
    void onUpdateTarife();
    void onStartZeitzaehlung();
    void onDatentarif();
    // The limit at each rendering: the countdown, and the button that holds the link.
    void checkLimit();
    // A billing period closed while the meter ran: the open windows show the new one.
    void showNewPeriod();

    ProgramState& m_state;
    const Clock& m_clock;
    UserMessages& m_messages;
    SessionClock m_logic;
    ControlTable m_controls;
    QWidget* m_comMode = nullptr;
    QTimer* m_stopUhr = nullptr;
    QTimer* m_comTimer = nullptr;
    // Every second: whether the billing period has ended, for its close, or a new day begun.
    QTimer* m_periodWatch = nullptr;
    // The account's period as the windows last showed it.
    OleDate m_periodShown = 0;
    // The look as render() set it last.
    std::optional<ClockLook> m_shown;
    QMenu* m_popup = nullptr;
    QAction* m_stayOnTop = nullptr;
    QAction* m_syncroEnd = nullptr;
    HelpService m_help;
    QPointer<ZETStand> m_stand;
    QPointer<QWidget> m_log;
    QPointer<QWidget> m_jahr;
    QPointer<QWidget> m_verlauf;
    QPointer<QWidget> m_quant;
    QPointer<QWidget> m_tarife;
    PanelIcon* m_panel = nullptr;
    PanelWatch* m_panelWatch = nullptr;
    QTimer* m_lookout = nullptr;
    BudgetAlerts* m_alerts = nullptr;
    // The tooltip as last made, and, while no session runs, what it was made of: a tick that
    // changed none of that does not make it anew.
    QString m_tip;
    std::optional<IdleTipInputs> m_idleTip;
    std::optional<AlertNotice> m_tipAlert;  // the unshown alert the tooltip holds
    bool m_quitting = false;
    QString m_saveProblem;
    QPointer<QWidget> m_saveProblemBox;
    std::unique_ptr<LimitGuard> m_limit;
    QAction* m_holdLink = nullptr;
};

}  // namespace quentaro::ui
