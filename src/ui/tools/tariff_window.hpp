// ZETTarife: the tariff of one zone and day type as a picture of the day, with call costs.
#pragma once

#include <QWidget>

#include <memory>

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

// Non-modal; created by the popup entry "Tarife und Kosten" and destroyed when it closes
// (Qt::WA_DeleteOnClose). It reads the state and never changes it: the zone chosen here is not
// the clock's zone.
class ZETTarife final : public QWidget {
    Q_OBJECT
  public:
    ZETTarife(const ProgramState& state, const Clock& clock, QWidget* parent = nullptr);
    ~ZETTarife() override;

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();
    // A tariff lookup failed in a way that must end the program (a broken tariff script).
    void fatalError(const QString& text, const QString& title);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void DrawTariff();

    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace quentaro::ui
