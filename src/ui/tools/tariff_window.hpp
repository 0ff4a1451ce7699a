// SPDX-License-Identifier: GPL-3.0-or-later
// ZETTarife: the tariff of one zone and day type as a picture of the day, with call costs.
#pragma once

#include <QWidget>

#include <array>

#include "core/day_type.hpp"
#include "tools/day_options.hpp"
#include "ui/kit/window_kit.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

class TariffPictureBox;

// Non-modal; created by the popup entry "Tarife und Kosten" and destroyed when it closes
// (Qt::WA_DeleteOnClose). It reads the state and never changes it: the zone chosen here is not
// the clock's zone.
class ZETTarife final : public QWidget {
    Q_OBJECT
  public:
    ZETTarife(const ProgramState& state, const Clock& clock, QWidget* parent = nullptr);

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();
    // A tariff lookup failed in a way that must end the program (a broken tariff script).
    void fatalError(const QString& text, const QString& title);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void DrawTariff();

    const ProgramState& m_state;
    const Clock& m_clock;
    ControlTable m_controls;
    TariffPictureBox* m_picTarife = nullptr;  // the bands of the day
    TariffPictureBox* m_picKosten = nullptr;  // their call costs
    QComboBox* m_cboTzone = nullptr;
    QCheckBox* m_chkOnline = nullptr;
    QLineEdit* m_txtMinuten = nullptr;
    QLabel* m_lblTelefonDaten = nullptr;
    QLabel* m_lblOnlineDaten = nullptr;
    std::array<QRadioButton*, kDayOptionCount> m_optReduziert{};  // the day options
    DayType m_selDayType = DayType::Werktag;
    bool m_loading = true;  // the picture is drawn once the window is filled
    bool m_failed = false;  // after a fatal lookup failure nothing is drawn again
    bool m_centred = false;
};

}  // namespace quentaro::ui
