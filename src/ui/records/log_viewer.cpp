#include "ui/records/log_viewer.hpp"

#include <QAbstractListModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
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
#include "ui/kit/numeric_field.hpp"
#include "ui/kit/window_keys.hpp"
#include "ui/kit/window_kit.hpp"
#include "ui/platform/qt_line_printer.hpp"

namespace quentaro::ui {

PrintDestination::PrintDestination() = default;
PrintDestination::PrintDestination(std::unique_ptr<LinePrinter> p, std::function<PrintOutcome()> o)
    : printer(std::move(p)), outcome(std::move(o)) {}
PrintDestination::PrintDestination(PrintDestination&&) noexcept = default;
PrintDestination& PrintDestination::operator=(PrintDestination&&) noexcept = default;
PrintDestination::~PrintDestination() = default;

PrintDestination DefaultPrintDestination(const Clock& clock, const std::filesystem::path& folder) {
    if (HasDefaultPrinter()) {
        std::unique_ptr<QtLinePrinter> printer = QtLinePrinter::ToDefaultPrinter("Quentaro.LOG");
        QtLinePrinter* p = printer.get();
        return {std::move(printer), [p] { return PrintOutcome{p->failure(), {}}; }};
    }
    // One file per printout, named by its moment, so that no earlier printout is overwritten.
    const std::optional<CivilTime> c = ToCivil(clock.now());
    char stamp[32] = "";
    if (c) {
        std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", c->year, c->month, c->day, c->hour,
                      c->minute, c->second);
    }
    const std::string base = "Quentaro.LOG" + std::string(stamp);
    std::filesystem::path file = folder / (base + ".pdf");
    std::error_code ec;
    for (int n = 2; n < 100 && std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n) {
        file = folder / (base + "-" + std::to_string(n) + ".pdf");
    }
    std::unique_ptr<QtLinePrinter> printer = QtLinePrinter::ToPdf(file, "Quentaro.LOG");
    QtLinePrinter* p = printer.get();
    return {std::move(printer), [p, file] {
                PrintOutcome outcome{p->failure(), {}};
                if (!outcome.failure && p->printedPages()) {
                    outcome.note = "Kein Drucker eingerichtet, der Druck steht in der Datei " + file.string();
                }
                return outcome;
            }};
}

namespace {

constexpr int kWidth = 5670;
constexpr int kHeight = 5745;
constexpr int kListTop = 240;
constexpr int kContentBottom = 4560 + 1000;  // picControls
constexpr int kMargin = 150;

// The listing: a model of plain lines, one list line of 195 twips each, so that a full log of
// 32,765 sessions is one model reset, not 32,765 widget items. The lines are kept as one UTF-8
// text; a line becomes a QString only when the view shows it. Every line has the same size, and
// a valid one: the view then takes it once for all lines (uniform item sizes) instead of asking
// each line at every layout. The width 0 lets the line span the list, as a list box line does.
class LogLinesModel final : public QAbstractListModel {
  public:
    explicit LogLinesModel(QObject* parent) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_ends.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(m_ends.size())) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            const auto row = static_cast<size_t>(index.row());
            const size_t begin = row == 0 ? 0 : m_ends[row - 1];
            return QString::fromUtf8(m_text.data() + begin, static_cast<qsizetype>(m_ends[row] - begin));
        }
        if (role == Qt::SizeHintRole) {
            return QSize(0, TwipsToPixels(kLogListLineTwips));
        }
        return {};
    }
    void reset(const LogContents& log, const RegionalSettings& rs) {
        beginResetModel();
        m_text.clear();
        m_ends.clear();
        m_text.reserve(log.records.size() * 64);
        m_ends.reserve(log.records.size());
        const LogLineFormatter formatter(rs);
        for (const LogRecord& r : log.records) {
            formatter.append(m_text, r);
            m_ends.push_back(m_text.size());
        }
        endResetModel();
    }
    void append(const std::vector<std::string>& lines) {
        if (lines.empty()) {
            return;
        }
        const int first = static_cast<int>(m_ends.size());
        beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
        for (const std::string& line : lines) {
            m_text += line;
            m_ends.push_back(m_text.size());
        }
        endInsertRows();
    }

  private:
    std::string m_text;
    std::vector<size_t> m_ends;  // where each line ends in m_text
};

}  // namespace

