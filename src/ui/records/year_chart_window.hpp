// SPDX-License-Identifier: GPL-3.0-or-later
// ZetJahr: the bar chart of the last twelve months.
#pragma once

#include <QWidget>

#include <array>

#include "ui/kit/window_kit.hpp"

class QLabel;

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

// Non-modal; created by the popup entry "Jahresübersicht" (after it has set
// ProgramState::CurrentMonthTotal) and destroyed by "Zurück" (Qt::WA_DeleteOnClose). It reads
// [JahresWerte] of the settings file at every paint.
class ZetJahr final : public QWidget {
    Q_OBJECT
  public:
    ZetJahr(const ProgramState& state, const Clock& clock, QWidget* parent = nullptr);

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();
    // A [JahresWerte] value does not fit into an amount: the program must end at once.
    void fatalError(const QString& text, const QString& title);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LoadYearChart();

    const ProgramState& m_state;
    const Clock& m_clock;
    ControlTable m_controls;
    QLabel* m_jWerte = nullptr;
    QLabel* m_legende = nullptr;
    QWidget* m_amBalken = nullptr;         // the current month
    std::array<QWidget*, 12> m_mBalken{};  // the twelve month values, from the current key on
    bool m_failed = false;
};

}  // namespace quentaro::ui
