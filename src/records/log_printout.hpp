// SPDX-License-Identifier: GPL-3.0-or-later
// The paging of the log printout: a title and a rule on every page, 56 text lines below them.
#pragma once

#include <cstdint>
#include <string>

#include "records/line_printer.hpp"

namespace quentaro {

class LogPrintout {
  public:
    // todayText is today's date in "Short Date", shown in every page title.
    LogPrintout(LinePrinter& printer, std::string todayText);

    // Starts a page when the current one is full (also before the first line), then prints the
    // text at column 12 and ends the line.
    void PrintLine(const std::string& text);
    // Two empty lines, "Quentaro.LOG" with the date and page number, a rule, an empty line.
    void PrintPageHeader();

    int32_t LineCount() const { return m_lineCount; }
    int32_t PageNumber() const { return m_pageNumber; }

  private:
    LinePrinter& m_printer;
    std::string m_todayText;
    int32_t m_lineCount = 99;  // so that the first line starts a page
    int32_t m_pageNumber = 0;
};

}  // namespace quentaro
