// ZetQuant: the download cost estimator.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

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
    // The steps of the construction: the controls from their table, the numeric fields' rules,
    // the day options of the tariff's day rule, the fields' first values.
    void BuildControls();
    void AttachFields();
    void BuildDayOptions();
    void FillStartValues();
    // The "Berechnung" button.
    void QuantoCostaClick();
    // Writes the rate of the field to [Tarife] Speed; nothing when the field holds no rate.
    std::optional<int32_t> SaveSpeed();

    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace quentaro::ui
