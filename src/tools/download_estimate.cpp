// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/download_estimate.hpp"
#include "core/translate.hpp"

#include <cmath>
#include <limits>

#include "regional/formats.hpp"
#include "tariff/builtin_tariff.hpp"
#include "tariff/find_band.hpp"
#include "tariff/interval_cost.hpp"
#include "tools/tariff_picture.hpp"

namespace quentaro {

namespace {

// A usable rate: a number above 0. Anything else would divide by zero or run time backwards.
std::optional<double> ReadRate(std::string_view text, const RegionalSettings& rs) {
    const std::optional<double> rate = ParseRegionalNumber(text, rs);
    // NaN would pass the comparison with 0, and an infinite rate would make every transfer last 0
    // seconds, so both are caught by isfinite.
    if (!rate || !std::isfinite(*rate) || *rate <= 0.0) {
        return std::nullopt;
    }
    return rate;
}

// The figures keep their defaults, and the reason takes the place of the band text in ANote.
DownloadEstimate Refused(EstimateField field, std::string why) {
    DownloadEstimate e;
    e.refused = field;
    e.ANote = std::move(why);
    return e;
}

}  // namespace

// Size, start, rate and duration are checked in this order, and the first failure decides which
// field is refused. Pricing begins only after all four have passed.
DownloadEstimate Estimate(const TariffTables& tables, const AppSettings& settings, const EstimateInput& in) {
    const RegionalSettings& rs = settings.regional;
    const std::optional<double> bytes = ParseRegionalNumber(in.fileBytes, rs);
    if (!bytes || !std::isfinite(*bytes)) {
        return Refused(EstimateField::FByte, Tr("DownloadEstimate", "Filegröße ist keine Zahl"));
    }
    const std::optional<OleDate> startText = ParseRegionalDateTime(in.startTime, rs);
    const std::optional<CivilTime> startCivil = startText ? ToCivil(*startText) : std::nullopt;
    if (!startCivil) {
        return Refused(EstimateField::DBeginn, Tr("DownloadEstimate", "Start ist keine Uhrzeit"));
    }
    const std::optional<double> rate = ReadRate(in.rate, rs);
    if (!rate) {
        return Refused(EstimateField::BSek, Tr("DownloadEstimate", "Übertragungsrate muss größer als 0 sein"));
    }
    const double exactSeconds = *bytes / *rate;
    // Checked before the cast to int64_t below, which needs a value in range. Exactly 604800
    // seconds still passes, such as 604800000 bytes at 1000 bytes per second.
    if (std::fabs(exactSeconds) > static_cast<double>(kEstimateMaxSeconds)) {
        return Refused(EstimateField::FByte, Tr("DownloadEstimate", "Übertragung dauert länger als 7 Tage"));
    }

    DownloadEstimate e;
    // Today's date with the time of day of the field (a date typed with it is not used).
    e.start = DatePart(in.now) +
              Seconds(startCivil->hour * 3600.0 + startCivil->minute * 60.0 + startCivil->second);
    // The end is built from the rounded seconds, so the priced interval matches the duration
    // reported: 1000000 bytes at 3000 per second give 333 seconds.
    e.seconds = static_cast<int64_t>(std::nearbyint(exactSeconds));  // halves to even
    const OleDate end = e.start + static_cast<double>(e.seconds) / kSecondsPerDay;

    PricingParams pricing = PricingFrom(settings);
    // Cleared before otherPricing is copied from it, so that both tariffs are priced without
    // delays.
    pricing.TelDelay = 0;
    pricing.ZetDelay = 0;

    // While the built-in tariff changed generation at the turn of 1996, the estimate also says
    // what the download costs under the other one.
    if (tables.ScriptCountry == 0 && in.now < FromCivil(1996, 3, 31)) {
        const bool before1996 = in.now < FromCivil(1996, 1, 1);
        // A day on the other side of the change picks the generation to load: in December 1995 it
        // is 1.1.1996, in January 1996 it is 31.12.1995.
        const OleDate comparisonDate = before1996 ? FromCivil(1996, 1, 1) : FromCivil(1995, 12, 31);
        // The load overwrites tables and unit price, so it works on copies and the tariff in force
        // stays as it is for the main estimate.
        TariffTables other = tables;
        ZoneList zonesUntouched{"-"};  // a list that is not empty keeps the clock's names out of it
        PricingParams otherPricing = pricing;
        LoadBuiltinTariff(other, zonesUntouched, otherPricing.KostenTakt, comparisonDate);
        const IntervalCostResult cost = IntervalCost(other, otherPricing, e.start, end, in.dayType, in.zone);
        e.VorNach = Arg(before1996 ? Tr("DownloadEstimate", "Ab 1.1.96 : %1") : Tr("DownloadEstimate", "Bis 31.12.95 : %1"),
                        {FormatCurrency(cost.online + cost.telephone, rs)});
    }

    const IntervalCostResult cost = IntervalCost(tables, pricing, e.start, end, in.dayType, in.zone);
    e.online = cost.online;
    e.telephone = cost.telephone;
    e.DKosten = FormatCurrency(cost.online + cost.telephone, rs);
    // Only the band at the start is named, even when the transfer runs past its end.
    const BandLookup band = FindBand(tables, e.start, in.dayType);
    e.ANote = Arg(Tr("DownloadEstimate", "%1%2-Zone, %3 bis %4 Uhr"),
                  {DayTypeText(in.dayType), in.zoneText, BandName(tables, band.band), FormatShortTime(band.end, rs)});
    e.BNote = Arg(Tr("DownloadEstimate", "%1, Betrag : %2"), {OnlineFeesText(settings), FormatCurrency(cost.online, rs)});
    return e;
}

std::optional<int32_t> SpeedToSave(std::string_view rateText, const RegionalSettings& rs) {
    const std::optional<double> rate = ReadRate(rateText, rs);
    // The upper limit is tested before the cast, because a double beyond int32_t has no defined
    // result there.
    if (!rate || *rate > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    const auto whole = static_cast<int32_t>(std::nearbyint(*rate));
    // A rate above 0 can still round to 0: 0.5 goes to the even 0 and gives nothing, while 0.6 is
    // saved as 1.
    if (whole <= 0) {
        return std::nullopt;
    }
    return whole;
}

}  // namespace quentaro
