// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/records/log_viewer.hpp"

#include <QAbstractListModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/clock.hpp"
#include "core/user_messages.hpp"
#include "records/line_printer.hpp"
#include "records/log_line.hpp"
#include "records/log_sums.hpp"
#include "records/zet_log_layout.hpp"
#include "regional/formats.hpp"
#include "state/program_state.hpp"
#include "ui/kit/dialog_geometry.hpp"
#include "ui/kit/line_list_view.hpp"
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/platform/qt_line_printer.hpp"

namespace quentaro::ui {

// The special members are defined here because the header only forward-declares LinePrinter, and
// destroying or moving a unique_ptr to it needs the complete type. Defaulted in the header, they
// would not compile for its other users.
PrintDestination::PrintDestination() = default;
PrintDestination::PrintDestination(std::unique_ptr<LinePrinter> p, std::function<PrintOutcome()> o)
    : printer(std::move(p)), outcome(std::move(o)) {}
PrintDestination::PrintDestination(PrintDestination&&) noexcept = default;
PrintDestination& PrintDestination::operator=(PrintDestination&&) noexcept = default;
PrintDestination::~PrintDestination() = default;

PrintDestination DefaultPrintDestination(const Clock& clock, const std::filesystem::path& folder) {
    if (HasDefaultPrinter()) {
        // The raw pointer is taken before the unique_ptr is moved into the result, since
        // printer.get() would be null afterwards. The callback does not own the printer, so it may
        // be called only while the returned PrintDestination still holds it.
        std::unique_ptr<QtLinePrinter> printer = QtLinePrinter::ToDefaultPrinter("Quentaro.LOG");
        QtLinePrinter* p = printer.get();
        return {std::move(printer), [p] { return PrintOutcome{p->failure(), {}}; }};
    }
    // One file per printout, named by its moment, so that no earlier printout is overwritten.
    const std::filesystem::path file = FreePrintoutFile(folder, "Quentaro.LOG", clock.now(), ".pdf");
    std::unique_ptr<QtLinePrinter> printer = QtLinePrinter::ToPdf(file, "Quentaro.LOG");
    QtLinePrinter* p = printer.get();
    // The path is captured by copy, as the local one is gone by the time the outcome is asked for.
    // A failure takes precedence over the note, and the file is named only when pages were
    // printed, so the message does not point to a PDF that holds nothing.
    return {std::move(printer), [p, file] {
                PrintOutcome outcome{p->failure(), {}};
                if (!outcome.failure && p->printedPages()) {
                    outcome.note = S(ZetLog::tr("Kein Drucker eingerichtet, der Druck steht in der Datei %1")
                                         .arg(Q(file.string())));
                }
                return outcome;
            }};
}

namespace {

// Sizes are in twips, 1440 to the inch: at 96 dpi, 5670 twips are 378 pixels.
constexpr int kWidth = 5670;
constexpr int kHeight = 5745;
constexpr int kListTop = 240;
// The strip of buttons and date fields under the list.
constexpr int kControlsHeight = 1000;
// The lower edge of picControls, its top plus its height: 4560 + 1000 = 5560. It has to follow the
// panel's row in the control table, because the minimum height of the window is derived from it.
constexpr int kContentBottom = 4560 + 1000;  // picControls
constexpr int kMargin = 150;

}  // namespace

// The listing: the log's sessions, then the lines the sums and printouts appended, one list line
// of 195 twips each. A session's line is formatted when the view asks for it, so that opening a
// full log of 32,765 sessions formats the two dozen lines in sight, not all of them; the model
// holds the log that the sums and the printout use.
class LogLinesModel final : public QAbstractListModel {
  public:
    LogLinesModel(const RegionalSettings& rs, QObject* parent)
        : QAbstractListModel(parent), m_formatter(rs) {}
    // A flat list has rows only below the invalid root index, so a valid parent gets 0. The
    // sessions come first and the appended lines follow: 100 sessions and 3 appended lines give
    // 103 rows, of which 100 to 102 are appended.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_log.records.size() + m_appended.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount({})) {
            return {};
        }
        const auto row = static_cast<size_t>(index.row());
        if (row < m_log.records.size()) {
            // The formatter adds to the string, so the previous line has to be cleared first. One
            // buffer can serve every call because QString::fromUtf8 makes its own copy; the buffer
            // is mutable because data() is const.
            m_line.clear();
            m_formatter.append(m_line, m_log.records[row]);
            return QString::fromUtf8(m_line.data(), static_cast<qsizetype>(m_line.size()));
        }
        // Behind the sessions the row counts from the first appended line: with 100 sessions, row
        // 102 is m_appended[2].
        return QString::fromStdString(m_appended[row - m_log.records.size()]);
    }
    const LogContents& log() const { return m_log; }
    // Replaces the sessions and drops the sums and printout lines with them. Both changes lie
    // between the begin and end calls, so that the view forgets its old indexes before it asks for
    // a row again.
    void reset(LogContents log) {
        beginResetModel();
        m_log = std::move(log);
        m_appended.clear();
        endResetModel();
    }
    void append(const std::vector<std::string>& lines) {
        // No lines would make the last row smaller than the first, a range beginInsertRows does
        // not accept.
        if (lines.empty()) {
            return;
        }
        const int first = rowCount({});
        // The last row is inclusive: 3 lines added to 100 rows are announced as 100 to 102. The
        // announcement has to come before the insertion, while rowCount still gives the old
        // figure.
        beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
        m_appended.insert(m_appended.end(), lines.begin(), lines.end());
        endInsertRows();
    }

  private:
    const LogLineFormatter m_formatter;
    LogContents m_log;
    std::vector<std::string> m_appended;
    mutable std::string m_line;  // the buffer the shown line is formatted into
};

