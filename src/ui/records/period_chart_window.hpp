// SPDX-License-Identifier: GPL-3.0-or-later
// ZetVerlauf: the picture of the billing period, a bar per day with the budget, the included
// volume and the projection to the period's end; it prints and saves itself as PNG.
#pragma once

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/raw_file.hpp"
#include "records/period_chart.hpp"
#include "ui/kit/window_kit.hpp"

class QLabel;
class QPainter;

namespace quentaro {
struct ProgramState;
class Clock;
}  // namespace quentaro

namespace quentaro::ui {

// The plot's area within the picture, in twips.
inline constexpr quentaro::TwipsRect kPeriodPlot{720, 420, 5340, 3180};
// The picture's size in twips: the plot with its scales, day numbers and caption around it.
inline constexpr int kPeriodPictureWidth = 6855;
inline constexpr int kPeriodPictureHeight = 4020;

// The colours of the picture; fixed, so that a dark desktop theme leaves it readable.
inline constexpr Rgb kCostBarColour{200, 30, 30};
inline constexpr Rgb kVolumeBarColour{30, 90, 200};

// Draws the picture with its top left at the painter's origin, `pixelsPerTwip` device pixels to
// a twip.
void PaintPeriodChart(QPainter& painter, const PeriodChart& chart, double pixelsPerTwip, const RegionalSettings& rs);
// The picture as an image of `pixelsPerTwip` pixels to a twip, on white.
QImage PeriodChartImage(const PeriodChart& chart, double pixelsPerTwip, const RegionalSettings& rs);

// Non-modal; created by the popup entry "Verlauf" and destroyed by "Zurück" or Escape
// (Qt::WA_DeleteOnClose). It reads the log and the side file when it opens and at reload(); the
// volume plan is the running program's.
class ZetVerlauf final : public QWidget {
    Q_OBJECT
  public:
    // A printout goes to the default printer, or without one to a PDF file in printFolder
    // (empty: the user's documents).
    ZetVerlauf(const ProgramState& state, const Clock& clock, std::filesystem::path printFolder = {},
               QWidget* parent = nullptr);

    void reload();
    // Reloads when the log or the side file changed since the last reading: the clock calls it
    // after each of its steps, so that the open window follows the saves and bookings at the cost
    // of two stat calls.
    void followSaves();
    const PeriodChart& chart() const { return m_chart; }
    QWidget* picture() const { return m_picture; }

    // Prints the picture; the answer says where it went or why it did not.
    std::string print();
    // Saves the picture as a PNG file; false with the reason in `error`.
    bool savePng(const std::filesystem::path& file, std::string* error);

  signals:
    // "Zurück" closes the help window as well.
    void closeHelp();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void onPrint();
    void onSavePng();

    const ProgramState& m_state;
    const Clock& m_clock;
    std::filesystem::path m_printFolder;
    ControlTable m_controls;
    QWidget* m_picture = nullptr;
    QLabel* m_legend = nullptr;
    PeriodChart m_chart;
    // The files as the last reading found them.
    std::optional<FileStamp> m_logStamp;
    std::optional<FileStamp> m_extrasStamp;
};

}  // namespace quentaro::ui
