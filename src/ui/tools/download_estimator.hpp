// SPDX-License-Identifier: GPL-3.0-or-later
// ZetQuant: the download cost estimator.
#pragma once

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/day_type.hpp"
#include "regional/regional_settings.hpp"
#include "ui/kit/window_kit.hpp"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

class NumericField;

class ClockAccess;

// Non-modal; created by the popup entry "Download-Kosten" and destroyed when it closes
// (Qt::WA_DeleteOnClose). While open it moves the clock window below itself and uses the
// clock's zone list; when it closes it gives the clock its zone and place back, writes the
// transfer rate to [Tarife] Speed of the settings file and reports it with speedSaved.
class ZetQuant final : public QWidget {
    Q_OBJECT
  public:
    ZetQuant(const ProgramState& state, ClockAccess& clockWindow, const Clock& clock,
             QWidget* parent = nullptr);
    ~ZetQuant() override;

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();
    // The transfer rate written to the settings file on closing; the opener keeps it in
    // AppSettings::Speed.
    void speedSaved(int32_t bytesPerSecond);
    // A tariff lookup failed in a way that must end the program (a broken tariff script).
    void fatalError(const QString& text, const QString& title);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The steps of the construction: the controls' looks and the comparison's timer, the numeric
    // fields' rules, the day options of the tariff's day rule, the fields' first values.
    void BuildControls();
    void AttachFields();
    void BuildDayOptions();
    void FillStartValues();
    // The "Berechnung" button.
    void QuantoCostaClick();
    // Writes the rate of the field to [Tarife] Speed; nothing when the field holds no rate.
    std::optional<int32_t> SaveSpeed();

    const ProgramState& m_state;
    ClockAccess& m_clockWindow;
    const Clock& m_clock;
    ControlTable m_controls;
    QLineEdit* m_fByte = nullptr;          // the file size
    NumericField* m_fByteField = nullptr;
    NumericField* m_dBeginnField = nullptr;
    NumericField* m_bSekField = nullptr;
    QLineEdit* m_dBeginn = nullptr;        // the start time
    QLineEdit* m_bSek = nullptr;           // the transfer rate
    QLabel* m_vorNach = nullptr;           // the comparison with the other tariff generation
    QLabel* m_dKosten = nullptr;           // the costs
    QLabel* m_aNote = nullptr;             // the band at the start
    QLabel* m_bNote = nullptr;             // the online fees
    QPushButton* m_quantoCosta = nullptr;  // "Berechnung"
    QTimer* m_vTimer = nullptr;            // hides the comparison again
    DayType m_selDayType = DayType::Werktag;
    // The clock's zone and place before the estimator took them.
    int m_savedZone = 0;
    int m_savedLeft = 0;
    int m_savedTop = 0;
    bool m_placed = false;
    bool m_failed = false;
    bool m_closed = false;
    // Kept for the case that the program ends with the window open: the window is then destroyed
    // with the clock window, after the state it could reach has gone.
    std::filesystem::path m_iniFile;
    RegionalSettings m_regional;
};

}  // namespace quentaro::ui
