// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/qt_line_printer.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cstdio>

#include "platform/atomic_file.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

namespace {

// Room for the title, the rule and 56 text lines of 10 pt on A4 and on Letter.
const QMarginsF kMarginsMm{10, 10, 10, 10};

}  // namespace

bool HasDefaultPrinter() {
    // A null printer info means that no default is set; ToDefaultPrinter does not check this
    // itself.
    return !QPrinterInfo::defaultPrinter().isNull();
}

std::filesystem::path PrintoutFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that was never made, so it counts only when it is
    // there as a folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return std::filesystem::path(documents.toStdString());
    }
    return std::filesystem::path(QDir::homePath().toStdString());
}

// Only finds a name and makes no file; the file itself is made in ensureStarted, when the first
// line is printed.
std::filesystem::path FreePrintoutFile(const std::filesystem::path& folder, const std::string& base, OleDate now,
                                       const std::string& extension) {
    const std::optional<CivilTime> c = ToCivil(now);
    // Stays empty when ToCivil gives no date, and the name is then just base and extension. 20
    // January 1997, 12:00:00 gives "-19970120-120000", 16 characters.
    char stamp[32] = "";
    if (c) {
        std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", c->year, c->month, c->day, c->hour,
                      c->minute, c->second);
    }
    const std::string stem = base + stamp;
    std::filesystem::path file = folder / (stem + extension);
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere also counts as taken. An
    // error while looking ends the search, since exists() is false for an unknown status.
    for (int n = 2; n < 100 && std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n) {
        file = folder / (stem + "-" + std::to_string(n) + extension);
    }
    return file;
}

// Prepares the printer but starts no job: the painter begins in ensureStarted. m_printer is
// declared before m_painter and so outlives the painter that draws on it.
QtLinePrinter::QtLinePrinter(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {
    m_printer->setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    m_font = ArialFont(10);
}

// Closes the job when the caller never came to endDocument; a failure at this point is not
// recorded.
QtLinePrinter::~QtLinePrinter() {
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

std::unique_ptr<QtLinePrinter> QtLinePrinter::ToDefaultPrinter(const std::string& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer->setDocName(Q(documentName));
    // The constructor is private, out of reach of make_unique, hence the plain new.
    return std::unique_ptr<QtLinePrinter>(new QtLinePrinter(std::move(printer)));
}

std::unique_ptr<QtLinePrinter> QtLinePrinter::ToPdf(const std::filesystem::path& file,
                                                    const std::string& documentName) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(file.string()));
    printer->setDocName(Q(documentName));
    auto linePrinter = std::unique_ptr<QtLinePrinter>(new QtLinePrinter(std::move(printer)));
    // A path here is what makes ensureStarted create the file first; for a real printer it stays
    // empty.
    linePrinter->m_pdfFile = file;
    return linePrinter;
}

// Can be called before the first line: the font is then only kept, and ensureStarted hands it to
// the painter.
void QtLinePrinter::setFont(const std::string& family, double pointSize, bool bold) {
    m_font = family == "Arial" ? ArialFont(pointSize, bold) : QFont(Q(family));
    m_font.setPointSizeF(pointSize);
    m_font.setBold(bold);
    if (m_painter.isActive()) {
        // Bound to the printer, the font is measured at the printer's resolution and not the
        // screen's; printAt and newLine measure the same way.
        m_painter.setFont(QFont(m_font, m_printer.get()));
    }
}

// The job starts with the first line, so that a printout without lines has no page.
bool QtLinePrinter::ensureStarted() {
    // A failed or ended job is not tried again: later calls get false and print nothing, and the
    // first failure stands.
    if (m_started || m_failure || m_ended) {
        return m_started && !m_failure && !m_ended;
    }
    // The PDF goes to a new file made here, never through a link or over a file that lies
    // under its name: the data folder may be writable by others (portable use).
    if (!m_pdfFile.empty() && !CreateNewFile(m_pdfFile)) {
        m_failure = S(QCoreApplication::translate("quentaro::ui::QtLinePrinter",
                                                  "Die Datei %1 kann nicht angelegt werden.")
                          .arg(Q(m_pdfFile.string())));
        return false;
    }
    if (!m_painter.begin(m_printer.get())) {
        m_failure = S(QCoreApplication::translate("quentaro::ui::QtLinePrinter",
                                                  "Der Drucker kann nicht angesprochen werden."));
        return false;
    }
    m_started = true;
    m_painter.setFont(QFont(m_font, m_printer.get()));
    m_y = 0;
    return true;
}

void QtLinePrinter::printAt(int column, const std::string& text) {
    if (!ensureStarted()) {
        return;
    }
    const QFontMetrics metrics(m_painter.font(), m_printer.get());
    // Columns count from 1 in average character widths: at a width of 50 pixels, column 1 starts
    // at 0 and column 11 at 500. m_y stays, so several texts can share a line.
    const int x = (column - 1) * metrics.averageCharWidth();
    // drawText wants the baseline, while m_y is the top of the line, so the ascent is added.
    m_painter.drawText(x, m_y + metrics.ascent(), Q(text));
}

void QtLinePrinter::newLine() {
    if (!ensureStarted()) {
        return;
    }
    m_y += QFontMetrics(m_painter.font(), m_printer.get()).lineSpacing();
}

// Pages break only here, as newLine does not look at the page's end. As the very first call it
// leaves an empty page one behind.
void QtLinePrinter::newPage() {
    if (!ensureStarted()) {
        return;
    }
    if (!m_printer->newPage()) {
        m_failure = S(QCoreApplication::translate("quentaro::ui::QtLinePrinter",
                                                  "Der Drucker hat keine neue Seite angenommen."));
        return;
    }
    m_y = 0;
}

void QtLinePrinter::endDocument() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    // The order of the conditions matters: end() must run even after an earlier failure, but only
    // a job without one gets this message.
    if (m_started && m_painter.isActive() && !m_painter.end() && !m_failure) {
        m_failure = S(QCoreApplication::translate("quentaro::ui::QtLinePrinter",
                                                  "Der Druck konnte nicht abgeschlossen werden."));
    }
    if (m_started && !m_failure && m_printer->printerState() == QPrinter::Error) {
        m_failure =
            S(QCoreApplication::translate("quentaro::ui::QtLinePrinter", "Der Drucker meldet einen Fehler."));
    }
}

}  // namespace quentaro::ui
