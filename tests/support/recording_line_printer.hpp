// SPDX-License-Identifier: GPL-3.0-or-later
// A LinePrinter that keeps every call as text, so tests can read the printed pages.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "records/line_printer.hpp"

namespace quentaro::test {

class RecordingLinePrinter final : public LinePrinter {
  public:
    // One page is a list of lines; a line is its pieces "column:text" joined by "|", so both the
    // texts and their columns can be checked.
    using Page = std::vector<std::string>;

    void setFont(const std::string& family, double pointSize, bool bold) override {
        // to_chars: the size reads the same under every locale the suite runs in.
        char size[32];
        const std::to_chars_result written = std::to_chars(size, size + sizeof size, pointSize);
        font = family + " " + std::string(size, written.ptr) + (bold ? " bold" : "");
    }
    void printAt(int column, const std::string& text) override {
        ensurePage();
        std::string& line = m_line;
        if (!line.empty()) {
            line += "|";
        }
        line += std::to_string(column) + ":" + text;
    }
    void newLine() override {
        ensurePage();
        pages.back().push_back(m_line);
        m_line.clear();
    }
    void newPage() override {
        ensurePage();
        pages.emplace_back();
    }
    void endDocument() override { ++endCount; }

    std::string font;
    std::vector<Page> pages;
    int endCount = 0;

  private:
    void ensurePage() {
        if (pages.empty()) {
            pages.emplace_back();
        }
    }
    std::string m_line;
};

}  // namespace quentaro::test
