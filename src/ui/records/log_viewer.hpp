// SPDX-License-Identifier: GPL-3.0-or-later
// ZetLog: the log viewer that lists, sums and prints the session log.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/log_record.hpp"
#include "records/zet_log_layout.hpp"
#include "ui/kit/window_kit.hpp"

class QLineEdit;

namespace quentaro {
struct ProgramState;
class Clock;
class UserMessages;
class LinePrinter;
}  // namespace quentaro

namespace quentaro::ui {

class LineListView;
class LogLinesModel;
class NumericField;

// What became of a printout once its document has ended.
struct PrintOutcome {
    std::optional<std::string> failure;  // why it did not reach the printer or the file
    std::string note;                    // where it went when that is not the printer (the PDF file)
};

// Where a printout goes: the printer, and what became of the document after its end.
struct PrintDestination {
    std::unique_ptr<LinePrinter> printer;
    std::function<PrintOutcome()> outcome;  // empty: nothing to add to the completion message

    PrintDestination();
    PrintDestination(std::unique_ptr<LinePrinter> p, std::function<PrintOutcome()> o = {});
    PrintDestination(PrintDestination&&) noexcept;
    PrintDestination& operator=(PrintDestination&&) noexcept;
    ~PrintDestination();
};
using PrintDestinationFactory = std::function<PrintDestination()>;

// The system's default printer, or, when none is configured, a new PDF file in `folder` (the
// program gives PrintoutFolder(): the user's documents) whose name the completion message gives.
PrintDestination DefaultPrintDestination(const Clock& clock, const std::filesystem::path& folder);

// Non-modal; created by the popup entry "Logfile anzeigen" and destroyed by "Zurück"
// (Qt::WA_DeleteOnClose). It reads the log when it opens and at "R", and never writes it.
class ZetLog final : public QWidget {
    Q_OBJECT
  public:
    // Without a factory the printout goes to DefaultPrintDestination.
    ZetLog(const ProgramState& state, const Clock& clock, UserMessages& messages,
           PrintDestinationFactory printers = {}, QWidget* parent = nullptr);

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void LoadLogList();
    void Summen();
    void Drucken();
    void AppendLines(const std::vector<std::string>& lines);
    // The days of the two date fields; a field that holds no date gets the focus back.
    std::optional<std::pair<double, double>> Range();

    const ProgramState& m_state;
    const Clock& m_clock;
    UserMessages& m_messages;
    PrintDestinationFactory m_printers;
    ControlTable m_controls;
    LineListView* m_logListe = nullptr;
    // The log as the list shows it, read at the opening and at "R"; the sums and the printout
    // use it too.
    LogLinesModel* m_model = nullptr;
    QWidget* m_picControls = nullptr;
    QLineEdit* m_txtVonDatum = nullptr;
    QLineEdit* m_txtBisDatum = nullptr;
    NumericField* m_vonField = nullptr;
    NumericField* m_bisField = nullptr;
    ZetLogReference m_reference;
};

}  // namespace quentaro::ui
