// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tariff_picture.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/rgb.hpp"
#include "core/translate.hpp"
#include "regional/formats.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"

namespace quentaro {

namespace {

// Computes the tariff display as plain data: rows with positions in twips, colours and finished
// texts, which a caller can paint without knowing the tariff. DrawTariff walks through the day
// from midnight, finds the band at each position, fills a row and prices a call that begins in
// that band, then goes on from the band's end. TariffMinutes turns the text of the minutes field
// into a count whose upper cap DrawTariff treats as too long to price. OnlineFeesText gives the
// fees line for the row of the current moment. Times are OleDate values counted in days, so this
// minute is 1/1440.
constexpr OleDate kMinute = 60.0 / kSecondsPerDay;

// The seconds of a unit as the tariff gives them: a single-precision value widened to double
// carries binary digits nobody wrote (a script's 7.2 would read 7,19999980926514), so it is
// taken by its shortest decimal form.
double AsWritten(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    // The widened value stays as the result if the conversion to text fails.
    double d = value;
    if (written.ec == std::errc()) {
        std::from_chars(text, written.ptr, d);
    }
    return d;
}

}  // namespace

int64_t TariffMinutes(std::string_view text, const RegionalSettings& rs) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    int64_t minutes = 0;
    bool digitSeen = false;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c) != 0) {
            digitSeen = true;
            // Capped at every digit, so a long run of digits cannot overflow: from 1000000 on,
            // each further digit leaves the value at 1000000, one above the highest priced length.
            minutes = std::min<int64_t>(minutes * 10 + (c - '0'), kTariffMaxMinutes + 1);
            // A separator counts only after a digit. With German settings "1.500" gives 1500, and
            // "12 min" stops at the blank with 12.
            ++i;
        } else if (digitSeen && !rs.ThousandSep.empty() && text.substr(i).starts_with(rs.ThousandSep)) {
            i += rs.ThousandSep.size();
        } else {
            break;
        }
    }
    return minutes;
}

std::string OnlineFeesText(const AppSettings& settings) {
    const RegionalSettings& rs = settings.regional;
    return Arg(Tr("TariffPicture", "%1-Tarif : %2, Stunde: %3, Frei: %4"),
               {settings.ServiceLabel.empty() ? std::string("ZET") : settings.ServiceLabel,
                FormatCurrency(settings.ZetTarif, rs), FormatCurrency(settings.ZetStunde, rs),
                FormatPattern(static_cast<double>(settings.ZetFrei), "#0", rs)});
}

TariffPicture DrawTariff(const TariffTables& tables, const AppSettings& settings,
                         const TariffPictureInput& in) {
    const RegionalSettings& rs = settings.regional;
    // Hypothetical calls: the delays of a real session do not apply.
    PricingParams pricing = PricingFrom(settings);
    pricing.TelDelay = 0;
    pricing.ZetDelay = 0;

    TariffPicture picture;
    const OleDate today = DatePart(in.now);
    // 23:58, not midnight: a last band that ends at 23:59 or 24:00 ends the loop, and no sliver of
    // a row follows it.
    const OleDate limit = today + 23 * 60 * kMinute + 58 * kMinute;
    OleDate t = today;
    int y = kTariffFirstRowTop;
    do {
        // One minute past the start, so that the lookup lands inside the band that begins at t and
        // not on the boundary with the one before.
        const OleDate probe = t + kMinute;
        const BandLookup found = FindBand(tables, probe, in.dayType);
        TariffRow row;
        row.band = found.band;
        row.top = y;
        row.bandName = BandName(tables, found.band);
        row.hoursText = FormatShortTime(t, rs) + " - " + FormatShortTime(found.end, rs);
        // The duration is a fraction of a day: a band of three hours is 0.125 and gets 350 twips.
        row.height = static_cast<int>(std::lround((found.end - t) * kTariffDayTwips));
        // Both ends belong to the band, so at the very moment of a change two rows can be current;
        // the later one then overwrites the label texts.
        row.current = t <= in.now && in.now <= found.end;
        row.color = row.current ? colors::kRed : colors::kCyan;
        if (row.current) {
            picture.telefonDaten = Arg(Tr("TariffPicture", "%1%2-Zone, %3-Tarif"),
                                       {DayTypeText(in.dayType), in.zoneText, row.bandName});
            picture.onlineDaten = OnlineFeesText(settings);
        }
        const double seconds = AsWritten(UnitSeconds(tables, found.band, in.dayType, in.zone));
        // A unit of 90 seconds gives a bar of 1350 twips.
        row.barWidth = static_cast<int>(std::lround(seconds * kTariffTwipsPerSecond));
        // A band shorter than the gap between the rows gets no bar rather than one of negative height.
        row.barHeight = std::max(0, row.height - kTariffRowGap);
        row.secondsText = Arg(Tr("TariffPicture", "%1 sec"), {FormatGeneralNumber(seconds, rs)});
        if (in.minutes <= kTariffMaxMinutes) {
            // The call starts at the probe and lasts the full length asked for, even where that
            // runs past the end of this band.
            const IntervalCostResult cost =
                IntervalCost(tables, pricing, probe, probe + static_cast<double>(in.minutes) * kMinute,
                             in.dayType, in.zone);
            row.costText = FormatCurrency(in.withOnline ? cost.telephone + cost.online : cost.telephone, rs);
        }
        picture.rows.push_back(std::move(row));
        // Adds the rounded height just stored, so the next row starts exactly where this one
        // stops. It is read from the list because row has been moved from.
        y += picture.rows.back().height;
        // The walk relies on FindBand giving an end later than t; otherwise it would not advance.
        t = found.end;
    } while (t < limit);
    return picture;
}

}  // namespace quentaro
