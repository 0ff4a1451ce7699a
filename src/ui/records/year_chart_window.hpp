// ZetJahr: the bar chart of the last twelve months.
#pragma once

#include <QWidget>

#include <memory>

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
    ~ZetJahr() override;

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

    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace quentaro::ui