struct ZetLog::Impl {
    Impl(const ProgramState& s, const Clock& c, UserMessages& msg, PrintDestinationFactory p)
        : state(s), clock(c), messages(msg), printers(std::move(p)) {}
    const ProgramState& state;
    const Clock& clock;
    UserMessages& messages;
    PrintDestinationFactory printers;
    std::unique_ptr<ControlTable> controls;
    QListView* LogListe = nullptr;
    LogLinesModel* model = nullptr;
    QWidget* picControls = nullptr;
    QLineEdit* txtVonDatum = nullptr;
    QLineEdit* txtBisDatum = nullptr;
    NumericField* vonField = nullptr;
    NumericField* bisField = nullptr;
    ZetLogReference reference;
    // The log as the list shows it, read at the opening and at "R"; the sums and the printout
    // use it too.
    LogContents log;
};

ZetLog::ZetLog(const ProgramState& state, const Clock& clock, UserMessages& messages,
               PrintDestinationFactory printers, QWidget* parent)
    : QWidget(parent), m(std::make_unique<Impl>(state, clock, messages, std::move(printers))) {
    setObjectName(QStringLiteral("ZetLog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quentaro.LOG"));
    // A sizeable border without maximise button and without control box, not in the task bar.
    setWindowFlags((parent != nullptr ? Qt::Dialog : Qt::Tool) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    SetBackground(this, colors::kLightGray);
    setFont(SansFont(8.25));
    m->controls = std::make_unique<ControlTable>(
        this, std::initializer_list<ControlSpec>{
                  {"LogListe", ControlKind::ListBox, 360, kListTop, 4935, 4155},
                  {"picControls", ControlKind::Panel, 360, 4560, 4935, 1000},
                  {"cmdSummen", ControlKind::Button, 0, 120, 2000, 395, "Summen", "picControls"},
                  {"txtVonDatum", ControlKind::TextBox, 2280, 120, 1000, 285, "", "picControls"},
                  {"Label1", ControlKind::Label, 3480, 120, 255, 210, "-", "picControls"},
                  {"txtBisDatum", ControlKind::TextBox, 3840, 120, 1000, 285, "", "picControls"},
                  {"cmdDrucken", ControlKind::Button, 0, 600, 2000, 395, "Drucken", "picControls"},
                  {"cmdRefresh", ControlKind::Button, 2280, 600, 375, 375, "R", "picControls"},
                  {"cmdZurück", ControlKind::Button, 2880, 600, 2000, 390, "Zurück", "picControls"},
              });
    const ControlTable& c = *m->controls;
    m->LogListe = c.get<QListView>("LogListe");
    m->model = new LogLinesModel(this);
    m->LogListe->setModel(m->model);
    m->LogListe->setUniformItemSizes(true);
    m->LogListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m->LogListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m->picControls = c.widget("picControls");
    m->txtVonDatum = c.get<QLineEdit>("txtVonDatum");
    m->txtBisDatum = c.get<QLineEdit>("txtBisDatum");
    // The two date fields are left-aligned in the window's font.
    for (QLineEdit* field : {m->txtVonDatum, m->txtBisDatum}) {
        field->setFont(font());
        field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The light gray is the window's; the list and the fields keep the white of a text area.
    for (QWidget* area : {static_cast<QWidget*>(m->LogListe), static_cast<QWidget*>(m->txtVonDatum),
                          static_cast<QWidget*>(m->txtBisDatum)}) {
        QPalette p = area->palette();
        p.setColor(QPalette::Base, ToQColor(colors::kWhite));
        area->setPalette(p);
    }
    const RegionalSettings& rs = state.settings.regional;
    const auto leaveDate = [rs](std::string_view text) { return LeaveDateField(text, rs); };
    m->vonField = NumericField::Attach(m->txtVonDatum, FieldKeys::Date, m->txtBisDatum, leaveDate, rs);
    m->bisField = NumericField::Attach(m->txtBisDatum, FieldKeys::Date, nullptr, leaveDate, rs);

    connect(c.get<QPushButton>("cmdRefresh"), &QPushButton::clicked, this, [this] { LoadLogList(); });
    connect(c.get<QPushButton>("cmdSummen"), &QPushButton::clicked, this, [this] { Summen(); });
    connect(c.get<QPushButton>("cmdDrucken"), &QPushButton::clicked, this, [this] { Drucken(); });
    connect(c.get<QPushButton>("cmdZurück"), &QPushButton::clicked, this, [this] {
        emit closeHelp();
        close();
    });
    CloseOnEscape(this, c.get<QPushButton>("cmdZurück"));
    m->LogListe->setAccessibleName(QStringLiteral("Logfile"));
    m->txtVonDatum->setAccessibleName(QStringLiteral("Von Datum"));
    m->txtBisDatum->setAccessibleName(QStringLiteral("Bis Datum"));
    c.widget("cmdRefresh")->setAccessibleName(QStringLiteral("Logfile neu einlesen"));
    c.widget("cmdRefresh")->setToolTip(QStringLiteral("Logfile neu einlesen"));

    // The design size is the layout reference: the width stays, the height may only grow.
    const QSize client = ClientSizeCovering(kWidth, kHeight, kContentBottom, kMargin);
    setFixedWidth(client.width());
    setMinimumHeight(client.height());
    resize(client);
    m->reference.outerWidth = kWidth;
    m->reference.outerHeight = OuterSizeTwips(this).height();
    m->reference.listHeight = 4155;
    m->reference.picControlsTop = 4560;
    m->reference.listGap = PixelsToTwips(client.height()) - m->reference.listHeight;

    LoadLogList();
    const DateRange range = DefaultSumRange(DatePart(clock.now()));
    m->txtVonDatum->setText(Q(FormatShortDate(range.von, rs)));
    m->txtBisDatum->setText(Q(FormatShortDate(range.bis, rs)));
}

ZetLog::~ZetLog() = default;

void ZetLog::LoadLogList() {
    m->log = ReadLog(LogFilesIn(m->state.settings.ProgramDir).log);
    m->model->reset(m->log, m->state.settings.regional);
    m->LogListe->scrollToBottom();
    if (m->model->rowCount({}) > 0) {
        m->LogListe->setCurrentIndex(m->model->index(m->model->rowCount({}) - 1));
    }
}

void ZetLog::AppendLines(const std::vector<std::string>& lines) {
    m->model->append(lines);
    if (m->model->rowCount({}) > 0) {
        m->LogListe->setCurrentIndex(m->model->index(m->model->rowCount({}) - 1));
    }
    m->LogListe->scrollToBottom();
}

// The range of the two date fields; a field that holds no date gets the focus back instead.
std::optional<std::pair<double, double>> ZetLog::Range() {
    const RegionalSettings& rs = m->state.settings.regional;
    const std::optional<OleDate> von = DateFieldDay(S(m->txtVonDatum->text()), rs);
    if (!von) {
        m->vonField->check();
        m->txtVonDatum->setFocus(Qt::OtherFocusReason);
        m->txtVonDatum->selectAll();
        return std::nullopt;
    }
    const std::optional<OleDate> bis = DateFieldDay(S(m->txtBisDatum->text()), rs);
    if (!bis) {
        m->bisField->check();
        m->txtBisDatum->setFocus(Qt::OtherFocusReason);
        m->txtBisDatum->selectAll();
        return std::nullopt;
    }
    return std::make_pair(*von, *bis);
}

void ZetLog::Summen() {
    const auto range = Range();
    if (!range) {
        return;
    }
    AppendLines(ShowSums(m->log, range->first, range->second, m->state.settings.regional).appended);
}

void ZetLog::Drucken() {
    const auto range = Range();
    if (!range) {
        return;
    }
    if (m->messages.show("Quentaro.LOG drucken", "", MessageIcon::Question, MessageButtons::OkCancel) !=
        MessageResult::Ok) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintDestination destination =
        m->printers ? m->printers() : DefaultPrintDestination(m->clock, PrintoutFolder());
    const ShowSumsResult result = PrintLogRange(m->log, range->first, range->second, DatePart(m->clock.now()),
                                                m->state.settings.regional, *destination.printer);
    AppendLines(result.appended);
    const PrintOutcome outcome = destination.outcome ? destination.outcome() : PrintOutcome{};
    QApplication::restoreOverrideCursor();
    if (outcome.failure) {
        m->messages.warn("Druck Quentaro.LOG fehlgeschlagen" + m->state.settings.MsgBreak + *outcome.failure);
        return;
    }
    m->messages.warn("Druck Quentaro.LOG abgeschlossen" +
                     (outcome.note.empty() ? std::string() : m->state.settings.MsgBreak + outcome.note));
}

void ZetLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) {
        return;
    }
    if (!isMaximized()) {
        CentreOnScreen(this);
    }
    const int inner = PixelsToTwips(height());
    const ZetLogLayout layout = ZetLogResize(m->reference, OuterSizeTwips(this).height(), inner);
    m->LogListe->setGeometry(TwipsRect(360, kListTop, 4935, layout.listHeight));
    m->picControls->move(TwipsToPixels(360), TwipsToPixels(layout.picControlsTop));
}

}  // namespace quentaro::ui