// Builds the controls, ties the list to its model, connects the buttons, fixes the size limits and
// then loads the log. The state, clock and messages are held by reference and must outlive the
// window.
ZetLog::ZetLog(const ProgramState& state, const Clock& clock, UserMessages& messages,
               PrintDestinationFactory printers, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_clock(clock),
      m_messages(messages),
      m_printers(std::move(printers)),
      m_controls(
          this,
          {
              {"LogListe", ControlKind::ListBox, 360, kListTop, 4935, 4155},
              {"picControls", ControlKind::Panel, 360, 4560, 4935, kControlsHeight},
              {"cmdSummen", ControlKind::Button, 0, 120, 2000, 395, QT_TR_NOOP("Summen"), "picControls"},
              {"txtVonDatum", ControlKind::TextBox, 2280, 120, 1000, 285, "", "picControls"},
              {"Label1", ControlKind::Label, 3480, 120, 255, 210, "-", "picControls"},
              {"txtBisDatum", ControlKind::TextBox, 3840, 120, 1000, 285, "", "picControls"},
              {"cmdDrucken", ControlKind::Button, 0, 600, 2000, 395, QT_TR_NOOP("Drucken"), "picControls"},
              {"cmdRefresh", ControlKind::Button, 2280, 600, 375, 375, "R", "picControls"},
              {"cmdZurück", ControlKind::Button, 2880, 600, 2000, 390, QT_TR_NOOP("Zurück"), "picControls"},
          }) {
    setObjectName(QStringLiteral("ZetLog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quentaro.LOG"));
    // A sizeable border without maximise button and without control box, not in the task bar.
    setWindowFlags((parent != nullptr ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    SetBackground(this, colors::kLightGray);
    setFont(SansFont(8.25));
    const ControlTable& c = m_controls;
    m_logListe = c.get<LineListView>("LogListe");
    // The view does not take ownership of its model, so the window is made the model's parent and
    // deletes it.
    m_model = new LogLinesModel(state.settings.regional, this);
    m_logListe->setModel(m_model);
    m_logListe->setLineHeight(TwipsToPixels(kLogListLineTwips));
    m_logListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_picControls = c.widget("picControls");
    m_txtVonDatum = c.get<QLineEdit>("txtVonDatum");
    m_txtBisDatum = c.get<QLineEdit>("txtBisDatum");
    // The two date fields are left-aligned in the window's font.
    for (QLineEdit* field : {m_txtVonDatum, m_txtBisDatum}) {
        field->setFont(font());
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The light gray is the window's; the list and the fields keep the white of a text area.
    for (QWidget* area : {static_cast<QWidget*>(m_logListe), static_cast<QWidget*>(m_txtVonDatum),
                          static_cast<QWidget*>(m_txtBisDatum)}) {
        QPalette p = area->palette();
        p.setColor(QPalette::Base, ToQColor(colors::kWhite));
        area->setPalette(p);
    }
    const RegionalSettings& rs = state.settings.regional;
    // The capture copies the regional settings, so the stored function does not depend on the
    // local reference.
    const auto leaveDate = [rs](std::string_view text) { return LeaveDateField(text, rs); };
    m_vonField = NumericField::Attach(m_txtVonDatum, FieldKeys::Date, m_txtBisDatum, leaveDate, rs);
    m_bisField = NumericField::Attach(m_txtBisDatum, FieldKeys::Date, nullptr, leaveDate, rs);

    connect(c.get<QPushButton>("cmdRefresh"), &QPushButton::clicked, this, [this] { LoadLogList(); });
    connect(c.get<QPushButton>("cmdSummen"), &QPushButton::clicked, this, [this] { Summen(); });
    connect(c.get<QPushButton>("cmdDrucken"), &QPushButton::clicked, this, [this] { Drucken(); });
    // The signal goes out before close(), because closing also sets the deletion of this window
    // going.
    connect(c.get<QPushButton>("cmdZurück"), &QPushButton::clicked, this, [this] {
        emit closeHelp();
        close();
    });
    CloseOnEscape(this, c.get<QPushButton>("cmdZurück"));
    m_logListe->setAccessibleName(tr("Logfile"));
    m_txtVonDatum->setAccessibleName(tr("Von Datum"));
    m_txtBisDatum->setAccessibleName(tr("Bis Datum"));
    c.widget("cmdRefresh")->setAccessibleName(tr("Logfile neu einlesen"));
    c.widget("cmdRefresh")->setToolTip(tr("Logfile neu einlesen"));

    // The design size is the layout reference: the width stays, the height may only grow.
    const QSize client = ClientSizeCovering(kWidth, kHeight, kContentBottom, kMargin);
    // The width is fixed and the height has only a lower limit, so resizeEvent has to share out
    // extra height alone.
    setFixedWidth(client.width());
    setMinimumHeight(client.height());
    resize(client);
    // These are the measures that ZetLogResize works from, so the height is taken after resize().
    // The list gap is whatever of the client height the list does not use: a client of 5710 twips
    // would give 5710 - 4155 = 1555.
    m_reference.outerWidth = kWidth;
    m_reference.outerHeight = OuterSizeTwips(this).height();
    m_reference.listHeight = 4155;
    m_reference.picControlsTop = 4560;
    m_reference.listGap = PixelsToTwips(client.height()) - m_reference.listHeight;

    LoadLogList();
    const DateRange range = DefaultSumRange(DatePart(clock.now()));
    m_txtVonDatum->setText(Q(FormatShortDate(range.von, rs)));
    m_txtBisDatum->setText(Q(FormatShortDate(range.bis, rs)));
}

// Reads the log file anew into the model, which also removes lines appended by earlier sums and
// printouts. The date fields keep their text.
void ZetLog::LoadLogList() {
    m_model->reset(ReadLog(LogFilesIn(m_state.settings.ProgramDir).log));
    m_logListe->scrollToBottom();
    // An empty log has no last row to select; the index would be -1.
    if (m_model->rowCount({}) > 0) {
        m_logListe->setCurrentIndex(m_model->index(m_model->rowCount({}) - 1));
    }
}

// Adds lines to the list only. They never enter the log that log() returns, so a later sum does
// not count an earlier one, and the next LoadLogList removes them.
void ZetLog::AppendLines(const std::vector<std::string>& lines) {
    m_model->append(lines);
    if (m_model->rowCount({}) > 0) {
        m_logListe->setCurrentIndex(m_model->index(m_model->rowCount({}) - 1));
    }
    m_logListe->scrollToBottom();
}

// The range of the two date fields; a field that holds no date gets the focus back instead.
std::optional<std::pair<double, double>> ZetLog::Range() {
    const RegionalSettings& rs = m_state.settings.regional;
    // The fields are tested in order and the first one without a date ends the test, so when
    // neither can be read the focus goes to the first field.
    const std::optional<OleDate> von = DateFieldDay(S(m_txtVonDatum->text()), rs);
    if (!von) {
        m_vonField->check();
        m_txtVonDatum->setFocus(Qt::OtherFocusReason);
        m_txtVonDatum->selectAll();
        return std::nullopt;
    }
    const std::optional<OleDate> bis = DateFieldDay(S(m_txtBisDatum->text()), rs);
    if (!bis) {
        m_bisField->check();
        m_txtBisDatum->setFocus(Qt::OtherFocusReason);
        m_txtBisDatum->selectAll();
        return std::nullopt;
    }
    return std::make_pair(*von, *bis);
}

// Sums the sessions held by the model, not the file: a session logged since the last reading
// counts only after a reload.
void ZetLog::Summen() {
    const auto range = Range();
    if (!range) {
        return;
    }
    AppendLines(ShowSums(m_model->log(), range->first, range->second, m_state.settings.regional).appended);
}

// The dates are checked before the question is asked, and the destination is made only after OK,
// so neither a wrong date nor a cancel touches a printer or chooses a PDF name.
void ZetLog::Drucken() {
    const auto range = Range();
    if (!range) {
        return;
    }
    if (m_messages.show(S(tr("Quentaro.LOG drucken")), "", MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageResult::Ok) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destination has to stay alive until its outcome has been asked for, because the default
    // callback reads from the printer it owns.
    PrintDestination destination =
        m_printers ? m_printers() : DefaultPrintDestination(m_clock, PrintoutFolder());
    const ShowSumsResult result = PrintLogRange(m_model->log(), range->first, range->second, DatePart(m_clock.now()),
                                                m_state.settings.regional, *destination.printer);
    // The lines join the list before the outcome is known, so they appear there even when the
    // printout failed.
    AppendLines(result.appended);
    // Calling an empty std::function would throw, so a destination without a callback gets a
    // default PrintOutcome, which has no failure and no note and counts as completed.
    const PrintOutcome outcome = destination.outcome ? destination.outcome() : PrintOutcome{};
    // Restored before either message, so that the user does not answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (outcome.failure) {
        m_messages.warn(S(tr("Druck Quentaro.LOG fehlgeschlagen")) + m_state.settings.MsgBreak +
                        *outcome.failure);
        return;
    }
    m_messages.warn(S(tr("Druck Quentaro.LOG abgeschlossen")) +
                    (outcome.note.empty() ? std::string() : m_state.settings.MsgBreak + outcome.note));
}

// Gives the list the height that the layout computes and moves the strip of controls below it.
void ZetLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A minimised window has no useful height, so the last layout stays.
    if (isMinimized()) {
        return;
    }
    if (!isMaximized()) {
        CentreOnScreen(this);
    }
    const int inner = PixelsToTwips(height());
    const ZetLogLayout layout = ZetLogResize(m_reference, OuterSizeTwips(this).height(), inner);
    // While a date field's reason line shows, the strip of controls is taller by its line, and
    // the list gives up that much.
    const int taller = std::max(0, m_picControls->height() - TwipsToPixels(kControlsHeight));
    const QRect list = TwipsRect(360, kListTop, 4935, layout.listHeight);
    // The strip's excess comes off the list and also lifts the strip, so its lower edge stays put.
    // If the design height were 67 pixels and the strip 84, both would change by 17. The lower
    // limit of 0 keeps a very short list from getting a negative height.
    m_logListe->setGeometry(list.x(), list.y(), list.width(), std::max(0, list.height() - taller));
    m_picControls->move(TwipsToPixels(360), TwipsToPixels(layout.picControlsTop) - taller);
}

}  // namespace quentaro::ui
