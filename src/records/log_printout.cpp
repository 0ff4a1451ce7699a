// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_printout.hpp"

namespace quentaro {

namespace {
constexpr int kTextColumn = 12;
constexpr int kDateColumn = 52;
constexpr int32_t kLastLine = 60;
constexpr int32_t kFirstLine = 5;
}  // namespace

LogPrintout::LogPrintout(LinePrinter& printer, std::string todayText)
    : m_printer(printer), m_todayText(std::move(todayText)) {}

void LogPrintout::PrintLine(const std::string& text) {
    // The count is taken before the line goes out, so the lines printed at counts 5 to 60 share a
    // page; the next one finds 61 and opens a new page first.
    if (m_lineCount > kLastLine) {
        PrintPageHeader();
    }
    m_printer.printAt(kTextColumn, text);
    m_printer.newLine();
    ++m_lineCount;
}

void LogPrintout::PrintPageHeader() {
    ++m_pageNumber;
    // Set here and not in PrintLine, so a title printed by a direct call also starts the count
    // anew.
    m_lineCount = kFirstLine;
    // Page 1 goes onto the sheet already at hand; only later titles need a page break before them.
    if (m_pageNumber > 1) {
        m_printer.newPage();
    }
    m_printer.newLine();
    m_printer.newLine();
    m_printer.printAt(kTextColumn, "Quentaro.LOG");
    m_printer.printAt(kDateColumn, m_todayText + " - " + " " + std::to_string(m_pageNumber));
    m_printer.newLine();
    m_printer.printAt(kTextColumn, std::string(72, '_'));
    m_printer.newLine();
    m_printer.newLine();
}

}  // namespace quentaro
