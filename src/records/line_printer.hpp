// SPDX-License-Identifier: GPL-3.0-or-later
// The printer as the printout's paging sees it: a font, text at a character column, lines, pages.
#pragma once

#include <string>

namespace quentaro {

class LinePrinter {
  public:
    virtual ~LinePrinter() = default;
    virtual void setFont(const std::string& family, double pointSize, bool bold) = 0;
    // Prints text on the current line from a print column on; columns count from 1 in average
    // character widths of the font.
    virtual void printAt(int column, const std::string& text) = 0;
    // Ends the current line (an empty line when nothing was printed on it).
    virtual void newLine() = 0;
    virtual void newPage() = 0;
    // Ends the document and sends it to the printer; a document without a line has no page.
    virtual void endDocument() = 0;
};

}  // namespace quentaro
