#include "records/log_line.hpp"

#include "regional/formats.hpp"

namespace quentaro {

std::string FormatLogLine(const LogRecord& record, const RegionalSettings& rs) {
    std::string line = FormatGeneralDate(record.StartTime, rs);
    line += " - ";
    line += FormatLongTime(record.EndTime, rs);
    line += "   ";
    line += FormatCurrency(record.ZetKosten, rs);
    line += " / ";
    line += FormatCurrency(record.TelKosten, rs);
    line += ' ';
    line += KennungText(record.Kennung);
    return line;
}

}  // namespace quentaro
