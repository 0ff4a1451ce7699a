// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/records/period_chart_window.hpp"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "core/clock.hpp"
#include "platform/atomic_file.hpp"
#include "platform/file_failure.hpp"
#include "records/session_log.hpp"
#include "records/billing_period.hpp"
#include "regional/formats.hpp"
#include "state/program_state.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/message_box.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/platform/qt_line_printer.hpp"

namespace quentaro::ui {

namespace {

// Window measures in twips: at 96 dpi, 7335 by 6060 are 489 by 404 pixels.
constexpr int kWidth = 7335;
constexpr int kHeight = 6060;
constexpr int kButtonTop = 5160;
// The lower edge of the button row: 5160 + 435 = 5595. The 435 repeats the button height in the
// control table and has to change with it.
constexpr int kContentBottom = kButtonTop + 435;
// The picture's place in the window.
constexpr int kPictureLeft = 240;
constexpr int kPictureTop = 180;

const QColor kInk(0, 0, 0);
const QColor kGrid(200, 200, 200);
const QColor kBudgetColour(150, 0, 0);
const QColor kIncludedColour(0, 40, 150);

// The type is written with its namespace because quentaro::ui has a function of the same name,
// used below for the picture's geometry, which would hide it.
QRectF ToRect(const quentaro::TwipsRect& r) {
    return {static_cast<double>(r.left), static_cast<double>(r.top), static_cast<double>(r.width),
            static_cast<double>(r.height)};
}

QPointF ToPoint(const TwipsPoint& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The picture on the screen: drawn from the laid-out chart at the screen's scale.
class PeriodPicture final : public QWidget {
  public:
    // Keeps references to the chart and the settings, not copies. The owner may assign a new chart
    // to the same object, but then has to call update(), as nothing here notices the change.
    PeriodPicture(const PeriodChart& chart, const RegionalSettings& rs, QWidget* parent)
        : QWidget(parent), m_chart(chart), m_rs(rs) {
        setObjectName(QStringLiteral("Diagramm"));
        setGeometry(TwipsRect(kPictureLeft, kPictureTop, kPeriodPictureWidth, kPeriodPictureHeight));
        // Qt no longer clears the background with this attribute, so paintEvent has to fill the
        // whole rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The scale comes from the actual width in pixels, so rounding in the conversion from
        // twips does not cut the drawing off at the right.
        PaintPeriodChart(painter, m_chart, static_cast<double>(width()) / kPeriodPictureWidth, m_rs);
    }

  private:
    const PeriodChart& m_chart;
    const RegionalSettings& m_rs;
};

}  // namespace

// Draws the same chart for the screen, the PNG and the page. After the scaling, every coordinate,
// pen width and font size below is in twips, and only pixelsPerTwip differs between the targets.
// What is drawn later covers what came before: grid, bars, axes, limit lines, projections, texts.
// The final restore() gives the caller its own coordinates back, which print() needs for the
// legend.
void PaintPeriodChart(QPainter& p, const PeriodChart& c, double pixelsPerTwip, const RegionalSettings& rs) {
    p.save();
    // Horizontal and vertical lines stay crisp without smoothing; it is switched on only for the
    // sloping projections.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(pixelsPerTwip, pixelsPerTwip);
    // The texts are sized in twips, so that they grow with the picture on paper and at 2x.
    QFont font = SansFont(8.25);
    // A point is 20 twips, so 8.25 points are 165. Under the scaled painter a font pixel is one
    // twip, whereas a size in points would also depend on the resolution of the device.
    font.setPixelSize(165);
    QFont bold = font;
    bold.setBold(true);
    // Measured with the font in twips, so text widths can be compared directly with the plot's
    // coordinates.
    const QFontMetrics metrics(font);
    const QRectF plot = ToRect(c.plot);
    // The zero line of both scales. Since y grows downwards, higher values are subtracted from it.
    const double base = plot.bottom();
    // Flat caps end a line exactly at its end points; square ones would carry the thick lines half
    // their width beyond the plot.
    const auto pen = [](const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen result(colour, width, style, Qt::FlatCap);
        return result;
    };

    p.setFont(bold);
    p.setPen(kInk);
    p.drawText(QRectF(0, 30, kPeriodPictureWidth, 240), Qt::AlignHCenter | Qt::AlignTop, Q(c.caption));

    // A faint grid at the quarters, under everything else.
    p.setPen(pen(kGrid, 8));
    // With a plot 4000 twips high the lines lie 1000, 2000, 3000 and 4000 above the base. The base
    // itself is left to the axis.
    for (int q = 1; q <= 4; ++q) {
        const double y = base - plot.height() * q / 4.0;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    for (const PeriodChartDay& d : c.days) {
        // A day without cost or volume has a bar of height 0, which is skipped.
        if (d.costBar.height > 0) {
            p.fillRect(ToRect(d.costBar), ToQColor(kCostBarColour));
        }
        if (d.volumeBar.height > 0) {
            p.fillRect(ToRect(d.volumeBar), ToQColor(kVolumeBarColour));
        }
    }
    // The axes.
    p.setPen(pen(kInk, 15));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), base));
    p.drawLine(QPointF(plot.left(), base), QPointF(plot.right(), base));
    // The right-hand axis belongs to the volume scale and is left out, like its figures further
    // down, when that scale has no top.
    if (c.volumeTop > 0) {
        p.drawLine(QPointF(plot.right(), plot.top()), QPointF(plot.right(), base));
    }
    if (c.budgetLine) {
        p.setPen(pen(kBudgetColour, 30));
        p.drawLine(ToPoint(c.budgetLine->from), ToPoint(c.budgetLine->to));
    }
    if (c.includedLine) {
        p.setPen(pen(kIncludedColour, 30));
        p.drawLine(ToPoint(c.includedLine->from), ToPoint(c.includedLine->to));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen(ToQColor(kCostBarColour), 30, Qt::DashLine));
    // The cost projection is drawn for every chart, while the volume projection is optional.
    p.drawLine(ToPoint(c.costProjection.from), ToPoint(c.costProjection.to));
    if (c.volumeProjection) {
        p.setPen(pen(ToQColor(kVolumeBarColour), 30, Qt::DashLine));
        p.drawLine(ToPoint(c.volumeProjection->from), ToPoint(c.volumeProjection->to));
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    // The scales: the top's figure and 0 at each axis, the day of the month under the bars.
    p.setFont(font);
    p.setPen(kInk);
    const double textHeight = metrics.height();
    // A top figure too wide for the margin beside its axis ("1.155,00 DM", "1.100,0 GB") stands
    // above the axis instead, inside the picture, where the caption leaves room at the sides.
    const double above = plot.top() - textHeight - 30;
    const double margin = 30;
    const QString costScale = Q(c.costScale);
    // The figure keeps 60 twips from the axis and 30 from the picture's edge: with the plot
    // starting at 900, it may be up to 810 wide to stand beside the axis. A wider one would be cut
    // off at the left, since it is aligned to the right.
    if (metrics.horizontalAdvance(costScale) <= plot.left() - 60 - margin) {
        p.drawText(QRectF(0, plot.top() - textHeight / 2, plot.left() - 60, textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, costScale);
    } else {
        p.drawText(QRectF(margin, above, plot.width() / 3, textHeight), Qt::AlignLeft | Qt::AlignVCenter, costScale);
    }
    p.drawText(QRectF(0, base - textHeight / 2, plot.left() - 60, textHeight), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("0"));
    if (c.volumeTop > 0) {
        const double right = plot.right() + 60;
        const QString volumeScale = Q(c.volumeScale);
        // The mirror image of the test on the left. The 60 twips to the axis are already part of
        // right, so only the edge margin is taken off here.
        if (metrics.horizontalAdvance(volumeScale) <= kPeriodPictureWidth - right - margin) {
            p.drawText(QRectF(right, plot.top() - textHeight / 2, kPeriodPictureWidth - right, textHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, volumeScale);
        } else {
            const double width = plot.width() / 3;
            p.drawText(QRectF(kPeriodPictureWidth - margin - width, above, width, textHeight),
                       Qt::AlignRight | Qt::AlignVCenter, volumeScale);
        }
        p.drawText(QRectF(right, base - textHeight / 2, kPeriodPictureWidth - right, textHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0"));
    }
    const int n = static_cast<int>(c.days.size());
    // Each day gets an equal share of the plot's width. Without days the division by zero is
    // avoided, and the loop does not run.
    const double slot = n > 0 ? static_cast<double>(c.plot.width / n) : 0;
    for (int i = 0; i < n; ++i) {
        // Every fifth day and the first, so that the numbers never run into each other.
        if (i % 5 != 0 && i != n - 1) {
            continue;
        }
        // The middle of the day's slot: with slots of 180 twips, index 5 lies 900 + 90 = 990 right
        // of the axis. The text box reaches 300 to either side, because a label may be wider than
        // its slot.
        const double centre = plot.left() + slot * i + slot / 2;
        p.drawText(QRectF(centre - 300, base + 40, 600, textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   Q(DayMonthText(c.days[static_cast<size_t>(i)].day, rs)));
    }
    p.restore();
}

// Both sides are rounded to whole pixels from the same scale, so the picture keeps its proportions
// to within a pixel.
QImage PeriodChartImage(const PeriodChart& chart, double pixelsPerTwip, const RegionalSettings& rs) {
    QImage image(static_cast<int>(std::lround(kPeriodPictureWidth * pixelsPerTwip)),
                 static_cast<int>(std::lround(kPeriodPictureHeight * pixelsPerTwip)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPeriodChart(painter, chart, pixelsPerTwip, rs);
    // The painter has to let go of the image before it is handed out.
    painter.end();
    return image;
}

// The picture and the legend are created before reload() fills them. An empty printFolder is
// allowed and makes print() use PrintoutFolder().
ZetVerlauf::ZetVerlauf(const ProgramState& state, const Clock& clock, std::filesystem::path printFolder,
                       QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clock(clock),
      m_printFolder(std::move(printFolder)),
      m_controls(this,
                 {
                     {"Legende", ControlKind::Label, kPictureLeft, kPictureTop + kPeriodPictureHeight + 90,
                      kPeriodPictureWidth, 780, ""},
                     {"cmdDrucken", ControlKind::Button, 240, kButtonTop, 1905, 435, QT_TR_NOOP("&Drucken")},
                     {"cmdPng", ControlKind::Button, 2715, kButtonTop, 1905, 435, QT_TR_NOOP("Als &PNG speichern")},
                     {"Ende", ControlKind::Button, 5190, kButtonTop, 1905, 435, QT_TR_NOOP("Zurück")},
                 }) {
    setObjectName(QStringLiteral("ZetVerlauf"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Quentaro-Verlauf"));
    MakeFixedDialog(this, kWidth, kHeight, kContentBottom);
    SetBackground(this, colors::kLightGray);
    setFont(SansFont(8.25));
    const ControlTable& c = m_controls;
    c.get<QPushButton>("cmdDrucken")->setText(tr("&Drucken"));
    c.get<QPushButton>("cmdPng")->setText(tr("Als &PNG speichern"));
    c.get<QPushButton>("Ende")->setText(tr("Zurück"));
    // The chart is still empty here; the picture only keeps the reference, and reload() fills the
    // chart at the end of the constructor.
    m_picture = new PeriodPicture(m_chart, m_state.settings.regional, this);
    m_picture->setAccessibleName(tr("Verlauf des Abrechnungszeitraums"));
    m_legend = c.get<QLabel>("Legende");
    m_legend->setWordWrap(true);
    m_legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_legend->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(c.get<QPushButton>("cmdDrucken"), &QPushButton::clicked, this, &ZetVerlauf::onPrint);
    connect(c.get<QPushButton>("cmdPng"), &QPushButton::clicked, this, &ZetVerlauf::onSavePng);
    connect(c.get<QPushButton>("Ende"), &QPushButton::clicked, this, [this] {
        // Emitted before close(), which also starts the deletion of this window.
        emit closeHelp();
        close();
    });
    CloseOnEscape(this, c.get<QPushButton>("Ende"));
    c.widget("Ende")->setFocus(Qt::OtherFocusReason);
    // Has to come last, because it writes to both the legend and the picture.
    reload();
}

// Reads the log, lays the chart out for the current moment and brings legend, accessible
// description and picture into line with it. Printing and saving use the chart left here and do
// not read the log again.
void ZetVerlauf::reload() {
    const AppSettings& s = m_state.settings;
    const LogFiles files = LogFilesIn(s.ProgramDir);
    // Stamped before the reading: a write during it is read again at the next follow.
    m_logStamp = StampOf(files.log);
    m_extrasStamp = StampOf(files.extras);
    const LogContents log = ReadLog(files.log);
    const DataPlan dataPlan = PlanOf(s);
    const ChartPlan plan{dataPlan.includedBytes, dataPlan.receivedOnly, dataPlan.bytesPerKilo};
    // Assigned in place, because the picture holds a reference to this very object.
    m_chart = LayPeriodChart(s, m_state.session, m_clock.now(), log.records, log.extras, plan, s.regional,
                             kPeriodPlot);
    const QString legend = Q(m_chart.legend);
    m_legend->setText(legend);
    m_picture->setAccessibleDescription(Q(m_chart.caption) + QLatin1Char('\n') + legend);
    // The picture cannot see that the chart behind its reference has changed, so the repaint is
    // requested here.
    m_picture->update();
}

// Meant to be called repeatedly: it compares the stamps of both files with those of the last
// reading and reloads if either differs. New settings or the passing of time alone do not cause a
// reload here.
void ZetVerlauf::followSaves() {
    const LogFiles files = LogFilesIn(m_state.settings.ProgramDir);
    if (StampOf(files.log) != m_logStamp || StampOf(files.extras) != m_extrasStamp) {
        reload();
    }
}

// Prints the chart with the legend below it and returns the text to show, for success and failure
// alike; it opens no message itself. The path pdf stays empty when a printer is used, which later
// decides whether the message names a file.
std::string ZetVerlauf::print() {
    std::unique_ptr<QPrinter> printer;
    std::filesystem::path pdf;
    if (HasDefaultPrinter()) {
        printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        // As the log's printout: without a printer the page goes to a new PDF file.
        pdf = FreePrintoutFile(m_printFolder.empty() ? PrintoutFolder() : m_printFolder, "Quentaro-Verlauf",
                               m_clock.now(), ".pdf");
        // Creating the file first lets a folder that cannot take it be reported with the path,
        // instead of as the general failure of begin() below.
        if (!CreateNewFile(pdf)) {
            return S(tr("Druck des Verlaufs fehlgeschlagen")) + "\n" +
                   S(tr("Die Datei %1 kann nicht angelegt werden.").arg(QString::fromStdString(pdf.string())));
        }
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf.string()));
    }
    printer->setDocName(QStringLiteral("Quentaro-Verlauf"));
    // Set before painting begins, since the printable area measured below depends on the margins.
    printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // Declared after the printer, so that on an early return the painter is destroyed first, while
    // its device still exists.
    QPainter painter;
    if (!painter.begin(printer.get())) {
        return S(tr("Druck des Verlaufs fehlgeschlagen")) + "\n" + S(tr("Der Drucker kann nicht angesprochen werden."));
    }
    // Only the width and height are used: the painter's origin is already the corner of the
    // printable area, so drawing starts at 0, 0.
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    // The picture fills the printable width, and its height follows from the same scale.
    const double scale = static_cast<double>(page.width()) / kPeriodPictureWidth;
    PaintPeriodChart(painter, m_chart, scale, m_state.settings.regional);
    QFont font = SansFont(10);
    // Tied to the printer, the font is sized by the printer's resolution, so that 10 points come
    // out as 10 points on paper.
    painter.setFont(QFont(font, printer.get()));
    painter.setPen(Qt::black);
    // The legend starts a quarter of an inch below the picture, since the resolution is in dots
    // per inch: 300 pixels at 1200 dpi. From here on the coordinates are device pixels, not twips.
    const int top = static_cast<int>(kPeriodPictureHeight * scale) + printer->resolution() / 4;
    painter.drawText(QRect(0, top, page.width(), page.height() - top), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     m_legend->text());
    // Some errors show only when the document is finished, so both the result of end() and the
    // printer's state are checked before success is reported.
    const bool ended = painter.end();
    if (!ended || printer->printerState() == QPrinter::Error) {
        return S(tr("Druck des Verlaufs fehlgeschlagen")) + "\n" + S(tr("Der Drucker meldet einen Fehler."));
    }
    std::string done = S(tr("Druck des Verlaufs abgeschlossen"));
    if (!pdf.empty()) {
        done += "\n" + S(tr("Kein Drucker eingerichtet, der Druck steht in der Datei %1")
                             .arg(QString::fromStdString(pdf.string())));
    }
    return done;
}

// Returns false on failure and then describes it in *error, which may be null; on success *error
// is left alone. The image is rendered anew from the chart rather than grabbed from the screen: a
// picture 450 pixels wide at a device ratio of 1.5 gives 2 * 450 * 1.5 = 1350 pixels.
bool ZetVerlauf::savePng(const std::filesystem::path& file, std::string* error) {
    // Twice the screen's pixels, so that the picture stays sharp in a document.
    const QImage image =
        PeriodChartImage(m_chart, 2.0 * m_picture->width() * devicePixelRatioF() / kPeriodPictureWidth,
                         m_state.settings.regional);
    // Encoded in memory and put in place whole: a full disk or a crash half-way never leaves a
    // broken picture under the name the user chose, nor spoils the one saved there before.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int err = 0;
    if (!image.save(&buffer, "PNG")) {
        // A failed encoding into memory brings no error number of its own, so ENOMEM is reported
        // for it.
        err = ENOMEM;
    } else if (!ReplaceFileAtomically(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        // Read straight after the failed call, before another library call can change errno.
        err = errno;
    }
    if (err != 0) {
        if (error != nullptr) {
            *error = S(tr("Die Datei %1 kann nicht geschrieben werden.").arg(QString::fromStdString(file.string()))) +
                     "\n" + FileFailureLine(file, err, FileAccess::Write);
        }
        return false;
    }
    return true;
}

void ZetVerlauf::onPrint() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = print();
    // The wait cursor has to go before the message box opens, as exec() waits for the user.
    QApplication::restoreOverrideCursor();
    MessageBox box(QMessageBox::Information, QStringLiteral("Quentaro"), Q(text), QMessageBox::Ok, this);
    box.exec();
}

void ZetVerlauf::onSavePng() {
    // Named by the period's first day: one file per period, the next period's beside it.
    QString name = QStringLiteral("Quentaro-Verlauf.png");
    if (!m_chart.days.empty()) {
        // Year 2024, month 3 and day 5 give "Quentaro-Verlauf-2024-03-05.png"; the padded figures
        // make the files sort by date. Without days, or when the first one cannot be converted,
        // the plain name stays.
        if (const std::optional<CivilTime> from = ToCivil(m_chart.days.front().day)) {
            name = QStringLiteral("Quentaro-Verlauf-%1-%2-%3.png")
                       .arg(from->year)
                       .arg(from->month, 2, 10, QLatin1Char('0'))
                       .arg(from->day, 2, 10, QLatin1Char('0'));
        }
    }
    const QString start = QString::fromStdString(PrintoutFolder().string()) + QLatin1Char('/') + name;
    const QString file = QFileDialog::getSaveFileName(this, tr("Verlauf als PNG speichern"), start,
                                                      tr("PNG-Bilder (*.png)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    // An empty name means that the dialog was cancelled.
    if (file.isEmpty()) {
        return;
    }
    std::string error;
    // Only a failure is announced; after a successful save no message appears.
    if (!savePng(std::filesystem::path(file.toStdString()), &error)) {
        MessageBox box(QMessageBox::Warning, QStringLiteral("Quentaro"), Q(error), QMessageBox::Ok, this);
        box.exec();
    }
}

void ZetVerlauf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Centres the window after a change of size, but leaves a minimised or maximised one where the
    // system put it.
    if (!isMinimized() && !isMaximized()) {
        CentreOnScreen(this);
    }
}

}  // namespace quentaro::ui
