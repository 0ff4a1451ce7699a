// SPDX-License-Identifier: GPL-3.0-or-later
// The printout's LinePrinter over QPrinter: the system's default printer, or a PDF file.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ole_date.hpp"
#include "records/line_printer.hpp"

namespace quentaro::ui {

class QtLinePrinter final : public LinePrinter {
  public:
    // The system's default printer (no print dialog).
    static std::unique_ptr<QtLinePrinter> ToDefaultPrinter(const std::string& documentName);
    // A PDF file, which must not exist yet.
    static std::unique_ptr<QtLinePrinter> ToPdf(const std::filesystem::path& file,
                                                const std::string& documentName);
    ~QtLinePrinter() override;

    void setFont(const std::string& family, double pointSize, bool bold) override;
    void printAt(int column, const std::string& text) override;
    void newLine() override;
    void newPage() override;
    void endDocument() override;

    // After endDocument: why the document did not reach the printer or the file, if it did not.
    std::optional<std::string> failure() const { return m_failure; }
    // True when the document had at least one page.
    bool printedPages() const { return m_started && !m_failure; }

  private:
    explicit QtLinePrinter(std::unique_ptr<QPrinter> printer);
    bool ensureStarted();

    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    QFont m_font;
    bool m_started = false;
    bool m_ended = false;
    int m_y = 0;  // top of the current line, in device pixels
    std::optional<std::string> m_failure;
    std::filesystem::path m_pdfFile;  // for a PDF: the file, made at the first line
};

// True when the system has a default printer configured.
bool HasDefaultPrinter();
// The folder a printout goes to as a PDF file when there is no printer: the user's documents
// folder (XDG DOCUMENTS) when it exists, else the home folder.
std::filesystem::path PrintoutFolder();
// A name for one printout's file in folder that no file has yet, named by its moment so that no
// earlier printout is overwritten: Quentaro.LOG-19970120-120000.pdf, then -2, -3, ...
std::filesystem::path FreePrintoutFile(const std::filesystem::path& folder, const std::string& base, OleDate now,
                                       const std::string& extension);

}  // namespace quentaro::ui
