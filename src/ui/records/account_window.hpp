// SPDX-License-Identifier: GPL-3.0-or-later
// ZETStand: the account status window with the budget bar.
#pragma once

#include <QWidget>

#include "core/money.hpp"
#include "records/account_status.hpp"
#include "records/billing_period.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

// Created at the first "Quentarostand" and kept, hidden or shown, until the program ends:
// "Zurück" only hides it. Each ShowAccountStatus takes a fresh snapshot of the state; the
// budget bar is laid out again at every activation.
class ZETStand final : public QWidget {
    Q_OBJECT
  public:
    explicit ZETStand(const Clock& clock, QWidget* parent = nullptr);

    // Fills every label from the state, takes the billing period's figures, shows and activates the window.
    void ShowAccountStatus(const ProgramState& state);
    // Fills every label anew where the window is open, without raising it (a new billing period
    // began while it was open).
    void Refresh(const ProgramState& state);

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();
    // A tariff lookup failed in a way that must end the program (a broken tariff script).
    void fatalError(const QString& text, const QString& title);

  protected:
    bool event(QEvent* event) override;

  private:
    void DrawBudgetBar();
    // One bar of the kit's four parts (the filled parts, the outline, the figure).
    void DrawBar(const BudgetBar& bar, const char* ist, const char* tage, const char* whole, const char* figure);
    // The volume bar's row shown (a data plan) or taken away, the window sized to it.
    void LayOutVolumeRow(bool withVolume);
    // The fill of ShowAccountStatus; false when the figures could not be computed.
    bool Fill(const ProgramState& state);

    const Clock& m_clock;
    ControlTable m_controls;
    const ProgramState* m_state = nullptr;  // of the last fill; it lives as long as the program
    PeriodFigures m_figures;                // of the last fill
    bool m_centred = false;
    bool m_withVolume = false;  // the volume bar's row is laid out
};

}  // namespace quentaro::ui
